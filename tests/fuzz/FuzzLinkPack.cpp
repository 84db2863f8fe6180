// libFuzzer target: line-puzzle pack texts as the player, the tools and the solver read them. Anything
// must read without a crash, and what reads as a board keeps the reader's own limits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "linepuzzle/SolvedBoardCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cw::linepuzzle;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitPackLines(text);
    for (const std::string& line : lines)
        if (line.find('\n') != std::string::npos) std::abort();
    for (int level : {1, 2, 10}) {
        const LinkLevelBlock b = readLinkLevel(lines, level);
        if (b.complete && (b.dimension > kMaxLinkSide || !b.error.empty())) std::abort();
        if (!b.complete && !b.rows.empty()) std::abort();
    }
    for (const LinkLevelBlock& b : readLinkPack(lines)) {
        if (!b.complete) {
            if (b.error.empty() || !b.cells.empty()) std::abort();
            continue;
        }
        if (b.dimension > kMaxLinkSide) std::abort();
        SolveOptions options;
        options.nodeLimit = 200;
        const SolveResult r = solveLinePuzzle(b.cells, options);
        if (r.status == SolveStatus::Invalid && r.error.empty()) std::abort();
        if (!r.solved.empty() && r.solved.size() != b.cells.size()) std::abort();
        solvedBoardFault(b.solution);
        solvedBoardFault(r.solved);
    }
    return 0;
}
