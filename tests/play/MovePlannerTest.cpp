/*
 * Checks walking, pushing, letter replay and redo on small boards written as rows of text, without
 * a scene. A planned path is not judged by its length alone: it is replayed letter by letter on
 * the grid, and the final place of worker and boxes is compared with the goal. Goal cells are
 * marked in the rows, so the mark is looked up first and wiped before the board under test is
 * built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/MovePlanner.h"

namespace {

using cw::play::applyLetter;
using cw::play::boxReach;
using cw::play::PlayGrid;
using cw::play::pushPath;
using cw::play::RedoLetters;
using cw::play::walkPath;

// Plays solution letters as ordinary steps (the step decides walk or push), as the scene does; false
// when a letter runs into a wall or an immovable box, or a push letter does not push.
bool playDirections(PlayGrid& g, const std::string& letters, int* pushes = nullptr) {
    for (char l : letters) {
        const auto step = cw::puzzle::stepOfLetter(l);
        if (!step) return false;
        // A negative neighbour lies off the board; testing for it first keeps it from being used
        // as an index.
        const int ahead = g.neighbour(g.worker, step->direction);
        const bool push = ahead >= 0 && g.box[static_cast<std::size_t>(ahead)];
        // Fails both ways: on a walk letter with a box ahead and on a push letter with none. Moves
        // already played stay on the grid.
        if (push != step->push) return false;
        // `applyLetter` takes only the letter the history would hold, 'R' for a walk right and 'S'
        // for a push right, so the letter is rebuilt from the direction and the push found on the
        // board.
        if (!applyLetter(g, cw::puzzle::historyLetterOf({step->direction, push}))) return false;
        if (push && pushes) ++*pushes;
    }
    return true;
}

// The cell of the first `mark` in the rows (a letter placed on a floor cell of the fixture).
int cellOf(const std::vector<std::string>& rows, char mark) {
    const PlayGrid g = PlayGrid::fromRows(rows);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::size_t c = rows[static_cast<std::size_t>(r)].find(mark);
        if (c != std::string::npos) return g.index(static_cast<int>(c), r);
    }
    return -1;
}

// Works on a copy, so the case table keeps its marks. '@' and '.' stay even when they mark the
// clicked cell, since the board needs them.
std::vector<std::string> withoutMarks(std::vector<std::string> rows) {
    for (auto& r : rows)
        for (char& c : r)
            if (c == 'x' || c == 'b') c = ' ';
    return rows;
}

TEST(WalkPath, ShortestWalksAndCellsOutOfReach) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int length;  // -1: out of reach
        char mark = 'x';  // the clicked cell
    };
    const Case cases[] = {
        {"straight", {"#####", "#@ x#", "#####"}, 2},
        {"own cell", {"###", "#@#", "###"}, 0, '@'},
        {"round a wall", {"#####", "#@#x#", "#   #", "#####"}, 4},
        {"round a box", {"######", "#@$ x#", "#    #", "######"}, 5},
        {"boxes shut it off", {"######", "#@$ x#", "##$  #", "######"}, -1},
        {"walled off", {"#######", "#@ # x#", "#######"}, -1},
        {"onto a target", {"#####", "#@ .#", "#####"}, 2, '.'},
    };
    for (const Case& c : cases) {
        // Found in the marked rows but used on the cleaned board; both have the same size, so the
        // cell number holds for either.
        const int cell = cellOf(c.rows, c.mark);
        PlayGrid g = PlayGrid::fromRows(withoutMarks(c.rows));
        const auto path = walkPath(g, cell);
        if (c.length < 0) {
            EXPECT_FALSE(path) << c.name;
            continue;
        }
        // Tests for a path, not for a non-empty one: the worker's own cell gives an empty path,
        // which differs from no path at all.
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(static_cast<int>(path->size()), c.length) << c.name << ": " << *path;
        const auto boxesBefore = g.box;
        EXPECT_TRUE(playDirections(g, *path)) << c.name;
        EXPECT_EQ(g.worker, cell) << c.name;
        EXPECT_EQ(g.box, boxesBefore) << c.name << ": a walk never pushes";
    }
}

TEST(WalkPath, WallsBoxesAndCellsOffTheBoardAreNoDestination) {
    const PlayGrid g = PlayGrid::fromRows({"#####", "#@$ #", "#####"});
    EXPECT_FALSE(walkPath(g, g.index(0, 0)));
    EXPECT_FALSE(walkPath(g, g.index(2, 1)));
    EXPECT_FALSE(walkPath(g, -1));
    EXPECT_FALSE(walkPath(g, g.width * g.height));
}

TEST(PushPath, FewestPushesThenFewestSteps) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // 'b' the box's goal
        int pushes;                     // -1: the box cannot get there
        int steps;
    };
    // In "with a turn" the worker steps down, pushes right twice, goes up and right to stand above
    // the box, and pushes down twice: 3 walks and 4 pushes make 7 steps.
    const Case cases[] = {
        {"straight", {"######", "#@$ b#", "######"}, 2, 2},
        {"walk round first", {"#######", "#  $ b#", "#@    #", "#######"}, 2, 4},
        {"with a turn", {"#######", "#@    #", "# $   #", "#     #", "#   b #", "#######"}, 4, 7},
        {"a box against the top wall keeps its row", {"#####", "#@$ #", "#   #", "#b  #", "#####"}, -1, 0},
        {"another box is in the way", {"#######", "#@$$ b#", "#######"}, -1, 0},
        {"another box blocks the only row", {"#######", "#@$ $b#", "#     #", "#######"}, -1, 0},
        {"off a target", {"######", "#@* b#", "######"}, 2, 2},
    };
    for (const Case& c : cases) {
        const int goal = cellOf(c.rows, 'b');
        PlayGrid g = PlayGrid::fromRows(withoutMarks(c.rows));
        int from = -1;
        for (int i = 0; i < g.width * g.height; ++i)
            if (g.box[static_cast<std::size_t>(i)] && from < 0) from = i;
        const auto plan = pushPath(g, from, goal);
        // Asked on the same board before the replay changes it. The two must agree: a plan exists
        // just when the goal is marked as reachable.
        const auto reach = boxReach(g, from);
        if (c.pushes < 0) {
            EXPECT_FALSE(plan) << c.name;
            EXPECT_FALSE(reach[static_cast<std::size_t>(goal)]) << c.name;
            continue;
        }
        ASSERT_TRUE(plan) << c.name;
        EXPECT_TRUE(reach[static_cast<std::size_t>(goal)]) << c.name;
        EXPECT_EQ(plan->pushes, c.pushes) << c.name << ": " << plan->letters;
        EXPECT_EQ(static_cast<int>(plan->letters.size()), c.steps) << c.name << ": " << plan->letters;
        int pushes = 0;
        ASSERT_TRUE(playDirections(g, plan->letters, &pushes)) << c.name << ": " << plan->letters;
        EXPECT_EQ(pushes, c.pushes) << c.name;
        EXPECT_TRUE(g.box[static_cast<std::size_t>(goal)]) << c.name;
        EXPECT_FALSE(g.box[static_cast<std::size_t>(from)]) << c.name;
    }
}

TEST(BoxReach, CellsABoxCanBePushedTo) {
    const PlayGrid g = PlayGrid::fromRows({"######", "#@$  #", "##   #", "######"});
    // The wall below the worker bars the way round at first. One push right moves the box to
    // column 3; the worker then goes down, right twice and up to column 4, and can push it left as
    // far as column 1.
    const auto reach = boxReach(g, g.index(2, 1));
    std::string seen;
    for (int r = 0; r < g.height; ++r) {
        for (int c = 0; c < g.width; ++c) seen += reach[static_cast<std::size_t>(g.index(c, r))] ? 'o' : '.';
        seen += '|';
    }
    // Along the top row only, left as well once the worker has got round it: nothing can push it
    // down from the wall above.
    EXPECT_EQ(seen, "......|.oooo.|......|......|");
    EXPECT_EQ(boxReach(g, g.index(3, 1)), std::vector<uint8_t>(g.box.size(), 0)) << "no box there";
}

TEST(ApplyLetter, OnlyTheLetterTheStepWouldWrite) {
    PlayGrid g = PlayGrid::fromRows({"######", "#@$ .#", "######"});
    EXPECT_FALSE(applyLetter(g, 'R')) << "a walk letter into a box";
    EXPECT_FALSE(applyLetter(g, 'M')) << "a push letter into a wall";
    EXPECT_FALSE(applyLetter(g, 'x'));
    // The refused letters above must have left the board alone: two pushes now take the box from
    // column 2 to the target in column 4, with the worker in column 3.
    EXPECT_TRUE(applyLetter(g, 'S'));
    EXPECT_TRUE(applyLetter(g, 'S'));
    EXPECT_TRUE(g.solved());
    EXPECT_FALSE(applyLetter(g, 'S')) << "a box against the wall";
    EXPECT_TRUE(applyLetter(g, 'L'));
}

TEST(RedoLetters, UndoneLettersComeBackLastFirstUntilANewMove) {
    RedoLetters redo;
    EXPECT_EQ(redo.next(), '\0');
    redo.undone('S');
    redo.undone('U');
    EXPECT_EQ(redo.next(), 'U');
    redo.redone();
    EXPECT_EQ(redo.next(), 'S');
    redo.undone('U');
    // Two, because `next` only looks and `redone` removes: the S is still there under the new U.
    EXPECT_EQ(redo.size(), 2u);
    redo.clear();
    EXPECT_TRUE(redo.empty());
    redo.redone();
    EXPECT_TRUE(redo.empty());
}

}  // namespace
