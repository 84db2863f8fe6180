// libFuzzer target: pack texts as the game's level reader and the level tools read them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/LevelText.h"
#include "tools/levels/LevelSource.h"
#include "tools/levels/PuzzleMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = cw::puzzle::splitLines(text);
    for (int level : {1, 2, 10, 150, 750}) {
        const cw::puzzle::LevelBlock block = cw::puzzle::readLevelBlock(lines, level);
        if (block.rows.empty() || block.dimensionZ != static_cast<int>(block.rows.size())) std::abort();
        if (block.startPositionX % 2 == 0 || block.startPositionZ % 2 == 0) std::abort();
        if (block.hasWorker && block.rows[block.workerRow][block.workerCol] != '@' &&
            block.rows[block.workerRow][block.workerCol] != '+')
            std::abort();
    }
    for (const auto& entry : cw::levels::readLevelFile(text)) {
        cw::levels::PuzzleMap map;
        std::string error;
        if (!cw::levels::fromRows(entry.rows, map, &error) && error.empty()) std::abort();
    }
    return 0;
}
