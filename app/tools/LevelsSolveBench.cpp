// `levels solve-bench FILE... [--time-limit S] [--metric moves|pushes] [--jobs N] [--no-corral-pruning]
// [--greedy-only] [--no-macros] [--no-feature-cells] [--max-memory MB]`:
// solves every level of the given pack texts or plain level files the way `levels solve` does (most of
// the limit for the optimal search, the rest for the greedy one, a greedy solution then shortened) and
// prints one line per level (the time is when the verdict came, before any shortening) and a summary:
// how many were solved and proven within the limit, and the slowest. The clock is the
// searching thread's CPU time, so levels timed side by side on a loaded machine keep their full limit.
// `--greedy-only` times the solving mode alone (the greedy searches, no optimal one first),
// `--no-corral-pruning` the searches without PI-corral pruning, `--no-macros` without goal-room
// and tunnel macros, `--no-feature-cells` with the greedy pushes half ordered by its bound alone
// rather than over feature cells; `--max-memory` caps each
// search's state table (verdict "memory" when a level gave up on it).
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "LevelPackTool.h"
#include "ToolCommand.h"
#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"
#include "work/OffFrame.h"

namespace {

using namespace cw::levels;
using cw::tools::threadSeconds;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools levels solve-bench: " << what << "\n";
    return 2;
}

struct Row {
    std::string file, title;
    int number = 0, boxes = 0;
    PuzzleMap map;
    SolveResult result;
    double seconds = 0;
};

const char* verdict(const SolveResult& r) {
    switch (r.status) {
        case SolveStatus::Solved: return r.optimal ? "proven" : "solved";
        case SolveStatus::Unsolvable: return "unsolvable";
        case SolveStatus::Refused: return "refused";
        case SolveStatus::GaveUp: break;
    }
    return r.memoryFull ? "memory" : "none";
}

int levelsSolveBench(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    double timeLimit = 10.0;
    int jobs = 1;
    Metric metric = Metric::Moves;
    bool corralPruning = true;
    uint64_t maxBytes = kDefaultStateBytes;
    bool macros = true, greedyOnly = false, featureCells = true;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        bool ok = true;
        std::string text;
        if (f.is("--time-limit")) {
            ok = f.numberValue(0.001, 1e6, timeLimit);
        } else if (f.is("--jobs")) {
            ok = f.intValue(1, cw::work::kMaxJobs, jobs);
        } else if (f.is("--metric")) {
            ok = f.value(text);
            if (ok && text == "moves")
                metric = Metric::Moves;
            else if (ok && text == "pushes")
                metric = Metric::Pushes;
            else if (ok)
                return usage("--metric: unknown metric " + text + " (moves or pushes)");
        } else if (f.is("--no-corral-pruning")) {
            corralPruning = false;
        } else if (f.is("--max-memory")) {
            ok = cw::tools::memoryFlag(f, maxBytes);
        } else if (f.is("--no-macros")) {
            macros = false;
        } else if (f.is("--no-feature-cells")) {
            featureCells = false;
        } else if (f.is("--greedy-only")) {
            greedyOnly = true;
        } else if (f.isFlag()) {
            return usage("unknown option " + f.arg());
        } else {
            files.push_back(f.arg());
        }
        if (!ok) return usage(f.error);
    }
    if (files.empty()) return usage("no level file given");
    std::vector<Row> rows;
    for (const auto& file : files) {
        std::string text, error;
        if (!readLevelInput(file, text, error)) return usage(error);
        for (const auto& e : readLevelFile(text)) {
            Row row;
            row.file = file;
            row.title = e.title;
            row.number = e.number;
            // A refused level gets its line and the rest are still solved.
            if (!fromRows(e.rows, row.map, &error)) {
                row.result.status = SolveStatus::Refused;
                row.result.refusal = error;
            }
            row.boxes = static_cast<int>(row.map.boxes.size());
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty()) return usage("no level in the given files");
    cw::work::parallelFor(rows.size(), jobs, [&](size_t k) {
        if (rows[k].result.status == SolveStatus::Refused) return;
        const double start = threadSeconds();
        auto elapsed = [&] { return threadSeconds() - start; };
        SolveOptions options;
        options.metric = metric;
        options.corralPruning = corralPruning;
        options.maxStateBytes = maxBytes;
        options.goalRoomMacros = macros;
        options.tunnelMacros = macros;
        options.featureCells = featureCells;
        rows[k].result = cw::tools::solveWithin(rows[k].map, options, timeLimit, elapsed, greedyOnly, &rows[k].seconds);
    });
    int solved = 0, proven = 0;
    const Row* slowest = &rows.front();
    std::printf("%-28s %5s %-10s %6s %6s %8s\n", "level", "boxes", "verdict", "moves", "pushes", "cpu s");
    for (const auto& row : rows) {
        const SolveResult& r = row.result;
        // Replayed here too, so a wrong solution cannot pass for a solved level.
        bool replayed = false;
        const bool isSolved = r.status == SolveStatus::Solved && replaySolution(row.map, r.solution, &replayed) && replayed;
        solved += isSolved;
        proven += isSolved && r.optimal;
        if (row.seconds > slowest->seconds) slowest = &row;
        std::string name = row.file.substr(row.file.find_last_of('/') + 1) + " " + std::to_string(row.number);
        if (!row.title.empty()) name += " " + row.title;
        if (name.size() > 28) name.resize(28);
        std::printf("%-28s %5d %-10s %6d %6d %8.3f\n", name.c_str(), row.boxes,
                    r.status == SolveStatus::Solved && !isSolved ? "WRONG" : verdict(r), r.moves, r.pushes,
                    row.seconds);
        if (r.status == SolveStatus::Refused) std::printf("  refused: %s\n", r.refusal.c_str());
    }
    std::printf("solved %d of %zu within %.1f s (proven optimal in %s: %d); slowest %.3f s (%s %d)\n", solved,
                rows.size(), timeLimit, metric == Metric::Moves ? "moves" : "pushes", proven, slowest->seconds,
                slowest->file.c_str(), slowest->number);
    return solved == static_cast<int>(rows.size()) ? 0 : 1;
}

CW_TOOL_COMMAND("levels solve-bench",
                "solve every level of the files, timed in CPU seconds: FILE... [--time-limit S] "
                "[--metric moves|pushes] [--jobs N] [--greedy-only] [--no-corral-pruning] [--no-macros] [--no-feature-cells] "
                "[--max-memory MB]",
                levelsSolveBench);

}  // namespace
