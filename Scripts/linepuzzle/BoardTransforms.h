#pragma once
// Transforms of square line-puzzle boards written as one string in row-major order, and the line count
// of a solved board. Pure code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw::linepuzzle {

/// The side n of a board string (integer part of the single-precision square root) when its length is
/// n x n; none for any other length.
std::optional<int32_t> squareSide(const std::string& board);
/// The n rows of a square board.
std::vector<std::string> boardRows(const std::string& board, int32_t n);

std::string flipVertical(const std::string& board);    // rows in reverse order
std::string flipHorizontal(const std::string& board);  // each row reversed
std::string rotateLeft(const std::string& board);      // out[r][c] = in[c][n-1-r]
std::string rotateRight(const std::string& board);     // out[r][c] = in[n-1-c][r]
std::string reversed(const std::string& text);
/// The rows in order, each followed by "\n".
std::string rowsByLine(const std::string& board);
/// Half the number of upper-case letters, rounded down: the number of lines.
int32_t lineCount(const std::string& board);

}  // namespace cw::linepuzzle
