#pragma once
// Complete search for box-puzzle solutions: A* over pushes with dead squares, freeze deadlocks, a
// minimum-cost matching of boxes to targets as lower bound and a Zobrist-hashed transposition table.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/levels/PuzzleMap.h"

namespace cw::levels {

enum class Metric { Moves, Pushes };

struct SolveOptions {
    Metric metric = Metric::Moves;
    // Expanded nodes allowed in the optimal search; 0 means no limit.
    uint64_t nodeLimit = 0;
    // Expanded nodes allowed in a greedy search that runs when the optimal one gives up without a
    // verdict; 0 runs none. Its solutions are not claimed optimal.
    uint64_t fallbackNodeLimit = 0;
    // Weight of the bound in the greedy search: higher is greedier, lower finds shorter solutions.
    int fallbackWeight = 2;
    // Pushes: the greedy search counts pushes and keys states by the worker's area (fast, rough).
    // Moves: it counts moves and keys states by the worker's cell (slower, shorter solutions).
    Metric fallbackMetric = Metric::Pushes;
    // Stored states allowed in either search (memory guard).
    uint64_t maxStoredNodes = 30'000'000;
    // Polled now and then; returning true ends the optimal search, resp. every search. The caller owns
    // the clock, so searches with only node limits are deterministic.
    std::function<bool()> stopOptimal;
    std::function<bool()> stopAll;
};

enum class SolveStatus { Solved, Unsolvable, GaveUp };

struct SolveResult {
    SolveStatus status = SolveStatus::GaveUp;
    std::string solution;  // lower case walks, upper case pushes
    int moves = 0;
    int pushes = 0;
    bool optimal = false;  // proven optimal in the chosen metric
    uint64_t nodes = 0;    // expanded nodes over all searches
};

SolveResult solveLevel(const PuzzleMap& map, const SolveOptions& options = {});

// Static analysis shared with the generator and the tests.
// Cells from which a box can never reach any target (pushes only, other boxes ignored).
std::vector<uint8_t> deadSquares(const PuzzleMap& map);
// True when the box at `cell` can move along neither axis, through walls, dead squares or other frozen
// boxes, and the frozen group holds a box off its target.
bool isFreezeDeadlock(const PuzzleMap& map, int cell);
// Per cell the push distance of a box to its nearest target (other boxes ignored); -1 if none.
std::vector<int> nearestTargetPushes(const PuzzleMap& map);
// Lower bound on pushes: minimum-cost matching of boxes to targets by push distance; -1 if no matching.
int matchingLowerBound(const PuzzleMap& map);

// Replays `solution` under the move rules. Returns false at the first step that is blocked, that
// walks into a box, that pushes nothing, or carries an unknown letter; `solved` tells whether every
// box ends on a target.
bool replaySolution(const PuzzleMap& map, const std::string& solution, bool* solved = nullptr,
                    int* pushes = nullptr);

}  // namespace cw::levels
