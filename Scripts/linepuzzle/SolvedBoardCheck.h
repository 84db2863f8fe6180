#pragma once
// The solved-board check of the line-puzzle tools: a walk along each colour's line from its first
// endpoint must reach the second endpoint, and together the walks must reach every path cell. Pure code;
// the generator and transformer components carry these fields as their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cw::linepuzzle {

struct SolvedBoardCheck {
    std::vector<char> LevelData;  // the board under check
    std::vector<char> GameData;   // coverage copy: path cells not yet reached hold "#"
    int32_t Dimension = 0;
    int32_t PrePosition = -1;  // the cell the walk came from; -1 at its start
    int32_t EndPosition = 0;   // the cell the walk reached last
    int32_t UpperLetterCount = 0;
    int32_t CompletedLineCount = 0;

    /// Whether `level` is a valid solved board: every upper-case letter stands exactly twice, the walk
    /// from each first endpoint reaches the second, and no path cell is left unreached. Sets `Dimension`.
    bool CheckIsGoodLevel(const std::string& level);
    /// Walks one line from the endpoint at `StartPoint`; true when it ends on the other endpoint.
    bool CompletedAllLines(int32_t StartPoint);
    /// The next cell of the walk from `startPosition`, or `startPosition` itself when there is none.
    int32_t FindNextPoint(int32_t startPosition);
};

/// The one definition of a valid solved board that every line-puzzle tool uses (`link check` for the
/// boards it reads, `link solve` for the solution it finds): a square board of at most 16 x 16 cells,
/// every cell a letter, each upper-case letter on exactly two cells, and `CheckIsGoodLevel` accepts it
/// (the walk along each line from its first endpoint, trying right, left, down, up, reaches the other
/// endpoint, and the walks reach every path cell; a line that touches itself can lead its walk astray).
/// Empty when the board is valid, else the reason in a few words.
std::string solvedBoardFault(const std::string& board);

/// A walk is at most this long: a walk past every cell five times over is going round a cycle.
inline int32_t walkStepLimit(int32_t dimension) {
    return 5 * dimension * dimension + 1;
}

/// The pack texts of the generator tools: level n's board is the line right after the first line that
/// contains "Level " + n. Empty when there is no such header (or nothing after it).
bool findToolLevel(const std::vector<std::string>& lines, int32_t level, std::string& board);

}  // namespace cw::linepuzzle
