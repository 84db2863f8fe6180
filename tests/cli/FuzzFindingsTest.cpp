// Inputs the fuzz targets of tests/fuzz found, kept small: each once crashed a reader or broke its
// one-line reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/ProgressRecord.h"
#include "solver/LevelSource.h"

TEST(FuzzFindings, AHeaderWithALeadingZeroHeadsABlockTheGameNeverFinds) {
    // "Level 05" holds no search text "Level 5"; looking the header up once threw.
    const auto entries = cw::levels::readLevelFile("Level 05\nT\n#####\n#@$.#\n#####\n\nR\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].number, 5);
    EXPECT_TRUE(entries[0].rows.empty());
}

TEST(FuzzFindings, NamesFromTheStreamNeverBreakTheOneLineReason) {
    // A root class whose name holds a line feed and a zero byte.
    std::vector<uint8_t> b = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  // header
                              2, 1, 0, 0, 0, 4, 'a', '\n', 0, 'b', 0, 0, 0, 0,                // class, no members
                              11};
    std::string error;
    EXPECT_FALSE(cw::puzzle::decodeProgress(b, &error));
    EXPECT_EQ(error, "root class is \"a??b\", not ChallengeData");
}
