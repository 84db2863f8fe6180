// Collection files on the command lines: `cratewise FILE` keeps them in the data folder, `levels verify
// FILE` checks every level (one line per fault) and plays the rest in the play scene, also reading the
// stored form the game keeps.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "collections/Shelf.h"

namespace {

struct Outcome {
    int status;
    std::string out;
};

Outcome run(const std::string& command, const cwtest::TempDir& dir) {
    const std::string out = (dir.path() / "out").string();
    const int raw = std::system(("timeout 120 " + command + " </dev/null >'" + out + "' 2>&1").c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

const std::string kFixture = std::string(CW_FIXTURE_DIR) + "/collections/two-rooms.txt";

}  // namespace

TEST(OwnCollectionsCli, VerifyChecksEveryLevelAndPlaysTheGoodOnes) {
    cwtest::TempDir dir;
    const Outcome r = run(std::string("'") + CW_TOOLS_BINARY + "' levels verify '" + kFixture + "' --time-limit 10", dir);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("two-rooms.txt: level 2 \"No target\": boxes and targets differ in number (1 box, 0 targets)\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("two-rooms.txt: level 1 \"Corridor\": ok steps=3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("two-rooms.txt: level 3 \"Square\": ok steps="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 passed, 1 failed\n"), std::string::npos) << r.out;
}

TEST(OwnCollectionsCli, TheGameKeepsAFileItIsGivenAndVerifyReadsTheKeptForm) {
    cwtest::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const Outcome game = run(std::string("'") + CW_GAME_BINARY + "' --headless --frames 10 --data-dir '" + data + "' '" +
                             kFixture + "'",
                         dir);
    ASSERT_EQ(game.status, 0) << game.out;
    EXPECT_NE(game.out.find("two-rooms.txt: level 2 \"No target\": boxes and targets differ"), std::string::npos)
        << game.out;
    const cw::collections::Shelf shelf(data);
    const auto entries = shelf.list();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "Two rooms");
    EXPECT_EQ(entries[0].levelCount, 2);

    // The kept form reads with the same tools, with the reference kept beside it.
    ASSERT_TRUE(shelf.putReference(entries[0].folder, 1, {"rRR", 3, 2}));
    const Outcome verify = run(std::string("'") + CW_TOOLS_BINARY + "' levels verify '" +
                               shelf.filePath(entries[0].folder, "levels.txt") + "' --time-limit 10",
                           dir);
    EXPECT_EQ(verify.status, 0) << verify.out;
    EXPECT_NE(verify.out.find("levels.txt: level 1 \"Corridor\": ok steps=3\n"), std::string::npos) << verify.out;
    EXPECT_NE(verify.out.find("2 passed, 0 failed\n"), std::string::npos) << verify.out;
}
