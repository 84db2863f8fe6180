// `levels solve FILE [--level N] [--metric moves|pushes] [--time-limit S] [--greedy-only]
// [--no-corral-pruning] [--max-memory MB]`: solves one level of a pack text or a plain level file and prints the
// solution with its figures. The last two time the searches apart: the greedy one alone (over pushes,
// keyed by the worker's area), or without PI-corral pruning; `--max-memory` caps each search's
// state table (1 GiB by default), and a search that reaches the cap gives up and says so.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "LevelPackTool.h"
#include "ToolCommand.h"
#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"
#include "collections/LevelCollection.h"

namespace {

using namespace cw::levels;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools levels solve: " << what << "\n";
    return 2;
}

// Exit codes: 0 when a solution was found, 1 when the search ended without one, 2 for bad
// arguments, unreadable input or a refused level.
int levelsSolve(const std::vector<std::string>& args) {
    std::string file;
    // 0 stands for "no --level given"; the flag's own range starts at 1, so the two cannot be
    // confused.
    int level = 0;
    Metric metric = Metric::Moves;
    double timeLimit = 60.0;
    bool corralPruning = true, greedyOnly = false;
    uint64_t maxBytes = kDefaultStateBytes;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        if (f.is("--level")) {
            if (!f.intValue(1, kMaxLevelNumber, level)) return usage(f.error);
        } else if (f.is("--time-limit")) {
            if (!f.numberValue(0.001, 1e6, timeLimit)) return usage(f.error);
        } else if (f.is("--metric")) {
            std::string m;
            if (!f.value(m)) return usage(f.error);
            if (m == "moves")
                metric = Metric::Moves;
            else if (m == "pushes")
                metric = Metric::Pushes;
            else
                return usage("--metric: unknown metric " + m + " (moves or pushes)");
        } else if (f.is("--greedy-only")) {
            greedyOnly = true;
        } else if (f.is("--no-corral-pruning")) {
            corralPruning = false;
        } else if (f.is("--max-memory")) {
            if (!cw::tools::memoryFlag(f, maxBytes)) return usage(f.error);
        } else if (f.isFlag()) {
            // Tested after every known flag, so a flag that gets this far is unknown; whatever is
            // left is the file, accepted once.
            return usage("unknown option " + f.arg());
        } else if (file.empty()) {
            file = f.arg();
        } else {
            return usage("more than one file given");
        }
    }
    if (file.empty()) return usage("no level file given");
    std::string text, error;
    if (!readLevelInput(file, text, error)) return usage(error);
    std::vector<LevelEntry> entries = readLevelFile(text);
    if (entries.empty()) return usage("no level in " + file);
    // Points into `entries`, which must therefore stay alive and unchanged until the last print.
    // Without --level the first level is taken.
    const LevelEntry* entry = &entries.front();
    if (level != 0) {
        // Null marks "not found" after the loop. The loop does not stop at a match, so if a number
        // occurs twice the last such level is solved.
        entry = nullptr;
        for (const auto& e : entries)
            if (e.number == level) entry = &e;
        if (!entry) return usage("no level " + std::to_string(level) + " in " + file);
    }
    PuzzleMap map;
    if (!fromRows(entry->rows, map, &error)) {
        if (isPackText(text)) return usage("level " + std::to_string(entry->number) + ": " + error);
        // A plain file's level is checked as a collection is: one line per fault, naming the row.
        const std::string name = std::filesystem::path(file).filename().string();
        // A prefix ending in "level 1" also begins the faults of level 12, so the character after
        // it must not be a digit: "level 12" is skipped for level 1. The cast is needed because
        // isdigit is undefined for negative char values.
        const std::string prefix = name + ": level " + std::to_string(entry->number);
        for (const std::string& fault : cw::collections::readCollection(text, name, name).faults)
            if (fault.rfind(prefix, 0) == 0 && fault.size() > prefix.size() &&
                !std::isdigit(static_cast<unsigned char>(fault[prefix.size()])))
                std::cerr << "cratewise-tools levels solve: " << fault << "\n";
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    // Wall time, unlike the benches' thread CPU time, so on a loaded machine the same limit buys
    // less search.
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    SolveOptions options;
    options.metric = metric;
    options.corralPruning = corralPruning;
    options.maxStateBytes = maxBytes;
    SolveResult r = cw::tools::solveWithin(map, options, timeLimit, elapsed, greedyOnly);
    // Read once, after the whole call, so the printed time includes any shortening of a greedy
    // solution.
    const double seconds = elapsed();

    const char* metricName = metric == Metric::Moves ? "moves" : "pushes";
    std::cout << "level " << entry->number;
    if (!entry->title.empty()) std::cout << " (" << entry->title << ")";
    std::cout << ": " << map.boxes.size() << " boxes\n";
    char timing[96];
    // A 20-digit node count still leaves room in the 96 bytes, and snprintf would cut rather than
    // overrun.
    std::snprintf(timing, sizeof timing, "nodes %llu, time %.3f s", static_cast<unsigned long long>(r.nodes),
                  seconds);
    // Has to come before the test below, which would otherwise report a refusal as a search that
    // gave up and return 1 instead of 2. The level's heading is already on stdout by now; the
    // refusal goes to stderr.
    if (r.status == SolveStatus::Refused) return usage("level " + std::to_string(entry->number) + ": " + r.refusal);
    // Unsolvable and gave up share exit code 1; only the printed text tells them apart.
    if (r.status != SolveStatus::Solved) {
        if (r.status == SolveStatus::Unsolvable)
            std::cout << "unsolvable (search space exhausted)\n";
        else
            std::cout << cw::tools::gaveUpReason(r) << "\n";
        std::cout << timing << "\n";
        return 1;
    }
    std::cout << "solution " << r.solution << "\n";
    // Both counts are printed whatever the metric, but the proof concerns the chosen metric alone.
    std::cout << "moves " << r.moves << ", pushes " << r.pushes << ", optimal in " << metricName << ": "
              << (r.optimal ? "yes (proven)" : "not proven") << "\n";
    std::cout << timing << "\n";
    return 0;
}

// The option list here is separate from the parsing loop, so a new flag has to be added in both.
CW_TOOL_COMMAND("levels solve",
                "solve a level: FILE [--level N] [--metric moves|pushes] [--time-limit S] [--greedy-only] "
                "[--no-corral-pruning] [--max-memory MB]",
                levelsSolve);

}  // namespace
