// `link mode-pack --size D [--seed S] [--exclude FILE]... [--out FILE]`: makes one pack of the line
// mode (150 levels of one board size) with the generator; the boards of every excluded pack text are
// kept out up to rotation, mirror and letter names.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "linepuzzle/LineGenerator.h"

namespace {

using namespace cw::linepuzzle;

int usage(const std::string& what) {
    std::cerr << "cratewise-tools link mode-pack: " << what << "\n";
    return 2;
}

// Adds the keys of one pack text to those already in `keys`, so several --exclude files build up
// one list. Returns false when the file cannot be opened, with `keys` untouched.
bool readKeys(const std::string& path, std::vector<std::string>& keys) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    for (std::string& key : packKeys(text.str())) keys.push_back(std::move(key));
    return true;
}

// Parses the options, generates the pack and writes it to --out or stdout. Returns 2 through
// usage, 1 when the generator gives no boards and 0 on success.
int modePack(const std::vector<std::string>& args) {
    ModePackOptions options;
    std::string out;
    int size = 0;
    cw::tools::FlagReader f(args);
    while (f.next()) {
        bool ok = true;
        if (f.is("--seed")) {
            uint64_t seed = 0;
            ok = f.unsignedValue(UINT64_MAX, seed);
            options.seed = seed;
        } else if (f.is("--size")) {
            ok = f.intValue(5, 9, size);
        } else if (f.is("--candidates")) {
            ok = f.intValue(1, 1000, options.candidatesPerLevel);
        } else if (f.is("--exclude")) {
            std::string path;
            ok = f.value(path);
            // The file is read while the options are parsed, so a wrong path ends the run before
            // the generator starts.
            if (ok && !readKeys(path, options.exclude)) return usage("cannot read " + path);
        } else if (f.is("--out")) {
            ok = f.value(out);
        } else {
            return usage("unknown option " + f.arg());
        }
        if (!ok) return usage(f.error);
    }
    // 0 stands for "not given": the option itself accepts 5 to 9. The board size also decides the
    // number of colours, so there is no default to fall back on.
    if (size == 0) return usage("--size 5..9 is needed");
    options.dimension = size;
    options.colours = modePackColours(size);
    const auto start = std::chrono::steady_clock::now();
    const ModePack pack = generateModePack(options);
    // Taken right after the generator returns, so building and writing the text is not part of the
    // reported time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (pack.boards.empty()) {
        std::cerr << "cratewise-tools link mode-pack: the pack could not be filled\n";
        return 1;
    }
    const std::string text = packText(pack.boards);
    int forced = 0;
    // Counts the boards after the first easyCount that needed no guess. With an easyCount of 2 and
    // guesses of 0, 0, 0, 4 the result is 1. When the pack holds no more than easyCount boards the
    // loop does not run.
    for (size_t i = static_cast<size_t>(options.easyCount); i < pack.boards.size(); ++i)
        if (pack.boards[i].guesses == 0) ++forced;
    if (out.empty()) {
        std::cout << text;
    } else {
        std::ofstream file(out, std::ios::binary);
        file << text;
        if (!file) return usage("cannot write " + out);
    }
    // The figures go to stderr because stdout may carry the pack itself. front and back are valid
    // here, as an empty pack has returned above.
    std::fprintf(stderr,
                 "%zu levels of %dx%d in %.1f s; %d of %d candidates need a guess; %d levels past the first %d "
                 "are solved by forced moves alone; guesses %llu to %llu\n",
                 pack.boards.size(), size, size, seconds, pack.withGuesses, pack.candidates, forced,
                 options.easyCount, static_cast<unsigned long long>(pack.boards.front().guesses),
                 static_cast<unsigned long long>(pack.boards.back().guesses));
    return 0;
}

// The 5..9 in this text repeats the range given to intValue in modePack; change them together.
CW_TOOL_COMMAND("link mode-pack",
                "make one pack of the line mode: --size 5..9 [--seed S] [--exclude FILE]... [--out FILE]",
                modePack);

}  // namespace
