// The line puzzle's generator tools as batch commands, on the same code as their developer scenes:
//   link check FILE                 checks every solved board of a pack text or a file of board lines
//   link generate --out FILE        the 4 x 4 board generator's whole run
//   link pipes --out DIR            the 36 path files of the 6 x 6 board
//   link count FILE                 the line counts of a pack text's 120 levels, as the transformer writes them
//   link transform FILE --rotate-left|--rotate-right|--flip-h|--flip-v
//   link boards --size D --colours K --count N [--seed S] --out FILE
//                                   a pack of solved boards with unique puzzles, for the tools' packs
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ToolCommand.h"
#include "linepuzzle/BoardTransforms.h"
#include "linepuzzle/LineGenerator.h"
#include "linepuzzle/LinkBoardSearch.h"
#include "linepuzzle/PipeLinePaths.h"
#include "linepuzzle/SolvedBoardCheck.h"
#include "puzzle/LevelText.h"

namespace {

using namespace cw::linepuzzle;
using Clock = std::chrono::steady_clock;

int usage(const std::string& command, const std::string& what) {
    std::cerr << "cratewise-tools link " << command << ": " << what << "\n";
    return 2;
}

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

// A file that cannot be written whole: the one line, and the exit status of a failed run.
int cannotWrite(const std::string& command, const std::string& error) {
    std::cerr << "cratewise-tools link " << command << ": " << error << "\n";
    return 1;
}

bool parseCount(const std::string& v, long low, long high, long& out) {
    if (v.empty() || v.size() > 12) return false;
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (*end || n < low || n > high) return false;
    out = n;
    return true;
}

/// The boards of a file: a pack text's levels ("Level n" then the board), else every non-empty line.
struct NamedBoard {
    std::string name;
    std::string board;
};
std::vector<NamedBoard> boardsOf(const std::string& text) {
    const std::vector<std::string> lines = cw::puzzle::splitLines(text);
    std::vector<NamedBoard> boards;
    bool pack = false;
    for (const std::string& line : lines) pack = pack || line.rfind("Level ", 0) == 0;
    if (pack) {
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].rfind("Level ", 0) == 0) boards.push_back({lines[i], lines[i + 1]});
    } else {
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty()) boards.push_back({"line " + std::to_string(i + 1), lines[i]});
    }
    return boards;
}

int linkCheck(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return usage("check", "one FILE expected");
    std::string text;
    if (!readText(args[0], text)) return usage("check", "cannot read " + args[0]);
    const std::vector<NamedBoard> boards = boardsOf(text);
    if (boards.empty()) {
        std::cerr << "cratewise-tools link check: no board in " << args[0] << "\n";
        return 1;
    }
    int passed = 0, failed = 0;
    SolvedBoardCheck check;
    for (const NamedBoard& b : boards) {
        if (check.CheckIsGoodLevel(b.board)) {
            ++passed;
        } else {
            ++failed;
            std::cout << b.name << ": FAIL " << b.board << "\n";
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed ? 1 : 0;
}

int linkGenerate(const std::vector<std::string>& args) {
    std::string out;
    long threads = std::max(1u, std::thread::hardware_concurrency());
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--jobs" && i + 1 < args.size()) {
            if (!parseCount(args[++i], 1, 256, threads)) return usage("generate", "--jobs takes 1 to 256");
        } else
            return usage("generate", "unknown option " + args[i]);
    }
    if (out.empty()) return usage("generate", "--out FILE expected");
    const auto start = Clock::now();
    double shown = -1;
    const std::vector<std::string> boards = allLinkBoards(static_cast<unsigned>(threads), [&](double done) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > 1 && done - shown >= 0.1) {
            std::fprintf(stderr, "link generate: %3.0f%%\n", done * 100);
            shown = done;
        }
    });
    std::string text;
    for (size_t i = 0; i < boards.size(); ++i)
        text += "Level " + std::to_string(i + 1) + " :\n" + boards[i] + "\n\n";
    // The same records the scene appends, run after run; here one run makes the whole file.
    if (std::string error; !cw::tools::writeWholeFile(out, text, error)) return cannotWrite("generate", error);
    std::fprintf(stderr, "link generate: %zu boards in %.2f s\n", boards.size(),
                 std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

int linkPipes(const std::vector<std::string>& args) {
    std::string dir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            dir = args[++i];
        else
            return usage("pipes", "unknown option " + args[i]);
    }
    if (dir.empty()) return usage("pipes", "--out DIR expected");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return usage("pipes", "cannot make the folder " + dir);
    const auto start = Clock::now();
    const PipeLineLimits limits;
    long total = 0;
    for (int32_t s = 0; s < limits.dimension * limits.dimension; ++s) {
        std::string text;
        total += pipeLinePaths(s, limits, [&](const std::string& board) { text += board + "\n"; });
        const std::string file = dir + "/RawLevels_" + std::to_string(limits.dimension) + "x" +
                                 std::to_string(limits.dimension) + "_S" + std::to_string(s) + ".txt";
        if (std::string error; !cw::tools::writeWholeFile(file, text, error)) return cannotWrite("pipes", error);
    }
    std::fprintf(stderr, "link pipes: %ld lines in %.3f s\n", total,
                 std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

int linkCount(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return usage("count", "one FILE expected");
    std::string text;
    if (!readText(args[0], text)) return usage("count", "cannot read " + args[0]);
    const std::vector<std::string> lines = cw::puzzle::splitLines(text);
    std::string result;
    int missing = 0;
    for (int32_t n = 1; n <= 120; ++n) {
        std::string board;
        if (!findToolLevel(lines, n, board)) {
            std::cerr << "Level " << n << " : Missing\n";
            ++missing;
            board.clear();
        }
        result += std::to_string(lineCount(board)) + ",";
    }
    std::cout << "{" << result << "}\n";
    return missing ? 1 : 0;
}

int linkTransform(const std::vector<std::string>& args) {
    std::string file, how;
    for (const std::string& a : args) {
        if (a == "--rotate-left" || a == "--rotate-right" || a == "--flip-h" || a == "--flip-v") {
            if (!how.empty()) return usage("transform", "one transform at a time");
            how = a;
        } else if (a.rfind("--", 0) == 0) {
            return usage("transform", "unknown option " + a);
        } else if (file.empty()) {
            file = a;
        } else {
            return usage("transform", "more than one file given");
        }
    }
    if (file.empty() || how.empty()) return usage("transform", "FILE and one of --rotate-left, --rotate-right, --flip-h, --flip-v");
    std::string text;
    if (!readText(file, text)) return usage("transform", "cannot read " + file);
    int failed = 0;
    for (const std::string& line : cw::puzzle::splitLines(text)) {
        if (line.empty() || line.rfind("Level ", 0) == 0) {
            std::cout << line << "\n";
            continue;
        }
        if (!squareSide(line)) {
            std::cerr << "link transform: a line of " << line.size() << " characters is no square board; left as it is\n";
            std::cout << line << "\n";
            ++failed;
            continue;
        }
        const std::string out = how == "--rotate-left"    ? rotateLeft(line)
                                : how == "--rotate-right" ? rotateRight(line)
                                : how == "--flip-h"       ? flipHorizontal(line)
                                                          : flipVertical(line);
        std::cout << out << "\n";
    }
    return failed ? 1 : 0;
}

int linkBoards(const std::vector<std::string>& args) {
    long size = 0, colours = 0, count = 0, seed = 1;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return usage("boards", a + " needs a value");
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--size")
            ok = parseCount(v, 3, 16, size);
        else if (a == "--colours")
            ok = parseCount(v, 1, 16, colours);
        else if (a == "--count")
            ok = parseCount(v, 1, 100000, count);
        else if (a == "--seed")
            ok = parseCount(v, 0, 2147483647, seed);
        else if (a == "--out")
            out = v;
        else
            return usage("boards", "unknown option " + a);
        if (!ok) return usage("boards", "bad value for " + a + ": " + v);
    }
    if (!size || !colours || !count || out.empty()) return usage("boards", "--size, --colours, --count and --out expected");
    PackOptions options;
    options.tiers = {{static_cast<int32_t>(size), static_cast<int32_t>(colours), static_cast<int32_t>(count)}};
    options.seed = static_cast<uint64_t>(seed);
    options.candidatesPerLevel = 1;
    const auto start = Clock::now();
    const std::vector<GeneratedBoard> boards = generatePack(options);
    if (boards.empty()) {
        std::cerr << "cratewise-tools link boards: the pack could not be filled\n";
        return 1;
    }
    std::string text;
    for (size_t i = 0; i < boards.size(); ++i) text += "Level " + std::to_string(i + 1) + "\n" + boards[i].solved + "\n\n";
    if (std::string error; !cw::tools::writeWholeFile(out, text, error)) return cannotWrite("boards", error);
    std::fprintf(stderr, "link boards: %zu boards in %.1f s\n", boards.size(),
                 std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

}  // namespace

CW_TOOL_COMMAND("link check", "check the solved boards of a pack text or a file of board lines: FILE", linkCheck);
CW_TOOL_COMMAND("link generate", "every valid 4 x 4 three-colour board: --out FILE [--jobs N]", linkGenerate);
CW_TOOL_COMMAND("link pipes", "the 36 path files of the 6 x 6 board: --out DIR", linkPipes);
CW_TOOL_COMMAND("link count", "the line counts of a pack text's 120 levels: FILE", linkCount);
CW_TOOL_COMMAND("link transform", "turn or mirror every board line: FILE --rotate-left|--rotate-right|--flip-h|--flip-v",
                linkTransform);
CW_TOOL_COMMAND("link boards", "solved boards with unique puzzles: --size D --colours K --count N [--seed S] --out FILE",
                linkBoards);
