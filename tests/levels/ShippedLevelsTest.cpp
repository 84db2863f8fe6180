// Every level shipped in data/ as the game reads it: found under its own header, closed, within
// 23 x 13, the pack's box count, unique, and solved by its stored solution under the move rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/LevelText.h"
#include "solver/LevelCanon.h"
#include "solver/LevelSolver.h"

using namespace cw::levels;

namespace {

struct Pack {
    const char* name;
    int first;
    int minBoxes, maxBoxes;
};
const Pack kPacks[] = {{"Entrance", 1, 2, 3},
                       {"Easy", 151, 3, 4},
                       {"Medium", 301, 4, 5},
                       {"Hard", 451, 5, 6},
                       {"Extreme", 601, 7, 99}};

// Levels whose reference was shortened after their pack was last sorted by reference length.
const int kShortenedInPlace[] = {747};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ShippedLevels, EveryLevelReadsBackAndIsSolvedByItsSolution) {
    std::map<std::string, int> keys;
    for (const Pack& pack : kPacks) {
        SCOPED_TRACE(pack.name);
        const std::string text = readFile(std::string(CW_SOURCE_DIR) + "/data/" + pack.name + ".txt");
        const std::vector<std::string> lines = cw::puzzle::splitLines(text);
        int headers = 0;
        for (const auto& line : lines) headers += line.rfind("Level ", 0) == 0;
        EXPECT_EQ(headers, 150);
        double moves = 0;
        int previous = 0;
        for (int level = pack.first; level < pack.first + 150; ++level) {
            SCOPED_TRACE(level);
            const std::string header = "Level " + std::to_string(level);
            size_t h = 0;
            while (h < lines.size() && lines[h].find(header) == std::string::npos) ++h;
            ASSERT_LT(h, lines.size());
            ASSERT_EQ(lines[h], header);  // the first line with the search text is the level's own header
            ASSERT_LT(h + 1, lines.size());
            EXPECT_EQ(lines[h + 1].find("Level "), std::string::npos);  // the title names no level

            // The block as laid out: map rows up to the empty line, author, empty line, solution lines.
            std::vector<std::string> rows;
            size_t i = h + 2;
            for (; i < lines.size() && !lines[i].empty(); ++i) rows.push_back(lines[i]);
            ASSERT_LT(i + 3, lines.size());
            EXPECT_EQ(lines[i + 2], "");
            std::string solution;
            for (size_t s = i + 3; s < lines.size() && !lines[s].empty(); ++s) {
                EXPECT_LE(lines[s].size(), 70u);
                solution += lines[s];
            }
            ASSERT_LE(rows.size(), 13u);
            for (const auto& row : rows) {
                EXPECT_NE(row.find('#'), std::string::npos);
                EXPECT_LE(row.size(), 23u);
                EXPECT_EQ(row.back(), '#');
                EXPECT_EQ(row.find_first_not_of("# .$*@+"), std::string::npos);
            }

            cw::puzzle::LevelBlock block = cw::puzzle::readLevelBlock(lines, level);
            ASSERT_TRUE(block.found);
            EXPECT_EQ(block.rows, rows);
            EXPECT_EQ(block.solution, solution);
            EXPECT_EQ(block.author, "Cratewise generator");
            EXPECT_EQ(block.solution.find_first_not_of("udlrUDLR"), std::string::npos);

            PuzzleMap map;
            std::string error;
            ASSERT_TRUE(fromRows(rows, map, &error)) << error;  // closed, one worker, boxes = targets
            EXPECT_EQ(toRows(map), rows);                       // nothing outside the walking area
            EXPECT_GE(static_cast<int>(map.boxes.size()), pack.minBoxes);
            EXPECT_LE(static_cast<int>(map.boxes.size()), pack.maxBoxes);
            bool solved = false;
            int pushes = 0;
            EXPECT_TRUE(replaySolution(map, solution, &solved, &pushes));
            EXPECT_TRUE(solved);
            EXPECT_GE(pushes, 8);
            // Easy to hard within the pack, but for references shortened after the pack was sorted:
            // those keep their level's place, since progress is kept by level number.
            if (!std::count(std::begin(kShortenedInPlace), std::end(kShortenedInPlace), level)) {
                EXPECT_GE(static_cast<int>(solution.size()), previous);
            }
            previous = static_cast<int>(solution.size());
            moves += static_cast<double>(solution.size());
            int& seen = keys[canonicalKey(map)];
            EXPECT_EQ(seen, 0) << "same level as " << seen;
            seen = level;
        }
        EXPECT_GT(moves / 150, 30.0);
    }
}
