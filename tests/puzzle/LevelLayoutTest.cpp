// A level's layout from small maps: what stands on each cell, the size and origin, the walls' extents
// and the worker's start cell, including rows the reader leaves odd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/LevelLayout.h"
#include "puzzle/LevelText.h"

namespace {

using cw::puzzle::CellKind;
using cw::puzzle::GridCell;
using cw::puzzle::LevelLayout;
using cw::puzzle::WallExtents;

TEST(LevelLayout, EachMapCharacterHasItsKind) {
    const std::pair<char, CellKind> cases[] = {
        {'#', CellKind::Wall},   {' ', CellKind::Floor},       {'.', CellKind::Target},
        {'$', CellKind::Box},    {'*', CellKind::BoxOnTarget}, {'@', CellKind::Worker},
        {'+', CellKind::WorkerOnTarget}, {'-', CellKind::Other}, {'_', CellKind::Other},
        {'\r', CellKind::Other}, {'\t', CellKind::Other},      {cw::puzzle::kOtherCharacter, CellKind::Other},
        {'X', CellKind::Other},
    };
    for (auto [c, kind] : cases) EXPECT_EQ(cw::puzzle::cellKindOf(c), kind) << int(c);
    EXPECT_TRUE(cw::puzzle::holdsTarget(CellKind::WorkerOnTarget));
    EXPECT_TRUE(cw::puzzle::holdsTarget(CellKind::BoxOnTarget));
    EXPECT_FALSE(cw::puzzle::holdsTarget(CellKind::Box));
    EXPECT_TRUE(cw::puzzle::holdsBox(CellKind::BoxOnTarget));
    EXPECT_FALSE(cw::puzzle::holdsWorker(CellKind::Target));
}

TEST(LevelLayout, SizeOriginExtentsAndWorkerOfSmallMaps) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int width, height, originX, originY;
        WallExtents walls;
        GridCell worker;
        int workerRows, targets, boxes, wallCells;
    };
    const Case cases[] = {
        {"closed room", {"#####", "#@$.#", "#####"}, 5, 3, -3, 3, {-3, 5, -1, 3}, {1, 1}, 1, 1, 1, 12},
        // The extents start at the origin: walls all right of and above it still reach 0.
        {"walls on one side", {"##", "#@"}, 2, 2, -1, 3, {-1, 1, 0, 3}, {1, 1}, 1, 0, 0, 3},
        {"lower row's worker wins", {"#@ #", "# @#", "####"}, 4, 3, -3, 3, {-3, 3, -1, 3}, {1, 2}, 2, 0, 0, 8},
        {"first worker of a row", {"#+@*#"}, 5, 1, -3, 1, {-3, 5, 0, 1}, {0, 1}, 1, 2, 1, 2},
        // A short row ends early; a carriage return is a cell of its own that holds nothing.
        {"odd rows", {"######\r", "#@", "#$.  #"}, 7, 3, -5, 3, {-5, 5, -1, 3}, {1, 1}, 1, 1, 1, 9},
        {"no worker", {"#####", "# $.#", "#####"}, 5, 3, -3, 3, {-3, 5, -1, 3}, {}, 0, 1, 1, 12},
        {"empty map", {""}, 0, 1, 1, 1, {0, 0, 0, 0}, {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LevelLayout l = LevelLayout::fromRows(c.rows);
        EXPECT_EQ(l.rows, c.rows) << c.what;
        EXPECT_EQ(l.width, c.width) << c.what;
        EXPECT_EQ(l.height, c.height) << c.what;
        EXPECT_EQ(l.originX, c.originX) << c.what;
        EXPECT_EQ(l.originY, c.originY) << c.what;
        EXPECT_EQ(l.walls, c.walls) << c.what;
        EXPECT_EQ(l.hasWorker(), c.workerRows > 0) << c.what;
        EXPECT_EQ(l.worker(), c.worker) << c.what;
        EXPECT_EQ(static_cast<int>(l.workerCells.size()), c.workerRows) << c.what;
        EXPECT_EQ(l.targetCount(), c.targets) << c.what;
        EXPECT_EQ(l.boxCount(), c.boxes) << c.what;
        EXPECT_EQ(l.wallCount(), c.wallCells) << c.what;
        EXPECT_EQ(l.cells.size(), static_cast<std::size_t>(c.width * c.height)) << c.what;
    }
}

TEST(LevelLayout, CellsOffTheMapOrPastAShortRowHoldNothing) {
    const LevelLayout l = LevelLayout::fromRows({"#####", "#@$", "#*.+#"});
    EXPECT_EQ(l.at(1, 1), CellKind::Worker);
    EXPECT_EQ(l.at(1, 2), CellKind::Box);
    EXPECT_EQ(l.at(2, 1), CellKind::BoxOnTarget);
    EXPECT_EQ(l.at(2, 3), CellKind::WorkerOnTarget);
    for (GridCell off : {GridCell{1, 3}, GridCell{1, 4}, GridCell{-1, 0}, GridCell{0, -1}, GridCell{3, 0},
                         GridCell{0, 5}})
        EXPECT_EQ(l.at(off.row, off.col), CellKind::Other) << off.row << "," << off.col;
    // World centres: columns from -3 by 2, rows from 3 down by 2.
    EXPECT_EQ(l.worldX(0), -3);
    EXPECT_EQ(l.worldX(4), 5);
    EXPECT_EQ(l.worldY(2), -1);
}

TEST(LevelLayout, OfAReadBlockCountsCharactersNotBytes) {
    // "é" (two bytes) and a stray byte are one cell each and build nothing; the trailing spaces of the
    // last row are gone before the layout sees it.
    const std::string text = "Level 3\n't'\n######\n#\xC3\xA9@\x80.#\n#$   #\n######   \n\nu\n";
    const LevelLayout l = LevelLayout::of(cw::puzzle::readLevelBlock(cw::puzzle::splitLines(text), 3));
    EXPECT_EQ(l.width, 6);
    EXPECT_EQ(l.height, 4);
    EXPECT_EQ(l.at(1, 1), CellKind::Other);
    EXPECT_EQ(l.at(1, 3), CellKind::Other);
    EXPECT_EQ(l.worker(), (GridCell{1, 2}));
    EXPECT_EQ(l.at(1, 4), CellKind::Target);
    EXPECT_EQ(l.walls, (WallExtents{-5, 5, -1, 5}));
}

}  // namespace

// The floor is drawn on the level's inside and the ground everywhere else: the inside is what the
// worker reaches through anything but walls, with every box and target, never the space outside.
TEST(LevelLayoutInside, TheWorkersRoomWithItsBoxesAndTargetsNotTheSpaceOutside) {
    const auto layout = cw::puzzle::LevelLayout::fromRows({"  #####", "###   #", "#.@$  #", "#######", "  .    "});
    const std::vector<bool> inside = layout.insideCells();
    std::string drawn;
    for (int row = 0; row < layout.height; ++row) {
        for (int col = 0; col < layout.width; ++col)
            drawn += inside[static_cast<std::size_t>(row) * layout.width + col] ? 'o' : '-';
        drawn += '/';
    }
    // A target outside the walls counts as inside (a box could never reach it, but it is drawn on
    // floor); the spaces around it do not.
    EXPECT_EQ(drawn, "-------/---ooo-/-ooooo-/-------/--o----/");
    EXPECT_TRUE(layout.insideAt(inside, static_cast<float>(layout.worldX(2)), static_cast<float>(layout.worldY(2))));
    EXPECT_FALSE(layout.insideAt(inside, static_cast<float>(layout.worldX(0)), static_cast<float>(layout.worldY(0))));
    EXPECT_FALSE(layout.insideAt(inside, 1000, 1000)) << "off the map";
}
