// libFuzzer target: the reader and checks of a player's own collection, and its stored form. Every
// level that passes builds a map; the stored form reads back to the same collection; a damaged stored
// form cut short is refused.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "collections/LevelCollection.h"
#include "solver/PuzzleMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const cw::collections::CollectionRead read = cw::collections::readCollection(text, "fuzz", "fuzz");
    if (read.collection.levels.empty() && read.faults.empty()) std::abort();
    for (const auto& level : read.collection.levels) {
        cw::levels::PuzzleMap map;
        if (!cw::levels::fromRows(level.rows, map)) std::abort();
    }
    if (read.collection.levels.empty()) return 0;
    const std::string stored = cw::collections::encodeCollection(read.collection);
    auto back = cw::collections::decodeCollection(stored);
    if (!back || !(*back == read.collection)) std::abort();
    // A stored form cut short is refused.
    if (cw::collections::decodeCollection(stored.substr(0, size % stored.size()))) std::abort();
    (void)cw::collections::decodeCollection(text);
    return 0;
}
