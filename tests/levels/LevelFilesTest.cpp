/*
 * These tests follow a level from text to solver input: plain or pack text becomes rows, and
 * fromRows turns rows into a PuzzleMap or refuses them with a message. Maps then go to the solver
 * or to canonicalKey, which must ignore turns, mirrors and shifts. The last test runs the other
 * way, writing generated levels as pack text and reading them back with the game's own reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/LevelText.h"
#include "solver/LevelCanon.h"
#include "solver/LevelGenerator.h"
#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"
#include "solver/PlainLevelReader.h"

using namespace cw::levels;

TEST(PlainLevelReader, ReadsLevelsBetweenCommentsAndBlankLines) {
    const std::string text =
        "; a small collection\n"
        "Author: someone\n"
        "\n"
        "#####\n"
        "#@$.#\n"
        "#####\n"
        "; First one\n"
        "\n"
        "  ####\n"
        "###--#\n"
        "#.$_@#   ; trailing comment\n"
        "######\r\n"
        "Title: Second\n"
        "; not the title\n"
        "#######\n"
        "#.$ @ #\n"
        "#######";
    std::vector<PlainLevel> levels = readPlainLevels(text);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].title, "First one");
    EXPECT_EQ(levels[0].rows, (std::vector<std::string>{"#####", "#@$.#", "#####"}));
    // Lines count from 1: a comment, the author and a blank line come before the first row.
    EXPECT_EQ(levels[0].firstLine, 4);
    // The "Title:" line wins over the plain comment that follows it.
    EXPECT_EQ(levels[1].title, "Second");
    // Both '-' and '_' read as floor, and the trailing comment and the carriage return are cut
    // off, while leading spaces stay because they place the row.
    EXPECT_EQ(levels[1].rows, (std::vector<std::string>{"  ####", "###  #", "#.$ @#", "######"}));
    EXPECT_EQ(levels[2].title, "");
    // The text ends without a newline, and the last row must still count.
    EXPECT_EQ(levels[2].rows.size(), 3u);
    PuzzleMap map;
    EXPECT_TRUE(fromRows(levels[1].rows, map));
    EXPECT_EQ(map.boxes.size(), 1u);
}

TEST(LevelSource, TellsPackTextsFromPlainFiles) {
    const std::string pack = "Level 1\nName\n#####\n#@$.#\n#####\n\nAuthor: x\n\nR\n\n";
    ASSERT_TRUE(isPackText(pack));
    std::vector<LevelEntry> entries = readLevelFile(pack);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_EQ(entries[0].title, "Name");
    EXPECT_EQ(entries[0].solution, "R");
    EXPECT_EQ(entries[0].author, "x");
    EXPECT_FALSE(isPackText("#####\n#@$.#\n#####\n; Level 1 in a comment is no header\n"));
}

TEST(PuzzleMap, RejectsOpenAndUnbalancedMaps) {
    PuzzleMap map;
    std::string error;
    EXPECT_FALSE(fromRows({"#####", "#@$. ", "#####"}, map, &error));  // open to the right
    // Two boxes for a single target.
    EXPECT_FALSE(fromRows({"#####", "#@$$#", "#.  #", "#####"}, map, &error));
    EXPECT_FALSE(fromRows({"#####", "# $.#", "#####"}, map, &error));  // no worker
    // Two workers.
    EXPECT_FALSE(fromRows({"######", "#@$.@#", "######"}, map, &error));
    // Three boxes, four targets, one of them in a closed-off pocket the worker never reaches.
    EXPECT_FALSE(fromRows({"#########", "#@$$$..#", "#.######", "##   #.#", "#########"}, map, &error));
    // Within reach there are three boxes and three targets, so only the pocket's target can cause
    // the refusal, and the message confirms it.
    EXPECT_EQ(error, "target outside the worker's area");
    // Floor the worker cannot reach is no part of the level.
    ASSERT_TRUE(fromRows({"#########", "#@$.#   #", "#########"}, map, &error)) << error;
    // The three floor cells on the right and the wall around them are trimmed, taking the width
    // from 9 to 5.
    EXPECT_EQ(toRows(map), (std::vector<std::string>{"#####", "#@$.#", "#####"}));
}

TEST(PuzzleMap, BoxesWalledInOnTheirTargetsStandAsWalls) {
    PuzzleMap map;
    std::string error;
    // One placed box alone in the wall, and a pocket of two placed boxes with floor beside them.
    const std::vector<std::string> rows{"#########", "#@$.#*#*#", "#####*# #", "    #####"};
    ASSERT_TRUE(fromRows(rows, map, &error)) << error;
    // The rows hold four boxes and four targets; the three '*' cells out of reach become walls,
    // leaving one of each.
    EXPECT_EQ(map.boxes.size(), 1u);
    EXPECT_EQ(map.goalCount(), 1);
    EXPECT_TRUE(solverRefusal(map).empty()) << solverRefusal(map);
    EXPECT_EQ(solveLevel(map).status, SolveStatus::Solved);
    // Out of reach, a box off its target or an empty target still leaves the level unfinishable.
    EXPECT_FALSE(fromRows({"#########", "#@$.#$#.#", "#########"}, map, &error));
    // Boxes and targets balance at two each, and a target is out of reach as well, yet the box is
    // the one reported.
    EXPECT_EQ(error, "box outside the worker's area");
    EXPECT_FALSE(fromRows({"#########", "#@$$#.#.#", "#########"}, map, &error));
    EXPECT_EQ(error, "target outside the worker's area");
}

TEST(LevelCanon, SameKeyUnderTurnsMirrorsAndShiftsOnly) {
    PuzzleMap map;
    ASSERT_TRUE(fromRows({"  #####", "###   #", "#.@$  #", "### $.#", "  #   #", "  #####"}, map));
    const std::string key = canonicalKey(map);
    // Two mirrorings times four quarter turns cover all eight symmetries of the grid.
    for (int mirror = 0; mirror < 2; ++mirror)
        for (int turns = 0; turns < 4; ++turns) {
            PuzzleMap moved;
            std::vector<std::string> rows = toRows(transformMap(map, turns, mirror != 0));
            for (auto& row : rows) row = "   " + row;  // shifted right
            // An empty first row also shifts the map down, so the key may not depend on where the
            // rows start.
            rows.insert(rows.begin(), "");
            ASSERT_TRUE(fromRows(rows, moved));
            EXPECT_EQ(canonicalKey(moved), key) << turns << " " << mirror;
        }
    // The '+' keeps the target in place while the worker moves one cell left, inside the two-cell
    // area closed off by the box.
    PuzzleMap otherWorker;  // same walking area: the same puzzle
    ASSERT_TRUE(fromRows({"  #####", "###   #", "#+ $  #", "### $.#", "  #   #", "  #####"}, otherWorker));
    EXPECT_EQ(canonicalKey(otherWorker), key);
    PuzzleMap otherSide;  // the worker starts beyond the box: another puzzle
    ASSERT_TRUE(fromRows({"  #####", "###  @#", "#. $  #", "### $.#", "  #   #", "  #####"}, otherSide));
    EXPECT_NE(canonicalKey(otherSide), key);
    // The upper box stands one cell further right.
    PuzzleMap otherBox;
    ASSERT_TRUE(fromRows({"  #####", "###   #", "#.@ $ #", "### $.#", "  #   #", "  #####"}, otherBox));
    EXPECT_NE(canonicalKey(otherBox), key);
    // The upper target moves from the left end of its row to the right end.
    PuzzleMap otherTarget;
    ASSERT_TRUE(fromRows({"  #####", "###   #", "# @$ .#", "### $.#", "  #   #", "  #####"}, otherTarget));
    EXPECT_NE(canonicalKey(otherTarget), key);
}

TEST(LevelGenerator, SameSeedSameTextAndTheTextReadsBack) {
    const PackProfile* easy = packProfile("Easy");
    ASSERT_NE(easy, nullptr);
    GeneratorOptions options;
    options.poolFactor = 1.0;
    std::vector<GeneratedLevel> a = generatePack(*easy, 11, 3, options);
    // Pack b differs from a only in the number of jobs, so equal texts show that splitting the
    // work does not change the result; c changes the seed.
    options.jobs = 3;
    std::vector<GeneratedLevel> b = generatePack(*easy, 11, 3, options);
    std::vector<GeneratedLevel> c = generatePack(*easy, 12, 3, options);
    // This must stop the test on a short pack, since the text and the loop below rely on all three
    // levels.
    ASSERT_EQ(a.size(), 3u);
    const std::string text = writePackText(*easy, a);
    EXPECT_EQ(text, writePackText(*easy, b));
    EXPECT_NE(text, writePackText(*easy, c));
    std::vector<std::string> lines = cw::puzzle::splitLines(text);
    for (size_t i = 0; i < a.size(); ++i) {
        // The Easy pack's numbers start at 151 in the text, so these three levels are read as 151,
        // 152 and 153.
        cw::puzzle::LevelBlock block = cw::puzzle::readLevelBlock(lines, 151 + static_cast<int>(i));
        ASSERT_TRUE(block.found);
        EXPECT_EQ(block.rows, a[i].rows);
        EXPECT_EQ(block.solution, a[i].solution);
        EXPECT_EQ(block.author, "Cratewise generator");
        EXPECT_GE(a[i].map.boxes.size(), 3u);
        EXPECT_LE(a[i].map.boxes.size(), 4u);
        if (i) {
            // Levels are ordered by move count, with ties allowed; the first has no predecessor to
            // compare with.
            EXPECT_LE(a[i - 1].moves, a[i].moves);
        }
    }
}
