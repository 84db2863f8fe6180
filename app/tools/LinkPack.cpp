// `link pack [--seed S] [--out FILE] [--size D --colours K --count N]`: makes a line-puzzle pack with
// the generator, every level with exactly one solution; by default the 50 levels of "LinkLevels".
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "linepuzzle/LineGenerator.h"
#include "linepuzzle/LinkLevelText.h"

namespace {

using namespace cw::linepuzzle;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools link pack: " << what << "\n";
    return 2;
}

// Builds the tiers from the options, has the generator fill them and writes the resulting text.
// Returns 2 for wrong options, 1 when a tier stays unfilled or the file cannot be written, and 0
// otherwise.
int linkPack(const std::vector<std::string>& args) {
    PackOptions options;
    std::string out;
    int size = 0, colours = 0, count = 0;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        bool ok = true;
        if (f.is("--seed")) {
            uint64_t seed = 0;
            ok = f.unsignedValue(UINT64_MAX, seed);
            options.seed = seed;
        } else if (f.is("--out")) {
            ok = f.value(out);
        } else if (f.is("--size")) {
            ok = f.intValue(3, 16, size);
        } else if (f.is("--colours")) {
            ok = f.intValue(1, 16, colours);
        } else if (f.is("--count")) {
            ok = f.intValue(1, 100000, count);
        } else if (f.is("--candidates")) {
            ok = f.intValue(1, 1000000, options.candidatesPerLevel);
        } else {
            return usage("unknown option " + f.arg());
        }
        if (!ok) return usage(f.error);
    }
    // One of the three options is enough to leave the default plan, and then all three are needed.
    // They start at 0 for "not given": --size 7 alone leaves colours at 0 and ends in the usage
    // message. Complete options make a single tier, so --size 7 --colours 6 --count 20 becomes {7,
    // 6, 20}.
    if (size || colours || count) {
        if (size < 3 || size > 16 || colours < 1 || colours > 16 || count < 1)
            return usage("--size 3..16, --colours 1..16 and --count N go together");
        options.tiers = {{size, colours, count}};
    } else {
        options.tiers = linkLevelsPlan();
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<GeneratedBoard> boards = generatePack(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An empty result stands for failure as a whole. The check comes before the output is opened,
    // so an existing --out file is not touched by a failed run.
    if (boards.empty()) {
        std::cerr << "cratewise-tools link pack: a tier could not be filled\n";
        return 1;
    }
    const std::string text = packText(boards);
    if (out.empty()) {
        std::cout << text;
    } else {
        std::string error;
        if (!cw::tools::writeWholeFile(out, text, error)) {
            std::cerr << "cratewise-tools link pack: " << error << "\n";
            return 1;
        }
    }
    // Goes to stderr so that a pack printed on stdout can be piped without this line. The time
    // covers the generator alone.
    std::fprintf(stderr, "%zu levels in %.1f s\n", boards.size(), seconds);
    return 0;
}

CW_TOOL_COMMAND(
    "link pack",
    "make a line-puzzle pack of unique levels: [--seed S] [--out FILE] [--size D --colours K --count N]",
    linkPack);

}  // namespace
