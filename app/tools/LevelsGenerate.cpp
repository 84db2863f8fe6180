// `levels generate --pack NAME --seed S [--count 150] [--out FILE]`: writes a generated pack text.
// The same seed and options always give the same text.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "solver/LevelGenerator.h"
#include "solver/LevelSource.h"
#include "work/OffFrame.h"

namespace {

using namespace cw::levels;

// Gives exit code 2 for wrong arguments, which keeps them apart from code 1, a failed write or a
// short pack.
int usage(const std::string& what) {
    std::cerr << "cratewise-tools levels generate: " << what << "\n";
    return 2;
}

// Reads all the flags first and checks the required ones after the loop, so their order on the
// command line does not matter. Nothing is generated until the pack and the seed are both known.
int levelsGenerate(const std::vector<std::string>& args) {
    std::string pack, out;
    uint64_t seed = 0;
    // Kept apart from the value because 0 is a seed like any other and cannot stand for a missing
    // one.
    bool hasSeed = false;
    int count = 150;
    GeneratorOptions options;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        bool ok = true;
        if (f.is("--pack"))
            ok = f.value(pack);
        else if (f.is("--seed"))
            ok = hasSeed = f.unsignedValue(UINT64_MAX, seed);
        else if (f.is("--count"))
            ok = f.intValue(1, 150, count);
        else if (f.is("--out"))
            ok = f.value(out);
        else if (f.is("--pool"))
            ok = f.numberValue(1, 100, options.poolFactor);
        else if (f.is("--final-nodes"))
            ok = f.unsignedValue(kMaxNodes, options.finalSolveNodes);
        else if (f.is("--jobs"))
            ok = f.intValue(1, cw::work::kMaxJobs, options.jobs);
        else if (f.is("--solve-nodes"))
            ok = f.unsignedValue(kMaxNodes, options.solveNodeLimit);
        else
            return usage("unknown option " + f.arg());
        if (!ok) return usage(f.error);
    }
    const PackProfile* profile = packProfile(pack);
    if (!profile) return usage("--pack must be Entrance, Easy, Medium, Hard or Extreme");
    if (!hasSeed) return usage("--seed is required");
    // Progress and the summary go to the error stream, so that without --out the standard output
    // holds the pack text alone and can be piped.
    options.progress = [](const std::string& line) { std::cerr << line << "\n"; };
    std::vector<GeneratedLevel> levels = generatePack(*profile, seed, count, options);
    int optimal = 0;
    for (const auto& l : levels) optimal += l.optimal;
    std::cerr << pack << ": " << levels.size() << " levels, " << optimal << " proven move-optimal\n";
    std::string text = writePackText(*profile, levels);
    if (out.empty()) {
        std::cout << text;
    } else {
        std::string error;
        if (!cw::tools::writeWholeFile(out, text, error)) {
            std::cerr << "cratewise-tools levels generate: " << error << "\n";
            return 1;
        }
    }
    // A pack that came out short has still been written by now, but the exit code tells: 148
    // levels of 150 asked gives 1.
    return static_cast<int>(levels.size()) == count ? 0 : 1;
}

CW_TOOL_COMMAND("levels generate",
                "write a generated pack text: --pack NAME --seed S [--count 150] [--out FILE] [--jobs N]",
                levelsGenerate);

}  // namespace
