#pragma once
// What the level tools share: the packs' names, where the packs are, a clock of the calling thread's
// own CPU time (time limits stay fair on a loaded machine), and how a level is solved within a limit.
#include <cctype>
#include <ctime>
#include <string>
#include <filesystem>
#include <functional>
#include <system_error>

#include "ToolCommand.h"
#include "solver/LevelSolver.h"

namespace cw::tools {

inline const char* const kShippedPacks[] = {"Entrance", "Easy", "Medium", "Hard", "Extreme"};

/// A pack is named, never reached by a path: letters, digits, "_" and "-" only, so `--pack ../x` or an
/// absolute name cannot read or write outside the pack folder. Empty when `name` is one; else the reason.
inline std::string packNameFault(const std::string& name) {
    if (name.empty()) return "--pack: the pack name is empty";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return "--pack: \"" + name + "\" is not a pack name (letters, digits, _ and - only; use --resources DIR for the folder)";
    return "";
}

/// The data folder beside the program when there is one, else "data" of the working folder.
inline std::filesystem::path packFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::exists(exe.parent_path() / "data")) return exe.parent_path() / "data";
    return "data";
}

/// CPU seconds this thread has used.
inline double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// `--max-memory MB`: the state table's cap per search, in MiB (1 to 1 048 576).
inline bool memoryFlag(FlagReader& f, uint64_t& bytes) {
    uint64_t mib = 0;
    if (!f.unsignedValue(uint64_t(1) << 20, mib)) return false;
    if (mib == 0) {
        f.error = "--max-memory: 0 MiB leaves no room for a single state";
        return false;
    }
    bytes = mib << 20;
    return true;
}

/// What a search that ended without a verdict ran out of, for a tool's line.
inline const char* gaveUpReason(const cw::levels::SolveResult& r) {
    return r.memoryFull ? "the state table reached its memory cap" : "not solved within the limit";
}

/// Solves `map` within `limit` seconds of `elapsed`: the optimal search for 70 % of it (none with
/// `greedyOnly`), the greedy one when that gives up, and a moves solution it does not prove optimal
/// shortened by the optimiser until 90 % (a caller that kills the run at the limit still gets it).
/// `foundAt` receives the time of the verdict, before any shortening.
inline cw::levels::SolveResult solveWithin(const cw::levels::PuzzleMap& map, cw::levels::SolveOptions options,
                                           double limit, const std::function<double()>& elapsed,
                                           bool greedyOnly = false, double* foundAt = nullptr) {
    using namespace cw::levels;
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

}  // namespace cw::tools
