#pragma once
// Reader for the community's common plain level text: maps of "#@+$*." with space, "-" or "_" as
// floor, levels separated by blank or other non-map lines, ";" starting a comment.
#include <string>
#include <vector>

namespace cw::levels {

struct PlainLevel {
    std::string title;              // "Title:" line or first comment after the map, trimmed
    std::vector<std::string> rows;  // floor written as spaces
    int firstLine = 0;              // 1-based line of the top row
};

std::vector<PlainLevel> readPlainLevels(const std::string& text);

}  // namespace cw::levels
