#pragma once
// Line-puzzle solver: finds the ways to join every pair of endpoints by lines through neighbouring cells
// that together cover the whole board, counting them up to a limit (2 decides uniqueness). Two
// solutions differ when any line takes another path. Pure code.
#include <cstdint>
#include <functional>
#include <string>

namespace cw::linepuzzle {

enum class SolveStatus {
    Invalid,     // not a board: not square, a character other than "#" and "A" to "Z", a letter not twice
    Unsolvable,  // no solution
    Unique,      // exactly one solution
    Multiple,    // at least `maxSolutions` solutions
    Stopped,     // a limit (nodes or `stop`) ran out first
};

struct SolveOptions {
    int maxSolutions = 2;    // the search stops at this many
    uint64_t nodeLimit = 0;  // 0: no limit
    std::function<bool()> stop;  // asked every few thousand nodes; true ends the search (a time limit)
};

struct SolveResult {
    SolveStatus status = SolveStatus::Invalid;
    int solutions = 0;
    std::string solved;    // the first solution: endpoints upper case, path cells lower case
    uint64_t nodes = 0;    // search nodes
    uint64_t guesses = 0;  // nodes at which no line had a single way on: a measure of difficulty
    std::string error;     // why the board is invalid
};

/// Solves a board of "#" and endpoint letters (the cells of a level, row-major, D x D).
SolveResult solveLinePuzzle(const std::string& cells, const SolveOptions& options = {});

/// The puzzle of a solved board: path cells back to "#".
std::string puzzleOf(const std::string& solved);

const char* statusName(SolveStatus status);

}  // namespace cw::linepuzzle
