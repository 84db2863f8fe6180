// The tools stop and tell the truth: names stay names, a file is written whole or not at all, every
// failure exits non-zero with one line, and what a tool reads it reads within its limits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct ToolResult {
    int status = -1;
    std::string out, err;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `cratewise-tools args` through the shell (so a test can set limits or pipe input); a hang shows as 124.
ToolResult tools(const std::string& args, const cwtest::TempDir& dir, const std::string& before = "",
                 std::string stdoutTo = "") {
    const fs::path out = dir.path() / "stdout", err = dir.path() / "stderr";
    if (stdoutTo.empty()) stdoutTo = out.string();
    const std::string cmd = "cd '" + dir.str() + "' && " + before + " timeout 120 '" CW_TOOLS_BINARY "' " + args +
                            " >'" + stdoutTo + "' 2>'" + err.string() + "'";
    const int raw = std::system(("sh -c \"" + cmd + "\"").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), readAll(out), readAll(err)};
}

bool oneLine(const std::string& s) {
    return !s.empty() && s.find('\n') == s.size() - 1;
}

}  // namespace

TEST(ToolNames, PackNamesAreNamesNotPaths) {
    cwtest::TempDir dir;
    fs::create_directories(dir.path() / "packs");
    std::ofstream(dir.path() / "secret.txt") << "Level 1\n\n#####\n#@$.#\n#####\n\nAuthor\n\nR\n\n";
    for (const std::string command : {"levels stats", "levels hint-bench"})
        for (const std::string name : {"../secret", "/etc/passwd", "a/b", ".", ""}) {
            const ToolResult r = tools(command + " --pack '" + name + "' --resources packs", dir);
            EXPECT_EQ(r.status, 2) << command << " " << name;
            EXPECT_TRUE(oneLine(r.err)) << r.err;
            EXPECT_NE(r.err.find("pack name"), std::string::npos) << r.err;
        }
}

TEST(LevelsStats, ConfirmsAnOptimalReferenceAndReplacesALongerOneByItsOptimum) {
    cwtest::TempDir dir;
    // Level 451's reference is the optimum; 452's walks two steps too many.
    std::ofstream(dir.path() / "Hard.txt") << "Level 451\nA\n#######\n#@ $ .#\n#######\n\nAuthor: x\n\nrRR\n\n"
                                              "Level 452\nB\n########\n#@  $ .#\n########\n\nAuthor: x\n\nrrlrRR\n\n";
    const ToolResult r = tools("levels stats --resources . --pack Hard --improve", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1/2 (1 longer than the optimum, 0 not settled"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 452: reference 6 moves, proven optimum 4"), std::string::npos) << r.out;
    const std::string pack = readAll(dir.path() / "Hard.txt");
    EXPECT_NE(pack.find("\n\nrRR\n\n"), std::string::npos) << pack;
    EXPECT_NE(pack.find("\n\nrrRR\n"), std::string::npos) << pack;
}

TEST(ProgressWrite, ClearsTheTemporaryFilesOfAKilledWrite) {
    cwtest::TempDir dir;
    // No process has a number this high, so the write that left it is gone.
    const fs::path stale = dir.path() / "game.data.tmp.999999999.0";
    std::ofstream(stale) << "half a record";
    const ToolResult r = tools("progress write game.data", dir, "echo '{}' |");
    EXPECT_EQ(r.status, 1) << "the JSON holds no record";
    EXPECT_FALSE(fs::exists(stale)) << r.err;
}

TEST(ToolWrites, AFileIsWrittenWholeOrNotAtAllAndAFailureExitsNonZeroWithOneLine) {
    cwtest::TempDir dir;
    // A file-size limit of 1 kB cuts every one of these writes short; the tools ignore the signal, so the
    // write fails and the old file stays as it was.
    const std::vector<std::string> writers = {
        "levels generate --pack Entrance --seed 1 --count 8 --out out.txt",
        "link boards --size 5 --colours 4 --count 40 --out out.txt",
        "link pack --size 5 --colours 4 --count 40 --out out.txt",
    };
    for (const std::string& args : writers) {
        std::ofstream(dir.path() / "out.txt") << "the old file";
        const ToolResult r = tools(args, dir, "ulimit -f 1;");
        EXPECT_EQ(r.status, 1) << args << "\n" << r.err;
        EXPECT_NE(r.err.find("cannot write out.txt"), std::string::npos) << r.err;
        EXPECT_EQ(readAll(dir.path() / "out.txt"), "the old file") << args;
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
    }
    // Standard output on a full disk.
    std::ofstream(dir.path() / "boards.txt") << "AaaA\n";
    const ToolResult full = tools("link check boards.txt", dir, "", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(oneLine(full.err)) << full.err;
}

TEST(GameWrites, AFileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
    cwtest::TempDir dir;
    // Only the game runs under the limit; its messages go through a pipe to a file written without one.
    const std::string cmd = "cd '" + dir.str() + "' && ( (ulimit -f 0; exec '" CW_GAME_BINARY
                            "' --headless --scene LevelTransformer --frames 5 --data-dir data) 2>&1; echo status \\$? ) | "
                            "cat >err";
    ASSERT_EQ(std::system(("sh -c \"" + cmd + "\"").c_str()), 0);
    const std::string err = readAll(dir.path() / "err");
    EXPECT_NE(err.find("status 1\n"), std::string::npos) << "a run whose file did not go out fails, killed by no signal\n"
                                                         << err;
    EXPECT_NE(err.find("1 file write(s) failed"), std::string::npos) << err;
}

TEST(LinkTools, CheckRefusesWhatIsNoBoardWithItsReasonAndReadsWithinTheLimit) {
    cwtest::TempDir dir;
    std::ofstream(dir.path() / "boards.txt") << "AaA\n"                // 3 cells
                                             << "ABCcabccabccABCc\n"   // valid
                                             << "AB#cabccabccABCc\n"   // a hole
                                             << "AaaABbbBCccCcccc\n"   // a walk leaves cells unreached
                                             << "ABCcabccabccABCcA\n";  // 17 cells
    ToolResult r = tools("link check boards.txt", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "line 1: FAIL, 3 cells are no square board\n"
                     "line 3: FAIL, cell 2 holds '#', not a line letter\n"
                     "line 4: FAIL, the walks along the lines leave path cells unreached\n"
                     "line 5: FAIL, 17 cells are no square board\n"
                     "1 passed, 4 failed\n");

    // A pack of the player's format is checked by the solved board of each block; a box pack is refused.
    std::ofstream(dir.path() / "player.txt") << "Level 1\n4 x 4\nABC#\n####\n####\nABC#\n\nSolution\nABCcabccabccABCc\n\n";
    r = tools("link check player.txt", dir);
    EXPECT_EQ(r.status, 0) << r.out;
    std::ofstream(dir.path() / "box.txt") << "Level 1\nMossy Store\n#####\n#@$.#\n#####\n\nAuthor: a\n\nR\n\n";
    r = tools("link check box.txt", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("FAIL, 11 cells are no square board"), std::string::npos) << r.out;

    for (const std::string command : {"check", "count", "transform --flip-h"}) {
        r = tools("link " + command + " /dev/zero", dir);
        EXPECT_EQ(r.status, 2) << command;
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find("larger than 16 MB"), std::string::npos) << r.err;
    }
}

TEST(LinkTools, FourTurnsGiveBackTheFileByteForByte) {
    cwtest::TempDir dir;
    for (const std::string& text : {std::string("Level 1\nABCcabccabccABCc\n\nLevel 2\nAaaABbbBCccCDddD\n"),
                                    std::string("Level 1\r\nABCcabccabccABCc\r\n"), std::string("ABCcabccabccABCc")}) {
        std::ofstream(dir.path() / "turn.txt", std::ios::binary) << text;
        for (int turn = 0; turn < 4; ++turn) {
            const ToolResult r = tools("link transform turn.txt --rotate-left", dir);
            ASSERT_EQ(r.status, 0) << r.err;
            std::ofstream(dir.path() / "turn.txt", std::ios::binary) << r.out;
        }
        EXPECT_EQ(readAll(dir.path() / "turn.txt"), text);
    }
}

TEST(LinkTools, SolveStopsAtItsLimitsAndSaysSo) {
    cwtest::TempDir dir;
    // An open 16 x 16 board with two pairs: a search without end.
    std::string rows;
    for (int r = 0; r < 16; ++r) rows += std::string(r == 0 ? "A##############B" : r == 15 ? "B##############A" : "################") + "\n";
    std::ofstream(dir.path() / "open.txt") << "Level 1\n16 x 16\n" << rows << "\nSolution\n\n\n";
    ToolResult r = tools("link solve open.txt --time-limit 0.5", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("stopped at the time limit"), std::string::npos) << r.out;
    r = tools("link solve open.txt --node-limit 1000", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("stopped at the node limit"), std::string::npos) << r.out;

    // A board larger than 16 x 16 is refused with one line, before anything is built.
    std::string big = "Level 1\n17 x 17\n";
    for (int row = 0; row < 17; ++row) big += std::string(17, '#') + "\n";
    std::ofstream(dir.path() / "big.txt") << big << "\nSolution\n\n\n";
    r = tools("link solve big.txt", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("level 1: Level 1 has a board of 17 x 17 cells; the largest is 16 x 16"), std::string::npos) << r.out;
}

TEST(LinkTools, SolveReadsAPackInOnePassWithWindowsLineEndings) {
    cwtest::TempDir dir;
    // Many headers below a long preamble: each searched from the top took the square of the length.
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "preamble line\r\n";
    for (int n = 1; n <= 40000; ++n)
        text += "Level " + std::to_string(n) + "\r\n3 x 3\r\nA#A\r\nB#B\r\nC#C\r\n\r\nSolution\r\nAaABbBCcC\r\n\r\n";
    std::ofstream(dir.path() / "many.txt", std::ios::binary) << text;
    const ToolResult r = tools("link solve many.txt", dir, "ulimit -t 10;");
    EXPECT_EQ(r.status, 0) << r.err << r.out.substr(0, 400);
    EXPECT_NE(r.out.find("level 40000: 3x3"), std::string::npos);
    EXPECT_EQ(r.out.find("4x3"), std::string::npos) << "a carriage return is no cell";
}

TEST(LinkTools, SolveAndCheckShareOneDefinitionOfAValidSolution) {
    cwtest::TempDir dir;
    // The one way to join these pairs runs line A beside its own endpoints, and the walk along it takes
    // the short way: a unique solution, and no valid solved board. Both tools say so.
    std::ofstream(dir.path() / "touch.txt") << "Level 1\n3 x 3\nAA#\n###\nB#B\n\nSolution\nAAaaaaBbB\n\n";
    const ToolResult solve = tools("link solve touch.txt", dir);
    EXPECT_EQ(solve.status, 1) << solve.out;
    EXPECT_NE(solve.out.find("unique; the solution is no valid solved board: the walks along the lines leave path "
                             "cells unreached; matches the stored solution"),
              std::string::npos)
        << solve.out;
    const ToolResult check = tools("link check touch.txt", dir);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("FAIL, the walks along the lines leave path cells unreached"), std::string::npos) << check.out;
    std::ofstream(dir.path() / "good.txt") << "Level 1\n3 x 3\nA#A\nB#B\nC#C\n\nSolution\nAaABbBCcC\n\n";
    EXPECT_EQ(tools("link solve good.txt", dir).status, 0);
    EXPECT_EQ(tools("link check good.txt", dir).status, 0);
}

TEST(GameDataFolder, WithoutAHomeTheDataGoToAPrivateFolderOrTheGameRefusesToStart) {
    cwtest::TempDir dir;
    const fs::path folder = dir.path() / ("Cratewise-" + std::to_string(::getuid()));
    auto start = [&] {
        const std::string cmd = "cd '" + dir.str() + "' && env -u HOME -u XDG_DATA_HOME TMPDIR='" + dir.str() +
                                "' '" CW_GAME_BINARY "' --headless --frames 2 >out 2>err";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    ASSERT_EQ(start(), 0) << readAll(dir.path() / "err");
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // A folder planted in its place is never followed or shared.
    const fs::path elsewhere = dir.path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::remove_all(folder);
    fs::create_directory_symlink(elsewhere, folder);
    EXPECT_EQ(start(), 1);
    std::string err = readAll(dir.path() / "err");
    EXPECT_TRUE(oneLine(err)) << err;
    EXPECT_NE(err.find("is not a folder"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_empty(elsewhere));

    fs::remove(folder);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(start(), 1);
    err = readAll(dir.path() / "err");
    EXPECT_TRUE(oneLine(err)) << err;
    EXPECT_NE(err.find("is open to other users"), std::string::npos) << err;
}
