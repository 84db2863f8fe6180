#include "tools/CaptureProgress.h"

namespace cw {

void CaptureProgress::onFrame() {
    captureLevelImage* capture = tool.get();
    if (!capture || !Engine::current().config().headless) return;
    const int level = capture->capturingLevel();
    if (level != shown_ && level > 0) {
        shown_ = level;
        // On a terminal the line rewrites itself; in a log it appears every 75 levels.
        if (isatty(fileno(stdout)))
            std::printf("\rCapturing level thumbnails: %3d/%d", level, captureLevelImage::kLastLevel);
        else if (level == 1 || level % 75 == 0)
            std::printf("Capturing level thumbnails: %3d/%d\n", level, captureLevelImage::kLastLevel);
        std::fflush(stdout);
    }
    if (capture->finished()) {
        if (isatty(fileno(stdout))) std::printf("\n");
        std::fflush(stdout);
        Engine::current().quit();
    }
}

}  // namespace cw
