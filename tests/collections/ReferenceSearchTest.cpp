#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "collections/ReferenceSearch.h"
#include "collections/Shelf.h"
#include "solver/LevelSolver.h"
#include "solver/PuzzleMap.h"
#include "work/OffFrame.h"

using namespace cw::collections;

namespace {

// Three boxes in a small room, two of them on targets already.
const std::vector<std::string> kRoom = {"######", "#    #", "# #@ #", "# $* #", "# .* #", "#    #", "######"};
// Passes every check, but its box sits in a corner off the target: no solution.
const std::vector<std::string> kStuck = {"#####", "#@ .#", "#  $#", "#####"};

}  // namespace

TEST(ReferenceSearch, FindsTheShortestSolutionOfASmallLevel) {
    auto reference = findReference(kRoom, 10.0);
    ASSERT_TRUE(reference);
    cw::levels::PuzzleMap map;
    ASSERT_TRUE(cw::levels::fromRows(kRoom, map));
    bool solved = false;
    int pushes = 0;
    EXPECT_TRUE(cw::levels::replaySolution(map, reference->solution, &solved, &pushes));
    EXPECT_TRUE(solved);
    EXPECT_EQ(reference->moves, static_cast<int>(reference->solution.size()));
    EXPECT_EQ(reference->pushes, pushes);
    // The solver proves it shortest in moves; the reference is that one.
    cw::levels::SolveOptions options;
    options.metric = cw::levels::Metric::Moves;
    const cw::levels::SolveResult optimal = cw::levels::solveLevel(map, options);
    ASSERT_TRUE(optimal.optimal);
    EXPECT_EQ(reference->moves, optimal.moves);
    EXPECT_FALSE(findReference(kStuck, 5.0));
}

TEST(ReferenceSearch, RunsInTheBackgroundAndKeepsItsResultsWithTheCollection) {
    // On a worker thread, and in slices of half a millisecond on the frames (a build without threads).
    int moves = -1;
    for (const cw::work::Where where : {cw::work::Where::Thread, cw::work::Where::Frame}) {
        SCOPED_TRACE(where == cw::work::Where::Thread ? "thread" : "frames");
        cwtest::TempDir dir;
        const Shelf shelf(dir.str());
        auto folder = shelf.add({"Small", {{"Room", kRoom}, {"Stuck", kStuck}}});
        ASSERT_TRUE(folder);
        {
            ReferenceSearch search(dir.str(), 5.0, where);
            EXPECT_TRUE(search.idle());
            search.add(*folder);
            EXPECT_FALSE(search.idle());
            if (where == cw::work::Where::Frame) {
                int frames = 0;
                for (; !search.idle() && frames < 100000; ++frames) search.poll(0.0005);
                EXPECT_GT(frames, 1) << "the frames ran it in one slice";
                EXPECT_LT(frames, 100000) << "the frames did not finish it";
            }
            search.waitIdle();
            EXPECT_TRUE(search.idle());
        }
        const auto references = shelf.references(*folder);
        ASSERT_EQ(references.count(1), 1u);
        EXPECT_GT(references.at(1).moves, 0);
        if (moves >= 0) {
            EXPECT_EQ(references.at(1).moves, moves) << "the same reference on the frames";
        }
        moves = references.at(1).moves;
        EXPECT_EQ(references.count(2), 0u);
        EXPECT_EQ(shelf.unsolved(*folder), std::vector<int>{2});
    }
}

TEST(ReferenceSearch, OnTheFramesAStopLeavesTheLevelItSearchesForLater) {
    cwtest::TempDir dir;
    const Shelf shelf(dir.str());
    // A level whose search takes many slices of a tenth of a millisecond.
    const std::vector<std::string> wide = {"##########", "#@       #", "# $ $ $  #", "#  $ $   #",
                                           "# ..... ##", "#        #", "##########"};
    auto folder = shelf.add({"Wide", {{"Wide", wide}}});
    ASSERT_TRUE(folder);
    {
        ReferenceSearch search(dir.str(), 5.0, cw::work::Where::Frame);
        search.add(*folder);
        for (int frame = 0; frame < 3; ++frame) search.poll(0.0001);
        ASSERT_FALSE(search.idle());
    }
    EXPECT_TRUE(shelf.references(*folder).empty());
    EXPECT_TRUE(shelf.unsolved(*folder).empty());
}

TEST(ReferenceSearch, KeepsAReferenceLineOnlyWhileItSolvesItsLevel) {
    cwtest::TempDir dir;
    const Shelf shelf(dir.str());
    auto folder = shelf.add({"Small", {{"Room", kRoom}, {"Stuck", kStuck}}});
    ASSERT_TRUE(folder);

    // A reference line that no longer solves its level is dropped when read.
    {
        std::ofstream(shelf.filePath(*folder, "references.txt")) << "1 uuuu\n2 -\n";
    }
    EXPECT_TRUE(shelf.references(*folder).empty());
}

TEST(Shelf, KeepsCollectionsInOrderSetsADamagedOneAsideAndRemovesOnlyItsOwn) {
    cwtest::TempDir dir;
    const Shelf shelf(dir.str());
    auto a = shelf.add({"Autumn / set", {{"", kRoom}}});
    auto b = shelf.add({"Autumn / set", {{"", kRoom}, {"", kRoom}}});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, "1-Autumn _ set");
    EXPECT_EQ(*b, "2-Autumn _ set");
    EXPECT_EQ(shelf.list(), (std::vector<ShelfEntry>{{*a, "Autumn / set", 1}, {*b, "Autumn / set", 2}}));

    // A cut file is set aside with one warning, never deleted.
    const std::string file = shelf.filePath(*a, "levels.txt");
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    std::vector<std::string> warnings;
    EXPECT_EQ(shelf.list(&warnings).size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("set aside"), std::string::npos) << warnings[0];
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shelf.path()) / (*a + ".damaged") / "levels.txt"));

    // Removal takes only a collection's own folder.
    EXPECT_FALSE(shelf.remove(".."));
    EXPECT_FALSE(shelf.remove("../" + *b));
    EXPECT_FALSE(shelf.remove(*a + ".damaged"));
    EXPECT_TRUE(shelf.remove(*b));
    EXPECT_TRUE(shelf.list().empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path()));

    // A removed collection's number is never given again, so its bests never pass to another.
    auto c = shelf.add({"C", {{"", kRoom}}});
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, "3-C");
    // Bests: the fewest moves and the fewest pushes, each kept.
    const BestKeeper keeper(shelf);
    EXPECT_FALSE(keeper.best({*c, 1}));
    EXPECT_TRUE(keeper.offer({*c, 1}, {20, 4}, "2027-01-03"));
    EXPECT_TRUE(keeper.offer({*c, 1}, {22, 3}, "2027-01-03"));
    EXPECT_FALSE(keeper.offer({*c, 1}, {20, 3}, "2027-01-03"));
    EXPECT_EQ(keeper.best({*c, 1}), (Best{20, 3}));
    EXPECT_FALSE(keeper.offer({"9-none", 1}, {5, 1}, "2027-01-03"));
}
