// The level screen at every screen shape, and after resizing from one to the next: every control on
// screen, none over another or over the level, every button a finger wide, the whole level in view.
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "Device.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "ui/ScreenShape.h"

using namespace cw;
using playtest::PlayScene;

namespace {

using displaytest::room;

// Whole pixels. A plain aggregate, so the tables below can list shapes as bare pairs of numbers.
struct Size {
    int w, h;
};
// The order matters: one running game is resized from each entry to the next, and the first entry
// is also the size it starts with. Between them they cover wide, square and tall shapes.
const Size kScreens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {900, 900}, {720, 1280}, {1080, 2340}};

// Each name must be a direct child of the canvas. A name that is not there stops the check, while
// a control that is there but switched off is passed over.
const char* const kControls[] = {
    "ButtonMenu", "TitleStrip",  "TargetCount",   "StepCount",  "CoinStrip",  "AddButton", "ButtonSettings",
    "Button3D",   "ButtonSolve", "ButtonRestart", "ButtonUndo", "ButtonRedo", "PushCount", "StarTarget", "ButtonHint", "ControlPad"};
// The panels' pictures end a few pixels inside their rectangles.
constexpr float kSlack = 3;
// Held to the smallest touch size in both directions. ButtonSolve is left out because only its
// height is held to it. Each name here must also stand in kControls, whose loop proves that the
// object exists before this list is used.
const char* const kButtons[] = {"ButtonMenu",    "AddButton",  "ButtonSettings", "Button3D",
                                "ButtonRestart", "ButtonUndo", "ButtonRedo", "ButtonHint"};
// The arrows are looked up by name through find, not as direct children of the canvas.
const char* const kPad[] = {"PadUp", "PadDown", "PadLeft", "PadRight"};

// Reaches switched-off children too, which find would not return, so callers can ask activeSelf or
// switch a panel on. Only direct children are compared. The result is null when there is no canvas
// or no child of that name.
SceneObject* canvasChild(const std::string& name) {
    SceneObject* canvas = find("Canvas");
    if (!canvas) return nullptr;
    for (SceneObject* c : canvas->children())
        if (c->name == name) return c;
    return nullptr;
}

// Walks the tree depth first, each button before those inside it. The object passed in is not
// tested itself, and switched-off buttons are listed like the others.
std::vector<SceneObject*> buttonsUnder(SceneObject* o) {
    std::vector<SceneObject*> found;
    for (SceneObject* c : o->children()) {
        if (c->getComponent<UIButton>()) found.push_back(c);
        for (SceneObject* d : buttonsUnder(c)) found.push_back(d);
    }
    return found;
}

// The object must exist and carry a RectTransform, as neither is checked here. Callers run
// RectTransform::layoutAll after a change, so that the rectangle belongs to the present screen
// size.
Rect rectOf(SceneObject* o) {
    return o->getComponent<RectTransform>()->screenRect();
}

/// Where the level's walls show on the flat camera.
Rect levelOnScreen(const LevelControl& lc) {
    // The limits are centres of cells two units wide, so one unit is added outwards to reach the
    // outer edges of the walls. The level's Z limits are used as world y, because the flat view
    // shows the level in the x-y plane. The min and fabs calls give a proper rectangle whichever
    // corner comes out lower.
    const Camera* cam = Camera::main();
    const Vec3 a = cam->worldToScreenPoint(Vec3(lc.minPositionX - 1, lc.minPositionZ - 1, 0));
    const Vec3 b = cam->worldToScreenPoint(Vec3(lc.maxPositionX + 1, lc.maxPositionZ + 1, 0));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Run after each change of size on the same game, so whatever it switches on must be off again at
// the end. A failed ASSERT leaves only this function, and the caller goes on to the next size.
void checkScreen(PlayScene& s, const Size& size, const std::string& level) {
    // The frames let the game take up the new size and refit the camera, then the layout pass
    // brings the rectangles up to date before they are measured.
    s.engine().runFor(0.2);
    RectTransform::layoutAll();
    const std::string where = level + " on " + std::to_string(size.w) + "x" + std::to_string(size.h);
    const Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    // If the new size had not arrived, every later measurement would be against the wrong screen,
    // so the check stops here.
    ASSERT_EQ(Screen::width(), size.w);
    // Read after the resize, since the smallest touch size comes from the current shape.
    const float touch = ScreenShape::current().minTouchPixels();

    // Holds the controls seen so far. Each new one is compared with those before it, so each pair
    // is tested once: with all 16 showing, 120 comparisons.
    std::vector<std::pair<std::string, Rect>> placed;
    for (const char* name : kControls) {
        SceneObject* o = canvasChild(name);
        ASSERT_NE(o, nullptr) << name;
        // A hidden control takes no room, and as it never enters placed, the level and the
        // take-back bar may lie over it as well.
        if (!o->activeSelf()) continue;
        const Rect r = rectOf(o);
        EXPECT_TRUE(layout::inside(r, screen)) << name << " off screen, " << where;
        for (auto& [other, q] : placed)
            EXPECT_FALSE(layout::overlaps(r, q)) << name << " over " << other << ", " << where;
        placed.emplace_back(name, r);
    }
    for (const char* name : kButtons) {
        if (!canvasChild(name)->activeSelf()) continue;
        const Rect r = rectOf(canvasChild(name));
        // Half a pixel is allowed for rounding: if touch were 60, a shorter side of 59.5 would
        // pass and 59.4 would fail.
        EXPECT_GE(std::min(r.width, r.height) + 0.5f, touch) << name << ", " << where;
    }
    // Only the height counts here, and it is measured whether the button is showing or not.
    EXPECT_GE(rectOf(canvasChild("ButtonSolve")).height + 0.5f, touch) << where;
    for (const char* name : kPad) {
        // find sees only active objects, so the pad has to be showing at each size for this to
        // work.
        const Rect r = rectOf(find(name));
        EXPECT_GE(std::min(r.width, r.height) + 0.5f, touch) << name << ", " << where;
    }

    const Rect field = levelOnScreen(s.lc());
    EXPECT_TRUE(layout::inside(field, screen, 1.0f)) << "level cut off, " << where;
    for (auto& [name, r] : placed) {
        if (name != "ControlPad") {  // its ring is see-through; its arrows are checked below
            EXPECT_FALSE(layout::overlaps(field, r, kSlack)) << "level under " << name << ", " << where;
        }
    }
    for (const char* name : kPad)
        EXPECT_FALSE(layout::overlaps(field, rectOf(find(name)), kSlack))
            << "level under " << name << ", " << where;
    // The factors come to one eighth of the screen's area. At 1280x720 that is 115200 of 921600
    // pixels.
    EXPECT_GT(field.width * field.height, 0.25f * size.w * size.h * 0.5f)
        << "level needlessly small, " << where;

    // The floor reaches past every edge of the view: no background shows around it.
    const Camera* cam = Camera::main();
    // Two opposite corners of the screen, turned back into world units, give the part of the world
    // that the flat camera shows.
    const Vec3 low = cam->screenToWorldPoint(Vec2(0, 0));
    const Vec3 high = cam->screenToWorldPoint(Vec2(size.w, size.h));
    // Starts inside out, so the first tile sets all four edges. Width and height are filled in
    // after the loop, once the right and top edges are known.
    Rect floor{1e9f, 1e9f, 0, 0};
    float right = -1e9f, top = -1e9f;
    for (SceneObject* tile : findObjectsWithTag("bg")) {
        // The tag alone is not enough: only objects with this piece in their name count as floor.
        if (tile->name.find("_BGbject") == std::string::npos) continue;
        const Vec3 p = tile->position();
        // A tile reaches one unit to each side of its centre, so one at x = 4 covers 3 to 5.
        floor.x = std::min(floor.x, p.x - 1);
        floor.y = std::min(floor.y, p.y - 1);
        right = std::max(right, p.x + 1);
        top = std::max(top, p.y + 1);
    }
    floor.width = right - floor.x;
    floor.height = top - floor.y;
    EXPECT_TRUE(layout::inside({std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                                std::fabs(high.y - low.y)},
                               floor, 0.01f))
        << "the floor ends inside the view, " << where;

    // Every popup: its panel within the safe area, each of its buttons a finger wide.
    SceneObject* canvas = find("Canvas");
    const Rect safe = ScreenShape::current().safeArea();
    for (SceneObject* popup : canvas->children()) {
        // rfind with position 0 can match only at the start of the name, so this is a test for the
        // prefix.
        if (popup->name.rfind("Msg_", 0) != 0) continue;
        // The popups are shown one at a time and put back as they were, which leaves the scene
        // unchanged for the next size.
        const bool was = popup->activeSelf();
        popup->setActive(true);
        RectTransform::layoutAll();
        SceneObject* panel = popup->findChild("Panel");
        ASSERT_NE(panel, nullptr) << popup->name;
        EXPECT_TRUE(layout::inside(rectOf(panel), safe, 1)) << popup->name << " off screen, " << where;
        // More than half the shorter side, so on 1080x2340 a panel has to be wider than 540
        // pixels.
        EXPECT_GT(rectOf(panel).width, 0.5f * std::min(size.w, size.h)) << popup->name << " small, " << where;
        for (SceneObject* b : buttonsUnder(panel)) {
            const Rect r = rectOf(b);
            EXPECT_GE(std::min(r.width, r.height) + 0.5f, touch) << popup->name << "/" << b->name << ", " << where;
        }
        popup->setActive(was);
    }
    // The settings panel: on screen, its switches and rate button a finger high.
    SceneObject* settings = canvasChild("GameSettings");
    settings->setActive(true);
    RectTransform::layoutAll();
    EXPECT_TRUE(layout::inside(rectOf(settings), screen, 1)) << "settings panel, " << where;
    for (SceneObject* c : settings->children()) {
        // Only direct children are looked at, and those that are neither button nor switch have no
        // touch size to keep.
        if (!c->getComponent<UIButton>() && !c->getComponent<UIToggle>()) continue;
        EXPECT_GE(std::min(rectOf(c).width, rectOf(c).height) + 0.5f, touch) << "settings/" << c->name << ", " << where;
    }
    settings->setActive(false);
    // The take-back bar: on screen, clear of the pad and the buttons it shows among.
    SceneObject* bar = canvasChild("TakeBackBar");
    ASSERT_NE(bar, nullptr);
    // Switched on only for measuring. The bar is not in kControls, so placed does not hold it and
    // it is not compared with itself.
    bar->setActive(true);
    RectTransform::layoutAll();
    EXPECT_TRUE(layout::inside(rectOf(bar), screen)) << "take-back bar, " << where;
    for (auto& [name, r] : placed) {
        // The pad's full rectangle may meet the bar. Its four arrows are compared one by one below
        // instead.
        if (name != "ControlPad") {
            EXPECT_FALSE(layout::overlaps(rectOf(bar), r)) << "take-back bar over " << name << ", " << where;
        }
    }
    for (const char* name : kPad)
        EXPECT_FALSE(layout::overlaps(rectOf(bar), rectOf(find(name)))) << "take-back bar over " << name << ", " << where;
    EXPECT_GE(rectOf(bar->findChild("ButtonTakeBack")).height + 0.5f, touch) << where;
    bar->setActive(false);
}

}  // namespace

// Each level size gets one game that lives through all the screen sizes, so anything left over
// from an earlier shape shows up in a later check.
TEST(ScreenLayout, LevelScreenHoldsTogetherAtEveryShapeAndAfterEachResize) {
    // The largest shipped level's size (20 x 13) and a wide, low one.
    for (auto [w, h] : {std::pair{20, 13}, std::pair{20, 6}}) {
        EngineConfig config;
        config.device.screenWidth = kScreens[0].w;
        config.device.screenHeight = kScreens[0].h;
        PlayScene s({{1, room(w, h)}}, 1.0 / 60.0, config);
        s.start(1);
        const std::string level = std::to_string(w) + "x" + std::to_string(h);
        // The first pass sets the size the game already has and so checks the plain start. Each
        // later pass is a true resize from the entry before.
        for (const Size& size : kScreens) {
            Device::setScreenSize(size.w, size.h);
            checkScreen(s, size, level);
        }
        // Opened at a portrait size too, not only resized into it.
        Device::setScreenSize(kScreens[0].w, kScreens[0].h);
        // The last change goes from 1080x2340 straight back to 1280x720, where anything kept from
        // the tall layout would show.
        checkScreen(s, kScreens[0], level + " back");
    }
}

// Each row is a game of its own, started at that screen size and never resized. A narrower screen
// needs a larger size for the same level: 12x7 gets 11 on 1920x1080 but 12 on 1024x768.
TEST(ScreenLayout, LandscapeKeepsTheTableSizesOfTheCameraFit) {
    const struct {
        int width, height, screenW, screenH;
        float size;
    } cases[] = {{8, 8, 1920, 1080, 9},  {10, 9, 1920, 1080, 10}, {12, 7, 1920, 1080, 11},
                 {12, 7, 1024, 768, 12}, {15, 8, 1600, 1000, 14}, {15, 8, 1300, 1000, 15}};
    for (const auto& c : cases) {
        EngineConfig config;
        config.device.screenWidth = c.screenW;
        config.device.screenHeight = c.screenH;
        PlayScene s({{1, room(c.width, c.height)}}, 1.0 / 60.0, config);
        s.start(1);
        s.engine().runFor(0.1);
        // Compared exactly, because the fit is expected to land on these whole numbers.
        EXPECT_EQ(Camera::main()->orthographicSize, c.size)
            << c.width << "x" << c.height << " on " << c.screenW << "x" << c.screenH;
    }
}

TEST(ScreenLayout, ThePadOfATurnedScreenIsThePadOfAGameStartedThatWay) {
    // Started on each shape, then turned to the other: the pad has the size a start there gives it.
    auto padAt = [](Size first, Size then) {
        EngineConfig config;
        config.device.screenWidth = first.w;
        config.device.screenHeight = first.h;
        PlayScene s({{1, room(8, 7)}}, 1.0 / 60.0, config);
        s.start(1);
        // With two equal sizes no resize is sent, so padAt(to, to) measures an untouched start.
        if (then.w != first.w || then.h != first.h) Device::setScreenSize(then.w, then.h);
        s.engine().runFor(0.2);
        RectTransform::layoutAll();
        // The rectangle is returned by value, so it outlasts the game, which ends with this call.
        return rectOf(canvasChild("ControlPad"));
    };
    const Size landscape{1280, 720}, portrait{720, 1280};
    for (auto [from, to] : {std::pair{portrait, landscape}, std::pair{landscape, portrait}}) {
        // Both games end on the same screen and differ only in how they got there, so any
        // difference is left over from the first shape.
        const Rect turned = padAt(from, to), started = padAt(to, to);
        EXPECT_NEAR(turned.width, started.width, 0.5f) << from.w << "x" << from.h << " turned";
        EXPECT_NEAR(turned.x, started.x, 0.5f);
        EXPECT_NEAR(turned.y, started.y, 0.5f);
    }
}
