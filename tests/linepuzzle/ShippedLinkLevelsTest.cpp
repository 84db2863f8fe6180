// The shipped "LinkLevels": every level read as the player reads it, solved, and its stored solution
// drawn line by line through the player's own press, move and release steps.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "linepuzzle/LineGenerator.h"
#include "linepuzzle/LineRules.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"

using namespace cw::linepuzzle;

namespace {

// Reads the level pack from the source tree and puts each of its fifty levels through the reader,
// the solver and the drawing rules. The solver must find the stored solution as the only one, and
// that solution is then split into paths and dragged on a fresh board. The key set and the
// previous colour count outlive the loop body because they compare a level with the ones before
// it.
std::string shippedText() {
    // Binary mode keeps carriage returns as they are, so the check for them sees the real bytes.
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/LinkLevels.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ShippedLinkLevels, FiftyUniqueLevelsThatThePlayerRulesSolve) {
    const std::string text = shippedText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos) << "line feeds only";
    const auto lines = cw::puzzle::splitLines(text);
    std::vector<int32_t> expected;
    for (int32_t n = 1; n <= 50; ++n) expected.push_back(n);
    EXPECT_EQ(linkLevelNumbers(lines), expected);

    std::set<std::string> keys;
    int previousColours = 0;
    for (int32_t n = 1; n <= 50; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LinkLevelBlock b = readLinkLevel(lines, n);
        ASSERT_TRUE(b.complete) << b.error;
        // The side grows by one every ten levels: level 10 gives 5, level 11 gives 6 and level 50
        // gives 9.
        const int32_t d = 5 + (n - 1) / 10;
        ASSERT_EQ(b.dimension, d);
        ASSERT_EQ(b.cells.size(), static_cast<size_t>(d * d));
        ASSERT_EQ(b.rows.size(), static_cast<size_t>(d));
        for (const auto& row : b.rows) EXPECT_EQ(row.size(), static_cast<size_t>(d));

        std::set<char> letters;
        for (char c : b.cells)
            if (c != '#') letters.insert(c);
        const int colours = static_cast<int>(letters.size());
        EXPECT_GE(colours, 4);
        EXPECT_LE(colours, 10);
        EXPECT_GE(colours, previousColours) << "colours rise through the pack";
        previousColours = colours;

        const SolveResult r = solveLinePuzzle(b.cells);
        EXPECT_EQ(r.status, SolveStatus::Unique) << statusName(r.status);
        EXPECT_EQ(r.solved, b.solution);
        EXPECT_EQ(puzzleOf(b.solution), b.cells);
        EXPECT_EQ(trivialReason(b.solution), "");
        EXPECT_TRUE(keys.insert(canonicalKey(b.cells)).second) << "same as an earlier level up to symmetry";

        LinePlay play(b.cells);
        const auto paths = solvedPaths(b.solution);
        // solvedPaths returns nothing for a line that touches itself, so the count is settled
        // before the paths are drawn.
        ASSERT_EQ(paths.size(), letters.size());
        for (const auto& path : paths) ASSERT_TRUE(play.drag(path)) << play.lastStop;
        EXPECT_EQ(play.cellsText(), b.solution);
        EXPECT_EQ(play.solvedCount, 1) << "solved on the last release only";
        // One drag joins one colour from end to end and counts as one move, so the moves equal the
        // colours.
        EXPECT_EQ(play.Moves, colours);
        EXPECT_EQ(play.checkCompltetd, colours);
    }
}
