#pragma once
// Line-puzzle pack texts ("LinkLevels" and the tools' packs): finding one level's block and reading its
// board rows and solution text, and writing blocks in the same form. Pure code.
#include <cstdint>
#include <string>
#include <vector>

namespace cw::linepuzzle {

/// The largest line-puzzle board the readers take: 16 x 16 cells, one colour letter per line.
inline constexpr int32_t kMaxLinkSide = 16;

/// The lines of a pack text, split at line feeds; a carriage return before a line feed goes with it,
/// so a pack saved with Windows line endings reads as the same pack.
std::vector<std::string> splitPackLines(const std::string& text);

/// One level's block as `CreateLevel` reads it.
struct LinkLevelBlock {
    int32_t number = 0;             // the level number of its header
    bool found = false;             // a line holds "Level " + number
    bool complete = false;          // found, and the rows and the closing empty line lie inside the text
    std::string error;              // one diagnostic line when found but not complete
    std::vector<std::string> rows;  // `currentLeveldatabyline`: the rows, trailing white space removed
    std::string data;               // `CurrentLevelData`: every row followed by "\n"
    std::string values;             // `CurrentLevelValues`: the rows joined
    std::string solution;           // `CurrentLevelSolution`: the solution lines joined untrimmed
    std::string cells;              // `GameData`: `values` trimmed at both ends
    int32_t dimension = 0;          // `Dimension`
};

/// Reads level `level` from the lines of a pack text. The header is the first line that contains
/// "Level " + level anywhere, so blocks must stand in ascending order. A block that runs off the end of
/// the text, or whose board is larger than 16 x 16 cells, reads as not complete, with nothing of it kept.
LinkLevelBlock readLinkLevel(const std::vector<std::string>& lines, int32_t level);

/// Every level of a pack text in one pass, in the order of their headers (a number's first header
/// only). A block ends, at the latest, at the next header: a block that reaches it is not complete.
std::vector<LinkLevelBlock> readLinkPack(const std::vector<std::string>& lines);

/// The level numbers of the header lines ("Level " + digits) in the order they stand.
std::vector<int32_t> linkLevelNumbers(const std::vector<std::string>& lines);

/// One block: "Level " + level, a line "D x D", the board rows, an empty line, "Solution", the solved
/// board on one line, an empty line. `board` holds the D x D cells of the puzzle (endpoints and "#"),
/// `solved` the same cells with every path cell in lower case.
std::string formatLinkBlock(int32_t level, const std::string& board, const std::string& solved);

}  // namespace cw::linepuzzle
