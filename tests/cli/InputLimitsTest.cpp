// Command lines and inputs that once hung, grew without bound or were taken at face value: every
// number is read strictly, every file and map has a size limit, and threads fall back to fewer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Log.h"
#include "NumberText.h"
#include "Resources.h"
#include "TestSupport.h"
#include "solver/LevelSource.h"
#include "solver/PuzzleMap.h"
#include "work/OffFrame.h"

namespace {

namespace fs = std::filesystem;

// Result of one finished command: its exit code, or -1 if it did not exit normally, and all it
// wrote to stderr.
struct ToolRun {
    int status;
    std::string err;
};

// Runs `binary args` with no input; a hang shows as status 124.
ToolRun run(const std::string& binary, const std::string& args, const cwtest::TempDir& dir) {
    const fs::path err = dir.path() / "stderr";
    // `args` goes to the shell unquoted, so it is split into words and a case can bring its own
    // quotes: `--level ' 3'` reaches the tool with the space kept. Each run truncates the same
    // stderr file, so runs sharing a directory must follow one another.
    const std::string cmd =
        "timeout 60 '" + binary + "' " + args + " </dev/null >/dev/null 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// A closed map of `width` x `height` cells with one box and one target.
std::string bigMap(int width, int height) {
    // Needs a width of at least 5 and a height of at least 3, or the player, box and target would
    // overwrite the wall. bigMap(5, 3) gives "#####", "#@$.#", "#####", which one push to the
    // right solves.
    std::string text;
    for (int r = 0; r < height; ++r) {
        std::string row(width, r == 0 || r == height - 1 ? '#' : ' ');
        row.front() = row.back() = '#';
        if (r == 1) row[1] = '@', row[2] = '$', row[3] = '.';
        text += row + "\n";
    }
    return text;
}

#if defined(__SANITIZE_ADDRESS__)
#define CW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature could
// not parse the call, even behind a defined() check on the same line.
#define CW_ADDRESS_SANITIZER 1
#endif
#endif

}  // namespace

TEST(CommandLineNumbers, EveryBadValueIsNamedWithItsFlagAndExitsWithTwo) {
    cwtest::TempDir dir;
    const std::string level = (dir.path() / "level.txt").string();
    // The temporary stream closes at the end of the statement, so the level is on disk before a
    // tool opens it.
    std::ofstream(level) << "#####\n#@$.#\n#####\n";
    struct Case {
        std::string args, says;
    };
    const std::vector<Case> tools = {
        {"levels solve " + level + " --time-limit nan", "--time-limit: \"nan\" is not a finite number"},
        {"levels solve " + level + " --time-limit inf", "--time-limit: \"inf\" is not a finite number"},
        {"levels solve " + level + " --time-limit 0", "--time-limit: \"0\" is out of range"},
        {"levels solve " + level + " --level 3x", "--level: \"3x\" is not a whole number"},
        {"levels solve " + level + " --level ' 3'", "--level: \" 3\" is not a whole number"},
        {"levels solve " + level + " --level 99999999999", "--level: \"99999999999\" is out of range"},
        {"levels solve " + level + " --level", "missing value for --level"},
        {"levels solve " + level + " --metric", "missing value for --metric"},
        {"levels generate --pack Easy --seed -1", "--seed: \"-1\" is not a whole number"},
        {"levels generate --pack Easy --seed 1 --pool 1e300", "--pool: \"1e300\" is out of range"},
        {"levels generate --pack Easy --seed 1 --pool nan", "--pool: \"nan\" is not a finite number"},
        {"levels generate --pack Easy --seed 1 --count 0x10", "--count: \"0x10\" is not a whole number"},
        {"levels generate --pack Easy --seed 1 --jobs 2000000000", "--jobs: \"2000000000\" is out of range (1 to 256)"},
        {"levels generate --pack Easy --seed 1 --jobs 0", "--jobs: \"0\" is out of range (1 to 256)"},
        {"levels generate --pack Easy --seed", "missing value for --seed"},
        {"levels stats --jobs 257", "--jobs: \"257\" is out of range (1 to 256)"},
        {"levels stats --node-budget -5", "--node-budget: \"-5\" is not a whole number"},
        {"levels stats --jobs", "missing value for --jobs"},
        {"levels stats --shorten-only --no-shorten", "--shorten-only and --no-shorten exclude each other"},
        {"levels solve-bench", "no level file given"},
        {"levels solve-bench " + level + " --jobs 0", "--jobs: \"0\" is out of range (1 to 256)"},
        {"levels solve-bench " + level + " --metric walks", "--metric: unknown metric walks"},
        {"levels solve-bench " + level + " --max-memory 0", "--max-memory: 0 MiB leaves no room for a single state"},
        {"levels solve " + level + " --max-memory 2000000", "--max-memory: \"2000000\" is out of range"},
        {"link pack --size 4.5", "--size: \"4.5\" is not a whole number"},
        {"link solve " + level + " --level", "missing value for --level"},
    };
    for (const Case& c : tools) {
        ToolRun r = run(CW_TOOLS_BINARY, c.args, dir);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        // The first line feed must be the last character, which means the message is exactly one
        // line. Empty output would pass this line too, since both sides wrap to the same value,
        // but the search above has already failed by then.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    const std::vector<Case> game = {
        {"--dpi nan", "--dpi: \"nan\" is not a finite number"},
        {"--dpi inf", "--dpi: \"inf\" is not a finite number"},
        {"--dpi -3", "--dpi: \"-3\" is out of range"},
        {"--seed -1", "--seed: \"-1\" is not a whole number"},
        {"--frames 1e3", "--frames: \"1e3\" is not a whole number"},
        {"--seed", "Missing value for option --seed"},
    };
    // The game is held to the exit code and the message only, not to a single line of output.
    for (const Case& c : game) {
        ToolRun r = run(CW_GAME_BINARY, "--headless " + c.args, dir);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }

    // What stays accepted.
    std::string error;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    EXPECT_TRUE(cw::parseFlagInteger("--n", "-12", -20, 20, i, error) && i == -12) << error;
    // This is the largest 64-bit value. The one tried below is larger by one and must be reported
    // as out of range rather than wrap round to 0.
    EXPECT_TRUE(cw::parseFlagUnsigned("--seed", "18446744073709551615", UINT64_MAX, u, error) &&
                u == UINT64_MAX);
    EXPECT_TRUE(cw::parseFlagNumber("--t", "2.5", 0.001, 10, d, error) && d == 2.5) << error;
    EXPECT_TRUE(cw::parseFlagNumber("--t", "1e-2", 0.001, 10, d, error) && d == 0.01) << error;
    EXPECT_FALSE(cw::parseFlagUnsigned("--seed", "18446744073709551616", UINT64_MAX, u, error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

TEST(InputLimits, FilesOverSixteenMegabytesAndMapsOverAHundredCellsAreRefused) {
    cwtest::TempDir dir;
    // A device that never ends, and a regular file one byte over the limit.
    const fs::path huge = dir.path() / "huge.txt";
    std::ofstream(huge) << bigMap(5, 3);
    // Growing the file pads it with zero bytes, so a tiny map becomes a file one byte over the
    // limit without 16 MB being written here.
    fs::resize_file(huge, cw::levels::kMaxLevelFileBytes + 1);
    // /dev/zero reports no length that could be checked beforehand, so the limit has to hold while
    // reading. The regular file tests the exact boundary.
    for (const std::string& file : {std::string("/dev/zero"), huge.string()}) {
        ToolRun r = run(CW_TOOLS_BINARY, "levels solve '" + file + "'", dir);
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_NE(r.err.find(file + " is larger than 16 MB"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }

    // A FIFO that nobody writes reads as empty instead of holding the open forever.
    const fs::path fifo = dir.path() / "fifo.txt";
    // A plain open of a FIFO for reading blocks until a writer appears. If the tool did that, the
    // run would end with status 124 instead of 2.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ToolRun empty = run(CW_TOOLS_BINARY, "levels solve '" + fifo.string() + "'", dir);
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("no level in " + fifo.string()), std::string::npos) << empty.err;

    const fs::path wide = dir.path() / "wide.txt";
    // This map takes 301 x 222 = 66,822 bytes, far below the file limit, so only the limit on
    // cells can refuse it.
    std::ofstream(wide) << bigMap(300, 222);
    ToolRun r = run(CW_TOOLS_BINARY, "levels solve '" + wide.string() + "'", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the map is 300 x 222 cells; the largest is 100 x 100"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;

    struct Case {
        // The cases sit on the boundary: 100 fits in both directions, and 101 in either one alone
        // is too many.
        int width, height;
        bool fits;
    } cases[] = {{100, 100, true}, {101, 5, false}, {5, 101, false}, {300, 222, false}};
    for (const Case& c : cases) {
        std::vector<std::string> rows = cw::levels::readLevelFile(bigMap(c.width, c.height))[0].rows;
        // In the 100 x 100 case this row becomes 105 characters long, and the map must still be
        // accepted.
        rows[1] += "     ";  // trailing spaces do not widen a map
        cw::levels::PuzzleMap map;
        std::string error;
        EXPECT_EQ(cw::levels::fromRows(rows, map, &error), c.fits) << c.width << " x " << c.height << ": " << error;
    }

    // The game's text resources have the same limit.
    cwtest::TempDir resources;
    std::ofstream(resources.path() / "Entrance.txt") << "Level 1\n";
    fs::resize_file(resources.path() / "Entrance.txt", cw::Resources::kMaxTextBytes + 1);
    // A small file beside the oversized one shows that the directory is searched, so the refusal
    // of Entrance comes from its size.
    std::ofstream(resources.path() / "Easy.txt") << "Level 151\n";
    cw::log::Capture log;
    // The search directories are shared by the whole process, so they are kept here and put back
    // for the tests that follow.
    const auto dirs = cw::Resources::searchDirs();
    cw::Resources::setSearchDirs({resources.path()});
    EXPECT_FALSE(cw::Resources::loadText("Entrance"));
    EXPECT_EQ(cw::Resources::loadText("Easy").value_or(""), "Level 151\n");
    cw::Resources::setSearchDirs(dirs);
    // Only the oversized file may log an error; loading Easy must add none.
    EXPECT_EQ(log.count(cw::log::Level::Error), 1);
}

TEST(InputLimits, PackTextsWithManyHeadersReadInOnePass) {
    // Each header searched from the top, as the game's reader does for its one level, made a file of
    // many headers below a long preamble take the square of its length: hours for this one.
    ::alarm(30);
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "preamble\n";
    // The numbers cycle through 4, 5 and 6, so each header repeats thousands of times and every
    // block must still give its own entry. The last one, n = 99999, is divisible by 3 and has
    // number 4.
    for (int n = 0; n < 100000; ++n) text += "Level " + std::to_string(n % 3 + 4) + "\nT\n#@#\n\nAuthor: a\n\nR\n\n";
    // If building and reading the text take over 30 seconds together, the alarm's signal ends the
    // process, so a slow reader fails instead of holding up the run. The alarm is cancelled right
    // after the call.
    const auto entries = cw::levels::readLevelFile(text);
    ::alarm(0);
    // An ASSERT, because the checks below index up to the last entry.
    ASSERT_EQ(entries.size(), 100000u);
    EXPECT_EQ(entries[0].number, 4);
    EXPECT_EQ(entries[99999].number, 4);
    EXPECT_EQ(entries[99999].rows, std::vector<std::string>{"#@#"});
    EXPECT_EQ(entries[99998].solution, "R");
    EXPECT_EQ(entries[99998].author, "a");
}

TEST(WorkerThreads, WorkGoesOnWithTheThreadsTheSystemGrants) {
#ifdef CW_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit and the sanitizer's shadow memory do not mix";
#else
    // The memory limit can't be allowed to reach the test process, so a child takes it on. The
    // child leaves through _exit, which skips the exit handlers and buffered output it inherited
    // from the parent.
    pid_t pid = ::fork();
    if (pid == 0) {
        // Room for a few thread stacks only.
        long pages = 0;
        // The first number in statm is the process's whole virtual size in pages, which is the
        // quantity RLIMIT_AS limits.
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit{};
        // Allows 48 MiB beyond what is already mapped. With thread stacks of 8 MiB, a common Linux
        // default, about six fit, far fewer than are asked for.
        limit.rlim_cur = limit.rlim_max = rlim_t(pages) * ::sysconf(_SC_PAGESIZE) + (48u << 20);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(100);
        // `next` hands out the items: the value before the increment is compared, so exactly 1000
        // calls pass however many threads take part, and `done` reaches 1000 only if every item
        // was finished.
        std::atomic<int> next{0}, done{0};
        auto work = [&] {
            while (next++ < 1000) ++done;
        };
        std::vector<std::thread> threads;
        // Asks for one thread fewer than the maximum because the calling thread is the last
        // worker. The return value says how many really started.
        const int started = cw::work::startWorkers(threads, cw::work::kMaxJobs - 1, work);
        // Working here as well finishes the items even if no thread could be started.
        work();
        // Joining first makes the count final before the exit code is chosen from it.
        for (auto& t : threads) t.join();
        ::_exit(started >= cw::work::kMaxJobs - 1 ? 101 : done == 1000 ? 0 : 102);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exception that escaped when a thread could not start would abort the child with a signal,
    // so it would not count as a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << "the process died";
    // The child can also exit with 100, which means the memory limit could not be set.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "101: every thread started, so nothing was tried; 102: work was lost";
#endif
}
