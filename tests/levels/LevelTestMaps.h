#pragma once
// The solver tests' shared maps: rows of level text read into a map (a row that does not read fails
// the test at once), and a large fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels::test {

inline PuzzleMap parse(const std::vector<std::string>& rows) {
    PuzzleMap map;
    std::string error;
    EXPECT_TRUE(fromRows(rows, map, &error)) << error;
    return map;
}

// 60 boxes and 60 targets scattered over an open room (worker in the corner): every node of a search
// is costly, so a stop that is not polled often shows at once.
inline PuzzleMap crowdedRoom() {
    std::vector<std::string> rows(22, std::string(32, ' '));
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 32; ++c)
            if (r == 0 || c == 0 || r == 21 || c == 31) rows[r][c] = '#';
    int placed = 0;
    for (int r = 2; r < 20 && placed < 120; r += 2)
        for (int c = 2 + (r / 2) % 2; c < 30 && placed < 120; c += 2, ++placed) rows[r][c] = placed % 2 ? '.' : '$';
    rows[1][1] = '@';
    return parse(rows);
}

}  // namespace cw::levels::test
