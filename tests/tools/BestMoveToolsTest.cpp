// The best-move tools scene: the Extreme counts against the built-in table, the grid-pack check with
// its deviation lines and short packs, and the two writers' files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "TestSupport.h"
#include "puzzle/OriginalLevelBestMove.h"
#include "tools/GenBestMoveData.h"
#include "tools/GenBestMove_BoxPuzzle.h"
#include "tools/SelectLevelbyRule.h"

using namespace cw;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> infoLines(const log::Capture& capture) {
    std::vector<std::string> out;
    for (const auto& l : capture.lines())
        if (l.level == log::Level::Info) out.push_back(l.text);
    return out;
}

int countOf(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l == text;
    return n;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A grid pack of `records` five-line records whose level line is `levelLine(r)`.
template <class F>
std::string gridPack(int records, F levelLine) {
    std::string text;
    for (int r = 1; r <= records; ++r)
        text += "Level " + std::to_string(r) + " t\n" + levelLine(r) + "\nh\ns\n\n";
    return text;
}

TEST(BestMoveTools, ShippedDataGivesTheTableCountsAndChecksSilently) {
    cwtest::HeadlessEngine h;
    ASSERT_TRUE(h.engine.loadScene("BestMoveTools"));
    h.engine.run(3);
    EXPECT_TRUE(h.engine.quitRequested());  // headless, the scene ends its own run

    std::string expected;
    const auto& table = puzzle::originalLevelBestMoveTable();
    for (int n = 601; n <= 750; ++n) expected += std::to_string(table[n - 1]) + ",";
    const auto lines = infoLines(h.log);
    EXPECT_EQ(countOf(lines, expected), 1);
    EXPECT_EQ(countOf(lines, "Done!!"), 18);
    EXPECT_EQ(countOf(lines, "Done!!! Total Levels:1"), 1);
    for (const auto& l : lines) EXPECT_EQ(l.rfind("File:", 0), std::string::npos) << l;
    EXPECT_EQ(h.log.count(log::Level::Error), 0);
    EXPECT_EQ(h.log.count(log::Level::Warning), 0);

    auto* tool = h.scene().findObjectOfType<GenBestMove_BoxPuzzle>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->AllBestMove, expected);
    EXPECT_EQ(tool->CurrentLevelBestMove, table[749]);
}

TEST(BestMoveTools, MissingHeadersDeviationsAndShortPacks) {
    cwtest::TempDir resources;
    // Only levels 601 and 603 exist; 603's solution spans two lines.
    std::ofstream(resources.path() / "Extreme.txt")
        << "Level 601\nA\n####\n#@.#\n####\n\nAuthor: x\n\nrrl\n\n"
           "Level 603\nB\n####\n#@.#\n####\n\nAuthor: y\n\nrrrr\nuu\n\n";
    // Practice: record 2 differs at its third place, record 5 at two places; record 1 is empty.
    std::ofstream(resources.path() / "Levels_4x4_Practice.txt") << gridPack(80, [](int r) {
        if (r == 1) return std::string();
        if (r == 2) return std::string("bbxbbbbbbbbbbbbb");
        if (r == 5) return std::string("Xbbbbbbbbbbbbbb#");
        return std::string(16, 'b');
    });
    // Entrance stops after 3 records; the check goes on with the next pack.
    std::ofstream(resources.path() / "Levels_4x4_Entrance.txt") << gridPack(3, [](int) { return "bbbq"; });

    EngineConfig config;
    config.resourceDirs = {resources.str()};
    cwtest::HeadlessEngine h(config);
    ASSERT_TRUE(h.engine.loadScene("BestMoveTools"));
    h.engine.frame();

    std::string expectedCounts = "3,0,6,";
    for (int n = 604; n <= 750; ++n) expectedCounts += "0,";
    const auto lines = infoLines(h.log);
    EXPECT_EQ(countOf(lines, expectedCounts), 1);

    std::vector<std::string> files;
    for (const auto& l : lines)
        if (l.rfind("File:", 0) == 0) files.push_back(l);
    const std::vector<std::string> expectedFiles = {
        "File:Levels_4x4_Practice,Level:2,location:2!=b",
        "File:Levels_4x4_Practice,Level:5,location:0!=b",
        "File:Levels_4x4_Practice,Level:5,location:15!=b",
        "File:Levels_4x4_Entrance,Level:1,location:3!=b",
        "File:Levels_4x4_Entrance,Level:2,location:3!=b",
        "File:Levels_4x4_Entrance,Level:3,location:3!=b",
        "File:Levels_4x4_Entrance ends before record 4 of 80",
    };
    EXPECT_EQ(files, expectedFiles);
    EXPECT_EQ(countOf(lines, "Done!!"), 18);
    // The Entrance pack's end comes before its "Done!!", which comes before the next pack's lines.
    const auto end = std::find(lines.begin(), lines.end(), expectedFiles.back());
    ASSERT_NE(end, lines.end());
    EXPECT_EQ(*(end + 1), "Done!!");
}

TEST(BestMoveTools, WritersAppendFramedLinesAndNumberFromOne) {
    cwtest::HeadlessEngine h;
    const std::string records = Files::persistentDataPath() + "/Levels_6x6_Entrance.txt";
    const std::string summary = Files::persistentDataPath() + "/RunBestMoveData.txt";
    std::ofstream(records, std::ios::binary) << "kept\n";

    ASSERT_TRUE(h.engine.loadScene("BestMoveTools"));
    h.engine.frame();
    auto* select = h.scene().findObjectOfType<SelectLevelbyRule>();
    auto* data = h.scene().findObjectOfType<GenBestMoveData>();
    ASSERT_TRUE(select && data);
    EXPECT_EQ(select->LevelCount, 1);
    select->SaveLevelData("first", "bbbb", "01", "0123");
    select->SaveLevelData("second", "", "", "");
    EXPECT_EQ(select->LevelCount, 3);
    data->WriteFile("", 7, "Levels_4x4_Easy");
    data->WriteFile("1,2,3", 36, "Levels_6x6_Hard");

    // A new run numbers from 1 again, after what the file already holds.
    ASSERT_TRUE(h.engine.loadScene("BestMoveTools"));
    h.engine.frame();
    h.scene().findObjectOfType<SelectLevelbyRule>()->SaveLevelData("third", "b", "h", "s");

    EXPECT_EQ(readFile(records),
              "kept\nLevel 1 first\nbbbb\n01\n0123\n\nLevel 2 second\n\n\n\n\nLevel 1 third\nb\nh\ns\n\n");
    EXPECT_EQ(readFile(summary), "Levels_4x4_Easy(7): {}\n\nLevels_6x6_Hard(36): {1,2,3}\n\n");
}

}  // namespace
