#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "puzzle/LevelText.h"
#include "puzzle/OriginalLevelBestMove.h"

namespace {

// The built-in table must agree with the pack texts it was generated from.
TEST(OriginalLevelBestMove, MatchesTheSolutionsOfTheShippedPacks) {
    const auto& table = cw::puzzle::originalLevelBestMoveTable();
    int found = 0;
    for (const char* pack : {"Entrance", "Easy", "Medium", "Hard", "Extreme"}) {
        std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + pack + ".txt", std::ios::binary);
        ASSERT_TRUE(in) << pack;
        std::ostringstream text;
        text << in.rdbuf();
        const auto lines = cw::puzzle::splitLines(text.str());
        for (int level = 1; level <= 750; ++level) {
            if (cw::puzzle::packResourceName(level) != pack) continue;
            cw::puzzle::LevelBlock b = cw::puzzle::readLevelBlock(lines, level);
            EXPECT_EQ(table[level - 1], b.found ? int(b.solution.size()) : 0) << level;
            if (b.found) {
                ++found;
                EXPECT_GT(table[level - 1], 0) << level;
            }
        }
    }
    EXPECT_GE(found, 5);  // every pack holds levels
}

}  // namespace
