// "My boards": the endpoint editor's file read into the boards with one solution, every other record
// left out with its reason; bounds and damaged text.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "modes/OwnBoards.h"

using namespace cw::modes;

namespace {

// Solved boards as the editor writes them: level 1 of the 5 x 5 pack (one solution), a 4 x 4 board
// whose two pairs can be joined in more than one way, and one whose "A" is shut in by "B".
const std::string kUnique = "bbbbbbaaaBBACaEDCcaedDAaE";
const std::string kTwoWays = "AaaAbbbbbbbbBbbB";
const std::string kNoWay = "ABbbBAbbbbbbbbbb";

std::string record(const std::string& board, const char* eol = "\n") {
    return std::string(eol) + board + eol + eol;
}

bool sameLeftOut(const OwnBoardLeftOut& a, const OwnBoardLeftOut& b) {
    return a.record == b.record && a.fault == b.fault && a.sameAs == b.sameAs;
}

}  // namespace

TEST(OwnBoards, OnlyBoardsWithOneSolutionAreListedTheRestWithTheirReason) {
    ASSERT_EQ(cw::linepuzzle::solveLinePuzzle(cw::linepuzzle::puzzleOf(kTwoWays)).status,
              cw::linepuzzle::SolveStatus::Multiple);
    // Windows line endings and stray blanks as a hand edit leaves them.
    const std::string text = record(kUnique, "\r\n") + record(kTwoWays) + record(kNoWay) + "\n  hello world!  \n" +
                             record("AaA") + record("AAAA") + record(kUnique) + record("AA##") +
                             record(std::string(17 * 17, 'a'));
    const OwnBoards read = readOwnBoards(text);
    ASSERT_EQ(read.boards.size(), 2u);
    const LineLevel& first = read.boards[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.puzzle, cw::linepuzzle::puzzleOf(kUnique));
    EXPECT_EQ(first.solved, kUnique);
    EXPECT_EQ(first.dimension, 5);
    EXPECT_EQ(first.lines, 5);
    // A record of dots alone (no path cells) is a board too.
    EXPECT_EQ(read.boards[1].number, 8);
    EXPECT_EQ(read.boards[1].solved, "AAaa");
    const OwnBoardLeftOut expected[] = {
        {2, OwnBoardFault::ManySolutions}, {3, OwnBoardFault::NoSolution}, {4, OwnBoardFault::NotABoard},
        {5, OwnBoardFault::NotABoard},     {6, OwnBoardFault::NotABoard},  {7, OwnBoardFault::Repeated, 1},
        {9, OwnBoardFault::NotABoard},
    };
    ASSERT_EQ(read.leftOut.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_TRUE(sameLeftOut(read.leftOut[i], expected[i])) << i << ": " << describe(read.leftOut[i]);
    EXPECT_EQ(describe(read.leftOut[5]), "board 7: the same dots as board 1");
    EXPECT_FALSE(read.tooLarge);
    EXPECT_TRUE(readOwnBoards("").boards.empty());
}

TEST(OwnBoards, TheBoundsHold) {
    // A check that runs out of its search budget leaves the board out as too hard, and so does every
    // board after the whole file's budget is spent.
    const OwnBoards hard = readOwnBoards(record(kUnique), 1);
    ASSERT_EQ(hard.leftOut.size(), 1u);
    EXPECT_EQ(hard.leftOut[0].fault, OwnBoardFault::TooHard);
    const uint64_t first = cw::linepuzzle::solveLinePuzzle(cw::linepuzzle::puzzleOf(kUnique)).nodes;
    const OwnBoards spent = readOwnBoards(record(kUnique) + record("AA##") + record(kTwoWays), first, first);
    ASSERT_EQ(spent.boards.size(), 1u);
    ASSERT_EQ(spent.leftOut.size(), 2u);
    EXPECT_TRUE(sameLeftOut(spent.leftOut[0], {2, OwnBoardFault::TooHard}));
    EXPECT_TRUE(sameLeftOut(spent.leftOut[1], {3, OwnBoardFault::TooHard}));

    // At most 150 boards are listed: the 5 x 5 pack's 150, then two more are not even checked.
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/LinePack5x5.txt", std::ios::binary);
    std::stringstream pack;
    pack << in.rdbuf();
    std::string text;
    for (const auto& block : cw::linepuzzle::readLinkPack(cw::linepuzzle::splitPackLines(pack.str())))
        text += record(block.solution);
    text += record(kTwoWays) + record("AaaaaaaaaaaaaaaA");
    const OwnBoards many = readOwnBoards(text);
    EXPECT_EQ(many.boards.size(), static_cast<size_t>(kMaxOwnBoards));
    ASSERT_EQ(many.leftOut.size(), 2u);
    EXPECT_TRUE(sameLeftOut(many.leftOut[0], {151, OwnBoardFault::TooMany}));
    EXPECT_TRUE(sameLeftOut(many.leftOut[1], {152, OwnBoardFault::TooMany}));

    // Records past the 1000th are counted, not read; a file past its size is not read at all.
    std::string lines;
    for (int i = 0; i < kMaxOwnRecords + 5; ++i) lines += "x\n";
    const OwnBoards long_ = readOwnBoards(lines);
    EXPECT_EQ(long_.leftOut.size(), static_cast<size_t>(kMaxOwnRecords));
    EXPECT_EQ(long_.unreadRecords, 5);
    const OwnBoards large = readOwnBoards(record(kUnique) + std::string(kMaxOwnBoardsFileBytes, '\n'));
    EXPECT_TRUE(large.tooLarge);
    EXPECT_TRUE(large.boards.empty());
}

TEST(OwnBoards, DamagedTextReadsWithoutHarm) {
    std::mt19937 random(29);
    const std::string alphabet("AaBb#\n\r \0\xff", 10);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const OwnBoards read = readOwnBoards(text);
        for (const LineLevel& l : read.boards) {
            EXPECT_EQ(cw::linepuzzle::solveLinePuzzle(l.puzzle).status, cw::linepuzzle::SolveStatus::Unique);
            EXPECT_TRUE(isOwnBoardKey(l.puzzle));
        }
    }
}

TEST(OwnBoards, TheCheckInStepsGivesTheSameAnswer) {
    // Cut after every record, as the frames cut it, the check lists the same boards with the same
    // reasons, the node budget included.
    const uint64_t first = cw::linepuzzle::solveLinePuzzle(cw::linepuzzle::puzzleOf(kUnique)).nodes;
    struct Case {
        std::string text;
        uint64_t nodeLimit, budget;
    };
    const Case cases[] = {
        {record(kUnique) + record(kTwoWays) + record(kNoWay) + "junk\n" + record(kUnique) + record("AA##"),
         kOwnBoardNodeLimit, kOwnBoardsNodeBudget},
        {record(kUnique) + record("AA##") + record(kTwoWays), first, first},
        {"", kOwnBoardNodeLimit, kOwnBoardsNodeBudget},
    };
    for (const Case& c : cases) {
        const OwnBoards whole = readOwnBoards(c.text, c.nodeLimit, c.budget);
        OwnBoardsCheck check(c.text, c.nodeLimit, c.budget);
        int steps = 0;
        while (!check.step([] { return true; })) {
            ++steps;
            EXPECT_EQ(check.checked(), steps);
        }
        EXPECT_EQ(check.checked(), check.records());
        EXPECT_EQ(steps, std::max(0, check.records() - 1));
        const OwnBoards& cut = check.result();
        ASSERT_EQ(cut.boards.size(), whole.boards.size());
        for (size_t i = 0; i < whole.boards.size(); ++i) {
            EXPECT_EQ(cut.boards[i].puzzle, whole.boards[i].puzzle);
            EXPECT_EQ(cut.boards[i].solved, whole.boards[i].solved);
            EXPECT_EQ(cut.boards[i].number, whole.boards[i].number);
        }
        ASSERT_EQ(cut.leftOut.size(), whole.leftOut.size());
        for (size_t i = 0; i < whole.leftOut.size(); ++i) EXPECT_TRUE(sameLeftOut(cut.leftOut[i], whole.leftOut[i]));
    }
}
