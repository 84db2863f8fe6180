// The tools stop and tell the truth: names stay names, a file is written whole or not at all, every
// failure exits non-zero with one line, and what a tool reads it reads within its limits.
#include <gtest/gtest.h>
#include <sys/wait.h>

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
