#pragma once
// Levels from a text file: a pack text (blocks headed "Level n") read with the game's own block
// reader, or the community's plain form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cw::levels {

// Limits of the tools' inputs: level files and pack texts, level numbers, node budgets.
inline constexpr std::size_t kMaxLevelFileBytes = 16u << 20;
inline constexpr int kMaxLevelNumber = 999999;
inline constexpr uint64_t kMaxNodes = 1'000'000'000'000ULL;

// Reads a level file or pack text of at most kMaxLevelFileBytes; false and one line otherwise.
bool readLevelInput(const std::string& path, std::string& text, std::string& error);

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
