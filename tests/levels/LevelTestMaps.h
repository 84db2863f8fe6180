#pragma once
// The solver tests' one way to turn rows of level text into a map: a row that does not read fails
// the test at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levels/PuzzleMap.h"

namespace cw::levels::test {

inline PuzzleMap parse(const std::vector<std::string>& rows) {
    PuzzleMap map;
    std::string error;
    EXPECT_TRUE(fromRows(rows, map, &error)) << error;
    return map;
}

}  // namespace cw::levels::test
