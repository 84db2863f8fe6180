#pragma once
// Levels from a text file: a pack text (blocks headed "Level n") read with the game's own block
// reader, or the community's plain form.
#include <string>
#include <vector>

namespace cw::levels {

struct LevelEntry {
    int number = 0;  // pack texts: the header's number; plain files: 1, 2, ... in file order
    std::string title;
    std::vector<std::string> rows;
    std::string solution;  // the stored solution, pack texts only
    std::string author;
};

// A pack text has a line that starts with "Level " and a digit.
bool isPackText(const std::string& text);

// Every level of the file, in file order.
std::vector<LevelEntry> readLevelFile(const std::string& text);

}  // namespace cw::levels
