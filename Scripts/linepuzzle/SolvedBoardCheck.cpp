/*
 * Checks solved boards by walking each line from an endpoint through neighbours of the same
 * letter, case ignored. `CheckIsGoodLevel` fills `LevelData`, `GameData` and `Dimension`, and the
 * walks depend on them, so it must run before `CompletedAllLines` or `FindNextPoint`.
 * `CompletedAllLines` steps with `FindNextPoint` and uncovers cells in `GameData`; a cell still
 * "#" after the walks fails the board. `solvedBoardFault` adds the format checks and words the
 * reason.
 */
#include "linepuzzle/SolvedBoardCheck.h"

#include <array>

#include "linepuzzle/LineBoard.h"

namespace cw::linepuzzle {

namespace {
bool upper(char c) {
    return c >= 'A' && c <= 'Z';
}
char colourOf(char c) {
    return upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

int32_t SolvedBoardCheck::FindNextPoint(int32_t p) {
    const int32_t length = static_cast<int32_t>(LevelData.size());
    const int32_t d = Dimension;
    const int32_t candidates[4] = {p + 1, p - 1, p + d, p - d};
    for (int k = 0; k < 4; ++k) {
        const int32_t q = candidates[k];
        // Only the cell just left is barred; cells visited earlier can be entered again, so a walk
        // can circle.
        if (q < 0 || q >= length || q == PrePosition) continue;
        // Keeps right and left within the row: with d = 4, cell 3 + 1 is cell 4, which starts row
        // 1. The d test comes first to avoid dividing by zero.
        if (k < 2 && (d <= 0 || q / d != p / d)) continue;
        if (colourOf(LevelData[q]) == colourOf(LevelData[p])) return q;
    }
    return p;
}

bool SolvedBoardCheck::CompletedAllLines(int32_t StartPoint) {
    // A stale value from the last walk could bar a valid first step.
    PrePosition = -1;
    int32_t a = StartPoint;
    // For a 4 x 4 board this is 5 * 16 + 1 = 81 steps.
    const int32_t limit = walkStepLimit(Dimension);
    for (int32_t step = 0; step < limit; ++step) {
        const int32_t b = FindNextPoint(a);
        EndPosition = b;
        if (b == a) return false;
        if (GameData[b] == '#') GameData[b] = LevelData[b];
        PrePosition = a;
        // Back at its own start (round a loop) the walk goes on.
        if (LevelData[b] == LevelData[StartPoint] && b != StartPoint) return true;
        a = b;
    }
    return false;
}

bool SolvedBoardCheck::CheckIsGoodLevel(const std::string& level) {
    UpperLetterCount = 0;
    CompletedLineCount = 0;
    LevelData.assign(level.begin(), level.end());
    GameData.resize(LevelData.size());
    std::array<int, 26> endpoints{};
    for (size_t i = 0; i < LevelData.size(); ++i) {
        const char c = LevelData[i];
        GameData[i] = (c >= 'a' && c <= 'z') ? '#' : c;
        if (upper(c)) ++endpoints[c - 'A'];
    }
    Dimension = dimensionFor(level.size());
    std::string completed;
    for (size_t i = 0; i < LevelData.size(); ++i) {
        const char c = LevelData[i];
        // A letter whose walk succeeded is skipped at its second endpoint. After a failed walk the
        // second endpoint is tried and counted too, so the counts differ: success from there gives
        // 2 letters against 1 line, and the board is refused.
        if (!upper(c) || completed.find(c) != std::string::npos) continue;
        if (CompletedAllLines(static_cast<int32_t>(i))) {
            ++CompletedLineCount;
            completed += c;
        }
        ++UpperLetterCount;
    }
    for (char c : GameData)
        if (c == '#') return false;
    // A line has two ends: a letter standing once or three times is no line, whatever the walks found.
    for (int n : endpoints)
        if (n != 0 && n != 2) return false;
    return UpperLetterCount == CompletedLineCount;
}

std::string solvedBoardFault(const std::string& board) {
    if (board.empty()) return "an empty board";
    const int32_t d = dimensionFor(board.size());
    if (static_cast<size_t>(d) * static_cast<size_t>(d) != board.size())
        return std::to_string(board.size()) + " cells are no square board";
    if (d > 16) return "a board of " + std::to_string(d) + " x " + std::to_string(d) + " cells; the largest is 16 x 16";
    std::array<int, 26> endpoints{};
    for (size_t i = 0; i < board.size(); ++i) {
        const char c = board[i];
        if (!upper(c) && !(c >= 'a' && c <= 'z'))
            return "cell " + std::to_string(i) + " holds '" + std::string(1, c) + "', not a line letter";
        if (upper(c)) ++endpoints[c - 'A'];
    }
    for (int k = 0; k < 26; ++k)
        if (endpoints[k] != 0 && endpoints[k] != 2)
            return std::string("endpoint ") + char('A' + k) + " stands on " + std::to_string(endpoints[k]) + " cells";
    SolvedBoardCheck check;
    if (check.CheckIsGoodLevel(board)) return "";
    // Endpoints are already known to stand in pairs, so a refusal means a failed walk or uncovered
    // cells; walking again, on the data `check` still holds, tells which.
    for (size_t i = 0; i < board.size(); ++i)
        if (upper(board[i]) && !check.CompletedAllLines(static_cast<int32_t>(i)))
            return std::string("the walk along line ") + board[i] + " does not reach its other endpoint";
    return "the walks along the lines leave path cells unreached";
}

bool findToolLevel(const std::vector<std::string>& lines, int32_t level, std::string& board) {
    const std::string header = "Level " + std::to_string(level);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(header) == std::string::npos) continue;
        if (i + 1 >= lines.size()) return false;
        // Written only when true is returned.
        board = lines[i + 1];
        return true;
    }
    return false;
}

}  // namespace cw::linepuzzle
