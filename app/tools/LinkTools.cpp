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
#include "linepuzzle/LinkLevelText.h"
#include "linepuzzle/PipeLinePaths.h"
#include "linepuzzle/SolvedBoardCheck.h"
#include "puzzle/LevelText.h"
#include "solver/LevelSource.h"

namespace {

using namespace cw::linepuzzle;
using Clock = std::chrono::steady_clock;

int usage(const std::string& command, const std::string& what) {
    std::cerr << "cratewise-tools link " << command << ": " << what << "\n";
    return 2;
}

// The whole input file within the tools' 16 MB limit; one line and exit 2 otherwise.
bool readText(const std::string& command, const std::string& path, std::string& text, int& status) {
    std::string error;
    if (cw::levels::readLevelInput(path, text, error)) return true;
    status = usage(command, error);
    return false;
}

// A file that cannot be written whole: the one line, and the exit status of a failed run.
int cannotWrite(const std::string& command, const std::string& error) {
    std::cerr << "cratewise-tools link " << command << ": " << error << "\n";
    return 1;
}

// Strict decimal reading: text after the number, an empty string, more than 12 characters or a
// value outside low to high give false. `out` is then left as it was, so a default set by the
// caller stays in place.
bool parseCount(const std::string& v, long low, long high, long& out) {
    if (v.empty() || v.size() > 12) return false;
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (*end || n < low || n > high) return false;
    out = n;
    return true;
}

/// The boards of a file, each with where it stands: a line-puzzle pack's levels (the solved board of each
/// block), a tool pack's levels ("Level n" then the board on the next line), else every non-empty line.
struct NamedBoard {
    std::string name;
    std::string board;
};
// Brings three file forms to one list of boards. A header without a board after it still gives an
// entry, with an empty string, so linkCheck looks at it instead of passing over it.
std::vector<NamedBoard> boardsOf(const std::vector<std::string>& lines) {
    std::vector<NamedBoard> boards;
    bool pack = false;
    // One line that starts with "Level " makes the whole file a pack. From then on only the
    // headers are looked for, and lines that belong to no header are ignored.
    for (const std::string& line : lines) pack = pack || line.rfind("Level ", 0) == 0;
    if (!pack) {
        // The names count every line from 1, blank ones too, so they match what an editor shows.
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty()) boards.push_back({"line " + std::to_string(i + 1), lines[i]});
        return boards;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Level ", 0) != 0) continue;
        const std::string name = "line " + std::to_string(i + 1) + " (" + cw::puzzle::trimWhite(lines[i]) + ")";
        // A block of the player's packs: header, size line, rows, an empty line, "Solution", the solved board.
        size_t k = i + 2;
        while (k < lines.size() && lines[k].find('#') != std::string::npos) ++k;
        // Decides between the two pack forms. With the header at index 0 and five rows at 2 to 6,
        // k stops at 7, which has to be empty; 8 has to read "Solution" and 9 is the board. In a
        // tool pack index 2 is blank, k does not move, and the board is taken from index 1. The k
        // + 2 test keeps the reads inside the list for a text that is cut short.
        if (k > i + 2 && k + 2 < lines.size() && lines[k].empty() && cw::puzzle::trimWhite(lines[k + 1]) == "Solution")
            boards.push_back({name, lines[k + 2]});
        else
            boards.push_back({name, i + 1 < lines.size() ? lines[i + 1] : std::string()});
    }
    return boards;
}

// Names each faulty board with its place in the file and ends with the totals. Returns 1 when a
// board failed, and 2 when there is no file, no readable text or no board in it.
int linkCheck(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return usage("check", "one FILE expected");
    std::string text;
    int status = 0;
    if (!readText("check", args[0], text, status)) return status;
    const std::vector<NamedBoard> boards = boardsOf(splitPackLines(text));
    if (boards.empty()) return usage("check", "no board in " + args[0]);
    int passed = 0, failed = 0;
    for (const NamedBoard& b : boards) {
        const std::string fault = solvedBoardFault(b.board);
        if (fault.empty()) {
            ++passed;
        } else {
            ++failed;
            std::cout << b.name << ": FAIL, " << fault << "\n";
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed ? 1 : 0;
}

int linkGenerate(const std::vector<std::string>& args) {
    std::string out;
    // hardware_concurrency may return 0 when the number is not known, so at least one thread is
    // used.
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
    // Starts below the range of `done`, so the first report after one second is printed even at 0.
    // Later ones need a gain of a tenth: after a report at 0.25 the next comes at 0.35 or more.
    double shown = -1;
    const std::vector<std::string> boards = allLinkBoards(static_cast<unsigned>(threads), [&](double done) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > 1 && done - shown >= 0.1) {
            std::fprintf(stderr, "link generate: %3.0f%%\n", done * 100);
            shown = done;
        }
    });
    std::string text;
    // The header line starts with "Level " and the board stands on the next line, which is the
    // tool pack form that boardsOf reads.
    for (size_t i = 0; i < boards.size(); ++i)
        text += "Level " + std::to_string(i + 1) + " :\n" + boards[i] + "\n\n";
    // The same records the scene appends, run after run; here one run makes the whole file.
    if (std::string error; !cw::tools::writeWholeFile(out, text, error)) return cannotWrite("generate", error);
    std::fprintf(stderr, "link generate: %zu boards in %.2f s\n", boards.size(),
                 std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

// Writes one file for each start cell of the board. Files are finished one by one, so a failed
// write ends the run with the earlier ones already in the folder.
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
    // The result of create_directories is not looked at, since a folder that is there already is
    // fine. What counts is that the path is a directory afterwards.
    if (!std::filesystem::is_directory(dir, ec)) return usage("pipes", "cannot make the folder " + dir);
    const auto start = Clock::now();
    const PipeLineLimits limits;
    long total = 0;
    // Start cells are numbered from 0 to dimension squared minus 1, so a 6 x 6 board gives the
    // files _S0 to _S35. The text is built anew in each pass and holds the lines of one start
    // cell.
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

// Prints one brace list on stdout and the missing levels on stderr, so the list can be redirected
// alone. One missing level is enough for exit status 1.
int linkCount(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return usage("count", "one FILE expected");
    std::string text;
    int status = 0;
    if (!readText("count", args[0], text, status)) return status;
    const std::vector<std::string> lines = splitPackLines(text);
    std::string result;
    int missing = 0;
    for (int32_t n = 1; n <= 120; ++n) {
        std::string board;
        if (!findToolLevel(lines, n, board)) {
            std::cerr << "Level " << n << " : Missing\n";
            ++missing;
            // A missing level still gets an entry, counted from an empty board. Without it the
            // later numbers would move up and no longer stand at the place of their level.
            board.clear();
        }
        result += std::to_string(lineCount(board)) + ",";
    }
    std::cout << "{" << result << "}\n";
    return missing ? 1 : 0;
}

// Turns or mirrors the board lines and passes the rest through to stdout. The file and the
// transform may come in either order, but exactly one of each is needed.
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
    int status = 0;
    if (!readText("transform", file, text, status)) return status;
    // Line endings stay as they came, and a text that ends in a line feed gets no extra line: four turns
    // give back the file byte for byte.
    const bool crlf = text.find("\r\n") != std::string::npos;
    std::vector<std::string> lines = splitPackLines(text);
    // A text that ends in a line feed leaves an empty piece after it. "a\nb\n" splits into a, b
    // and "", and without this step the output would gain a line.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    const char* eol = crlf ? "\r\n" : "\n";
    int failed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // True for the final line of a text that does not end in a line feed; that line then goes
        // out without an ending. For "a\nb" this holds for b, for "a\nb\n" it holds for neither.
        const bool last = i + 1 == lines.size() && !text.empty() && text.back() != '\n';
        const char* end = last ? "" : eol;
        // Headers and blank lines are no boards. They are copied as they stand, so the pack keeps
        // its layout.
        if (line.empty() || line.rfind("Level ", 0) == 0) {
            std::cout << line << end;
            continue;
        }
        // A line of 16 characters is a 4 x 4 board; one of 15 has no square side, is written
        // unchanged and makes the exit status 1. The other lines are still transformed.
        if (!squareSide(line)) {
            std::cerr << "link transform: line " << i + 1 << ": " << line.size()
                      << " characters are no square board; left as it is\n";
            std::cout << line << end;
            ++failed;
            continue;
        }
        // `how` was limited to four values while parsing, so the last branch can only be --flip-v.
        const std::string out = how == "--rotate-left"    ? rotateLeft(line)
                                : how == "--rotate-right" ? rotateRight(line)
                                : how == "--flip-h"       ? flipHorizontal(line)
                                                          : flipVertical(line);
        std::cout << out << end;
    }
    return failed ? 1 : 0;
}

// Generates solved boards for a single tier and writes them in the tool pack form, which linkCheck
// can read back through boardsOf.
int linkBoards(const std::vector<std::string>& args) {
    long size = 0, colours = 0, count = 0, seed = 1;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options come in pairs here, so the check for a value is made before the name is looked
        // at and covers every option at once.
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
    // 0 means "not given", which works because the three ranges above start at 1 or 3. The seed
    // may be 0 and has a default of 1, so it is not tested.
    if (!size || !colours || !count || out.empty()) return usage("boards", "--size, --colours, --count and --out expected");
    PackOptions options;
    options.tiers = {{static_cast<int32_t>(size), static_cast<int32_t>(colours), static_cast<int32_t>(count)}};
    options.seed = static_cast<uint64_t>(seed);
    options.candidatesPerLevel = 1;
    const auto start = Clock::now();
    const std::vector<GeneratedBoard> boards = generatePack(options);
    // Returns before the text is built, so a failed run leaves an existing --out file alone.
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

CW_TOOL_COMMAND("link check",
                "check the solved boards of a pack text or a file of board lines: FILE; a board is valid when it is "
                "square (at most 16 x 16), all letters, each endpoint letter twice, and the walk along each line "
                "from its first endpoint (right, left, down, up) reaches the other and together they reach every cell",
                linkCheck);
CW_TOOL_COMMAND("link generate", "every valid 4 x 4 three-colour board: --out FILE [--jobs N]", linkGenerate);
// The 36 is the square of the dimension in PipeLineLimits and follows from the loop in linkPipes.
CW_TOOL_COMMAND("link pipes", "the 36 path files of the 6 x 6 board: --out DIR", linkPipes);
// The 120 repeats the loop bound in linkCount, so the two have to change together.
CW_TOOL_COMMAND("link count", "the line counts of a pack text's 120 levels: FILE", linkCount);
CW_TOOL_COMMAND("link transform", "turn or mirror every board line: FILE --rotate-left|--rotate-right|--flip-h|--flip-v",
                linkTransform);
CW_TOOL_COMMAND("link boards", "solved boards with unique puzzles: --size D --colours K --count N [--seed S] --out FILE",
                linkBoards);
