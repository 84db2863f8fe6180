#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/BidirectionalSearch.h"
#include "solver/GoalRoom.h"
#include "solver/LevelSolver.h"

#include "LevelTestMaps.h"

using namespace cw::levels;

namespace {

using cw::levels::test::parse;

// The map cell of row `r`, column `c` of the rows it was read from (one cell of border all round).
int cellAt(const PuzzleMap& map, int r, int c) {
    return (r + 1) * map.width + c + 1;
}

// Four targets in the corners of a room behind a one-wide gap, the boxes below it.
const std::vector<std::string> kRoomAbove = {
    "#########", "#.     .#", "#       #", "#.     .#", "#### ####", "#  $ $  #", "# $ @ $ #", "#       #", "#########",
};

}  // namespace

TEST(GoalRoom, FoundBehindOneEntranceWithAFillOrderThatWorks) {
    // A dead-end corridor of two targets: the far one first.
    PuzzleMap corridor = parse({"##########", "#@ $ $ ..#", "#      ###", "##########"});
    std::vector<GoalRoom> rooms = findGoalRooms(corridor);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].entrance, cellAt(corridor, 1, 6));
    EXPECT_EQ(rooms[0].order, (std::vector<int>{cellAt(corridor, 1, 8), cellAt(corridor, 1, 7)}));

    PuzzleMap above = parse(kRoomAbove);
    rooms = findGoalRooms(above);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].entrance, cellAt(above, 4, 4));
    EXPECT_EQ(rooms[0].cells.size(), 21u);
    ASSERT_EQ(rooms[0].order.size(), 4u);
    // Every fill step goes from the entrance to its target, the targets before it filled and the worker
    // free to follow.
    PuzzleMap filled = above;
    filled.boxes.clear();
    for (size_t k = 0; k < rooms[0].order.size(); ++k) {
        PuzzleMap p = filled;
        p.boxes.push_back(rooms[0].entrance);
        std::sort(p.boxes.begin(), p.boxes.end());
        p.worker = rooms[0].entrance + p.width;
        int box = rooms[0].entrance;
        for (const auto& [cell, dir] : rooms[0].fill[k]) {
            ASSERT_EQ(cell, box) << k;
            box += p.offset(dir);
        }
        EXPECT_EQ(box, rooms[0].order[k]) << k;
        filled.boxes.push_back(rooms[0].order[k]);
    }

    // No room: a box inside it, a single target, two ways in.
    EXPECT_TRUE(findGoalRooms(parse({"##########", "#@ $   *.#", "#      ###", "##########"})).empty());
    EXPECT_TRUE(findGoalRooms(parse({"########", "#@ $  .#", "#     ##", "########"})).empty());
    EXPECT_TRUE(findGoalRooms(parse({"##########", "#@ $ $ ..#", "#      # #", "#        #", "##########"})).empty());
}

TEST(GoalRoom, MacrosNeverLoseASolution) {
    const std::vector<std::vector<std::string>> levels = {
        {"##########", "#@ $ $ ..#", "#      ###", "##########"},
        kRoomAbove,
        // Unsolvable: a box in the corner below the room.
        {"#########", "#.     .#", "#       #", "#.     .#", "#### ####", "#  $ $  #", "#   @ $ #", "#$      #",
         "#########"},
        // Two rooms, each filled from the back.
        {"#############", "# .#     #. #", "# .# $ $ #. #", "## #  @  # ##", " #  $   $  #", " #         #",
         " ###########"},
        // Unsolvable: a box can reach a room's gap only from a wall.
        {"#############", "# .#     #. #", "# .#  $  #. #", "## #$ @ $# ##", " #    $    #", " ###########"},
        // No room: the macros must leave the search as it was.
        {"###########", "#@ $ $ $ .#", "#  $    ###", "##### ...#", "    #    #", "    ######"},
        // Tunnels: to a target at the far end, to a target inside, and a box that must not enter one.
        {"#########", "#   #####", "# $    .#", "#  @#####", "#########"},
        {"##########", "#   ######", "# $  .   #", "#  @######", "##########"},
        {"##########", "#   ######", "#.$@     #", "#   ######", "##########"},
        {"###########", "#   #######", "# $$    ..#", "#  @#######", "###########"},
    };
    for (const auto& rows : levels) {
        SCOPED_TRACE(rows[1]);
        const PuzzleMap map = parse(rows);
        const SolveResult complete = solveLevel(map, SolveOptions{.metric = Metric::Pushes});
        ASSERT_NE(complete.status, SolveStatus::GaveUp);
        const bool solvable = complete.status == SolveStatus::Solved;
        for (bool macros : {false, true}) {
            SCOPED_TRACE(macros ? "macros" : "no macros");
            GreedyLimits limits;
            limits.goalRoomMacros = macros;
            limits.tunnelMacros = macros;
            for (SolveResult r : {solveBidirectional(map, limits), solveByPushesGreedy(map, limits)}) {
                EXPECT_EQ(r.status == SolveStatus::Solved, solvable);
                if (r.status != SolveStatus::Solved) continue;
                bool solved = false;
                EXPECT_TRUE(replaySolution(map, r.solution, &solved));
                EXPECT_TRUE(solved);
                EXPECT_GE(r.pushes, complete.pushes);
            }
        }
    }
}

TEST(GoalRoom, MacrosShortenTheSearchIntoARoomAndThroughATunnel) {
    struct Case {
        std::vector<std::string> rows;
        bool room;  // which macro is switched
    };
    const Case cases[] = {
        {kRoomAbove, true},
        {{"##############", "#   ##########", "# $         .#", "#  @##########", "##############"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[2]);
        const PuzzleMap map = parse(c.rows);
        GreedyLimits limits;
        (c.room ? limits.goalRoomMacros : limits.tunnelMacros) = false;
        const SolveResult plain = solveByPushesGreedy(map, limits);
        (c.room ? limits.goalRoomMacros : limits.tunnelMacros) = true;
        const SolveResult macro = solveByPushesGreedy(map, limits);
        ASSERT_EQ(plain.status, SolveStatus::Solved);
        ASSERT_EQ(macro.status, SolveStatus::Solved);
        EXPECT_LT(macro.nodes, plain.nodes);
        EXPECT_EQ(macro.pushes, plain.pushes);
    }
}
