// `levels generate --pack NAME --seed S [--count 150] [--out FILE]`: writes a generated pack text.
// The same seed and options always give the same text.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "tools/levels/LevelGenerator.h"

namespace {

using namespace cw::levels;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools levels generate: " << what << "\n";
    return 2;
}

int levelsGenerate(const std::vector<std::string>& args) {
    std::string pack, out;
    uint64_t seed = 0;
    bool hasSeed = false;
    int count = 150;
    GeneratorOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        try {
            if (a == "--pack" && hasValue)
                pack = args[++i];
            else if (a == "--seed" && hasValue) {
                seed = std::stoull(args[++i]);
                hasSeed = true;
            } else if (a == "--count" && hasValue)
                count = std::stoi(args[++i]);
            else if (a == "--out" && hasValue)
                out = args[++i];
            else if (a == "--pool" && hasValue)
                options.poolFactor = std::stod(args[++i]);
            else if (a == "--final-nodes" && hasValue)
                options.finalSolveNodes = std::stoull(args[++i]);
            else if (a == "--jobs" && hasValue)
                options.jobs = std::stoi(args[++i]);
            else if (a == "--solve-nodes" && hasValue)
                options.solveNodeLimit = std::stoull(args[++i]);
            else
                return usage("unknown option " + a);
        } catch (const std::exception&) {
            return usage("bad value for " + a);
        }
    }
    const PackProfile* profile = packProfile(pack);
    if (!profile) return usage("--pack must be Entrance, Easy, Medium, Hard or Extreme");
    if (!hasSeed) return usage("--seed is required");
    if (count < 1 || count > 150) return usage("--count must be 1 to 150");
    if (options.poolFactor != 0 && options.poolFactor < 1.0) return usage("--pool must be at least 1");
    options.progress = [](const std::string& line) { std::cerr << line << "\n"; };
    std::vector<GeneratedLevel> levels = generatePack(*profile, seed, count, options);
    int optimal = 0;
    for (const auto& l : levels) optimal += l.optimal;
    std::cerr << pack << ": " << levels.size() << " levels, " << optimal << " proven move-optimal\n";
    std::string text = writePackText(*profile, levels);
    if (out.empty()) {
        std::cout << text;
    } else {
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        if (!file) return usage("cannot write " + out);
        file << text;
    }
    return static_cast<int>(levels.size()) == count ? 0 : 1;
}

CW_TOOL_COMMAND("levels generate",
                "write a generated pack text: --pack NAME --seed S [--count 150] [--out FILE] [--jobs N]",
                levelsGenerate);

}  // namespace
