// The drawing rules on a board without a scene: each case plays a touch script and reads the cells,
// the segments in creation order, the joined lines, the moves and the counter text.
#include <gtest/gtest.h>

#include <sstream>

#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineRules.h"

using namespace cw::linepuzzle;

namespace {

// "p0 m0 m1 m2 r": press on cell 0, move over 0, 1 and 2, release. A stopped step is noted as "!".
std::string play(LinePlay& board, const std::string& script) {
    std::istringstream in(script);
    std::string token, stops;
    while (in >> token) {
        bool ok = true;
        if (token[0] == 'p') ok = board.press(std::stoi(token.substr(1)));
        if (token[0] == 'm') ok = board.move(std::stoi(token.substr(1)));
        if (token[0] == 'r') ok = board.release();
        stops += ok ? "." : "!";
    }
    return stops;
}

std::string segmentNames(const LinePlay& board) {
    std::string out;
    for (const auto& s : board.lines.all()) out += (out.empty() ? "" : " ") + segmentName(s);
    return out;
}

// A: cells 0 and 3; B: cells 10 and 14 of a 5 x 5 board.
const char* kBoard =
    "A##A#"
    "#####"
    "B###B"
    "#####"
    "#####";

struct RuleCase {
    const char* name;
    const char* board;
    const char* script;
    const char* cells;     // GameData afterwards
    const char* segments;  // live segments in creation order
    int joined;            // checkLineCompleted
    int moves;
    const char* stops;  // "." per token, "!" where the step stopped
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name << ": " << c.script;
}

class RuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTable, ScriptLeavesBoard) {
    const RuleCase& c = GetParam();
    LinePlay board(c.board);
    EXPECT_EQ(play(board, c.script), c.stops);
    EXPECT_EQ(board.cellsText(), c.cells);
    EXPECT_EQ(segmentNames(board), c.segments);
    EXPECT_EQ(board.rules().checkLineCompleted(), c.joined);
    EXPECT_EQ(board.Moves, c.moves);
}

// Cells of kBoard after a script, written as the changes from it: "AaaA#" and so on, row by row.
std::string cellsWith(std::initializer_list<std::pair<int, char>> changes, const char* base = kBoard) {
    std::string cells = base;
    for (auto [cell, c] : changes) cells[static_cast<size_t>(cell)] = c;
    return cells;
}

const std::string kDrawn = cellsWith({{1, 'a'}, {2, 'a'}});

INSTANTIATE_TEST_SUITE_P(
    Drawing, RuleTable,
    ::testing::Values(
        RuleCase{"DrawToFarEndpoint", kBoard, "p0 m0 m1 m2 m3 r", kDrawn.c_str(), "Line0-1 Line1-2 Line2-3",
                 1, 1, "......"},
        RuleCase{"BackOverLastSegment", kBoard, "p0 m0 m1 m2 m1",
                 "Aa#A#"
                 "#####"
                 "B###B"
                 "#####"
                 "#####",
                 "Line0-1", 0, 0, "....."},
        // Line 0-1-6-7-2 stepping from 2 into 1: cell 1 stays, everything after it goes.
        RuleCase{"CrossOwnLineCutsLoop", kBoard, "p0 m0 m1 m6 m7 m2 m1",
                 "Aa#A#"
                 "#####"
                 "B###B"
                 "#####"
                 "#####",
                 "Line0-1", 0, 0, "......."},
        RuleCase{"ReturnToStartEndpointThenGoOn", kBoard, "p0 m0 m1 m2 m1 m0 m1 m6",
                 "Aa#A#"
                 "#a###"
                 "B###B"
                 "#####"
                 "#####",
                 "Line0-1 Line1-6", 0, 0, "........"},
        RuleCase{"AnchorOnFirstCellWithLetter", kBoard, "p5 m5 m0 m1 m2 r", kDrawn.c_str(), "Line0-1 Line1-2",
                 0, 0, "......"},
        RuleCase{"OtherEndpointIsAWall", kBoard, "p10 m10 m5 m0 m6",
                 "A##A#"
                 "bb###"
                 "B###B"
                 "#####"
                 "#####",
                 "Line10-5 Line5-6", 0, 0, "....."},
        RuleCase{"StepIntoOtherLineCutsIt", kBoard, "p0 m0 m1 m2 m3 r p10 m10 m5 m6 m1",
                 "Ab#A#"
                 "bb###"
                 "B###B"
                 "#####"
                 "#####",
                 "Line10-5 Line5-6 Line6-1", 0, 1, "..........."},
        // Past the far endpoint empty cells take nothing (those steps stop); back onto the endpoint and
        // onto the cell before it removes the last segment, and the line goes on from there.
        RuleCase{"PastFarEndpointThenBack", kBoard, "p0 m0 m1 m2 m3 m8 m13 m8 m3 m2 m7",
                 "AaaA#"
                 "##a##"
                 "B###B"
                 "#####"
                 "#####",
                 "Line0-1 Line1-2 Line2-7", 0, 0, ".....!!!!.."},
        RuleCase{"HalvesFromBothEndsAreNotJoined", kBoard, "p0 m0 m1 r p8 m8 m3 m2 r", kDrawn.c_str(),
                 "Line0-1 Line3-2", 0, 0, "........."},
        RuleCase{"PressOnEndpointErasesBothHalves", kBoard, "p0 m0 m1 r p8 m8 m3 m2 r p0", kBoard, "", 0, 0,
                 ".........."},
        RuleCase{"PressOnCoveredCellCutsAfterIt", kBoard, "p0 m0 m1 m2 r p1 m1 m6",
                 "Aa#A#"
                 "#a###"
                 "B###B"
                 "#####"
                 "#####",
                 "Line0-1 Line1-6", 0, 0, "........"},
        RuleCase{"SlideOntoCoveredCellAddsSecondBranch", kBoard, "p0 m0 m1 m2 r p5 m5 m1 m6",
                 "AaaA#"
                 "#a###"
                 "B###B"
                 "#####"
                 "#####",
                 "Line0-1 Line1-2 Line1-6", 0, 0, "........."},
        RuleCase{"DragFromCoveredCellToEndpointIsAMove", kBoard, "p0 m0 m1 r p1 m1 m2 m3 r", kDrawn.c_str(),
                 "Line0-1 Line1-2 Line2-3", 1, 1, "........."},
        RuleCase{"StepWithinOneCellDoesNothing", kBoard, "p0 m0 m0 m1 m1 m1",
                 "Aa#A#"
                 "#####"
                 "B###B"
                 "#####"
                 "#####",
                 "Line0-1", 0, 0, "......"},
        RuleCase{"CellOffTheBoardStopsTheStep", kBoard, "p99 m99 r", kBoard, "", 0, 0, "!!."}),
    [](const auto& info) { return std::string(info.param.name); });

// Counter text after each release and the solved panel on the last joining release.
TEST(LineCompletion, CounterAfterEachReleaseAndSolvedOnLastJoin) {
    LinePlay board("A#AB#BC#C");
    board.checkLevelCompleted();
    EXPECT_EQ(board.Linestext, "lines:0/3     moves: 0");
    const std::vector<std::vector<int32_t>> drags = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    const char* texts[] = {"lines:1/3     moves: 1", "lines:2/3     moves: 2", "lines:2/3     moves: 2"};
    for (size_t i = 0; i < drags.size(); ++i) {
        ASSERT_TRUE(board.drag(drags[i]));
        EXPECT_EQ(board.Linestext, texts[i]) << "after drag " << i;
        EXPECT_EQ(board.solvedCount, i == 2 ? 1 : 0) << "after drag " << i;
        EXPECT_EQ(board.checkCompltetd, static_cast<int32_t>(i + 1));
    }
    EXPECT_EQ(board.Moves, 3);
}

TEST(LineCompletion, AllJoinedWithAnEmptyCellLeftIsNotSolved) {
    LinePlay board("A#AB#B###");
    ASSERT_TRUE(board.drag({0, 1, 2}));
    ASSERT_TRUE(board.drag({3, 4, 5}));
    EXPECT_EQ(board.Linestext, "lines:2/2     moves: 2");
    EXPECT_EQ(board.solvedCount, 0);
}

TEST(LineCompletion, NoCellsOpensNoPanelAndReleaseStops) {
    LinePlay board("");
    EXPECT_FALSE(board.release());
    board.checkLevelCompleted();
    EXPECT_EQ(board.solvedCount, 0);
    EXPECT_EQ(board.Linestext, "lines:0/0     moves: 0");
}

TEST(LineCompletion, PathsOfASolvedBoardReplayThroughTheSteps) {
    const std::string solved =
        "AaaaA"
        "BbbbB"
        "CcccC"
        "DdddD"
        "EeeeE";
    const auto paths = solvedPaths(solved);
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[1], (std::vector<int32_t>{5, 6, 7, 8, 9}));
    LinePlay play("A###AB###BC###CD###DE###E");
    for (const auto& p : paths) ASSERT_TRUE(play.drag(p));
    EXPECT_EQ(play.cellsText(), solved);
    EXPECT_EQ(play.solvedCount, 1);
    EXPECT_EQ(play.Moves, 5);
    // A line that touches itself has no single walk.
    EXPECT_TRUE(solvedPaths("AaaA"
                            "aaaa"
                            "aaaa"
                            "aaaa")
                    .empty());
}

}  // namespace
