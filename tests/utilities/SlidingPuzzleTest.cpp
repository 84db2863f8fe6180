// The sliding tile puzzle: the grid rules alone (layout, the fixed shuffle's outcome, index to place),
// then the "SlidingPuzzle" scene on the virtual clock: tiles, shuffle, presses through the 3D pick,
// solving and the one completion line; and a board without rows or columns.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "input/Input.h"
#include "physics/Collider3D.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "utilities/ST_PuzzleDisplay.h"
#include "utilities/ST_PuzzleTile.h"
#include "utilities/SlidingTileGrid.h"

using namespace cw;
using Place = std::pair<int, int>;

namespace {

// After the 3 x 3 shuffle: the home place of the tile standing at each place (column, row); the empty
// slot's home is (0, 0).
const std::map<Place, Place> kShuffled = {
    {{0, 2}, {0, 0}}, {{1, 2}, {2, 0}}, {{2, 2}, {1, 1}},  //
    {{0, 1}, {0, 1}}, {{1, 1}, {2, 1}}, {{2, 1}, {2, 2}},  //
    {{0, 0}, {0, 2}}, {{1, 0}, {1, 0}}, {{2, 0}, {1, 2}},
};

// Home places of the tiles to press, in order, to put the shuffled board back together.
const std::vector<Place> kSolution = {{0, 1}, {2, 1}, {2, 0}, {1, 1}, {2, 2}, {2, 0}, {2, 1}, {0, 2},
                                      {1, 0}, {1, 2}, {2, 0}, {2, 1}, {0, 2}, {0, 1}, {1, 1}, {0, 2},
                                      {1, 2}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {1, 1}, {0, 1}};

struct PlainTile {
    Vec2 GridLocation{0, 0};
    bool Active = true;
};

Place placeOf(Vec2 v) {
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
}

TEST(SlidingTileGrid, HomePositionsOfTheDefaultBoard) {
    const float expected[] = {-3.5f, 0.0f, 3.5f};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vec3 p = slidingtiles::homePosition(i, j, 3, 3, 0.5f);
            EXPECT_FLOAT_EQ(p.x, expected[i]);
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_FLOAT_EQ(p.z, expected[j]);
        }
    // Odd and even sizes stay centred: 4 columns at 0.5 gap lie 2.625 apart.
    EXPECT_FLOAT_EQ(slidingtiles::homePosition(0, 0, 4, 2, 0.5f).x, -3.9375f);
    EXPECT_FLOAT_EQ(slidingtiles::homePosition(3, 1, 4, 2, 0.5f).z, 2.625f);
}

TEST(SlidingTileGrid, TheFixedShuffleOfThreeByThreeMakes36SlidesToAKnownBoard) {
    const int W = 3, H = 3;
    std::array<std::array<PlainTile, 3>, 3> tiles;  // [column][row] by home place
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j) tiles[i][j].GridLocation = Vec2(i, j);
    tiles[0][0].Active = false;
    auto at = [&](int i, int j) { return &tiles[i][j]; };

    int slides = 0;
    for (int round = 0; round < 20; ++round)
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) {
                PlainTile* t = &tiles[i][j];
                const auto [x, y] = placeOf(t->GridLocation);
                PlainTile* slot = t;
                for (auto [dx, dy] : {Place{-1, 0}, Place{1, 0}, Place{0, -1}, Place{0, 1}})
                    if (slot == t) slot = slidingtiles::emptySlotBeside(W, H, at, x, y, dx, dy, t);
                if (slot == t) continue;
                slidingtiles::swapPlaces(*t, *slot);
                ++slides;
            }
    EXPECT_EQ(slides, 36);
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j) EXPECT_EQ(kShuffled.at(placeOf(tiles[i][j].GridLocation)), Place(i, j));

    // Only the empty slot is ever found, and only where it stands.
    const auto [ex, ey] = placeOf(tiles[0][0].GridLocation);
    PlainTile* self = &tiles[1][1];
    EXPECT_EQ(slidingtiles::emptySlotAt(W, H, at, ex, ey, self), &tiles[0][0]);
    EXPECT_EQ(slidingtiles::emptySlotAt(W, H, at, 1, 0, self), self);
    EXPECT_EQ(slidingtiles::emptySlotBeside(W, H, at, 2, 2, 1, 0, self), self);  // off the board
}

TEST(SlidingTileGrid, IndexToPlace) {
    const struct {
        int index, width, height;
        Vec2 place;
    } cases[] = {
        {0, 3, 3, {0, 0}},   {2, 3, 3, {2, 0}},  {3, 3, 3, {0, 1}}, {8, 3, 3, {2, 2}},
        {5, 4, 2, {1, 1}},   {10, 3, 3, {1, 3}},  // past the board: at most Height rows are counted
        {-1, 3, 3, {-1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slidingtiles::convertIndexToGrid(c.index, c.width, c.height), c.place) << c.index;
}

// ---- the scene ------------------------------------------------------------------------------------

class SlidingPuzzleScene : public ::testing::Test {
  protected:
    static EngineConfig config() {
        EngineConfig c;
        c.device.screenWidth = 1280;
        c.device.screenHeight = 720;
        return c;
    }
    void SetUp() override {
        ASSERT_TRUE(h.engine.loadScene("SlidingPuzzle"));
        board = h.scene().findObjectOfType<ST_PuzzleDisplay>();
        ASSERT_NE(board, nullptr);
    }
    ST_PuzzleTile* tile(Place home) const { return board->tileAt(home.first, home.second); }
    bool allAtRest() const {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const Vec3 d = tile({i, j})->TargetPosition - tile({i, j})->object().localPosition;
                if (glm::dot(d, d) >= 1e-10f) return false;
            }
        return true;
    }
    /// Clicks (or taps with a finger) the tile's centre on the screen; the press reaches it through the
    /// camera's ray.
    void click(ST_PuzzleTile* t, bool touch = false) {
        const Vec3 p = Camera::main()->worldToScreenPoint(t->object().position());
        if (touch)
            Input::injectTouch(1, TouchPhase::Began, {p.x, p.y});
        else
            Input::injectMouseButton(0, true, {p.x, p.y});
        h.engine.frame();
        if (touch)
            Input::injectTouch(1, TouchPhase::Ended, {p.x, p.y});
        else
            Input::injectMouseButton(0, false, {p.x, p.y});
        h.engine.frame();
    }
    int completeLines() const {
        int n = 0;
        for (const auto& l : h.log.lines()) n += l.text == "Puzzle Complete!";
        return n;
    }

    cwtest::HeadlessEngine h{config()};
    ST_PuzzleDisplay* board = nullptr;
};

TEST_F(SlidingPuzzleScene, TilesShuffleToTheKnownBoardAndThePlayerSolvesIt) {
    h.engine.frame();
    ASSERT_EQ(board->TileDisplayArray.size(), 3u);
    EXPECT_EQ(board->Scale, Vec3(1.0f / 3, 1, 1.0f / 3));
    const Quat facing = quatFromEuler(Vec3(90, -180, 0));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            ST_PuzzleTile* t = tile({i, j});
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->object().parent(), board->gameObject());
            EXPECT_EQ(t->ArrayLocation, Vec2(i, j));
            EXPECT_EQ(t->TargetPosition, slidingtiles::homePosition(i, j, 3, 3, 0.5f));
            EXPECT_GT(std::fabs(glm::dot(t->object().rotation(), facing)), 1 - 1e-6f);
            const Material& m = *t->object().getComponent<Renderer>()->material;
            EXPECT_EQ(m.mainTexture, board->PuzzleImage);
            EXPECT_NEAR(m.mainTextureOffset.x, i / 3.0f, 1e-6f);
            EXPECT_NEAR(m.mainTextureOffset.y, j / 3.0f, 1e-6f);
            EXPECT_NEAR(m.mainTextureScale.x, 1 / 3.0f, 1e-6f);
        }

    // The empty slot is made after 1 s; the shuffle starts at 2 s and sends 180 requests 0.02 s apart.
    h.engine.runFor(0.9);
    EXPECT_TRUE(tile({0, 0})->Active);
    h.engine.runFor(0.2);
    EXPECT_FALSE(tile({0, 0})->Active);
    h.engine.runFor(2.0 + 180 * 2 / 60.0 + 3.0);  // at 60 fps each 0.02 s wait takes two frames
    ASSERT_TRUE(allAtRest());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            ST_PuzzleTile* t = tile({i, j});
            const Place at = placeOf(t->GridLocation);
            EXPECT_EQ(kShuffled.at(at), Place(i, j));
            EXPECT_LT(glm::length(t->object().localPosition -
                                  slidingtiles::homePosition(at.first, at.second, 3, 3, 0.5f)),
                      1e-5f);
            EXPECT_EQ(t->CorrectLocation, at == Place(i, j));
        }
    ST_PuzzleTile* slot = tile({0, 0});
    EXPECT_FALSE(slot->object().getComponent<Renderer>()->enabled());
    EXPECT_FALSE(slot->object().getComponent<Collider3D>()->enabled());
    EXPECT_FALSE(board->Complete);

    // Pressing a tile with no empty slot beside it, or asking the empty slot itself, moves nothing.
    const auto before = [&] {
        std::vector<Vec2> v;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) v.push_back(tile({i, j})->GridLocation);
        return v;
    };
    const auto start = before();
    click(tile({1, 2}));  // stands at (2, 0), far from the slot at (0, 2)
    slot->ExecuteAdditionalMove();
    h.engine.runFor(0.5);
    EXPECT_EQ(before(), start);
    EXPECT_EQ(completeLines(), 0);

    // The player solves it; the line comes once, one frame after the last tile is home.
    for (std::size_t k = 0; k < kSolution.size(); ++k) {
        ST_PuzzleTile* t = tile(kSolution[k]);
        const Vec2 was = t->GridLocation;
        click(t, k % 2 == 1);
        ASSERT_NE(t->GridLocation, was) << "press " << k;
        if (k + 1 < kSolution.size()) h.engine.runFor(1.5);
    }
    const auto allHome = [&] {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (!tile({i, j})->CorrectLocation) return false;
        return true;
    };
    long arrivalFrame = -1, lineFrame = -1;
    for (int f = 0; f < 300 && lineFrame < 0; ++f) {
        h.engine.frame();
        if (arrivalFrame < 0 && allHome()) arrivalFrame = h.engine.frameCount();
        if (completeLines() > 0) lineFrame = h.engine.frameCount();
    }
    ASSERT_GE(arrivalFrame, 0);
    EXPECT_EQ(lineFrame, arrivalFrame + 1);
    EXPECT_TRUE(board->Complete);
    h.engine.runFor(2.0);
    EXPECT_EQ(completeLines(), 1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(tile({i, j})->GridLocation, Vec2(i, j));
    EXPECT_EQ(h.log.count(log::Level::Error), 0);
    EXPECT_EQ(h.log.count(log::Level::Warning), 0);
}

TEST(SlidingPuzzleBoard, TheShuffleEndsTheSameAtEveryFrameRate) {
    for (double fps : {10.0, 30.0, 144.0, 240.0}) {
        cwtest::HeadlessEngine h;
        h.engine.setFixedDelta(1.0 / fps);
        ASSERT_TRUE(h.engine.loadScene("SlidingPuzzle"));
        auto* board = h.scene().findObjectOfType<ST_PuzzleDisplay>();
        h.engine.runFor(2.0 + 180 * std::max(0.02, 2.0 / fps) + 3.0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(kShuffled.at(placeOf(board->tileAt(i, j)->GridLocation)), Place(i, j)) << fps;
    }
}

TEST(SlidingPuzzleBoard, WithoutRowsOrColumnsItSaysSoOnceAndDoesNothing) {
    for (auto [w, ht] : {Place{0, 3}, Place{3, -1}}) {
        cwtest::HeadlessEngine h;
        SceneObject* tileTemplate = h.scene().createObject("Tile");
        tileTemplate->setActive(false);
        tileTemplate->addComponent<ST_PuzzleTile>();
        auto* board = h.scene().createObject("Board")->addComponent<ST_PuzzleDisplay>();
        board->Width = w;
        board->Height = ht;
        board->Tile = tileTemplate;
        h.engine.runFor(10.0);
        EXPECT_TRUE(board->TileDisplayArray.empty());
        EXPECT_EQ(board->runningTaskCount(), 0);
        EXPECT_EQ(h.log.count(log::Level::Warning), 1);
        EXPECT_EQ(h.log.count(log::Level::Error), 0);
        EXPECT_EQ(h.scene().objectCount(), 2u);
    }
}

}  // namespace
