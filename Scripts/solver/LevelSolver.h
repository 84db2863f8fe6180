#pragma once
// Complete search for box-puzzle solutions: A* over pushes with dead squares, freeze deadlocks, a
// minimum-cost matching of boxes to targets that respects the worker's reach as lower bound and a
// Zobrist-hashed transposition table.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels {

enum class Metric { Moves, Pushes };

// The state table's default cap per search: 1 GiB.
inline constexpr uint64_t kDefaultStateBytes = uint64_t(1) << 30;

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
    // With the pushes metric: Bidirectional runs the greedy search from both ends (pushes from the
    // start, pulls from the solved position) until they meet; Forward runs pushes alone.
    enum class Fallback { Forward, Bidirectional, Pulls };
    Fallback fallback = Fallback::Bidirectional;
    // Bidirectional: nodes the search from both ends may take before the pushes-only search gets the
    // rest (0: it keeps them all); on a few positions its pull half is slow.
    uint64_t bothEndsNodeLimit = 0;
    // The cost of a known solution in the chosen metric (0: none). The optimal search then keeps only
    // states that can still match or beat it, and gives up (not Unsolvable) when none does, with
    // `lowerBound` one above it. To prove a known solution of cost C optimal, pass C - 1: the search
    // then never stores the states of cost C.
    int upperBound = 0;
    // Searches that count pushes and key states by the worker's area push only the boxes of one
    // PI-corral when there is one (fewer states, the same least number of pushes). Never in a search
    // that counts moves: there it could lose the shortest solution.
    bool corralPruning = true;
    // The greedy search from both ends (or pushes alone, Fallback::Bidirectional's push half) takes a
    // box pushed into a goal room straight to the room's next target (see `findGoalRooms`).
    bool goalRoomMacros = true;
    // The same half pushes a box on through a one-wide tunnel in one step.
    bool tunnelMacros = true;
    // The same half takes its states from cells of feature space in turn (packing order, worker
    // areas, boxes out of plan) rather than by bound alone.
    bool featureCells = true;
    // Stored states allowed in either search.
    uint64_t maxStoredNodes = 30'000'000;
    // Bytes the state table of a search may take, counted as it is held (see `StateTable::reserve`); the
    // searches of one call never hold two tables at once. Reaching it ends the search as GaveUp with
    // `memoryFull` set.
    uint64_t maxStateBytes = kDefaultStateBytes;
    // Polled now and then; returning true ends the optimal search, resp. every search. The caller owns
    // the clock, so searches with only node limits are deterministic.
    std::function<bool()> stopOptimal;
    std::function<bool()> stopAll;
};

// Cells are kept in 16 bits.
inline constexpr int kMaxSolverCells = 65535;

// Refused: the map is not one the solver takes (see `solverRefusal`).
enum class SolveStatus { Solved, Unsolvable, GaveUp, Refused };

struct SolveResult {
    SolveStatus status = SolveStatus::GaveUp;
    std::string solution;  // lower case walks, upper case pushes
    int moves = 0;
    int pushes = 0;
    bool optimal = false;  // proven optimal in the chosen metric
    uint64_t nodes = 0;    // expanded nodes over all searches
    // What the optimal search proved of the optimum's cost in the chosen metric: no solution costs
    // less (the cost itself when it found the optimum; 0 when it proved nothing).
    int lowerBound = 0;
    std::string refusal;   // why the map was refused, one line
    bool memoryFull = false;  // a search gave up because its state table reached its cap
};

// Empty when the solver takes the map; otherwise one line that says why not: over kMaxSolverCells
// cells, not closed, box and target counts that differ, a box or target outside the worker's area.
std::string solverRefusal(const PuzzleMap& map);

SolveResult solveLevel(const PuzzleMap& map, const SolveOptions& options = {});

// A solve in slices, for a thread that may not wait for it (a browser page's only thread): each `step`
// searches until `pause` says so or the solve ends, and the next goes on from there. `pause` is polled
// between two states, a small part of a millisecond of search apart. The pauses take no part in the
// search: with the same stop decisions the slices end as `solveLevel` does, which is this run without
// a pause.
class SteppedSolve {
  public:
    explicit SteppedSolve(const PuzzleMap& map, const SolveOptions& options = {});
    ~SteppedSolve();
    SteppedSolve(const SteppedSolve&) = delete;
    SteppedSolve& operator=(const SteppedSolve&) = delete;
    /// True once the solve has ended (at once after that).
    bool step(const std::function<bool()>& pause);
    /// The result once ended.
    const SolveResult& result() const { return result_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SolveResult result_;
};

// Shortens a solution in moves: searches limited to the box positions that differ from one along the
// solution in at most two boxes (then three), each keeping only what beats the current solution,
// greedy first and then complete, repeated while they gain. Returns the shortest found (`solution`
// itself when nothing is shorter, status GaveUp when it does not solve the map); never claims
// optimality. Honours nodeLimit, maxStoredNodes and stopAll.
SolveResult optimiseSolution(const PuzzleMap& map, const std::string& solution, const SolveOptions& options = {});

// `optimiseSolution` in slices, as `SteppedSolve` is `solveLevel` in slices.
class SteppedOptimise {
  public:
    SteppedOptimise(const PuzzleMap& map, const std::string& solution, const SolveOptions& options = {});
    ~SteppedOptimise();
    SteppedOptimise(const SteppedOptimise&) = delete;
    SteppedOptimise& operator=(const SteppedOptimise&) = delete;
    /// True once the search has ended (at once after that).
    bool step(const std::function<bool()>& pause);
    /// The result once ended.
    const SolveResult& result() const { return result_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SolveResult result_;
};

// Static analysis shared with the generator and the tests.
// Cells from which a box can never reach any target (pushes only, other boxes ignored).
std::vector<uint8_t> deadSquares(const PuzzleMap& map);
// True when the box at `cell` can move along neither axis, through walls, dead squares or other frozen
// boxes, and the frozen group holds a box off its target.
bool isFreezeDeadlock(const PuzzleMap& map, int cell);
// Per cell the push distance of a box to its nearest target (other boxes ignored); -1 if none.
std::vector<int> nearestTargetPushes(const PuzzleMap& map);
// Lower bound on pushes: minimum-cost matching of boxes to targets by the push distance of each box
// from the side of it that the worker can reach (other boxes ignored); -1 if no matching.
int matchingLowerBound(const PuzzleMap& map);

// Certain deadlocks of one level, worked out once from its walls and targets: dead squares, frozen
// boxes and the level's dead box pairs. Never a guess: a box it names can no longer be solved.
class DeadlockTable {
  public:
    explicit DeadlockTable(const PuzzleMap& level);
    ~DeadlockTable();
    DeadlockTable(const DeadlockTable&) = delete;
    DeadlockTable& operator=(const DeadlockTable&) = delete;
    bool deadSquare(int cell) const;
    // Cells of the boxes of `position` (the level's walls and targets) that are deadlocked: off target
    // on a dead square, off target in a frozen group, or in a dead pair. Ascending.
    std::vector<int> deadBoxes(const PuzzleMap& position) const;
    // Boxes at `a` and `b` with the worker at `worker` can never both reach targets, whatever else
    // stands on the map (false when the level is too large for the pair table).
    bool deadPair(int a, int b, int worker) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The next push of a shortest solution from a position, for the player's hint.
struct Hint {
    SolveStatus status = SolveStatus::GaveUp;  // Solved: `walk` and the push are set
    std::string walk;                          // the worker's walk to the push, lower case letters
    int box = -1;                              // the cell of the box to push
    int dir = -1;                              // its direction, index of a puzzle::Direction
    bool shortest = false;                     // from a proven shortest solution
};
// The hint's share of its time for the shortest search; the greedy one has the rest. Most positions
// the shortest search settles at all it settles early, and the greedy one needs milliseconds.
inline constexpr double kHintShortestShare = 0.3;

// Solves from `position` (moves-optimal first; when that gives up, a greedy search over pushes, by
// default from both ends)
// until `stopAll` returns true. When that gives up and `stopLonger` is given, the solving mode alone
// (the greedy searches as the tools run them, no node limit on the search from both ends) carries on
// until `stopLonger` returns true. A solved position gives status Solved with no push (box -1).
Hint findHint(const PuzzleMap& position, const std::function<bool()>& stopOptimal,
              const std::function<bool()>& stopAll,
              SolveOptions::Fallback fallback = SolveOptions::Fallback::Bidirectional,
              std::function<bool()> stopLonger = {});

// `findHint` in slices (see `SteppedSolve`).
class HintSearch {
  public:
    HintSearch(const PuzzleMap& position, std::function<bool()> stopOptimal, std::function<bool()> stopAll,
               SolveOptions::Fallback fallback = SolveOptions::Fallback::Bidirectional,
               std::function<bool()> stopLonger = {});
    /// True once the search has ended (at once after that).
    bool step(const std::function<bool()>& pause);
    /// The hint once ended.
    const Hint& hint() const { return hint_; }
    /// Whether the first search gave up and the solving mode carries on (any thread may ask).
    bool carryingOn() const { return longer_.load(std::memory_order_relaxed); }

  private:
    PuzzleMap position_;
    std::function<bool()> stopLonger_;
    std::unique_ptr<SteppedSolve> solve_;
    Hint hint_;
    std::atomic<bool> longer_{false};
};

// Replays `solution` under the move rules. Returns false at the first step that is blocked, that
// walks into a box, that pushes nothing, or carries an unknown letter; `solved` tells whether every
// box ends on a target.
bool replaySolution(const PuzzleMap& map, const std::string& solution, bool* solved = nullptr,
                    int* pushes = nullptr);

}  // namespace cw::levels
