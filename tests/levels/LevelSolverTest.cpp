#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "solver/LevelGenerator.h"
#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"

#include "LevelTestMaps.h"

using namespace cw::levels;

namespace {

using cw::levels::test::bruteForce;
using cw::levels::test::crowdedRoom;
using cw::levels::test::parse;

struct KnownCase {
    const char* name;
    std::vector<std::string> rows;
    int moves;   // optimal moves
    int pushes;  // optimal pushes
};

// Counts worked out by hand.
const std::vector<KnownCase> kKnown = {
    {"one push", {"#####", "#@$.#", "#####"}, 1, 1},
    {"two pushes in line", {"######", "#@$ .#", "######"}, 2, 2},
    {"walk then push", {"#######", "#.$  @#", "#######"}, 3, 1},
    {"box already home", {"#####", "#@*.#", "#####", ""}, -1, -1},  // two targets, one box: rejected
    {"round the box", {"######", "#    #", "#.$@ #", "######"}, 1, 1},
    {"open room, exhaustive search only", {"######", "#.   #", "#    #", "#  $ #", "#  @ #", "######"}, 0, 0},
};

}  // namespace

TEST(LevelSolver, KnownOptimaAndAgreementWithExhaustiveSearch) {
    for (const auto& c : kKnown) {
        SCOPED_TRACE(c.name);
        PuzzleMap map;
        if (c.moves < 0) {
            EXPECT_FALSE(fromRows(c.rows, map));
            continue;
        }
        map = parse(c.rows);
        SolveResult byMoves = solveLevel(map);
        SolveResult byPushes = solveLevel(map, SolveOptions{.metric = Metric::Pushes});
        ASSERT_EQ(byMoves.status, SolveStatus::Solved);
        ASSERT_EQ(byPushes.status, SolveStatus::Solved);
        EXPECT_TRUE(byMoves.optimal);
        EXPECT_TRUE(byPushes.optimal);
        if (c.moves > 0) {
            EXPECT_EQ(byMoves.moves, c.moves);
            EXPECT_EQ(byPushes.pushes, c.pushes);
        }
        EXPECT_EQ(byMoves.moves, bruteForce(map, false));
        EXPECT_EQ(byPushes.pushes, bruteForce(map, true));
        bool solved = false;
        EXPECT_TRUE(replaySolution(map, byMoves.solution, &solved));
        EXPECT_TRUE(solved);
    }
}

TEST(LevelSolver, OptimalOnSmallGeneratedLevelsAgainstExhaustiveSearch) {
    // Small rooms with two or three boxes, where the exhaustive search is quick.
    PackProfile tiny;
    tiny.name = "tiny";
    tiny.minBoxes = 2;
    tiny.maxBoxes = 3;
    tiny.minWidth = 4;
    tiny.maxWidth = 6;
    tiny.minHeight = 3;
    tiny.maxHeight = 5;
    tiny.minRects = 3;
    tiny.maxRects = 4;
    tiny.minPushes = 3;
    GeneratorOptions options;
    int checked = 0;
    for (uint64_t seed = 1; seed < 400 && checked < 12; ++seed) {
        GeneratedLevel level;
        if (!generateCandidate(tiny, seed, options, level)) continue;
        ++checked;
        SCOPED_TRACE(level.solution);
        SolveResult byMoves = solveLevel(level.map);
        SolveResult byPushes = solveLevel(level.map, SolveOptions{.metric = Metric::Pushes});
        ASSERT_EQ(byMoves.status, SolveStatus::Solved);
        EXPECT_EQ(byMoves.moves, bruteForce(level.map, false));
        EXPECT_EQ(byPushes.pushes, bruteForce(level.map, true));
        EXPECT_LE(byPushes.pushes, byMoves.pushes);
        EXPECT_GE(byPushes.moves, byMoves.moves);
        // A known solution's cost caps the search: it still finds the optimum at the cap; just below
        // it the search gives up (the level is not unsolvable) with the optimum proven as the bound.
        SolveOptions capped;
        capped.upperBound = byMoves.moves;
        SolveResult atCap = solveLevel(level.map, capped);
        EXPECT_EQ(atCap.moves, byMoves.moves);
        EXPECT_TRUE(atCap.optimal);
        capped.upperBound = byMoves.moves - 1;
        SolveResult belowCap = solveLevel(level.map, capped);
        EXPECT_EQ(belowCap.status, SolveStatus::GaveUp);
        EXPECT_EQ(belowCap.lowerBound, byMoves.moves);
        // A search cut short proves a bound on the optimum: above zero, never above the optimum, and
        // no lower the longer the search runs.
        EXPECT_EQ(byMoves.lowerBound, byMoves.moves);
        int last = 1;
        for (uint64_t limit : {1, 20, 200}) {
            SolveResult cut = solveLevel(level.map, SolveOptions{.nodeLimit = limit});
            const int bound = cut.status == SolveStatus::Solved ? cut.moves : cut.lowerBound;
            EXPECT_GE(bound, last) << limit;
            EXPECT_LE(bound, byMoves.moves) << limit;
            last = bound;
        }
        int pushes = 0;
        bool solved = false;
        EXPECT_TRUE(replaySolution(level.map, byPushes.solution, &solved, &pushes));
        EXPECT_TRUE(solved);
        EXPECT_EQ(pushes, byPushes.pushes);
    }
    EXPECT_GE(checked, 12);
}

TEST(LevelSolver, ProvesUnsolvableLevels) {
    const std::vector<std::vector<std::string>> cases = {
        {"#####", "#$ .#", "# @ #", "#####"},                // box in a corner
        {"######", "#.  .#", "# $$ #", "#  @ #", "######"},  // boxes side by side... movable, see below
        {"#######", "#  .  #", "# $$  #", "# $$ @#", "#...  #", "#######"},  // 2x2 block of boxes
        {"######", "#@ $ #", "#  # #", "#.   #", "######"},  // box on the top edge with no target there
    };
    const std::vector<bool> solvable = {false, true, false, false};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        PuzzleMap map = parse(cases[i]);
        SolveResult r = solveLevel(map);
        EXPECT_EQ(r.status, solvable[i] ? SolveStatus::Solved : SolveStatus::Unsolvable);
        EXPECT_EQ(bruteForce(map, false) >= 0, solvable[i]);
    }
}

TEST(LevelSolver, CorralPruningKeepsTheLeastPushes) {
    // Each of the generated levels loses every solution to a corral rule that lets one condition slip.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"room closed by boxes that only go in",
         {"##########", "#.. #    #", "#.. $  . #", "#   $ @$ #", "##$$  $  #", " #   .   #", " #########"}},
        {"a boundary box can be pushed out",
         {"  ######", "  #    #", "  #    ###", "  #      ##", "  #    $$ #", "####@   $ #", "#  .   $  #",
          "#  ...  ###", "#      ##", "#     ##", "####  #", "   ####"}},
        {"a box stands where the worker would push in from",
         {"   ###### #####", "   #    # #   #", "####    ### $ #", "#  #      #$  #", "# @    . $$   #",
          "#      .  #####", "#####  .   #", "    ## . ###", "     #####"}},
        {"a corral that is all home needs no push",
         {"####", "#  #", "# $#", "#  ######", "# $#    #", "# $    ###", "#    @...##", "#    # #* #",
          "###########"}},
        {"a push into the corral the worker cannot reach yet",
         {"   #####", " ###   ####", " #  #  #  #", "##   ..#  #", "# $$  . $ #", "#@$ $ .. ##", "# ##    # #",
          "##   #    #", " ###      #", "   ###### #", "        ###"}},
    };
    const SolveOptions on{.metric = Metric::Pushes};
    const SolveOptions off{.metric = Metric::Pushes, .corralPruning = false};
    for (const auto& [what, rows] : cases) {
        SCOPED_TRACE(what);
        const PuzzleMap map = parse(rows);
        SolveResult pruned = solveLevel(map, on), full = solveLevel(map, off);
        ASSERT_EQ(pruned.status, SolveStatus::Solved);
        ASSERT_EQ(full.status, SolveStatus::Solved);
        EXPECT_TRUE(pruned.optimal);
        EXPECT_EQ(pruned.pushes, full.pushes);
        bool solved = false;
        int pushes = 0;
        EXPECT_TRUE(replaySolution(map, pruned.solution, &solved, &pushes));
        EXPECT_TRUE(solved);
        EXPECT_EQ(pushes, pruned.pushes);
        // The greedy search alone, as the hint runs it when the shortest search gives up.
        SolveOptions greedy = on;
        greedy.stopOptimal = [] { return true; };
        greedy.fallbackNodeLimit = ~0ULL;
        SolveResult fallback = solveLevel(map, greedy);
        ASSERT_EQ(fallback.status, SolveStatus::Solved);
        EXPECT_TRUE(replaySolution(map, fallback.solution, &solved));
        EXPECT_TRUE(solved);
        EXPECT_GE(fallback.pushes, pruned.pushes);
    }

    // Two boxes home close a pocket with an empty target; neither can be pushed into it from where the
    // worker can stand, so no push can ever fill it, however the free boxes move.
    const PuzzleMap pocket =
        parse({"##########", "##   #####", "##.**    #", "#####    #", "#  $ .$$ #", "# @  .   #", "##########"});
    SolveResult deadAtOnce = solveLevel(pocket, on), searched = solveLevel(pocket, off);
    EXPECT_EQ(deadAtOnce.status, SolveStatus::Unsolvable);
    EXPECT_EQ(searched.status, SolveStatus::Unsolvable);
    EXPECT_LE(deadAtOnce.nodes, 1u);
    EXPECT_GT(searched.nodes, deadAtOnce.nodes);
}

TEST(LevelSolver, DeadSquaresAreCornersAndTargetlessWalls) {
    PuzzleMap map = parse({"#######", "#     #", "# $ @ #", "#    .#", "#######"});
    std::vector<uint8_t> dead = deadSquares(map);
    // Row and column in the rows above; the map keeps one cell of padding all round.
    auto at = [&](int r, int c) { return dead[(r + 1) * map.width + (c + 1)] != 0; };
    EXPECT_TRUE(at(1, 1));   // corner
    EXPECT_TRUE(at(1, 3));   // top wall without a target
    EXPECT_TRUE(at(2, 1));   // left wall without a target
    EXPECT_FALSE(at(3, 3));  // bottom wall leads to the target
    EXPECT_FALSE(at(2, 2));
    EXPECT_FALSE(at(3, 5));  // the target
    EXPECT_TRUE(at(1, 5));   // corner above the target
    EXPECT_FALSE(at(2, 5));  // right wall leads down to the target
}

TEST(LevelSolver, FreezeDeadlocks) {
    struct Case {
        std::vector<std::string> rows;
        int row, col;  // the box to test, row and column in `rows`
        bool deadlock;
    };
    const std::vector<Case> cases = {
        {{"######", "#$$  #", "#  ..#", "# @  #", "######"}, 1, 1, true},   // pair against the top wall
        {{"######", "#*$  #", "#   .#", "# @  #", "######"}, 1, 2, true},   // one of the pair is home
        {{"######", "#**  #", "#    #", "# @  #", "######"}, 1, 1, false},  // both home
        {{"######", "# $ .#", "#    #", "# @  #", "######"}, 1, 2, false},  // slides to its target
        {{"#######", "#     #", "# $$  #", "# $$ @#", "#.... #", "#######"}, 2, 2, true},  // 2x2 block
        {{"#######", "#     #", "# $   #", "# $  @#", "#..   #", "#######"}, 2, 2, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        PuzzleMap map = parse(cases[i].rows);
        int cell = (cases[i].row + 1) * map.width + (cases[i].col + 1);
        ASSERT_TRUE(std::count(map.boxes.begin(), map.boxes.end(), cell));
        EXPECT_EQ(isFreezeDeadlock(map, cell), cases[i].deadlock);
    }
}

TEST(LevelSolver, MatchingBoundCountsEveryBoxAndSeesBlockedTargets) {
    EXPECT_EQ(matchingLowerBound(parse({"########", "#@$ $..#", "########"})), 3 + 2);
    // The left target is nearest to both boxes; the matching must send one of them right.
    EXPECT_EQ(matchingLowerBound(parse({"#########", "#.$$   .#", "#   @   #", "#########"})), 1 + 4);
    EXPECT_EQ(matchingLowerBound(parse({"#####", "#$  #", "# @.#", "#####"})), -1);
}

TEST(LevelSolver, ReplayFollowsTheMoveRules) {
    PuzzleMap map = parse({"#######", "#@$$ .#", "#    .#", "#######"});
    bool solved = true;
    EXPECT_FALSE(replaySolution(map, "R", &solved));  // two boxes in a row do not move
    EXPECT_FALSE(replaySolution(map, "r", &solved));  // a walk into a box
    EXPECT_FALSE(replaySolution(map, "D", &solved));  // a push with nothing to push
    EXPECT_FALSE(replaySolution(map, "u", &solved));  // into a wall
    EXPECT_FALSE(replaySolution(map, "x", &solved));
    PuzzleMap line = parse({"######", "#@$ .#", "#    #", "######"});
    int pushes = 0;
    EXPECT_TRUE(replaySolution(line, "R", &solved, &pushes));
    EXPECT_FALSE(solved);
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(replaySolution(line, "RR", &solved, &pushes));
    EXPECT_TRUE(solved);
    EXPECT_EQ(pushes, 2);
    EXPECT_FALSE(replaySolution(line, "RRR", &solved));   // box against the wall
    EXPECT_FALSE(replaySolution(line, "drrU", &solved));  // nothing above to push
}

TEST(LevelSolver, RefusesMapsItCannotTake) {
    PuzzleMap map = parse({"#######", "#@$$ .#", "# $ ..#", "#######"});
    EXPECT_EQ(solverRefusal(map), "");
    PuzzleMap extraTarget = map;
    extraTarget.goal[3 * map.width + 2] = 1;  // four targets for three boxes
    SolveResult r = solveLevel(extraTarget);
    EXPECT_EQ(r.status, SolveStatus::Refused);
    EXPECT_EQ(r.refusal, "3 boxes but 4 targets");
    // The target moved into a cell with walls all round.
    PuzzleMap pocket = parse({"######", "#@$ .#", "######", "######"});
    pocket.goal[2 * pocket.width + 5] = 0;
    pocket.wall[4 * pocket.width + 3] = 0;
    pocket.goal[4 * pocket.width + 3] = 1;
    r = solveLevel(pocket);
    EXPECT_EQ(r.status, SolveStatus::Refused);
    EXPECT_EQ(r.refusal, "a box or target lies outside the worker's area");
    // A map over the cells kept in 16 bits: 300 x 222, closed by walls, one box beside its target.
    PuzzleMap huge;
    huge.width = 300;
    huge.height = 222;
    huge.wall.assign(huge.cellCount(), 0);
    huge.goal.assign(huge.cellCount(), 0);
    for (int c = 0; c < huge.cellCount(); ++c)
        huge.wall[c] = huge.row(c) == 0 || huge.col(c) == 0 || huge.row(c) == huge.height - 1 ||
                       huge.col(c) == huge.width - 1;
    huge.worker = huge.width * 200 + 250;
    huge.boxes = {huge.worker + 1};
    huge.goal[huge.worker + 2] = 1;
    r = solveLevel(huge);
    EXPECT_EQ(r.status, SolveStatus::Refused);
    EXPECT_NE(r.refusal.find("300 x 222"), std::string::npos) << r.refusal;
}

TEST(LevelSolver, StopIsPolledWithinAFewNodesWithManyBoxes) {
    const PuzzleMap map = crowdedRoom();
    ASSERT_EQ(map.boxes.size(), 60u);
    int calls = 0;
    SolveOptions options;
    options.stopAll = [&] { return ++calls >= 3; };
    options.fallbackNodeLimit = ~0ULL;
    SolveResult r = solveLevel(map, options);
    EXPECT_EQ(r.status, SolveStatus::GaveUp);
    EXPECT_LT(r.nodes, 64u);
}

TEST(LevelSolver, AStateTableAtItsCapGivesUpCleanly) {
    // Four boxes in an open room: hundreds of states for every search.
    const PuzzleMap map = parse({"#########", "#   #   #", "# $  $  #", "#  .#.  #", "# $ .$ .#", "#   @   #",
                                 "#########"});
    const std::string solution = solveLevel(map).solution;
    ASSERT_FALSE(solution.empty());
    using Fallback = SolveOptions::Fallback;
    for (Fallback fallback : {Fallback::Forward, Fallback::Bidirectional, Fallback::Pulls})
        for (uint64_t bytes : {uint64_t(1), uint64_t(20'000), kDefaultStateBytes}) {
            SolveOptions options;
            options.maxStateBytes = bytes;
            options.fallbackNodeLimit = ~0ULL;
            options.fallback = fallback;
            const SolveResult r = solveLevel(map, options);
            const int f = static_cast<int>(fallback);
            if (bytes == kDefaultStateBytes) {
                EXPECT_EQ(r.status, SolveStatus::Solved) << f;
                EXPECT_FALSE(r.memoryFull) << f;
                continue;
            }
            // A search never expands more states than it may store, and a stored state of four boxes
            // takes at least 36 bytes: the optimal one, then at most two greedy ones.
            EXPECT_LE(r.nodes, 3 * (bytes / 36 + 1)) << f << " " << bytes;
            if (bytes == 1) {
                EXPECT_EQ(r.status, SolveStatus::GaveUp) << f;
            }
            if (r.status != SolveStatus::Solved) {
                EXPECT_EQ(r.status, SolveStatus::GaveUp) << f << " " << bytes;
                EXPECT_TRUE(r.memoryFull) << f << " " << bytes;
            }
        }
    // The optimiser keeps the solution it was given.
    SolveOptions tiny;
    tiny.maxStateBytes = 1;
    const SolveResult kept = optimiseSolution(map, "lr" + solution, tiny);
    EXPECT_EQ(kept.status, SolveStatus::Solved);
    EXPECT_EQ(kept.solution, "lr" + solution);
    EXPECT_TRUE(kept.memoryFull);
}

namespace {

struct DeadlockCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> dead;  // row and column in `rows` of the boxes marked
};

const std::vector<DeadlockCase> kDeadlocks = {
    {"corner", {"######", "#$   #", "#  . #", "#  @ #", "######"}, {{1, 1}}},
    {"corner, the other box free", {"#######", "#$    #", "#     #", "# $ ..#", "# @   #", "#######"}, {{1, 1}}},
    {"wall line without a target", {"#######", "#  $  #", "#     #", "#.  @ #", "#######"}, {{1, 3}}},
    {"2 x 2 block", {"########", "#      #", "# $$   #", "# $$  @#", "#  ....#", "########"},
     {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
    {"frozen pair on a wall", {"#######", "#  $$ #", "#   ..#", "# @   #", "#######"}, {{1, 3}, {1, 4}}},
    {"frozen pair, one box home", {"#######", "#  *$ #", "#    .#", "# @   #", "#######"}, {{1, 4}}},
    {"pair in a corridor", {"########", "#@$ $..#", "########"}, {{1, 2}, {1, 4}}},
    {"pair that can still be solved", {"#######", "#     #", "# $$  #", "# @ ..#", "#######"}, {}},
    {"box on its target in a corner", {"######", "#*   #", "#    #", "#@$ .#", "######"}, {}},
};

}  // namespace

TEST(LevelSolver, DeadlockTableMarksCertainDeadlocksOnly) {
    for (const auto& c : kDeadlocks) {
        SCOPED_TRACE(c.name);
        PuzzleMap map = parse(c.rows);
        DeadlockTable table(map);
        std::vector<int> expected;
        for (auto [r, col] : c.dead) expected.push_back((r + 1) * map.width + col + 1);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(table.deadBoxes(map), expected);
        // Marks are certain: a marked position has no solution, an unmarked fixture here has one.
        EXPECT_EQ(bruteForce(map, true) < 0, !expected.empty());
    }
}

TEST(LevelSolver, HintPushLeadsToAShortestSolution) {
    const std::vector<std::vector<std::string>> cases = {
        {"#######", "#.$  @#", "#######"},
        {"########", "#   .  #", "# $$ # #", "#  @ . #", "########"},
        {"  #####", "###   #", "#.@$  #", "### $.#", "  #   #", "  #####"},
    };
    for (const auto& rows : cases) {
        PuzzleMap map = parse(rows);
        SCOPED_TRACE(rows[1]);
        Hint hint = findHint(map, nullptr, nullptr);
        ASSERT_EQ(hint.status, SolveStatus::Solved);
        ASSERT_GE(hint.box, 0);
        EXPECT_TRUE(hint.shortest);
        std::string steps = hint.walk;
        steps.push_back(cw::puzzle::letterOf(cw::puzzle::Step{cw::puzzle::directionAt(hint.dir), true}));
        bool solved = false;
        ASSERT_TRUE(replaySolution(map, steps, &solved));
        // Play the hint, then the rest is the optimum less what the hint took.
        PuzzleMap after = map;
        after.worker = hint.box;
        std::replace(after.boxes.begin(), after.boxes.end(), hint.box, hint.box + map.offset(hint.dir));
        std::sort(after.boxes.begin(), after.boxes.end());
        const int best = bruteForce(map, false);
        if (after.isSolved()) {
            EXPECT_EQ(static_cast<int>(steps.size()), best);
            continue;
        }
        SolveResult rest = solveLevel(after);
        ASSERT_EQ(rest.status, SolveStatus::Solved);
        EXPECT_EQ(static_cast<int>(steps.size()) + rest.moves, best);
    }
}

TEST(LevelSolver, HintSaysWhenThePositionCannotBeSolved) {
    PuzzleMap map = parse({"#######", "#$    #", "#   . #", "#  @  #", "#######"});
    EXPECT_EQ(findHint(map, nullptr, nullptr).status, SolveStatus::Unsolvable);
    PuzzleMap solved = parse({"#####", "#@* #", "#####"});
    Hint none = findHint(solved, nullptr, nullptr);
    EXPECT_EQ(none.status, SolveStatus::Solved);
    EXPECT_EQ(none.box, -1);
}

TEST(LevelSolver, OptimiserShortensAWastefulSolutionToTheOptimum) {
    PuzzleMap map = parse({"#########", "#@  $ . #", "#  $  . #", "#   $ . #", "#########"});
    SolveResult best = solveLevel(map);
    ASSERT_EQ(best.status, SolveStatus::Solved);
    // Detours of the worker between the pushes of the optimum.
    std::string wasteful = "drul" + best.solution;
    ASSERT_TRUE(replaySolution(map, wasteful));
    SolveResult r = optimiseSolution(map, wasteful);
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_EQ(r.moves, best.moves);
    EXPECT_FALSE(r.optimal);
    bool solved = false;
    EXPECT_TRUE(replaySolution(map, r.solution, &solved));
    EXPECT_TRUE(solved);
    EXPECT_EQ(optimiseSolution(map, "rrr").status, SolveStatus::GaveUp);  // does not solve the level
}

TEST(LevelSolver, OptimiserUndoesDetoursOfSeveralBoxesAtOnce) {
    // Four boxes that only need to go down three cells each. The wasteful solution first moves every box
    // one cell right, then down, then back left: the optimiser has to move boxes off the solution's
    // positions, not only shorten the walks between its pushes.
    const std::vector<std::string> rows = {"############", "#          #", "# $ $ $ $  #", "#          #",
                                           "#          #", "# . . . .  #", "#    @     #", "############"};
    PuzzleMap map = parse(rows);
    // Legs of the detour, each solved on its own with the targets where the leg ends.
    auto leg = [](PuzzleMap from, int dx, int dy, std::string& text) {
        PuzzleMap to = from;
        std::fill(to.goal.begin(), to.goal.end(), 0);
        for (int b : from.boxes) to.goal[b + dx + dy * from.width] = 1;
        SolveResult r = solveLevel(to);
        EXPECT_EQ(r.status, SolveStatus::Solved);
        text += r.solution;
        PuzzleMap after = from;
        for (int& b : after.boxes) b += dx + dy * from.width;
        int worker = from.worker;
        for (char ch : r.solution)
            if (const auto step = cw::puzzle::stepOfLetter(ch)) worker += from.offset(cw::puzzle::indexOf(step->direction));
        after.worker = worker;
        return after;
    };
    std::string wasteful;
    PuzzleMap p = leg(map, 1, 0, wasteful);
    p = leg(p, 0, 3, wasteful);
    leg(p, -1, 0, wasteful);
    bool solved = false;
    ASSERT_TRUE(replaySolution(map, wasteful, &solved));
    ASSERT_TRUE(solved);
    SolveResult best = solveLevel(map);
    ASSERT_EQ(best.status, SolveStatus::Solved);
    ASSERT_LT(best.moves + 10, static_cast<int>(wasteful.size()));
    SolveResult r = optimiseSolution(map, wasteful);
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_EQ(r.moves, best.moves);
    EXPECT_TRUE(replaySolution(map, r.solution, &solved));
    EXPECT_TRUE(solved);
}

TEST(LevelSolver, NoShippedReferenceIsLongerThanAnOptimumFoundInASmallBudget) {
    // Every level whose optimum the search settles within a few thousand nodes: the reference must
    // be that long exactly (never longer; shorter cannot be).
    int settled = 0;
    for (const char* pack : {"Entrance", "Easy", "Medium", "Hard", "Extreme"}) {
        std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + pack + ".txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const LevelEntry& e : readLevelFile(text.str())) {
            PuzzleMap map;
            ASSERT_TRUE(fromRows(e.rows, map)) << pack << " " << e.number;
            SolveResult r = solveLevel(map, SolveOptions{.nodeLimit = 3000});
            if (r.status != SolveStatus::Solved) continue;
            ++settled;
            EXPECT_EQ(static_cast<int>(e.solution.size()), r.moves) << pack << " level " << e.number;
        }
    }
    EXPECT_GT(settled, 100);
}
