#pragma once
// Reader for the community's common plain level text: maps of "#@+$*." with space, "-" or "_" as
// floor, levels separated by blank or other non-map lines, ";" starting a comment, each level's title
// in a "Title:" line (or the first comment line) after its map; or, in a file whose first map stands
// right under a "Title:" line, every level's title in the "Title:" line before its map.
#include <cstddef>
#include <string>
#include <vector>

namespace cw::levels {

struct PlainLevel {
    std::string title;              // "Title:" line or first comment after the map, trimmed
    std::vector<std::string> rows;  // floor written as spaces
    int firstLine = 0;              // 1-based line of the top row
};

// The most levels one file gives.
inline constexpr std::size_t kMaxLevelsPerFile = 10000;

struct PlainCollection {
    // "Collection:" anywhere, or a "Title:" line before the first map.
    std::string title;
    std::vector<PlainLevel> levels;
    // The file held more than the limit's levels; the rest are left out.
    bool truncated = false;
};

// Lines end in LF, CR LF or CR. At most `maxLevels` levels are read.
PlainCollection readPlainCollection(const std::string& text, std::size_t maxLevels = kMaxLevelsPerFile);
std::vector<PlainLevel> readPlainLevels(const std::string& text);

}  // namespace cw::levels
