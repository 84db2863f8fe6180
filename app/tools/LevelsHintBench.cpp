// `levels hint-bench [--resources DIR] [--pack NAME]... [--limit S] [--in-all S] [--into N] [--jobs N]`: times the
// player's hint on every shipped level, from its start and from the position N moves (default 20) into
// its reference (default limit 1 s, as in play), with the play scene's split of the limit
// (kHintShortestShare for the shortest search, the rest for the greedy one) and, as in play, the solving
// mode carrying on until `--in-all S` (default 10 s; 0 for none) where that found nothing;
// `--greedy-only` times the greedy one alone, `--fallback` picks it
// (forward pushes, both ends, or pulls alone). `--resources DIR --pack NAME` times NAME.txt of DIR, a
// collection of one's own. The clock is the searching
// thread's CPU time, so a loaded machine does not cut the searches short.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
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
using cw::tools::kShippedPacks;
using cw::tools::packFolder;
using cw::tools::threadSeconds;
namespace fs = std::filesystem;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools levels hint-bench: " << what << "\n";
    return 2;
}

// The position after the first `steps` letters of `solution`.
PuzzleMap positionAfter(const PuzzleMap& map, const std::string& solution, size_t steps) {
    PuzzleMap p = map;
    for (size_t i = 0; i < steps && i < solution.size(); ++i) {
        const int dir = cw::puzzle::indexOf(cw::puzzle::stepOfLetter(solution[i]).value_or(cw::puzzle::Step{}).direction);
        const int ahead = p.worker + p.offset(dir);
        auto it = std::find(p.boxes.begin(), p.boxes.end(), ahead);
        if (it != p.boxes.end()) *it = ahead + p.offset(dir);
        p.worker = ahead;
    }
    std::sort(p.boxes.begin(), p.boxes.end());
    return p;
}

struct Sample {
    int level = 0;
    bool start = true;
    double seconds = 0;
    SolveStatus status = SolveStatus::GaveUp;
    bool shortest = false;
};

int levelsHintBench(const std::vector<std::string>& args) {
    fs::path dir = packFolder();
    std::vector<std::string> packs;
    double limit = 1.0, inAll = 10.0;
    int into = 20, jobs = 1;
    bool greedyOnly = false;
    SolveOptions::Fallback fallback = SolveOptions::Fallback::Bidirectional;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        bool ok = true;
        std::string text;
        if (f.is("--resources"))
            ok = f.value(text), dir = text;
        else if (f.is("--pack")) {
            if (!f.value(text)) return usage(f.error);
            if (const std::string fault = cw::tools::packNameFault(text); !fault.empty()) return usage(fault);
            packs.push_back(text);
        }
        else if (f.is("--limit"))
            ok = f.numberValue(0.001, 1e5, limit);
        else if (f.is("--in-all"))
            ok = f.numberValue(0, 1e5, inAll);
        else if (f.is("--into"))
            ok = f.intValue(1, 100000, into);
        else if (f.is("--greedy-only"))
            greedyOnly = true;
        else if (f.is("--fallback")) {
            if (!f.value(text)) return usage(f.error);
            if (text == "forward")
                fallback = SolveOptions::Fallback::Forward;
            else if (text == "both")
                fallback = SolveOptions::Fallback::Bidirectional;
            else if (text == "pulls")
                fallback = SolveOptions::Fallback::Pulls;
            else
                return usage("--fallback: unknown search " + text + " (forward, both or pulls)");
        } else if (f.is("--jobs"))
            ok = f.intValue(1, cw::work::kMaxJobs, jobs);
        else
            return usage("unknown option " + f.arg());
        if (!ok) return usage(f.error);
    }
    if (packs.empty()) packs.assign(std::begin(kShippedPacks), std::end(kShippedPacks));
    std::printf("%-9s %9s %14s %14s %10s %8s %s\n", "pack", "positions", "shortest push", "greedy push",
                "none", "median s", "worst (level, from)");
    for (const auto& pack : packs) {
        std::string text, error;
        if (!readLevelInput((dir / (pack + ".txt")).string(), text, error)) return usage(error);
        std::vector<PuzzleMap> positions;
        std::vector<Sample> samples;
        for (const auto& e : readLevelFile(text)) {
            PuzzleMap map;
            if (!fromRows(e.rows, map, &error))
                return usage(pack + " level " + std::to_string(e.number) + ": " + error);
            positions.push_back(map);
            samples.push_back({e.number, true});
            // Only references that go on past the step leave an unsolved position there.
            if (e.solution.size() > size_t(into)) {
                positions.push_back(positionAfter(map, e.solution, into));
                samples.push_back({e.number, false});
            }
        }
        cw::work::parallelFor(positions.size(), jobs, [&](size_t k) {
            const double start = threadSeconds();
            auto elapsed = [&] { return threadSeconds() - start; };
            // --greedy-only times the fallback alone, with the share of the limit it gets in play.
            const double optimalShare = greedyOnly ? 0.0 : kHintShortestShare;
            const double total = greedyOnly ? 1.0 - kHintShortestShare : 1.0;
            std::function<bool()> longer;
            if (inAll > limit) longer = [&] { return elapsed() > inAll; };
            Hint h = findHint(
                positions[k], [&] { return elapsed() >= limit * optimalShare; },
                [&] { return elapsed() > limit * total; }, fallback, longer);
            samples[k].seconds = elapsed();
            samples[k].status = h.status;
            samples[k].shortest = h.shortest;
        });
        int shortest = 0, greedy = 0, none = 0;
        std::vector<double> times;
        for (const auto& s : samples) {
            times.push_back(s.seconds);
            if (s.status == SolveStatus::Solved && s.shortest)
                ++shortest;
            else if (s.status == SolveStatus::Solved || s.status == SolveStatus::Unsolvable)
                ++greedy;
            else
                ++none;
        }
        std::sort(times.begin(), times.end());
        std::vector<Sample> worst = samples;
        std::sort(worst.begin(), worst.end(),
                  [](const Sample& a, const Sample& b) { return a.seconds > b.seconds; });
        std::string worstText;
        for (size_t i = 0; i < worst.size() && i < 3; ++i) {
            char item[64];
            std::snprintf(item, sizeof item, "%s%.2f s (%d, %s%s)", i ? ", " : "", worst[i].seconds,
                          worst[i].level, worst[i].start ? "start" : "in",
                          worst[i].status == SolveStatus::GaveUp ? ", none" : "");
            worstText += item;
        }
        std::printf("%-9s %9zu %14d %14d %10d %8.3f %s\n", pack.c_str(), samples.size(), shortest, greedy,
                    none, times.empty() ? 0.0 : times[times.size() / 2], worstText.c_str());
        std::fflush(stdout);
    }
    return 0;
}

CW_TOOL_COMMAND(
    "levels hint-bench",
    "time the hint from every shipped level's start and N moves in: [--resources DIR] [--pack NAME] "
    "[--limit S] [--in-all S] [--into N] [--jobs N] [--greedy-only] [--fallback forward|both|pulls]",
    levelsHintBench);

}  // namespace
