#pragma once
// Greedy searches over pushes for positions the optimal search cannot settle in its time: one that
// pulls boxes back from the solved position to the start, and one that runs it interleaved with a
// forward search until the two meet. Backwards, a goal area fills in the order the pulls empty it, so
// positions where the filling order matters come out at once.
#include <cstdint>
#include <functional>
#include <memory>

#include "solver/LevelSolver.h"
#include "solver/PuzzleMap.h"

namespace cw::levels {

struct GreedyLimits {
    // Expanded nodes over both directions; 0 means no limit.
    uint64_t nodeLimit = 0;
    // Stored states over both directions (memory guard).
    uint64_t maxStoredNodes = 30'000'000;
    // Weight of the bound: f = pushes so far + weight * bound.
    int weight = 2;
    // Polled now and then; returning true ends the search.
    std::function<bool()> stop;
    // The pushes half generates only one PI-corral's pushes when there is one.
    bool corralPruning = true;
    // Bytes the state tables may take over both directions, each counted as `StateTable::reserve` does.
    uint64_t maxStateBytes = kDefaultStateBytes;
    // The pushes half takes a box into a goal room in one macro move (see `findGoalRooms`).
    bool goalRoomMacros = true;
    // The pushes half pushes a box on through a one-wide tunnel in one step.
    bool tunnelMacros = true;
    // The pushes half takes its states from feature cells in turn (see FeatureSpace.h).
    bool featureCells = true;
};

// One greedy search in slices: each `resume` runs the halves' turns until `pause` (polled between two
// states, a small part of a millisecond of search apart) says so or the search ends; the next goes on
// from there, within the same turn, so the search in slices ends as the same search whole.
class GreedySearch {
  public:
    enum class Mode { Both, PushesOnly, PullsOnly };
    GreedySearch(const PuzzleMap& map, const GreedyLimits& limits, Mode mode);
    ~GreedySearch();
    GreedySearch(const GreedySearch&) = delete;
    GreedySearch& operator=(const GreedySearch&) = delete;
    /// True once the search has ended.
    bool resume(const std::function<bool()>& pause);
    /// The result once ended.
    const SolveResult& result() const { return result_; }

  private:
    struct Impl;
    SolveResult finish() const;
    std::unique_ptr<Impl> impl_;
    SolveResult result_;
};

// Pulls only: from every box on a target (the worker in each of its possible areas) back to the
// start. Solutions are never claimed optimal; Unsolvable only when every pull state was visited.
SolveResult solveByPulls(const PuzzleMap& map, const GreedyLimits& limits = {});

// Pushes from the start and pulls from the solved position in turns, until a state of one is a state
// of the other (the same boxes, the worker in the same area). Never claimed optimal.
SolveResult solveBidirectional(const PuzzleMap& map, const GreedyLimits& limits = {});

// Forward half alone (for comparison and tests): the same search with no pulls.
SolveResult solveByPushesGreedy(const PuzzleMap& map, const GreedyLimits& limits = {});

}  // namespace cw::levels
