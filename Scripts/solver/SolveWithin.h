#pragma once
// A clock of the calling thread's own CPU time (time limits stay fair on a loaded machine), and how a
// level is solved within a limit: the tools and the game's own-level references share both.
#include <ctime>
#include <functional>
#include <memory>

#include "solver/LevelSolver.h"

namespace cw::levels {

/// CPU seconds this thread has used.
inline double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// `solveWithin` in slices (see `SteppedSolve`): the clock is the caller's, so a caller that sums the
/// time of its slices gives the search the same limit as one that runs it whole.
class SteppedSolveWithin {
  public:
    SteppedSolveWithin(const PuzzleMap& map, SolveOptions options, double limit, std::function<double()> elapsed,
                       bool greedyOnly = false)
        : map_(map), limit_(limit), elapsed_(std::move(elapsed)), metric_(options.metric) {
        options.stopOptimal = [this, greedyOnly] { return greedyOnly || elapsed_() > limit_ * 0.7; };
        options.stopAll = [this] { return elapsed_() > limit_; };
        options.fallbackNodeLimit = ~0ULL;
        shorten_.maxStoredNodes = options.maxStoredNodes;
        shorten_.maxStateBytes = options.maxStateBytes;
        shorten_.stopAll = [this] { return elapsed_() > limit_ * 0.9; };
        solve_ = std::make_unique<SteppedSolve>(map_, options);
    }
    SteppedSolveWithin(const SteppedSolveWithin&) = delete;
    SteppedSolveWithin& operator=(const SteppedSolveWithin&) = delete;

    /// True once the search has ended (at once after that).
    bool step(const std::function<bool()>& pause) {
        if (solve_) {
            if (!solve_->step(pause)) return false;
            result_ = solve_->result();
            solve_.reset();
            foundAt_ = elapsed_();
            if (result_.status != SolveStatus::Solved || result_.optimal || metric_ != Metric::Moves) return true;
            optimise_ = std::make_unique<SteppedOptimise>(map_, result_.solution, shorten_);
        }
        if (!optimise_) return true;
        if (!optimise_->step(pause)) return false;
        const SolveResult& o = optimise_->result();
        result_.nodes += o.nodes;
        if (o.status == SolveStatus::Solved && o.moves < result_.moves) {
            result_.solution = o.solution;
            result_.moves = o.moves;
            result_.pushes = o.pushes;
        }
        optimise_.reset();
        return true;
    }
    /// The result once ended.
    const SolveResult& result() const { return result_; }
    /// The clock's time at the verdict, before any shortening.
    double foundAt() const { return foundAt_; }

  private:
    PuzzleMap map_;
    double limit_;
    std::function<double()> elapsed_;
    Metric metric_;
    SolveOptions shorten_;
    std::unique_ptr<SteppedSolve> solve_;
    std::unique_ptr<SteppedOptimise> optimise_;
    SolveResult result_;
    double foundAt_ = 0;
};

/// Solves `map` within `limit` seconds of `elapsed`: the optimal search for 70 % of it (none with
/// `greedyOnly`), the greedy one when that gives up, and a moves solution it does not prove optimal
/// shortened by the optimiser until 90 % (a caller that kills the run at the limit still gets it).
/// `foundAt` receives the time of the verdict, before any shortening.
inline SolveResult solveWithin(const PuzzleMap& map, SolveOptions options, double limit,
                               const std::function<double()>& elapsed, bool greedyOnly = false,
                               double* foundAt = nullptr) {
    SteppedSolveWithin search(map, std::move(options), limit, elapsed, greedyOnly);
    search.step({});
    if (foundAt) *foundAt = search.foundAt();
    return search.result();
}

}  // namespace cw::levels
