// Cell geometry, colour tags and the reading of pack blocks.
#include <gtest/gtest.h>

#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"

using namespace cw::linepuzzle;

TEST(LineGeometry, FiveByFiveBoard) {
    EXPECT_EQ(dimensionFor(25), 5);
    EXPECT_EQ(dimensionFor(24), 4);  // truncated square root
    EXPECT_EQ(dimensionFor(0), 0);
    // The board is centred on the origin, so cell 0 sits (d - 1) / 2 units left of it and above
    // it: 2 for five cells a side, 2.5 for six. Cells run row by row, which puts cell 24 at x = -2
    // + 4 and y = 2 - 4.
    EXPECT_FLOAT_EQ(startPositionXFor(5), -2.0f);
    EXPECT_FLOAT_EQ(startPositionYFor(5), 2.0f);
    const CellPosition first = cellPosition(0, 5), last = cellPosition(24, 5);
    EXPECT_FLOAT_EQ(first.x, -2);
    EXPECT_FLOAT_EQ(first.y, 2);
    EXPECT_FLOAT_EQ(first.z, -5);
    EXPECT_FLOAT_EQ(last.x, 2);
    EXPECT_FLOAT_EQ(last.y, -2);
    EXPECT_FLOAT_EQ(startPositionXFor(6), -2.5f);
    // Taken as half the view's height, the size makes the view's width span the board: 5 * 1920 /
    // (2 * 1080) = 4.4444.
    EXPECT_NEAR(cameraSizeFor(5, 1080, 1920), 4.4444f, 1e-4);
    EXPECT_FLOAT_EQ(cameraSizeFor(9, 1920, 1080), 9.0f * 1080 / 3840);
}

// Index distance alone is not enough: 4 and 5 differ by one but end one row and start the next. 7
// and 2 differ by the side length and touch vertically, while 6 is diagonal to 0, and a cell is
// not its own neighbour.
TEST(LineGeometry, NeighboursNeverWrapRows) {
    struct Case {
        int a, b;
        bool connected;
    } cases[] = {{0, 1, true},  {1, 0, true},  {0, 5, true},  {7, 2, true},   {4, 5, false},
                 {5, 4, false}, {0, 6, false}, {0, 2, false}, {0, 10, false}, {3, 3, false}};
    for (const auto& c : cases) EXPECT_EQ(cellsConnected(c.a, c.b, 5), c.connected) << c.a << "-" << c.b;
}

TEST(LineGeometry, ColourTagsAndSegmentNames) {
    EXPECT_EQ(colourTag(u'A'), "blue");
    EXPECT_EQ(colourTag(u'm'), "redD");
    EXPECT_EQ(colourTag(u'P'), "brownL");
    EXPECT_EQ(colourTag(u'Q'), "");
    EXPECT_EQ(colourTag(u'#'), "");
    EXPECT_EQ(colourTags().size(), 16u);
    EXPECT_EQ(segmentName(12, 13), "Line12-13");
}

TEST(LineSegmentsList, RemovedSegmentIsGoneAtOnce) {
    LineSegments lines;
    const uint32_t first = lines.add(0, 1, u'a').id;
    lines.add(1, 2, u'A');
    lines.add(5, 6, u'B');
    // The segment added as 'a' is listed under 'A' and carries the letter 'A', so a line is found
    // whole whichever case its steps were added with.
    const auto before = lines.ofLetter(u'A');
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].letter, u'A');
    lines.remove(first);
    EXPECT_FALSE(lines.alive(first));
    EXPECT_TRUE(lines.alive(before[1].id));
    EXPECT_EQ(lines.find(0, 1), nullptr);
    EXPECT_EQ(lines.ofLetter(u'a').size(), 1u);
}

namespace {

// Lays out one block for the reader: header, a free line, the rows, an empty line, another free
// line, the solution and a closing empty line. The rows must not end in a line feed, since one is
// added here.
std::string block(int level, const std::string& rows, const std::string& solution) {
    return "Level " + std::to_string(level) + "\nfree\n" + rows + "\n\nfree\n" + solution + "\n\n";
}

}  // namespace

TEST(LinkLevelReading, HeaderIsTheFirstLineHoldingItsText) {
    std::string text;
    // "Level 10" and "Level 100" also contain "Level 1". Level 1 is still read correctly because,
    // in rising order, its own header comes first.
    for (int n = 1; n <= 100; ++n) text += block(n, "A#A", "S" + std::to_string(n));
    const auto lines = cw::puzzle::splitLines(text);
    for (int n : {1, 10, 100}) {
        const LinkLevelBlock b = readLinkLevel(lines, n);
        EXPECT_TRUE(b.complete);
        EXPECT_EQ(b.solution, "S" + std::to_string(n));
    }
    // Level 10 ahead of level 1: level 1 finds level 10's header.
    const auto swapped = cw::puzzle::splitLines(block(10, "B#B", "S10") + block(1, "A#A", "S1"));
    EXPECT_EQ(readLinkLevel(swapped, 1).cells, "B#B");
    EXPECT_FALSE(readLinkLevel(lines, 0).found);
    EXPECT_FALSE(readLinkLevel(lines, 101).found);
}

TEST(LinkLevelReading, FieldsOfOneBlock) {
    const auto lines = cw::puzzle::splitLines(block(3, " A#A#\nB###\n##B#  ", "AaaA\n bbbB") + "Level 4\n");
    const LinkLevelBlock b = readLinkLevel(lines, 3);
    ASSERT_TRUE(b.complete);
    // data keeps the rows with their line feeds, values joins them without, and cells is the
    // trimmed text that the side length is taken from.
    EXPECT_EQ(b.data, " A#A#\nB###\n##B#  \n");
    EXPECT_EQ(b.values,
              " A#A#B###"
              "##B#  ");
    EXPECT_EQ(b.cells,
              "A#A#B###"
              "##B#");  // trimmed at both ends only
    EXPECT_EQ(b.rows, (std::vector<std::string>{" A#A#", "B###", "##B#"}));
    EXPECT_EQ(b.dimension, 3);  // 12 cells: truncated square root
    EXPECT_EQ(b.solution, "AaaA bbbB");
}

// found only says that the header is there; complete also needs a line closing the rows and one
// closing the solution. In the first case the second empty line serves as the free line and the
// third ends an empty solution. In the last, "no rows" itself ends the row section, so "x" is the
// free line and "sol" the solution.
TEST(LinkLevelReading, BlocksThatEndEarly) {
    struct Case {
        const char* name;
        std::string text;
        bool complete;
        const char* cells;
        const char* solution;
    } cases[] = {
        {"no solution lines", "Level 1\nx\nA#A\n\n\n\n", true, "A#A", ""},
        {"rows reach the end", "Level 1\nx\nA#A\nB#B", false, "", ""},
        {"no closing empty line", "Level 1\nx\nA#A\n\nx\nAaA", false, "", ""},
        {"header is the last line", "Level 1", false, "", ""},
        {"no rows", "Level 1\nx\nno rows\nx\nsol\n\n", true, "", "sol"},
    };
    for (const auto& c : cases) {
        const LinkLevelBlock b = readLinkLevel(cw::puzzle::splitLines(c.text), 1);
        EXPECT_TRUE(b.found) << c.name;
        EXPECT_EQ(b.complete, c.complete) << c.name;
        // An incomplete block hands back no cells, even when its rows were properly closed, so
        // part of a level cannot pass for a board.
        EXPECT_EQ(b.cells, c.cells) << c.name;
        EXPECT_EQ(b.solution, c.solution) << c.name;
        EXPECT_EQ(b.error.empty(), c.complete) << c.name;
    }
}

TEST(LinkLevelReading, WrittenBlockReadsBack) {
    // The writer takes each board as one flat string and cuts it into rows itself: nine cells
    // become three rows of three.
    const std::string text = formatLinkBlock(7,
                                             "A#A"
                                             "B#B"
                                             "###",
                                             "AaA"
                                             "BbB"
                                             "bbb") +
                             formatLinkBlock(8,
                                             "A#A"
                                             "###"
                                             "B#B",
                                             "AaA"
                                             "bbb"
                                             "BbB");
    const auto lines = cw::puzzle::splitLines(text);
    EXPECT_EQ(linkLevelNumbers(lines), (std::vector<int32_t>{7, 8}));
    const LinkLevelBlock b = readLinkLevel(lines, 8);
    ASSERT_TRUE(b.complete);
    EXPECT_EQ(b.cells, "A#A###B#B");
    EXPECT_EQ(b.solution, "AaAbbbBbB");
    EXPECT_EQ(b.rows.size(), 3u);
}

TEST(LinkLevelReading, WindowsLineEndingsReadAsLineFeeds) {
    std::string text = block(1, "A#A\nB#B\n###", "AaABbBbbb") + block(2, "A#A\n###\nB#B", "AaAbbbBbB");
    std::string crlf;
    // If the carriage return were kept, the closing empty lines would no longer be empty and each
    // row would be one character too long.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto lines = splitPackLines(crlf);
    EXPECT_EQ(lines, splitPackLines(text));
    const LinkLevelBlock b = readLinkLevel(lines, 2);
    ASSERT_TRUE(b.complete);
    EXPECT_EQ(b.rows, (std::vector<std::string>{"A#A", "###", "B#B"}));
    EXPECT_EQ(b.dimension, 3);
    EXPECT_EQ(b.solution, "AaAbbbBbB");
}

TEST(LinkLevelReading, APackReadsInOnePassAndEachBlockEndsAtTheNextHeader) {
    // In this order readLinkLevel would take level 10's header for level 1; readLinkPack does not.
    // The repeated level 1 is dropped, and level 2, whose rows are never closed, stops at the next
    // header so that level 3 still reads whole.
    const std::string text = block(10, "B#B", "S10") + block(1, "A#A", "S1") + block(1, "C#C", "again") +
                             "Level 2\nx\nA#A\nLevel 3\nx\nB#B\n\nx\nS3\n\n";
    const std::vector<LinkLevelBlock> pack = readLinkPack(splitPackLines(text));
    ASSERT_EQ(pack.size(), 4u);
    EXPECT_EQ(pack[0].number, 10);
    EXPECT_EQ(pack[0].cells, "B#B");
    EXPECT_EQ(pack[1].number, 1);
    EXPECT_EQ(pack[1].cells, "A#A") << "a level's own header, and only its first";
    EXPECT_EQ(pack[2].number, 2);
    EXPECT_FALSE(pack[2].complete);
    EXPECT_NE(pack[2].error.find("runs into the next level's header"), std::string::npos) << pack[2].error;
    EXPECT_TRUE(pack[3].complete);
    EXPECT_EQ(pack[3].solution, "S3");
}

TEST(LinkLevelReading, BoardsLargerThanSixteenBySixteenAreRefused) {
    for (int side : {16, 17, 1000}) {
        std::string rows;
        // The last row gets no line feed because block adds its own. A side of 16 gives 256 cells
        // and is accepted; 17 gives 289 and is refused.
        for (int r = 0; r < side; ++r) rows += std::string(static_cast<size_t>(side), '#') + (r + 1 < side ? "\n" : "");
        const LinkLevelBlock b = readLinkLevel(splitPackLines(block(1, rows, "")), 1);
        EXPECT_EQ(b.complete, side <= 16) << side;
        if (side > 16) {
            EXPECT_NE(b.error.find("the largest"), std::string::npos) << b.error;
        }
        // This holds for refused boards too: a side of 1000 does not leave a million characters in
        // values.
        EXPECT_LE(b.values.size(), 256u);
    }
}
