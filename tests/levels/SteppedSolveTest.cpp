// The solver in slices: a search that pauses as often as it can and goes on from there ends exactly as
// the same search run whole, through every phase (optimal, both ends, pushes alone, the optimiser).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"
#include "solver/SolveWithin.h"

#include "LevelTestMaps.h"

using namespace cw::levels;
using cw::levels::test::parse;

namespace {

std::vector<LevelEntry> pack(const char* name) {
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + name + ".txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return readLevelFile(text.str());
}

PuzzleMap shipped(const char* packName, int index) {
    const std::vector<LevelEntry> levels = pack(packName);
    PuzzleMap map;
    EXPECT_TRUE(fromRows(levels.at(static_cast<size_t>(index)).rows, map)) << packName << " " << index;
    return map;
}

// A pause at every poll: the most slices the search can be cut into.
template <class Stepped>
int runSliced(Stepped& stepped) {
    int slices = 1;
    while (!stepped.step([] { return true; })) ++slices;
    return slices;
}

void expectSame(const SolveResult& whole, const SolveResult& sliced, const std::string& what) {
    EXPECT_EQ(whole.status, sliced.status) << what;
    EXPECT_EQ(whole.solution, sliced.solution) << what;
    EXPECT_EQ(whole.moves, sliced.moves) << what;
    EXPECT_EQ(whole.pushes, sliced.pushes) << what;
    EXPECT_EQ(whole.optimal, sliced.optimal) << what;
    EXPECT_EQ(whole.nodes, sliced.nodes) << what;
    EXPECT_EQ(whole.lowerBound, sliced.lowerBound) << what;
    EXPECT_EQ(whole.memoryFull, sliced.memoryFull) << what;
}

// Stops that count their polls: deterministic, and they see every poll the search makes, so a slice
// that polled once more or once less would end elsewhere.
struct CountedStops {
    int optimalAfter, allAfter;
    int polls = 0;
    void into(SolveOptions& options) {
        options.stopOptimal = [this] { return ++polls > optimalAfter; };
        options.stopAll = [this] { return polls > allAfter; };
    }
};

}  // namespace

TEST(SteppedSolve, SlicesEndAsTheWholeSearchInEveryPhase) {
    struct Case {
        std::string name;
        PuzzleMap map;
        SolveOptions options;
        int optimalPolls = -1, allPolls = -1;  // counted stops, or none
    };
    SolveOptions greedyBoth;  // the optimal search cut short, the search from both ends solves it
    greedyBoth.nodeLimit = 300;
    greedyBoth.fallbackNodeLimit = 200'000;
    SolveOptions handedOver = greedyBoth;  // both ends get too few nodes: the pushes alone go on
    handedOver.bothEndsNodeLimit = 2;
    SolveOptions pulls = greedyBoth;
    pulls.fallback = SolveOptions::Fallback::Pulls;
    SolveOptions forward = greedyBoth;
    forward.fallback = SolveOptions::Fallback::Forward;
    SolveOptions scarce = handedOver;  // every search runs out of nodes
    scarce.fallbackNodeLimit = 360;
    SolveOptions polled;
    polled.fallbackNodeLimit = ~0ULL;
    const std::vector<Case> cases = {
        {"optimal", shipped("Medium", 10), {}},
        {"optimal, pushes", shipped("Hard", 3), SolveOptions{.metric = Metric::Pushes}},
        {"unsolvable", parse({"#####", "#@ $#", "#  .#", "#####"}), {}},
        {"refused", parse({"#####", "#@$.#", "#####"}), SolveOptions{}},
        {"both ends", shipped("Extreme", 0), greedyBoth},
        {"handed over", shipped("Extreme", 1), handedOver},
        {"pulls", shipped("Extreme", 2), pulls},
        {"forward", shipped("Extreme", 3), forward},
        {"counted stops", shipped("Extreme", 4), polled, 2, 6},
        {"out of nodes", shipped("Extreme", 4), scarce},
    };
    for (const Case& c : cases) {
        PuzzleMap map = c.map;
        if (c.name == "refused") map.boxes.push_back(map.worker);  // a box on the worker
        SolveOptions wholeOptions = c.options, slicedOptions = c.options;
        CountedStops wholeStops{c.optimalPolls, c.allPolls}, slicedStops{c.optimalPolls, c.allPolls};
        if (c.optimalPolls >= 0) {
            wholeStops.into(wholeOptions);
            slicedStops.into(slicedOptions);
        }
        const SolveResult whole = solveLevel(map, wholeOptions);
        SteppedSolve stepped(map, slicedOptions);
        const int slices = runSliced(stepped);
        expectSame(whole, stepped.result(), c.name);
        EXPECT_EQ(wholeStops.polls, slicedStops.polls) << c.name;
        if (whole.nodes > 300) {
            EXPECT_GT(slices, 3) << c.name;
        }
        EXPECT_TRUE(stepped.step([] { return true; })) << c.name << ": an ended search stays ended";
    }
}

TEST(SteppedSolve, TheOptimiserAndTheLimitedSolveInSlicesEndAsWhole) {
    // A detour of the worker before each push of the optimum, for the optimiser to take out.
    const PuzzleMap map = parse({"#########", "#@  $ . #", "#  $  . #", "#   $ . #", "#########"});
    const SolveResult best = solveLevel(map);
    ASSERT_EQ(best.status, SolveStatus::Solved);
    const std::string wasteful = "drul" + best.solution;
    SteppedOptimise optimise(map, wasteful);
    runSliced(optimise);
    expectSame(optimiseSolution(map, wasteful), optimise.result(), "optimiser");
    EXPECT_EQ(optimise.result().moves, best.moves);

    // The limited solve on a clock that ticks per poll, greedy first so the optimiser runs.
    const PuzzleMap hard = shipped("Extreme", 5);
    auto ticking = [] {
        return [t = 0.0]() mutable { return t += 1.0; };
    };
    const SolveResult whole = solveWithin(hard, {}, 400, ticking(), true);
    SteppedSolveWithin within(hard, {}, 400, ticking(), true);
    runSliced(within);
    expectSame(whole, within.result(), "limited solve");
}

TEST(SteppedSolve, TheHintInSlicesIsTheWholeSearchsHint) {
    for (int index : {0, 7, 20}) {
        const PuzzleMap map = shipped("Extreme", index);
        auto stops = [](int& polls) {
            return std::pair{std::function<bool()>([&polls] { return ++polls > 3; }),
                             std::function<bool()>([&polls] { return polls > 12; })};
        };
        int wholePolls = 0, slicedPolls = 0;
        auto [wholeOptimal, wholeAll] = stops(wholePolls);
        auto [slicedOptimal, slicedAll] = stops(slicedPolls);
        const Hint whole = findHint(map, wholeOptimal, wholeAll);
        HintSearch search(map, slicedOptimal, slicedAll);
        runSliced(search);
        const Hint& sliced = search.hint();
        EXPECT_EQ(whole.status, sliced.status) << index;
        EXPECT_EQ(whole.walk, sliced.walk) << index;
        EXPECT_EQ(whole.box, sliced.box) << index;
        EXPECT_EQ(whole.dir, sliced.dir) << index;
        EXPECT_EQ(whole.shortest, sliced.shortest) << index;
        EXPECT_EQ(wholePolls, slicedPolls) << index;
    }
}
