// `levels stats [--resources DIR] [--node-budget N] [--time-limit S] [--no-solve] [--jobs N] [--pack NAME]
// [--level N]`: figures of the five shipped packs (or the named ones): level count, boxes, reference
// lengths, how many references a fresh optimal search confirms (with the search time per pack, and
// the levels no search settled; `--level` re-solves only the named levels), and duplicates up to
// rotation, mirror and translation. `--improve` writes every shorter solution found (an optimum, or
// the reference shortened by the optimiser when the optimal search does not settle, unless
// `--no-shorten`) back into the pack text; `--shorten-only` skips the optimal search and gives the
// optimiser the whole time limit. Search times are the searching thread's CPU time, so a
// loaded machine does not cut the searches short.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LevelPackTool.h"
#include "ToolCommand.h"
#include "solver/LevelCanon.h"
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
    std::cerr << "cratewise-tools levels stats: " << what << "\n";
    return 2;
}

// Replaces the solution lines of the levels `numbers[k]` whose `solutions[k]` is not empty, in lines of
// at most 70 letters as the packs keep them. Writes a temporary file and renames it over the pack.
bool rewriteSolutions(const fs::path& path, const std::vector<int>& numbers, const std::vector<std::string>& solutions) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (solutions[k].empty()) continue;
        const std::string header = "Level " + std::to_string(numbers[k]);
        size_t h = 0;
        while (h < lines.size() && lines[h] != header) ++h;
        if (h == lines.size()) return false;
        size_t i = h + 2;
        while (i < lines.size() && !lines[i].empty()) ++i;  // map rows
        size_t first = i + 3, last = first;                 // after the author line and an empty line
        while (last < lines.size() && !lines[last].empty()) ++last;
        if (first > lines.size()) return false;
        std::vector<std::string> chunks;
        for (size_t p = 0; p < solutions[k].size(); p += 70) chunks.push_back(solutions[k].substr(p, 70));
        lines.erase(lines.begin() + first, lines.begin() + last);
        lines.insert(lines.begin() + first, chunks.begin(), chunks.end());
    }
    std::string text, error;
    for (const auto& line : lines) text += line + "\n";
    return cw::tools::writeWholeFile(path.string(), text, error);
}

struct StatsOptions {
    fs::path dir = packFolder();
    uint64_t budget = 1'000'000;
    double timeLimit = 0;  // seconds per level; 0: the node budget alone
    bool improve = false;
    bool useOptimiser = true;  // with --improve: the optimiser works on references the search leaves open
    bool shortenOnly = false;  // no optimal search: the optimiser alone, with the whole time limit
    uint64_t maxStored = SolveOptions{}.maxStoredNodes;
    uint64_t maxBytes = kDefaultStateBytes;
    bool solve = true;
    int jobs = 1;
    std::vector<std::string> packs;
    std::vector<int> only;  // level numbers to re-solve; empty: all
};

// The options, or the exit code of a usage error.
std::optional<int> readOptions(const std::vector<std::string>& args, StatsOptions& o) {
    cw::tools::FlagReader f(args);
    while (f.next()) {
        bool ok = true;
        std::string text;
        if (f.is("--resources"))
            ok = f.value(text), o.dir = text;
        else if (f.is("--node-budget"))
            ok = f.unsignedValue(kMaxNodes, o.budget);
        else if (f.is("--time-limit"))
            ok = f.numberValue(0.001, 1e6, o.timeLimit);
        else if (f.is("--improve"))
            o.improve = true;
        else if (f.is("--no-shorten"))
            o.useOptimiser = false;
        else if (f.is("--shorten-only"))
            o.shortenOnly = o.improve = true;
        else if (f.is("--max-stored"))
            ok = f.unsignedValue(kMaxNodes, o.maxStored);
        else if (f.is("--max-memory"))
            ok = cw::tools::memoryFlag(f, o.maxBytes);
        else if (f.is("--pack")) {
            if (!f.value(text)) return usage(f.error);
            if (const std::string fault = cw::tools::packNameFault(text); !fault.empty()) return usage(fault);
            o.packs.push_back(text);
        }
        else if (f.is("--level")) {
            int n = 0;
            ok = f.intValue(1, kMaxLevelNumber, n);
            o.only.push_back(n);
        }
        else if (f.is("--no-solve"))
            o.solve = false;
        else if (f.is("--jobs"))
            ok = f.intValue(1, cw::work::kMaxJobs, o.jobs);
        else
            return usage("unknown option " + f.arg());
        if (!ok) return usage(f.error);
    }
    if (o.shortenOnly && !o.useOptimiser) return usage("--shorten-only and --no-shorten exclude each other");
    if (o.packs.empty()) o.packs.assign(std::begin(kShippedPacks), std::end(kShippedPacks));
    return std::nullopt;
}

// One pack's readable levels and their figures.
struct PackLevels {
    int minBoxes = INT_MAX, maxBoxes = 0, minLen = INT_MAX, maxLen = 0;
    double sumLen = 0, sumPushes = 0;
    int valid = 0;
    std::vector<PuzzleMap> maps;
    std::vector<int> lengths, numbers;
    std::vector<std::string> references;
};

// Reads the levels whose map and stored solution hold, counting the others in `problems`; every
// readable level's canonical key goes into `seen`.
PackLevels readLevels(const std::string& pack, const std::vector<LevelEntry>& entries,
                      std::map<std::string, std::vector<std::string>>& seen, int& problems) {
    PackLevels p;
    for (const auto& e : entries) {
        PuzzleMap map;
        std::string error;
        bool solved = false;
        int pushes = 0;
        if (!fromRows(e.rows, map, &error)) {
            std::printf("  level %d: %s\n", e.number, error.c_str());
            ++problems;
            continue;
        }
        if (!replaySolution(map, e.solution, &solved, &pushes) || !solved) {
            std::printf("  level %d: the stored solution does not solve it\n", e.number);
            ++problems;
            continue;
        }
        ++p.valid;
        const int boxes = static_cast<int>(map.boxes.size()), len = static_cast<int>(e.solution.size());
        p.minBoxes = std::min(p.minBoxes, boxes);
        p.maxBoxes = std::max(p.maxBoxes, boxes);
        p.minLen = std::min(p.minLen, len);
        p.maxLen = std::max(p.maxLen, len);
        p.sumLen += len;
        p.sumPushes += pushes;
        seen[canonicalKey(map)].push_back(pack + " " + std::to_string(e.number));
        p.maps.push_back(map);
        p.lengths.push_back(len);
        p.numbers.push_back(e.number);
        p.references.push_back(e.solution);
    }
    return p;
}

// What the fresh searches of one pack found.
struct PackSearch {
    int confirmed = 0, longer = 0, unknown = 0, asked = 0;
    std::vector<double> cpuSeconds;
    std::vector<std::string> better;  // a solution shorter than the reference, when found
    std::vector<char> betterProven;
    double packSeconds = 0;
};

// Fresh optimal searches (and, with --improve, the optimiser on what they leave open), spread over
// the option's threads.
PackSearch searchPack(const PackLevels& p, const StatsOptions& o, bool& toldFewerThreads) {
    PackSearch s;
    s.asked = p.valid;
    const size_t n = p.maps.size();
    std::vector<int> verdict(n, 0);      // 1 confirmed, 2 longer than the optimum, 3 unsettled, 4 not asked
    std::vector<int> provenBelow(n, 0);  // unsettled: no solution is shorter than this
    s.cpuSeconds.assign(n, 0);
    s.better.assign(n, std::string());
    s.betterProven.assign(n, 0);
    const auto packStart = std::chrono::steady_clock::now();
    const int ran = cw::work::parallelFor(n, o.jobs, [&](size_t k) {
        if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), p.numbers[k]) == o.only.end()) {
            verdict[k] = 4;
            return;
        }
        SolveOptions options;
        options.nodeLimit = o.budget;
        // Proving the reference needs only that nothing shorter exists.
        options.upperBound = p.lengths[k] - 1;
        const double start = threadSeconds();
        if (o.timeLimit > 0) options.stopAll = [&] { return threadSeconds() - start > o.timeLimit; };
        options.maxStoredNodes = o.maxStored;
        options.maxStateBytes = o.maxBytes;
        SolveResult r;
        if (!o.shortenOnly) r = solveLevel(p.maps[k], options);
        if (r.status == SolveStatus::Solved && r.moves < p.lengths[k]) {
            s.better[k] = r.solution;
            s.betterProven[k] = 1;
        } else if (o.improve && o.useOptimiser && r.status != SolveStatus::Solved && r.lowerBound < p.lengths[k]) {
            // Not settled: try to shorten the reference itself.
            const double more = threadSeconds();
            SolveOptions shorten;
            shorten.maxStoredNodes = o.maxStored;
            shorten.maxStateBytes = o.maxBytes;
            shorten.nodeLimit = o.budget;
            const double share = o.shortenOnly ? o.timeLimit : o.timeLimit / 3;
            if (o.timeLimit > 0) shorten.stopAll = [&] { return threadSeconds() - more > share; };
            SolveResult opt = optimiseSolution(p.maps[k], p.references[k], shorten);
            if (opt.status == SolveStatus::Solved && opt.moves < p.lengths[k]) s.better[k] = opt.solution;
        }
        s.cpuSeconds[k] = threadSeconds() - start;
        verdict[k] = r.status == SolveStatus::Solved ? 2 : r.lowerBound >= p.lengths[k] ? 1 : 3;
        provenBelow[k] = r.lowerBound;
    });
    if (ran < o.jobs && !toldFewerThreads) {
        std::cerr << "cratewise-tools levels stats: only " << ran << " of " << o.jobs
                  << " threads could be started; going on with those\n";
        toldFewerThreads = true;
    }
    s.packSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - packStart).count();
    s.confirmed = static_cast<int>(std::count(verdict.begin(), verdict.end(), 1));
    s.longer = static_cast<int>(std::count(verdict.begin(), verdict.end(), 2));
    s.unknown = static_cast<int>(std::count(verdict.begin(), verdict.end(), 3));
    s.asked -= static_cast<int>(std::count(verdict.begin(), verdict.end(), 4));
    std::string open;
    for (size_t k = 0; k < n; ++k)
        if (verdict[k] == 3) open += " " + std::to_string(p.numbers[k]);
    if (!open.empty() && !o.shortenOnly) {
        std::printf("  not settled:%s\n", open.c_str());
        // How far the search got on them: the optimum lies between its bound and the reference.
        double share = 0, lowest = 1;
        int lowestLevel = 0, count = 0;
        for (size_t k = 0; k < n; ++k) {
            if (verdict[k] != 3) continue;
            const double part = double(provenBelow[k]) / p.lengths[k];
            share += part;
            ++count;
            if (part < lowest) lowest = part, lowestLevel = p.numbers[k];
        }
        std::printf("  on them the optimum is proven at least %.0f %% of the reference on average (lowest %.0f %%, "
                    "level %d)\n",
                    100 * share / count, 100 * lowest, lowestLevel);
    }
    return s;
}

// The search column of a pack's line.
std::string searchSummary(const PackSearch& s, const StatsOptions& o) {
    if (!o.solve) return "";
    if (o.shortenOnly) return "(optimal search skipped)";
    std::string optimal =
        std::to_string(s.confirmed) + "/" + std::to_string(s.asked) + " (" + std::to_string(s.longer) +
        " longer than the optimum, " + std::to_string(s.unknown) + " not settled in " + std::to_string(o.budget) +
        " nodes" +
        (o.timeLimit > 0
             ? " or " + std::to_string(o.timeLimit).substr(0, std::to_string(o.timeLimit).find('.') + 2) + " s"
             : "") +
        ")";
    double sum = 0, longest = 0;
    for (double t : s.cpuSeconds) {
        sum += t;
        longest = std::max(longest, t);
    }
    char timeText[96];
    std::snprintf(timeText, sizeof timeText, "; search %.1f s (longest level %.1f s, %.1f s wall)", sum, longest,
                  s.packSeconds);
    return optimal + timeText;
}

// Each shorter solution found, and with --improve the pack rewritten with them; false when the pack
// cannot be rewritten.
bool reportBetter(const std::string& pack, const PackLevels& p, const PackSearch& s, const StatsOptions& o) {
    int improved = 0;
    for (size_t k = 0; k < s.better.size(); ++k) {
        if (s.better[k].empty()) continue;
        ++improved;
        std::printf("  level %d: reference %d moves, %s %zu\n", p.numbers[k], p.lengths[k],
                    s.betterProven[k] ? "proven optimum" : "shortened to", s.better[k].size());
    }
    if (o.improve && improved > 0) {
        const fs::path path = o.dir / (pack + ".txt");
        if (!rewriteSolutions(path, p.numbers, s.better)) return false;
        std::printf("  %s: %d references replaced\n", path.string().c_str(), improved);
    }
    return true;
}

// Every map found more than once; returns how many copies beyond the first.
int reportDuplicates(const std::map<std::string, std::vector<std::string>>& seen) {
    int duplicates = 0;
    for (const auto& [key, where] : seen) {
        if (where.size() < 2) continue;
        duplicates += static_cast<int>(where.size()) - 1;
        std::printf("  duplicate:");
        for (const auto& w : where) std::printf(" %s", w.c_str());
        std::printf("\n");
    }
    std::printf("duplicates (rotation, mirror, translation; all packs): %d\n", duplicates);
    return duplicates;
}

int levelsStats(const std::vector<std::string>& args) {
    StatsOptions o;
    if (const std::optional<int> fault = readOptions(args, o)) return *fault;
    std::map<std::string, std::vector<std::string>> seen;  // canonical key -> where
    int problems = 0;
    bool toldFewerThreads = false;
    std::printf("%-9s %6s %6s %16s %12s %s\n", "pack", "levels", "boxes", "moves min/mean/max", "pushes mean",
                o.solve ? "references confirmed optimal by re-solving" : "");
    for (const std::string& pack : o.packs) {
        std::string text, error;
        if (!readLevelInput((o.dir / (pack + ".txt")).string(), text, error)) return usage(error);
        const std::vector<LevelEntry> entries = readLevelFile(text);
        const PackLevels p = readLevels(pack, entries, seen, problems);
        const PackSearch s = o.solve ? searchPack(p, o, toldFewerThreads) : PackSearch{};
        const std::string optimal = searchSummary(s, o);
        if (!reportBetter(pack, p, s, o)) return usage("cannot rewrite " + (o.dir / (pack + ".txt")).string());
        char boxText[16], lenText[40], pushText[16];
        std::snprintf(boxText, sizeof boxText, "%d-%d", p.valid ? p.minBoxes : 0, p.maxBoxes);
        std::snprintf(lenText, sizeof lenText, "%d/%.1f/%d", p.valid ? p.minLen : 0,
                      p.valid ? p.sumLen / p.valid : 0.0, p.maxLen);
        std::snprintf(pushText, sizeof pushText, "%.1f", p.valid ? p.sumPushes / p.valid : 0.0);
        std::printf("%-9s %6zu %6s %16s %12s %s\n", pack.c_str(), entries.size(), boxText, lenText, pushText,
                    optimal.c_str());
        std::fflush(stdout);
    }
    const int duplicates = reportDuplicates(seen);
    return problems == 0 && duplicates == 0 ? 0 : 1;
}

CW_TOOL_COMMAND("levels stats",
                "figures of the shipped packs: [--resources DIR] [--node-budget N] [--time-limit S] [--no-solve] "
                "[--jobs N] [--improve [--no-shorten]] [--shorten-only] [--max-stored N] [--max-memory MB] [--pack NAME] "
                "[--level N]",
                levelsStats);

}  // namespace
