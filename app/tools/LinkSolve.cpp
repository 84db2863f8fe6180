// `link solve FILE [--level N]`: solves the levels of a line-puzzle pack text and prints each solved
// board, whether the solution is unique and whether it matches the block's stored solution.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"
#include "solver/LevelSource.h"

namespace {

using namespace cw::linepuzzle;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools link solve: " << what << "\n";
    return 2;
}

int linkSolve(const std::vector<std::string>& args) {
    std::string file;
    int level = 0;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        if (f.is("--level")) {
            if (!f.intValue(1, cw::levels::kMaxLevelNumber, level)) return usage(f.error);
        } else if (f.isFlag()) {
            return usage("unknown option " + f.arg());
        } else if (file.empty()) {
            file = f.arg();
        } else {
            return usage("more than one file given");
        }
    }
    if (file.empty()) return usage("no level file given");
    std::string text, error;
    if (!cw::levels::readLevelInput(file, text, error)) return usage(error);
    const std::vector<std::string> lines = cw::puzzle::splitLines(text);
    std::vector<int32_t> numbers;
    if (level != 0)
        numbers.push_back(level);
    else
        numbers = linkLevelNumbers(lines);
    if (numbers.empty()) return usage("no level in " + file);

    int failures = 0;
    for (int32_t n : numbers) {
        const LinkLevelBlock block = readLinkLevel(lines, n);
        if (!block.found) {
            std::cout << "level " << n << ": not found\n";
            ++failures;
            continue;
        }
        if (!block.complete) {
            std::cout << "level " << n << ": " << block.error << "\n";
            ++failures;
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const SolveResult r = solveLinePuzzle(block.cells);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::cout << "level " << n << ": " << block.dimension << "x" << block.dimension;
        if (r.status == SolveStatus::Invalid) {
            std::cout << ", invalid: " << r.error << "\n";
            ++failures;
            continue;
        }
        std::cout << "\n";
        if (!r.solved.empty())
            for (int32_t row = 0; row < block.dimension; ++row)
                std::cout << "  "
                          << r.solved.substr(static_cast<size_t>(row * block.dimension),
                                             static_cast<size_t>(block.dimension))
                          << "\n";
        char figures[128];
        std::snprintf(figures, sizeof figures, "nodes %llu, guesses %llu, %.2f ms",
                      static_cast<unsigned long long>(r.nodes), static_cast<unsigned long long>(r.guesses),
                      ms);
        std::cout << "  " << statusName(r.status) << "; ";
        if (block.solution.empty())
            std::cout << "no stored solution";
        else
            std::cout << (block.solution == r.solved ? "matches the stored solution"
                                                     : "differs from the stored solution");
        std::cout << "; " << figures << "\n";
        if (r.status != SolveStatus::Unique || (!block.solution.empty() && block.solution != r.solved))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

CW_TOOL_COMMAND("link solve",
                "solve line-puzzle levels and tell whether each solution is unique: FILE [--level N]",
                linkSolve);

}  // namespace
