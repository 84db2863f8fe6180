/*
 * Reports the progress of a headless thumbnail capture on stdout and ends the run. Once the
 * capture has finished, it waits for the processes listed in `shares`, counts those that failed,
 * and only then asks the engine to quit.
 */
#include "tools/CaptureProgress.h"

#include <unistd.h>
#ifdef __linux__
#include <sys/wait.h>
#define CW_CAPTURE_SHARES 1
#endif

#include <cstdio>
#include <string>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "tools/captureLevelImage.h"

using namespace cw;

void CaptureProgress::onFrame() {
    captureLevelImage* capture = tool.get();
    if (!capture || !Engine::current().config().headless) return;
    const int level = capture->capturingLevel();
    // `shown_` keeps a level that spans several calls from being printed again.
    if (level != shown_ && level > 0) {
        shown_ = level;
        // On a terminal the line rewrites itself; in a log it appears every 75 levels.
        if (isatty(fileno(stdout)))
            std::printf("\rCapturing level thumbnails: %3d/%d", level, captureLevelImage::kLastLevel);
        else if (level == capture->firstLevel || level % 75 == 0)
            std::printf("Capturing level thumbnails: %3d/%d\n", level, captureLevelImage::kLastLevel);
        // The terminal line has no newline, so without a flush it could sit in the buffer.
        std::fflush(stdout);
    }
    if (capture->finished()) {
        if (isatty(fileno(stdout))) std::printf("\n");
        std::fflush(stdout);
        waitForShares();
        Engine::current().quit();
    }
}

void CaptureProgress::waitForShares() {
#ifdef CW_CAPTURE_SHARES
    for (std::size_t i = 0; i < shares.size(); ++i) {
        int status = 0;
        // A share fails when it cannot be waited for, was ended by a signal or exited with a
        // non-zero code.
        if (waitpid(shares[i], &status, 0) != shares[i] || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            log::error("Capture: the run that ends at level " + std::to_string(shareLevels[i]) + " failed");
            Files::countFailedWrite();
        }
    }
#endif
    // The processes have been waited for, so a second call must not wait on their ids again.
    shares.clear();
}
