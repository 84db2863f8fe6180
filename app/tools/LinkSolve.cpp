// `link solve FILE [--level N] [--time-limit S] [--node-limit N]`: solves the levels of a line-puzzle
// pack text and prints each solved board, whether the solution is unique, whether it is a valid solved
// board (as `link check` has it) and whether it matches the block's stored solution. Each level has a
// time and a node limit; a level stopped by either is reported as stopped, neither unique nor not.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "linepuzzle/SolvedBoardCheck.h"
#include "solver/LevelSource.h"

namespace {

using namespace cw::linepuzzle;
using Clock = std::chrono::steady_clock;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools link solve: " << what << "\n";
    return 2;
}

// Reads the file, narrows it to one level if asked, then solves block after block. A failed block
// does not stop the run; it is counted and turns the exit status to 1. Wrong options, an
// unreadable file or one without levels give 2.
int linkSolve(const std::vector<std::string>& args) {
    std::string file;
    // 0 means that the blocks are not filtered; --level itself starts at 1.
    int level = 0;
    double timeLimit = 5;
    uint64_t nodeLimit = 50'000'000;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        bool ok = true;
        if (f.is("--level"))
            ok = f.intValue(1, cw::levels::kMaxLevelNumber, level);
        else if (f.is("--time-limit"))
            ok = f.numberValue(0.001, 1e6, timeLimit);
        else if (f.is("--node-limit"))
            ok = f.unsignedValue(cw::levels::kMaxNodes, nodeLimit);
        else if (f.isFlag())
            return usage("unknown option " + f.arg());
        else if (file.empty())
            file = f.arg();
        else
            return usage("more than one file given");
        if (!ok) return usage(f.error);
    }
    if (file.empty()) return usage("no level file given");
    std::string text, error;
    if (!cw::levels::readLevelInput(file, text, error)) return usage(error);
    std::vector<LinkLevelBlock> blocks = readLinkPack(splitPackLines(text));
    if (level != 0) {
        // Filters by the number in the block and not by position, so blocks that share the number
        // are all kept and solved.
        std::erase_if(blocks, [&](const LinkLevelBlock& b) { return b.number != level; });
        if (blocks.empty()) {
            std::cout << "level " << level << ": not found\n";
            return 1;
        }
    }
    if (blocks.empty()) return usage("no level in " + file);

    int failures = 0;
    for (const LinkLevelBlock& block : blocks) {
        const int32_t n = block.number;
        // An incomplete block has no board to solve. Its reading error is printed and it counts as
        // a failure, but the blocks after it still get their turn.
        if (!block.complete) {
            std::cout << "level " << n << ": " << block.error << "\n";
            ++failures;
            continue;
        }
        const auto start = Clock::now();
        SolveOptions options;
        options.nodeLimit = nodeLimit;
        // The clock starts anew for each block, so the limit holds per level. `start` is captured
        // by reference, which works because the solver runs within the same loop pass.
        options.stop = [&] { return std::chrono::duration<double>(Clock::now() - start).count() > timeLimit; };
        const SolveResult r = solveLinePuzzle(block.cells, options);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::cout << "level " << n << ": " << block.dimension << "x" << block.dimension;
        if (r.status == SolveStatus::Invalid) {
            std::cout << ", invalid: " << r.error << "\n";
            ++failures;
            continue;
        }
        std::cout << "\n";
        // The solved board is one string, row after row. With dimension 5, row 2 is the 5
        // characters from index 10. A stopped or ambiguous result may also carry a board, so the
        // test is on the string and not on the status.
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
        std::cout << "  ";
        // The result does not say which limit struck, so it is worked out from the node count:
        // with a limit of 1000, 1000 nodes mean the node limit and 640 mean the time limit.
        if (r.status == SolveStatus::Stopped)
            std::cout << "stopped at the " << (r.nodes >= nodeLimit ? "node" : "time") << " limit, "
                      << (r.solutions ? "one solution found, uniqueness not proven" : "no solution found yet");
        else
            std::cout << statusName(r.status);
        const std::string fault = r.solved.empty() ? std::string() : solvedBoardFault(r.solved);
        if (!fault.empty()) std::cout << "; the solution is no valid solved board: " << fault;
        std::cout << "; ";
        if (block.solution.empty())
            std::cout << "no stored solution";
        else
            std::cout << (block.solution == r.solved ? "matches the stored solution"
                                                     : "differs from the stored solution");
        std::cout << "; " << figures << "\n";
        // A level passes when its solution is unique, the board check finds no fault, and a stored
        // solution, if there is one, is equal to it. A block without a stored solution can pass on
        // the first two alone.
        if (r.status != SolveStatus::Unique || !fault.empty() ||
            (!block.solution.empty() && block.solution != r.solved))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// The defaults 5 and 50000000 in this text repeat the starting values in linkSolve and have to
// follow them.
CW_TOOL_COMMAND("link solve",
                "solve line-puzzle levels; a level passes when its solution is unique, a valid solved board "
                "(as link check has it) and the stored one: FILE [--level N] [--time-limit S (5)] "
                "[--node-limit N (50000000)]",
                linkSolve);

}  // namespace
