// The level page: it opens on its first row; F (or the button) rings the first level not yet solved
// and brings it into view; Home and End go to the first and the last row; the scroll bar follows the
// grid and scrolls it when pressed; a wheel step scrolls one row of tiles.
#include <gtest/gtest.h>

#include "Engine.h"
#include "TestSupport.h"
#include "frontend/StartControl.h"
#include "input/Input.h"
#include "puzzle/ProgressRecord.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

Rect screenRectOf(const std::string& name) {
    RectTransform::layoutAll();
    return find(name)->getComponent<RectTransform>()->screenRect();
}

bool inView(const std::string& tile) {
    const Rect v = screenRectOf("LevelScroll"), t = screenRectOf(tile);
    return t.y >= v.y - 1 && t.yMax() <= v.yMax() + 1;
}

TEST(LevelPage, FirstUnsolvedHomeEndTheScrollBarAndTheWheel) {
    cwtest::HeadlessEngine h;
    // Levels 1 to 100 of the first pack solved: the first unsolved is tile 101, far down the grid.
    puzzle::ProgressValues values = puzzle::newProgressValues();
    for (int i = 0; i < 100; ++i) values.levelBestSteps2[i] = 10, values.levelStars2[i] = 3;
    ASSERT_TRUE(puzzle::saveProgressFile(puzzle::progressFilePath(h.dataDir.str()), values));
    h.engine.loadScene("Start");
    h.engine.frame();
    StartControl* start = StartControl::control.get();
    ASSERT_NE(start, nullptr);
    start->GoToSelectLevel(1);
    h.engine.runFor(0.5);
    EXPECT_EQ(start->firstUnsolvedTile(), 101);
    EXPECT_TRUE(inView("Level (1)")) << "the page opens on its first row";
    EXPECT_FALSE(inView("Level (101)"));

    Input::injectKeyPress(Key::F);
    h.engine.runFor(0.3);
    EXPECT_TRUE(inView("Level (101)")) << "F brings the first unsolved level into view";
    EXPECT_EQ(find("FocusRing")->parent(), find("Level (101)")) << "and rings it";

    Input::injectKeyPress(Key::Home);
    h.engine.runFor(0.3);
    EXPECT_TRUE(inView("Level (1)"));
    const Rect handleTop = screenRectOf("Handle");
    Input::injectKeyPress(Key::End);
    h.engine.runFor(0.3);
    EXPECT_TRUE(inView("Level (150)"));
    const Rect handleBottom = screenRectOf("Handle");
    const Rect bar = screenRectOf("ScrollBar");
    EXPECT_NEAR(handleTop.yMax(), bar.yMax(), 2) << "the handle stands at the top of its bar";
    EXPECT_NEAR(handleBottom.y, bar.y, 2) << "and at the bottom";

    // A press near the top of the bar scrolls back up; a wheel step moves one row of tiles.
    const Vec2 nearTop(bar.x + bar.width / 2, bar.yMax() - 2);
    Input::injectMouseButton(0, true, nearTop);
    h.engine.frame();
    Input::injectMouseButton(0, false, nearTop);
    h.engine.runFor(0.3);
    EXPECT_TRUE(inView("Level (1)"));
    const float before = screenRectOf("Level (1)").y;
    const Rect view = screenRectOf("LevelScroll");
    Input::injectMouseMove(Vec2(view.x + view.width / 2, view.y + view.height / 2));
    Input::injectScroll(Vec2(0, -1));
    h.engine.runFor(0.5);
    const float moved = screenRectOf("Level (1)").y - before;
    const float row = screenRectOf("Level (1)").height * (194.0f / 176.0f);
    EXPECT_NEAR(moved, row, row * 0.05f) << "one wheel step, one row";
}

}  // namespace
