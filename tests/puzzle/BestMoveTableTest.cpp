// The built-in reference move table, generated at build time from the pack texts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "puzzle/OriginalLevelBestMove.h"

namespace {

namespace fs = std::filesystem;

TEST(OriginalLevelBestMove, HoldsEveryLevelsSolutionLength) {
    const auto& table = cw::puzzle::originalLevelBestMoveTable();
    ASSERT_EQ(table.size(), 750u);
    // The table counts from 0 and levels from 1, so level 150 is at index 149.
    for (int level = 1; level <= 750; ++level) EXPECT_GT(table[level - 1], 0) << level;
    // Letters of a few stored solutions in the pack texts (Entrance and Easy, whose references are
    // move-optimal and so never shorten).
    const std::pair<int, int> known[] = {{1, 22}, {2, 24}, {150, 102}, {151, 26}, {300, 108}};
    for (auto [level, moves] : known) EXPECT_EQ(table[level - 1], moves) << level;
}

TEST(OriginalLevelBestMove, GeneratorFailsOnAMissingLevelWithItsNumber) {
    cwtest::TempDir dir;
    std::string args;
    for (const char* pack : {"Entrance", "Easy", "Medium", "Hard", "Extreme"}) {
        std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + pack + ".txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        if (std::string(pack) == "Medium") {
            // Level 333 loses its header.
            const auto at = s.find("Level 333\n");
            ASSERT_NE(at, std::string::npos);
            // Nine characters are replaced, which leaves the line feed in place, so the only
            // damage is to the header text and the map below stays intact.
            s.replace(at, 9, "Levl 333");
        }
        const fs::path path = dir.path() / (std::string(pack) + ".txt");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the generator reads it.
        std::ofstream(path, std::ios::binary) << s;
        // Quotes keep a path with spaces as one shell argument.
        args += " '" + path.string() + "'";
    }
    const fs::path out = dir.path() / "table.cpp", err = dir.path() / "err";
    const std::string cmd = std::string("'") + CW_GEN_BEST_MOVES + "' '" + out.string() + "'" + args + " 2>'" +
                            err.string() + "'";
    const int raw = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code. WIFEXITED comes first because WEXITSTATUS
    // means something only after a normal exit, so death by a signal can't pass as code 1.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
    std::ifstream e(err);
    std::stringstream message;
    message << e.rdbuf();
    EXPECT_NE(message.str().find("Level 333 not found"), std::string::npos) << message.str();
    EXPECT_FALSE(fs::exists(out)) << "nothing written";
}

}  // namespace
