#pragma once
// A clock of the calling thread's own CPU time (time limits stay fair on a loaded machine), and how a
// level is solved within a limit: the tools and the game's own-level references share both.
#include <ctime>
#include <functional>

#include "solver/LevelSolver.h"

namespace cw::levels {

/// CPU seconds this thread has used.
inline double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// Solves `map` within `limit` seconds of `elapsed`: the optimal search for 70 % of it (none with
/// `greedyOnly`), the greedy one when that gives up, and a moves solution it does not prove optimal
/// shortened by the optimiser until 90 % (a caller that kills the run at the limit still gets it).
/// `foundAt` receives the time of the verdict, before any shortening.
inline SolveResult solveWithin(const PuzzleMap& map, SolveOptions options, double limit,
                               const std::function<double()>& elapsed,
                               bool greedyOnly = false, double* foundAt = nullptr) {
    options.stopOptimal = [&] { return greedyOnly || elapsed() > limit * 0.7; };
    options.stopAll = [&] { return elapsed() > limit; };
    options.fallbackNodeLimit = ~0ULL;
    SolveResult r = solveLevel(map, options);
    if (foundAt) *foundAt = elapsed();
    if (r.status != SolveStatus::Solved || r.optimal || options.metric != Metric::Moves) return r;
    SolveOptions shorten;
    shorten.maxStoredNodes = options.maxStoredNodes;
    shorten.maxStateBytes = options.maxStateBytes;
    shorten.stopAll = [&] { return elapsed() > limit * 0.9; };
    SolveResult o = optimiseSolution(map, r.solution, shorten);
    r.nodes += o.nodes;
    if (o.status == SolveStatus::Solved && o.moves < r.moves) {
        r.solution = o.solution;
        r.moves = o.moves;
        r.pushes = o.pushes;
    }
    return r;
}

}  // namespace cw::levels
