// The sliding puzzle game: shuffles that can always be solved, and the "SlidingMode" scene played to the
// end by clicks on the tiles at several frame rates, with its best kept in the modes progress file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "Random.h"
#include "TestSupport.h"
#include "input/Input.h"
#include "modes/ModeProgress.h"
#include "modes/SlideGame.h"
#include "utilities/SlidingTileGrid.h"

using namespace cw;
using cw::modes::SlideGame;

namespace {

struct PlainTile {
    Vec2 GridLocation{0, 0};
    bool Active = true;
};

// Row-major by current place: the home index standing there (-1 for the gap).
std::vector<int> arrangement(const std::vector<PlainTile>& tiles, int n) {
    std::vector<int> at(static_cast<std::size_t>(n * n), -1);
    for (int k = 0; k < n * n; ++k) {
        const PlainTile& t = tiles[static_cast<std::size_t>(k)];
        const int x = static_cast<int>(std::lround(t.GridLocation.x)), y = static_cast<int>(std::lround(t.GridLocation.y));
        at[static_cast<std::size_t>(y * n + x)] = t.Active ? k : -1;
    }
    return at;
}

// The parity rule of an n x n board whose gap belongs bottom right.
bool solvableByParity(const std::vector<int>& at, int n) {
    int inversions = 0, gapRow = 0;
    for (std::size_t a = 0; a < at.size(); ++a) {
        if (at[a] < 0) {
            gapRow = static_cast<int>(a) / n;
            continue;
        }
        for (std::size_t b = a + 1; b < at.size(); ++b)
            if (at[b] >= 0 && at[b] < at[a]) ++inversions;
    }
    if (n % 2 == 1) return inversions % 2 == 0;
    return (inversions + gapRow) % 2 == (n - 1) % 2;
}

TEST(SlideShuffle, EveryShuffleCanBeSolvedAndIsNeverSolvedAlready) {
    for (int n : cw::modes::kSlideSizes)
        for (int seed = 1; seed <= 60; ++seed) {
            Random::seed(static_cast<std::uint64_t>(seed));
            std::vector<PlainTile> tiles(static_cast<std::size_t>(n * n));
            for (int k = 0; k < n * n; ++k) tiles[static_cast<std::size_t>(k)].GridLocation = Vec2(k % n, k / n);
            tiles.back().Active = false;
            auto at = [&](int i, int j) { return &tiles[static_cast<std::size_t>(j * n + i)]; };
            // Few slides on purpose: the shuffle must go on while the board is still solved.
            slidingtiles::shuffleBySlides(n, n, at, &tiles.back(), seed % 3, [](int k) { return Random::range(0, k); });
            const std::vector<int> placed = arrangement(tiles, n);
            EXPECT_TRUE(solvableByParity(placed, n)) << n << "x" << n << " seed " << seed;
            EXPECT_FALSE((slidingtiles::allHome<PlainTile>(n, n, at))) << n << "x" << n << " seed " << seed;
            // Still a permutation: every home index once.
            std::vector<int> sorted = placed;
            std::sort(sorted.begin(), sorted.end());
            for (int k = 0; k < n * n - 1; ++k) ASSERT_EQ(sorted[static_cast<std::size_t>(k + 1)], k);
        }
}

// Fewest slides that solve a 3 x 3 arrangement (row-major home indices, 8 the gap): the places the gap
// moves to, in order.
std::vector<int> solve3x3(std::vector<int> start) {
    for (int& v : start)
        if (v < 0) v = 8;
    const std::vector<int> goal = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::map<std::vector<int>, std::vector<int>> from;  // state -> (parent state)
    std::queue<std::vector<int>> open;
    from[start] = {};
    open.push(start);
    while (!open.empty()) {
        const std::vector<int> s = open.front();
        open.pop();
        if (s == goal) break;
        const int g = static_cast<int>(std::find(s.begin(), s.end(), 8) - s.begin());
        const int gx = g % 3, gy = g / 3;
        const int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& m : moves) {
            const int nx = gx + m[0], ny = gy + m[1];
            if (nx < 0 || ny < 0 || nx > 2 || ny > 2) continue;
            std::vector<int> t = s;
            std::swap(t[static_cast<std::size_t>(g)], t[static_cast<std::size_t>(ny * 3 + nx)]);
            if (from.emplace(t, s).second) open.push(t);
        }
    }
    // The tile pressed stood, before the slide, where the gap stands after it.
    std::vector<int> places;
    for (std::vector<int> s = goal; s != start; s = from[s])
        places.push_back(static_cast<int>(std::find(s.begin(), s.end(), 8) - s.begin()));
    std::reverse(places.begin(), places.end());
    return places;
}

cw::EngineConfig config(double fps, int w = 1280, int h = 720) {
    cw::EngineConfig c;
    c.device.screenWidth = w;
    c.device.screenHeight = h;
    c.windowWidth = w;
    c.windowHeight = h;
    c.fixedDelta = 1.0 / fps;
    return c;
}

struct Mode : cwtest::HeadlessEngine {
    explicit Mode(double fps, int w = 1280, int h = 720) : HeadlessEngine(config(fps, w, h)) {
        engine.loadScene("SlidingMode");
        engine.frame();
        engine.frame();
    }
    SlideGame& game() { return *SlideGame::control.get(); }
    std::vector<int> board() {
        std::vector<int> at(9, -1);
        for (int k = 0; k < 9; ++k) {
            const auto& p = game().pieces()[static_cast<std::size_t>(k)];
            at[static_cast<std::size_t>(std::lround(p.GridLocation.y) * 3 + std::lround(p.GridLocation.x))] =
                p.Active ? k : -1;
        }
        return at;
    }
    // A click on the middle of the tile standing at place (x, y), as drawn now.
    void click(int x, int y) {
        for (const auto& p : game().pieces())
            if (std::lround(p.GridLocation.x) == x && std::lround(p.GridLocation.y) == y) {
                const Rect r = p.view->screenRect();
                const Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
                Input::injectMouseButton(0, true, at);
                engine.frame();
                Input::injectMouseButton(0, false, at);
                engine.frame();
                return;
            }
        FAIL() << "no tile at " << x << "," << y;
    }
    void settle(double seconds) {
        for (int f = 0; f < static_cast<int>(seconds / engine.deltaTime() + 1); ++f) engine.frame();
    }
};

TEST(SlidingModeScene, ClicksSolveTheBoardAtEveryFrameRateAndTheBestIsKept) {
    for (double fps : {10.0, 60.0, 144.0}) {
        Mode m(fps);
        ASSERT_TRUE(SlideGame::control) << fps;
        EXPECT_EQ(m.game().Size, 3);
        const std::vector<int> path = solve3x3(m.board());
        ASSERT_FALSE(path.empty());
        for (std::size_t k = 0; k < path.size(); ++k) {
            m.click(path[k] % 3, path[k] / 3);
            // Clicks come faster than glides end at 10 fps; each one still counts.
            ASSERT_EQ(m.game().Moves, static_cast<int>(k + 1)) << fps << " fps, click " << k;
        }
        EXPECT_TRUE(m.game().Solved) << fps;
        EXPECT_GT(m.game().Seconds, 0.0);
        const double solvedAt = m.game().Seconds;
        m.settle(1.0);
        EXPECT_EQ(m.game().Seconds, solvedAt) << "the clock stops at the solve";
        // Every tile drawn at its home, the gap's tile shown again.
        for (const auto& p : m.game().pieces()) {
            EXPECT_EQ(p.shown, Vec2(p.homeX, p.homeY)) << fps;
            EXPECT_FLOAT_EQ(p.image->color.a, 1.0f) << fps;
        }
        const auto best = cw::modes::ModeProgress::shared().slide(3);
        EXPECT_EQ(best.solves, 1);
        EXPECT_EQ(best.bestMoves, static_cast<int>(path.size()));
        EXPECT_NE(m.game().StatusText->text.find(std::to_string(path.size())), std::string::npos);
        // A press after the solve moves nothing; a new game starts afresh and shows the best.
        m.click(0, 0);
        EXPECT_EQ(m.game().Moves, static_cast<int>(path.size()));
        m.game().Reshuffle();
        EXPECT_FALSE(m.game().Solved);
        EXPECT_EQ(m.game().Moves, 0);
        EXPECT_NE(m.game().BestText->text.find(std::to_string(path.size())), std::string::npos);
    }
}

TEST(SlidingModeScene, ARowOfTilesSlidesInOnePressAndKeysSlideOneTile) {
    Mode m(60, 720, 1280);
    SlideGame& g = m.game();
    for (int size : {4, 5}) {
        g.NewGame(size);
        m.settle(0.2);
        const Vec2 gap = g.gapPlace();
        const int gx = static_cast<int>(gap.x), gy = static_cast<int>(gap.y);
        // The far end of the gap's row.
        const int far = gx >= size / 2 ? 0 : size - 1;
        m.click(far, gy);
        EXPECT_EQ(g.Moves, std::abs(far - gx)) << size;
        EXPECT_EQ(g.gapPlace(), Vec2(far, gy)) << size;
        // Off the gap's row and column: nothing.
        const int before = g.Moves;
        m.click((far + 1) % size, (gy + 1) % size);
        EXPECT_EQ(g.Moves, before);
        // An arrow moves the tile beside the gap the arrow's way.
        const int ex = far == 0 ? 1 : size - 2;
        Input::injectKeyPress(far == 0 ? Key::Left : Key::Right);
        m.engine.frame();
        m.engine.frame();
        EXPECT_EQ(g.Moves, before + 1);
        EXPECT_EQ(g.gapPlace(), Vec2(ex, gy));
    }
    // Escape leaves for the title page.
    Input::injectKeyPress(Key::Escape);
    m.settle(0.5);
    EXPECT_EQ(m.engine.activeScene().name(), "Start");
}

// The number drawn in a tile's corner, or nothing.
UIText* tileNumber(const cw::modes::SlidePiece& p) {
    for (SceneObject* c : p.view->object().children())
        if (c->name == "Number")
            for (SceneObject* t : c->children())
                if (auto* text = t->getComponent<UIText>()) return text;
    return nullptr;
}

TEST(SlidingModeScene, EveryTileShowsItsNumberUntilThePictureIsWhole) {
    Mode m(60, 720, 1280);
    SlideGame& g = m.game();
    for (int size : {5, 4, 3}) {
        g.NewGame(size);
        m.settle(0.3);
        for (const auto& p : g.pieces()) {
            UIText* number = tileNumber(p);
            if (!p.Active) {
                EXPECT_EQ(number, nullptr) << "the gap has no number";
                continue;
            }
            ASSERT_NE(number, nullptr) << size << "x" << size << " tile " << p.homeX << "," << p.homeY;
            EXPECT_EQ(number->text, std::to_string(p.homeY * size + p.homeX + 1));
            EXPECT_FALSE(number->raycastTarget) << "a press on the number still slides the tile";
            // Inside its tile, and big enough to read.
            const Rect tile = p.view->screenRect();
            const Rect badge = number->object().getComponent<RectTransform>()->screenRect();
            EXPECT_GE(badge.x, tile.x - 0.5f);
            EXPECT_LE(badge.x + badge.width, tile.x + tile.width + 0.5f);
            EXPECT_GE(badge.y, tile.y - 0.5f);
            EXPECT_LE(badge.y + badge.height, tile.y + tile.height + 0.5f);
            EXPECT_GT(badge.width, tile.width * 0.15f);
        }
    }
    // The whole picture shows without them.
    for (int k : solve3x3(m.board())) m.click(k % 3, k / 3);
    ASSERT_TRUE(g.Solved);
    m.settle(1.0);
    for (const auto& p : g.pieces()) {
        if (UIText* number = tileNumber(p)) {
            EXPECT_FLOAT_EQ(number->color.a, 0.0f);
        }
    }
}

}  // namespace
