// The start scene's pages at every screen shape, resized live from one to the next: every piece on
// screen and clear of the others and of the advert banner, every button a finger wide, and every one of
// the 150 level tiles reached by scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Device.h"
#include "Engine.h"
#include "TestSupport.h"
#include "ads/AdControl.h"
#include "ads/LocalAdService.h"
#include "frontend/NoticeBar.h"
#include "frontend/StartControl.h"
#include "input/Input.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"
#include "ui/ScreenShape.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// The last entry repeats the first, so the layout is also checked after coming back to the shape
// it started with.
const std::pair<int, int> kScreens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {900, 900},
                                        {720, 1280}, {1080, 2340}, {2200, 800}, {1280, 720}};

// Follows a path of child names separated by slashes and gives null as soon as one is not found.
SceneObject* piece(SceneObject* page, const std::string& path) {
    SceneObject* at = page;
    std::size_t from = 0;
    while (at && from <= path.size()) {
        // Without a further slash, find returns npos, which is cut to the path's length. For
        // "Header/Back" the steps are "Header" (0 to 6) and "Back" (7 to 11); from then becomes
        // 12, past the length, and the loop ends.
        const std::size_t slash = std::min(path.find('/', from), path.size());
        at = at->findChild(path.substr(from, slash - from));
        from = slash + 1;
    }
    return at;
}

/// Texts set one under another, whose boxes run into each other's empty margins by design.
bool stacked(const std::string& a, const std::string& b) {
    // Names are written as they appear in the piece lists below, path included, and a pair matches
    // in either order.
    const std::pair<const char*, const char*> pairs[] = {{"StartTitle", "TitleLogo"},
                                                         {"Tagline", "StartTitle"},
                                                         {"Header/CountEasyHard_Level", "Header/SelectLevelTitle"}};
    for (auto [x, y] : pairs)
        if ((a == x && b == y) || (a == y && b == x)) return true;
    return false;
}

// The object must exist and have a RectTransform. Callers run layoutAll first so that the
// rectangle belongs to the current screen size.
Rect rectOf(SceneObject* o) {
    return o->getComponent<RectTransform>()->screenRect();
}

class StartLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Adverts that fill at once, so the banner shows where it would.
        AdControl::serviceFactory = [] {
            ads::LocalAdSettings settings;
            settings.latencySeconds = 0;
            settings.fillRate = 1;
            settings.loadFailureRate = 0;
            return std::make_unique<ads::LocalAdService>(settings, work::Where::Inline);
        };
        Device::setScreenSize(kScreens[0].first, kScreens[0].second);
        h.engine.loadScene("Start");
        h.engine.runFor(0.5);
        start = StartControl::control.get();
        ASSERT_NE(start, nullptr);
    }
    void TearDown() override { AdControl::serviceFactory = nullptr; }

    /// Pieces of a page on screen, above the banner where asked, none over another; buttons a finger wide.
    void checkPage(SceneObject* page, const std::vector<std::string>& pieces, const std::vector<std::string>& buttons,
                   bool aboveBanner) {
        RectTransform::layoutAll();
        const ScreenShape shape = ScreenShape::current();
        const Rect screen{0, 0, shape.width, shape.height};
        // The advert object or its banner may be absent. The pointer is then null and the banner
        // check is skipped.
        SceneObject* banner = find("Local Adverts") ? find("Local Adverts")->findChild("Banner") : nullptr;
        std::vector<std::pair<std::string, Rect>> placed;
        for (const std::string& name : pieces) {
            SceneObject* o = piece(page, name);
            ASSERT_NE(o, nullptr) << name;
            const Rect r = rectOf(o);
            EXPECT_TRUE(layout::inside(r, screen, 1)) << name << " off screen";
            if (aboveBanner && banner && banner->activeSelf()) {
                EXPECT_FALSE(layout::overlaps(r, rectOf(banner))) << name << " under the banner";
            }
            // Each piece is compared with those placed before it, so every pair is looked at once.
            // The tolerance of 1 lets edges touch or round differently.
            for (auto& [other, q] : placed) {
                if (stacked(name, other)) continue;
                EXPECT_FALSE(layout::overlaps(r, q, 1)) << name << " over " << other;
            }
            placed.emplace_back(name, r);
        }
        for (const std::string& name : buttons) {
            const Rect r = rectOf(piece(page, name));
            // The shorter side decides whether a finger fits; the half pixel allows for rounding.
            EXPECT_GE(std::min(r.width, r.height) + 0.5f, shape.minTouchPixels()) << name;
        }
    }

    /// Every tile lies within the scroll view's width, and scrolling to either end brings the first and
    /// the last row into the view, clear of the header.
    void checkGrid() {
        // Brings the rectangles up to date before they are read, since the page may just have been
        // shown or resized.
        RectTransform::layoutAll();
        SceneObject* page = start->SelectLevelUI.get();
        SceneObject* view = piece(page, "LevelScroll");
        auto* scroll = view->getComponent<UIScrollRect>();
        const Rect header = rectOf(piece(page, "Header"));
        const Rect viewRect = rectOf(view);
        const ScreenShape shape = ScreenShape::current();
        EXPECT_TRUE(layout::inside(viewRect, Rect{0, 0, shape.width, shape.height}, 1));
        EXPECT_FALSE(layout::overlaps(viewRect, header, 1));
        SceneObject* content = piece(view, "Content");
        for (int t = 1; t <= 150; ++t) {
            const Rect r = rectOf(content->findChild("Level (" + std::to_string(t) + ")"));
            // Only the horizontal extent is checked here, because most rows lie above or below the
            // view until the grid is scrolled.
            EXPECT_GE(r.x + 0.5f, viewRect.x) << "tile " << t;
            EXPECT_LE(r.xMax(), viewRect.xMax() + 0.5f) << "tile " << t;
            EXPECT_GE(std::min(r.width, r.height) + 0.5f, shape.minTouchPixels()) << "tile " << t;
        }
        // Lays out again on each call, because scrolling moves the content and older rectangles
        // would be stale.
        auto shows = [&](int t) {
            RectTransform::layoutAll();
            return layout::inside(rectOf(content->findChild("Level (" + std::to_string(t) + ")")), viewRect, 1);
        };
        // A step of a million is far more than the content's height, so each scroll runs into its
        // end. Tiles 145 to 150 stand for the last row and 1 to 6 for the first. The top comes
        // second, which leaves the grid there for the next screen shape.
        for (auto [step, first, last] : {std::tuple{1e6f, 150, 145}, std::tuple{-1e6f, 1, 6}}) {
            scroll->scrollBy(Vec2(0, step));
            h.engine.runFor(1.5);  // the elastic content settles at its end
            EXPECT_TRUE(shows(first)) << "tile " << first << " out of reach";
            EXPECT_TRUE(shows(last)) << "tile " << last;
        }
    }

    cwtest::HeadlessEngine h;
    StartControl* start = nullptr;
};

TEST_F(StartLayoutTest, EveryPageHoldsTogetherAtEveryShapeAndAfterEachResize) {
    // The height is called h_ so that it does not hide the fixture's engine h, which the loop body
    // uses.
    for (auto [w, h_] : kScreens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h_));
        Device::setScreenSize(w, h_);
        h.engine.runFor(0.2);
        // Stops here if the new size has not taken effect, since the checks below would then
        // measure the old layout.
        ASSERT_EQ(Screen::width(), w);

        start->ShowStartUI();
        h.engine.runFor(0.2);
        checkPage(start->StartUI.get(), {"TitleLogo", "StartTitle", "Tagline", "StartButton", "LanguagePill",
                                         "SoundIcon", "SoundSetting"},
                  {"StartButton", "SoundSetting"}, true);

        start->ShowSelectPackUI();
        h.engine.runFor(0.2);
        // The five cards share the page with the back button and title; of the cards, the first
        // and last are measured for touch size.
        checkPage(start->SelectPackUI.get(),
                  {"Back", "SelectChallengeTitle", "Pack1Card", "Pack2Card", "Pack3Card", "Pack4Card", "Pack5Card"},
                  {"Back", "Pack1Card", "Pack5Card"}, true);

        start->GoToSelectLevel(1);
        h.engine.runFor(0.3);
        // The header is not compared with the banner on this page, hence the false; the scrolling
        // grid is checked separately below.
        checkPage(start->SelectLevelUI.get(),
                  {"Header/Back", "Header/SelectLevelTitle", "Header/CountEasyHard_Level", "Header/RangeIcon",
                   "Header/CountDimension_Level", "Header/CountIcon", "Header/CountLevel"},
                  {"Header/Back"}, false);
        checkGrid();
    }
}

TEST_F(StartLayoutTest, MyLevelsRowsKeepTheirMarginsAndTheNoticeLeavesTheListClear) {
    Input::injectDroppedFile(std::string(CW_FIXTURE_DIR) + "/collections/two-rooms.txt");
    h.engine.frame();
    ASSERT_TRUE(NoticeBar::control);
    // The import's notice, two lines and more: the one that reached over the list's head.
    const std::string notice = NoticeBar::control->showing();
    ASSERT_NE(notice.find('\n'), std::string::npos) << notice;
    for (auto [w, h_] : kScreens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h_));
        Device::setScreenSize(w, h_);
        h.engine.runFor(0.2);
        start->ShowMyLevelsUI();
        NoticeBar::show(notice);
        h.engine.runFor(0.1);
        RectTransform::layoutAll();
        SceneObject* page = start->MyLevelsUI.get();
        const ScreenShape shape = ScreenShape::current();
        SceneObject* first = piece(page, "MyLevelsScroll/List/Collection (1)");
        ASSERT_NE(first, nullptr);
        const Rect row = rectOf(first);
        // Inset from both sides alike, never edge to edge.
        EXPECT_GE(row.x, 0.05f * shape.width);
        EXPECT_NEAR(row.x, shape.width - row.xMax(), 1);
        SceneObject* panel = NoticeBar::control->Panel.get();
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        const Rect bar = rectOf(panel);
        EXPECT_TRUE(layout::inside(bar, Rect{0, 0, shape.width, shape.height}, 1));
        for (const char* name : {"Back", "MyLevelsTitle", "MyLevelsHelp"})
            EXPECT_FALSE(layout::overlaps(bar, rectOf(piece(page, name)), 1)) << "the notice over " << name;
        EXPECT_FALSE(layout::overlaps(bar, row, 1)) << "the notice over the first row";
    }
    // Back at the pack page the notice sits where the scene made it, under the title.
    start->ShowSelectPackUI();
    NoticeBar::show(notice);
    RectTransform::layoutAll();
    EXPECT_GT(rectOf(NoticeBar::control->Panel.get()).y, ScreenShape::current().height / 2.0f);
}

}  // namespace
