/*
 * Rearranges square boards held as row-major strings. The flips and rotations each supply only a
 * formula from output cell to source cell, and remap() does the copying. A board that isn't square
 * comes back unchanged.
 */
#include "linepuzzle/BoardTransforms.h"

#include <algorithm>

#include "linepuzzle/LineBoard.h"

namespace cw::linepuzzle {

std::optional<int32_t> squareSide(const std::string& board) {
    const int32_t n = dimensionFor(board.size());
    // Multiplying back catches lengths between squares: 15 gives side 3, and 9 is not 15. An empty
    // board has no side either.
    if (n <= 0 || static_cast<size_t>(n) * static_cast<size_t>(n) != board.size()) return std::nullopt;
    return n;
}

std::vector<std::string> boardRows(const std::string& board, int32_t n) {
    std::vector<std::string> rows;
    // The board needs at least n x n characters, since substr() throws when a row starts past the
    // end; extra characters are dropped.
    for (int32_t r = 0; r < n; ++r) rows.push_back(board.substr(static_cast<size_t>(r * n), static_cast<size_t>(n)));
    return rows;
}

namespace {
// cell(n, r, c) returns the source index for output row r and column c, not the target of a source
// cell.
template <typename Cell>
std::string remap(const std::string& board, Cell cell) {
    const auto n = squareSide(board);
    if (!n) return board;
    std::string out(board.size(), ' ');
    for (int32_t r = 0; r < *n; ++r)
        for (int32_t c = 0; c < *n; ++c) out[static_cast<size_t>(r * *n + c)] = board[static_cast<size_t>(cell(*n, r, c))];
    return out;
}
}  // namespace

std::string flipVertical(const std::string& board) {
    return remap(board, [](int32_t n, int32_t r, int32_t c) { return (n - 1 - r) * n + c; });
}
std::string flipHorizontal(const std::string& board) {
    return remap(board, [](int32_t n, int32_t r, int32_t c) { return r * n + (n - 1 - c); });
}
// A quarter turn anticlockwise: with side 3, output cell 0 takes source cell 2, the top right
// corner.
std::string rotateLeft(const std::string& board) {
    return remap(board, [](int32_t n, int32_t r, int32_t c) { return c * n + (n - 1 - r); });
}
// A quarter turn clockwise: with side 3, output cell 0 takes source cell 6, the bottom left
// corner.
std::string rotateRight(const std::string& board) {
    return remap(board, [](int32_t n, int32_t r, int32_t c) { return (n - 1 - c) * n + r; });
}

std::string reversed(const std::string& text) {
    return std::string(text.rbegin(), text.rend());
}

std::string rowsByLine(const std::string& board) {
    const int32_t n = dimensionFor(board.size());
    std::string out;
    for (const std::string& row : boardRows(board, n)) out += row + "\n";
    return out;
}

// Each line has two upper-case ends, so "AaAB" has three capitals and counts as one line.
int32_t lineCount(const std::string& board) {
    return static_cast<int32_t>(std::count_if(board.begin(), board.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) / 2);
}

}  // namespace cw::linepuzzle
