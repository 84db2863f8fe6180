#pragma once
// The pipe-line path enumeration: every path from a start cell through orthogonally adjacent free cells
// of a D x D board, in depth-first order (right, left, down, up at every cell), written as a board whose
// path cells hold consecutive character codes from "A" (65). Pure code.
#include <cstdint>
#include <functional>
#include <string>

namespace cw::linepuzzle {

struct PipeLineLimits {
    int32_t dimension = 6;
    int32_t maxLines = 10000;  // per start cell
};

/// Paths of (D - 2)^2 + 3 to D x D - 7 cells from `start`, each as its board of D x D characters, in the
/// order the search reaches them, until `maxLines` are out. Returns how many were written. The search
/// stops once the start cell's lines are out: what comes after them is never written.
int32_t pipeLinePaths(int32_t start, const PipeLineLimits& limits, const std::function<void(const std::string&)>& write);

/// Neighbours for the enumeration: `v2` on the board and next to `v1` in a row or a column.
bool pipeCellsConnected(int32_t v1, int32_t v2, int32_t dimension);

}  // namespace cw::linepuzzle
