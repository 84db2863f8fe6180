/*
 * Small pack texts are built in memory to check what readLevelBlock takes from them (map rows,
 * author, solution and raw text of one level) and the layout LevelLayout derives from the rows.
 * block() lays out a level as header, title, map and following lines, and read() joins such lines
 * and splits them again, so the line splitter is part of the path. Tests that need an exact line
 * list, such as an empty one, call readLevelBlock directly. Others cover the splitter itself, pack
 * names and the conversion from grid to world coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/LevelLayout.h"
#include "puzzle/LevelText.h"

namespace {

using cw::puzzle::LevelBlock;
using cw::puzzle::LevelLayout;
using cw::puzzle::readLevelBlock;
using cw::puzzle::splitLines;

// No line feed follows the last line, so splitting the result gives the same list back, except
// that an empty list comes back as one empty line.
std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// One block: header, title, map rows, then the lines that follow the map (starting with the end line).
std::vector<std::string> block(int level, const std::vector<std::string>& rows,
                               const std::vector<std::string>& after) {
    std::vector<std::string> lines = {"Level " + std::to_string(level), "'title'"};
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

LevelBlock read(const std::vector<std::string>& lines, int level) {
    return readLevelBlock(splitLines(join(lines)), level);
}

TEST(SplitLines, SplitsAtLineFeedsOnlyAndKeepsCarriageReturns) {
    EXPECT_EQ(splitLines(""), std::vector<std::string>{""});
    EXPECT_EQ(splitLines("a\r\nb\n"), (std::vector<std::string>{"a\r", "b", ""}));
    EXPECT_EQ(splitLines("\n\rx"), (std::vector<std::string>{"", "\rx"}));
}

TEST(PackResourceName, MapsEachPackOfOneHundredFiftyLevels) {
    // The pairs sit at the pack edges, such as 150 and 151, where a lookup that is off by one
    // would pick the wrong name.
    const std::pair<int, const char*> cases[] = {
        {-1, ""},         {0, ""},          {1, "Entrance"}, {150, "Entrance"}, {151, "Easy"},
        {300, "Easy"},    {301, "Medium"},  {450, "Medium"}, {451, "Hard"},     {600, "Hard"},
        {601, "Extreme"}, {750, "Extreme"}, {751, ""}};
    for (auto [level, name] : cases) EXPECT_EQ(cw::puzzle::packResourceName(level), name) << level;
}

TEST(ReadLevelBlock, FirstHeaderContainingTheNumberWins) {
    std::vector<std::string> text;
    for (int level : {1, 10, 100}) {
        // The trailing empty line ends the solution; without it the next header would be read as
        // moves.
        auto b = block(level, {"####", "#@ #" + std::to_string(level), "####"},
                       {"", "Solution:", "r" + std::to_string(level), ""});
        text.insert(text.end(), b.begin(), b.end());
    }
    for (int level : {1, 10, 100}) {
        // "Level 10" also occurs in "Level 100", so level 10 is found right only because its own
        // header comes first.
        LevelBlock b = read(text, level);
        ASSERT_TRUE(b.found) << level;
        ASSERT_EQ(b.rows.size(), 3u) << level;
        EXPECT_EQ(b.rows[1], "#@ #" + std::to_string(level));
        EXPECT_EQ(b.solution, "r" + std::to_string(level));
    }
    // The test is a plain substring: a later level written first captures the search for level 1.
    auto reversed = block(100, {"#100"}, {"", "", "x"});
    auto one = block(1, {"#1"}, {"", "", "y"});
    reversed.insert(reversed.end(), one.begin(), one.end());
    EXPECT_EQ(read(reversed, 1).rows, std::vector<std::string>{"#100"});
    // The header may carry other text around the number.
    EXPECT_EQ(read({"; Level 7 (easy)", "", "#7#", "", "", "u"}, 7).solution, "u");
}

TEST(ReadLevelBlock, AuthorLineAndSolutionOffsets) {
    struct Case {
        std::vector<std::string> after;  // lines from the map's end line on
        std::string author, solution;
    };
    // With E as the map's end line, E+1 is read as the author if it contains "Author", and E+2 is
    // then skipped, so moves start at E+3; otherwise they start at E+2. The lines are joined
    // without a break up to the first blank one, so uuRR and dd give uuRRdd and ll is left out.
    const Case cases[] = {
        {{"", "Solution:", "uuRR", "dd", "", "ll"}, "", "uuRRdd"},
        {{"", "uuRR", "dd"}, "", "dd"},  // E+1 is skipped even when it looks like moves
        {{"", "Author: nobody", "Solution:", "lr", ""}, "nobody", "lr"},
        {{"", "Author", "", "lr"}, "Author", "lr"},
        {{"", "  Author:   Jane Doe \t", "", "l"}, "Jane Doe", "l"},
        {{"", "Author: a: b", "", "l"}, "a: b", "l"},
        {{"", "By Author", "", "l"}, "By Author", "l"},
        {{"", "Author:", "", "l"}, "", "l"},
        {{"", "author: lower case", "ud", ""}, "", "ud"},  // case-sensitive: not an author line
        {{"end", "Solution", " ab ", "cd", " \t ", "ef"}, "", " ab cd"},
    };
    for (const Case& c : cases) {
        LevelBlock b = read(block(3, {"#####", "#@$.#", "#####"}, c.after), 3);
        EXPECT_TRUE(b.found);
        EXPECT_EQ(b.author, c.author) << c.after[1];
        EXPECT_EQ(b.solution, c.solution) << c.after[1];
        EXPECT_EQ(b.rows.size(), 3u);
    }
}

TEST(ReadLevelBlock, OnlyTheLastRowLosesTrailingWhiteSpace) {
    // The last row drops its three spaces and is 5 wide, while data keeps them, with a line feed
    // after each row.
    LevelBlock last = read(block(4, {"#####", "#@$.#   "}, {""}), 4);
    EXPECT_EQ(last.rows, (std::vector<std::string>{"#####", "#@$.#"}));
    EXPECT_EQ(LevelLayout::of(last).width, 5);
    EXPECT_EQ(last.data, "#####\n#@$.#   \n");

    LevelBlock earlier = read(block(4, {"#@$.#   ", "#####"}, {""}), 4);
    EXPECT_EQ(earlier.rows, (std::vector<std::string>{"#@$.#   ", "#####"}));
    EXPECT_EQ(LevelLayout::of(earlier).width, 8);
}

TEST(ReadLevelBlock, CarriageReturnsStayInRowsAndSolution) {
    const std::string text =
        "Level 5\r\n'crlf'\r\n######\r\n#@$ .#\r\n#####\r\n\r\nAuthor: Ann\r\nSolution:\r\nrr\r\nR\r\n\r\n";
    LevelBlock b = readLevelBlock(splitLines(text), 5);
    ASSERT_TRUE(b.found);
    // The last row loses its carriage return as trailing white space; the other two keep theirs,
    // and that seventh character makes the width 7.
    EXPECT_EQ(b.rows, (std::vector<std::string>{"######\r", "#@$ .#\r", "#####"}));
    EXPECT_EQ(LevelLayout::of(b).width, 7);
    EXPECT_EQ(b.author, "Ann");
    // The line holding nothing but a carriage return counts as blank and ends the solution.
    EXPECT_EQ(b.solution, "rr\rR\r");
}

TEST(ReadLevelBlock, WorkerIsTheFirstInTheLastRowThatHasOne) {
    struct Case {
        std::vector<std::string> rows;
        bool has;
        int row, col;
    };
    // In the second map row 0 also has a worker, but row 1 comes later and wins, and there the +
    // at column 2 comes before the @ at column 3.
    const Case cases[] = {
        {{"#####", "#@$.#", "#####"}, true, 1, 1},
        {{"#@  #", "# +@#", "#####"}, true, 1, 2},
        {{"#@ .#", "# $ #", "#####"}, true, 0, 1},
        {{"#####", "# $.#", "#####"}, false, -1, -1},
    };
    for (const Case& c : cases) {
        const LevelLayout l = LevelLayout::of(read(block(9, c.rows, {""}), 9));
        EXPECT_EQ(l.hasWorker(), c.has) << c.rows[1];
        EXPECT_EQ(l.worker().row, c.row) << c.rows[1];
        EXPECT_EQ(l.worker().col, c.col) << c.rows[1];
    }
}

TEST(ReadLevelBlock, CellsAreCharactersNotBytes) {
    // "é" is two bytes, "→" three, "😀" four; a stray continuation byte and a cut sequence are one
    // character each. None is a map symbol.
    struct Case {
        std::string row, cells;
    };
    // Each ? marks a character that is no map symbol. The cut sequence E2 86 gives two, one per
    // byte, so the worker is at column 3 there but at column 2 after a complete é.
    const Case cases[] = {
        {"#\xC3\xA9@$.#", "#?@$.#"},
        {"#\xE2\x86\x92 @$.#", "#? @$.#"},
        {"#\xF0\x9F\x98\x80@$.#", "#?@$.#"},
        {"#\x80@$.#", "#?@$.#"},
        {"#\xE2\x86@$.#", "#??@$.#"},
    };
    for (const Case& c : cases) {
        LevelBlock b = read(block(4, {"#######", c.row, "#######"}, {""}), 4);
        EXPECT_EQ(b.rows[1], c.cells) << c.row;
        EXPECT_EQ(LevelLayout::of(b).worker().col, static_cast<int>(c.cells.find('@'))) << c.row;
        // The border rows are 7 wide; counted in bytes, the four-byte case would be 9.
        EXPECT_EQ(LevelLayout::of(b).width, 7) << c.row;
        EXPECT_NE(b.data.find(c.row), std::string::npos) << "the level's text keeps its bytes";
    }
}

TEST(ReadLevelBlock, NothingFoundGivesOneEmptyRow) {
    const std::vector<std::string> text = block(2, {"#####", "#@$.#", "#####"}, {"", "Author: x", "", "rr"});
    const std::pair<int, std::vector<std::string>> cases[] = {
        {3, text},                                // no such header
        {0, block(0, {"#@$.#"}, {"", "", "r"})},  // out of range, even with a header
        {751, block(751, {"#@$.#"}, {"", "", "r"})},
        {1, {}},  // no pack text at all
    };
    for (const auto& [level, lines] : cases) {
        LevelBlock b = readLevelBlock(lines, level);
        EXPECT_FALSE(b.found) << level;
        const LevelLayout l = LevelLayout::of(b);
        EXPECT_FALSE(l.hasWorker());
        // Rows are never left without an entry here, so the layout has height 1 with width 0.
        EXPECT_EQ(b.rows, std::vector<std::string>{""});
        EXPECT_EQ(l.width, 0);
        EXPECT_EQ(l.height, 1);
        EXPECT_EQ(l.originX, 1);
        EXPECT_EQ(l.originY, 1);
        EXPECT_EQ(b.author, "");
        EXPECT_EQ(b.solution, "");
    }
}

TEST(ReadLevelBlock, EndOfTextEndsEachSection) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> rows;
        std::string author, solution;
    };
    // A section cut off by the end of the text keeps what was read so far. In the fourth case the
    // two empty lines are the end line and the skipped one, so ur and dl are both moves. The last
    // case has its end line right after the title, which yields one empty row although the level
    // is found.
    const Case cases[] = {
        {{"Level 6"}, {""}, "", ""},
        {{"Level 6", "t", "#@#", "#.#"}, {"#@#", "#.#"}, "", ""},
        {{"Level 6", "t", "#@#", "", "Author: Bo"}, {"#@#"}, "Bo", ""},
        {{"Level 6", "t", "#@#", "", "", "ur", "dl"}, {"#@#"}, "", "urdl"},
        {{"Level 6", "t", "", "Author: Cy", "", "ur"}, {""}, "Cy", "ur"},  // empty map
    };
    for (const Case& c : cases) {
        LevelBlock b = readLevelBlock(c.lines, 6);
        EXPECT_TRUE(b.found);
        EXPECT_EQ(b.rows, c.rows) << c.lines.size();
        EXPECT_EQ(b.author, c.author) << c.lines.size();
        EXPECT_EQ(b.solution, c.solution) << c.lines.size();
    }
}

TEST(GridToWorld, OriginsAreOddAndCentreTheGrid) {
    // The expected columns fit 1 - 2 * (cols / 2) and the rows 1 + 2 * (rows / 2) in integer
    // division: 7 columns give 1 - 6 = -5, and 7 rows give 1 + 6 = 7.
    const std::pair<int, int> xs[] = {{0, 1}, {1, 1}, {2, -1}, {7, -5}, {8, -7}};
    for (auto [cols, x] : xs) EXPECT_EQ(cw::puzzle::startPositionXFor(cols), x) << cols;
    const std::pair<int, int> zs[] = {{1, 1}, {2, 3}, {6, 7}, {7, 7}};
    for (auto [rows, z] : zs) EXPECT_EQ(cw::puzzle::startPositionZFor(rows), z) << rows;

    // Longest row of 7 and 7 rows: columns at -5 .. 7, rows at 7 .. -5.
    const LevelLayout l = LevelLayout::of(read(
        block(8, {"#######", "#     #", "# $.  #", "#  @  #", "#     #", "#     #", "#######"}, {""}), 8));
    EXPECT_EQ(l.width, 7);
    EXPECT_EQ(l.height, 7);
    EXPECT_EQ(l.worldX(0), -5);
    EXPECT_EQ(l.worldX(6), 7);
    EXPECT_EQ(l.worldY(0), 7);
    EXPECT_EQ(l.worldY(6), -5);
    // The worker is at row 3, column 3, and cells are 2 apart, so x is -5 + 6 = 1 and y is 7 - 6 =
    // 1.
    EXPECT_EQ(cw::puzzle::formatPlayerPosition(float(l.worldX(l.worker().col)), float(l.worldY(l.worker().row))),
              "(1.00, 1.00)");
    EXPECT_EQ(cw::puzzle::formatPlayerPosition(-5.0f, 7.0f), "(-5.00, 7.00)");
    EXPECT_EQ(cw::puzzle::formatPlayerPosition(2.5f, -13.0f), "(2.50, -13.00)");
}

}  // namespace
