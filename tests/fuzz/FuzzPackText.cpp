// libFuzzer target: pack texts as the game's level reader and the level tools read them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/LevelLayout.h"
#include "puzzle/LevelText.h"
#include "solver/LevelSource.h"
#include "solver/PuzzleMap.h"

// Each input is checked along two routes: readLevelBlock and LevelLayout for five fixed level
// numbers, then readLevelFile and fromRows over the whole text. A broken expectation ends in
// abort, which libFuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = cw::puzzle::splitLines(text);
    for (int level : {1, 2, 10, 150, 750}) {
        const cw::puzzle::LevelBlock block = cw::puzzle::readLevelBlock(lines, level);
        const cw::puzzle::LevelLayout layout = cw::puzzle::LevelLayout::of(block);
        // Rows must come back even when the text holds no level of that number, and the layout's
        // height must match their count.
        if (block.rows.empty() || layout.height != static_cast<int>(block.rows.size())) std::abort();
        // A negative odd origin leaves remainder -1, so comparing with 0 works for either sign.
        if (layout.originX % 2 == 0 || layout.originY % 2 == 0) std::abort();
        const cw::puzzle::GridCell worker = layout.worker();
        if (layout.hasWorker() && block.rows[worker.row][worker.col] != '@' && block.rows[worker.row][worker.col] != '+')
            std::abort();
    }
    for (const auto& entry : cw::levels::readLevelFile(text)) {
        cw::levels::PuzzleMap map;
        std::string error;
        if (!cw::levels::fromRows(entry.rows, map, &error) && error.empty()) std::abort();
    }
    return 0;
}
