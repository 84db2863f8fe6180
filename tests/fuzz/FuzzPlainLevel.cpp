// libFuzzer target: the plain level file reader and the map built from it. A map that is read writes
// back as rows that read to the same map.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "solver/PlainLevelReader.h"
#include "solver/PuzzleMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& level : cw::levels::readPlainLevels(text)) {
        cw::levels::PuzzleMap map;
        std::string error;
        if (!cw::levels::fromRows(level.rows, map, &error)) {
            if (error.empty()) std::abort();
            continue;
        }
        if (map.boxes.empty() || static_cast<int>(map.boxes.size()) != map.goalCount()) std::abort();
        cw::levels::PuzzleMap again;
        if (!cw::levels::fromRows(cw::levels::toRows(map), again, &error)) std::abort();
        if (cw::levels::toRows(again) != cw::levels::toRows(map)) std::abort();
    }
    return 0;
}
