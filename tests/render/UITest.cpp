// UI widgets driven by injected pointer input on a headless engine.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "input/Input.h"
#include "physics/Physics2D.h"
#include "render/Camera.h"
#include "render/FrameSignature.h"
#include "render/Renderer.h"
#include "Device.h"
#include "ui/ScreenShape.h"
#include "ui/UISystem.h"
#include "ui/Widgets.h"

#include <functional>

using namespace cw;

namespace {

/// 960 x 540: half the reference resolution, so one canvas unit is half a pixel.
struct UIWorld : cwtest::HeadlessEngine {
    // The base engine is built from config() before any member exists, so config() has to be
    // static. The canvas is made here because element() parents to it by default.
    UIWorld() : HeadlessEngine(config()) {
        canvas = scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        auto* cam = scene().createObject("Main Camera");
        cam->localPosition = {0, 0, -10};
        cam->addComponent<Camera>();
    }
    static EngineConfig config() {
        EngineConfig c;
        c.device.screenWidth = 960;
        c.device.screenHeight = 540;
        return c;
    }
    /// An element with its pivot at its lower-left corner, placed from the canvas's lower-left corner.
    SceneObject* element(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        // Zero anchors and a zero pivot make pos the offset between lower-left corners, so with a
        // parent given, pos counts from that parent and not from the canvas.
        auto* o = scene().createObject(name, parent ? parent : canvas);
        o->addComponent<RectTransform>()->set({0, 0}, {0, 0}, {0, 0}, pos, size);
        return o;
    }
    // Takes screen pixels, not canvas units: canvas point (100, 200) is clicked as (50, 100).
    // Press and release each get a frame of their own, so the widgets handle them as two separate
    // events.
    void click(Vec2 screen) {
        Input::injectMouseButton(0, true, screen);
        engine.frame();
        Input::injectMouseButton(0, false, screen);
        engine.frame();
    }
    SceneObject* canvas;
};

// Sits on a world object and counts the presses that reach it, which shows whether the UI kept a
// press to itself or let it through.
struct PressCounter : ComponentOf<PressCounter> {
    int presses = 0;
    void onPointerDown() override { ++presses; }
};

TEST(UITest, LayoutScalesTheReferenceResolutionAndMirrorsIntoTransforms) {
    UIWorld w;
    auto* pad = w.element("Pad", {30, 30}, {200, 100});
    // The own scale multiplies the canvas scale: 1.2 * 0.5 = 0.6 pixels per unit inside the pad.
    // Its 200 x 100 units become 120 x 60 pixels, while its corner stays at 30 * 0.5 = 15 because
    // the pivot is that corner.
    pad->localScale = {1.2f, 1.2f, 1};
    auto* inner = w.element("Inner", {10, 0}, {50, 50}, pad);
    RectTransform::layoutAll();
    Rect r = pad->getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(w.canvas->getComponent<Canvas>()->scaleFactor(), 0.5f);
    EXPECT_NEAR(r.x, 15, 1e-3);
    EXPECT_NEAR(r.y, 15, 1e-3);
    EXPECT_NEAR(r.width, 120, 1e-3);
    EXPECT_NEAR(r.height, 60, 1e-3);
    EXPECT_NEAR(pad->position().x, 15, 1e-3);
    // The child's offset of 10 units is scaled by the pad's 0.6, which puts it at 15 + 6 = 21
    // pixels.
    EXPECT_NEAR(inner->position().x, 15 + 10 * 0.6f, 1e-3);
    // A position set by code moves the anchored position.
    inner->setPosition({45, 15, 0});
    // The layout has to run before the anchored position is read, as it turns the new world
    // position back into units: (45 - 15) / 0.6 = 50.
    RectTransform::layoutAll();
    EXPECT_NEAR(inner->getComponent<RectTransform>()->anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(inner->getComponent<RectTransform>()->screenRect().x, 45, 1e-3);
}

TEST(UITest, AWidgetOnTopTakesTheClickAndTheWorldGetsNoPress) {
    for (bool coverTakesPointer : {true, false}) {
        UIWorld w;
        auto* target = w.scene().createObject("Collider");
        // Big enough that a press the widgets let through lands on it and is counted.
        target->addComponent<BoxCollider2D>(Vec2(100, 100));
        auto* worldPresses = target->addComponent<PressCounter>();
        auto* b = w.element("Button", {0, 0}, {400, 400});
        b->addComponent<UIImage>();
        auto* button = b->addComponent<UIButton>();
        int clicks = 0;
        button->onClick.addListener([&] { ++clicks; });
        auto* cover = w.element("Cover", {0, 0}, {200, 400});  // a later sibling: drawn on top
        // With raycastTarget off the cover is still drawn on top, but the pointer passes through
        // it to the button below.
        cover->addComponent<UIImage>()->raycastTarget = coverTakesPointer;

        // Canvas point (100, 200) lies inside both the 200-wide cover and the 400-wide button, so
        // the cover's raycastTarget decides who gets the click.
        w.click({50, 100});  // on the cover (canvas units halved)
        EXPECT_EQ(clicks, coverTakesPointer ? 0 : 1);
        // Canvas x is 300, past the cover's right edge at 200 but still on the button.
        w.click({150, 100});  // on the button only
        // The count runs on from the first click: 0 + 1 when the cover took that one, 1 + 1 when
        // it did not.
        EXPECT_EQ(clicks, coverTakesPointer ? 1 : 2);
        EXPECT_EQ(worldPresses->presses, 0);
        // Canvas point (1400, 800) is far outside the 400 x 400 button.
        w.click({700, 400});  // no widget: the world gets the press
        EXPECT_EQ(worldPresses->presses, 1);
        // Hidden widgets take nothing.
        b->setActive(false);
        cover->setActive(false);
        w.click({150, 100});
        // The click total stays as it was, and the same point that hit the button before now gives
        // the world its second press.
        EXPECT_EQ(clicks, coverTakesPointer ? 1 : 2);
        EXPECT_EQ(worldPresses->presses, 2);
    }
}

TEST(UITest, HeldButtonReportsPressThenRelease) {
    UIWorld w;
    auto* b = w.element("Up", {0, 0}, {200, 200});
    b->addComponent<UIImage>();
    auto* button = b->addComponent<UIButton>();
    std::vector<std::string> events;
    button->onPress.addListener([&] { events.push_back("press"); });
    button->onRelease.addListener([&] { events.push_back("release"); });
    button->onClick.addListener([&] { events.push_back("click"); });

    // Pixel 50 is canvas unit 100, the middle of the 200-unit button.
    Input::injectMouseButton(0, true, {50, 50});
    w.engine.frame();
    EXPECT_TRUE(button->isPressed());
    // Frames without new input must not repeat the press event, so the list still holds a single
    // entry afterwards.
    for (int i = 0; i < 5; ++i) w.engine.frame();  // held
    EXPECT_EQ(events, std::vector<std::string>{"press"});
    Input::injectMouseButton(0, false, {50, 50});
    w.engine.frame();
    // The order is part of the check: release is reported before click.
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_FALSE(button->isPressed());

    // Let go elsewhere: released, not clicked.
    events.clear();
    Input::injectMouseButton(0, true, {50, 50});
    w.engine.frame();
    // Pixel 500 is canvas unit 1000, well off the button. The move gets its own frame, so the
    // pointer has already left when the release arrives.
    Input::injectMouseMove({500, 500});
    w.engine.frame();
    Input::injectMouseButton(0, false, {500, 500});
    w.engine.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));

    // A button that is not interactable reports nothing at all, not even the press or the release.
    button->interactable = false;
    events.clear();
    w.click({50, 50});
    EXPECT_TRUE(events.empty());
}

TEST(UITest, ToggleGroupKeepsOneOn) {
    UIWorld w;
    auto* groupObj = w.element("Group", {0, 0}, {600, 200});
    auto* group = groupObj->addComponent<UIToggleGroup>();
    std::vector<UIToggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* o = w.element("Toggle" + std::to_string(i), {i * 200.0f, 0}, {200, 200}, groupObj);
        o->addComponent<UIImage>();
        auto* t = o->addComponent<UIToggle>();
        // i is captured by value because the loop variable is gone when the listener runs; changes
        // outlives the loop and can be held by reference. Switching on and switching off both
        // count.
        t->onValueChanged.addListener([&changes, i](bool) { ++changes[i]; });
        // The group is set after the listener is attached, so a change the group itself makes is
        // counted too.
        t->setGroup(group);
        toggles.push_back(t);
    }
    w.engine.frame();  // the group starts with its first toggle on
    auto on = [&] {
        std::vector<bool> v;
        for (auto* t : toggles) v.push_back(t->isOn());
        return v;
    };
    EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(group->firstActive(), toggles[0]);
    w.click({150, 50});  // toggle 1 (x 300 in canvas units)
    EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
    w.click({150, 50});  // clicking the one that is on keeps it on
    EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
    // The group refuses this, and the refusal raises no change event, as the counts below show.
    toggles[1]->setIsOn(false);  // nor can code switch the last one off
    EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
    toggles[2]->setIsOn(true);
    EXPECT_EQ(on(), (std::vector<bool>{false, false, true}));
    // Toggle 0 went on at the start and off at the click, toggle 1 went on and off, and toggle 2
    // went on. The click on the lit toggle and the refused setIsOn(false) add nothing.
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 1}));
    group->allowSwitchOff = true;
    // Canvas x 500 lies in toggle 2, which spans 400 to 600. It is the one that is on, so with
    // allowSwitchOff set the click leaves the group with none.
    w.click({250, 50});
    EXPECT_EQ(on(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(group->firstActive(), nullptr);
}

TEST(UITest, ScrollAreaFollowsDragWheelAndKeysWithinItsContent) {
    UIWorld w;
    auto* view = w.element("View", {0, 0}, {400, 400});
    view->addComponent<UIImage>();
    auto* scroll = view->addComponent<UIScrollRect>();
    // Clamping and no inertia make the position exact right after each event: no overshoot past
    // the ends and no gliding on after the drag.
    scroll->movementType = ScrollMovement::Clamped;
    scroll->inertia = false;
    auto* content = w.scene().createObject("Content", view);
    auto* crt = content->addComponent<RectTransform>();
    // The anchors span the view's top edge, so the width follows the view, and the pivot at the
    // top makes anchoredPosition.y the distance scrolled down.
    crt->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});  // 1000 tall, top-aligned
    auto* grid = content->addComponent<UIGridLayout>();
    grid->cellSize = {100, 100};
    grid->columns = 4;
    // The grid sets the content's height from its rows: 40 cells in 4 columns make 10 rows of 100.
    grid->fitHeight = true;
    for (int i = 0; i < 40; ++i) {
        auto* cell = w.scene().createObject("Cell" + std::to_string(i), content);
        cell->addComponent<RectTransform>();
        cell->addComponent<UIImage>();
    }
    scroll->content = Ref<RectTransform>(crt);
    w.engine.frame();
    EXPECT_NEAR(crt->rect().height, 1000, 1e-3);  // 10 rows of 100
    // Drag up 50 pixels (100 canvas units): the content follows.
    Input::injectMouseButton(0, true, {100, 100});
    w.engine.frame();
    Input::injectMouseMove({100, 150});
    w.engine.frame();
    Input::injectMouseButton(0, false, {100, 150});
    w.engine.frame();
    EXPECT_NEAR(crt->anchoredPosition.y, 100, 1e-3);
    // The wheel toward the user scrolls further down; no further than the content's end (600).
    Input::injectMouseMove({100, 100});
    // The scroll range is content height less view height, 1000 - 400 = 600, so this large step
    // must stop there.
    Input::injectScroll({0, -100});
    w.engine.frame();
    EXPECT_NEAR(crt->anchoredPosition.y, 600, 1e-3);
    Input::injectKeyPress(Key::Up);
    w.engine.frame();
    EXPECT_NEAR(crt->anchoredPosition.y, 600 - scroll->keyStep, 1e-3);
    // Content top at 400 + 480 canvas units: canvas (50, 390) lies in row 4, column 0.
    RectTransform::layoutAll();
    // The point is 880 - 390 = 490 units below the content's top, in row 4, hence cell 4 * 4 + 0 =
    // 16. That cell reaches up to canvas y 480, but the view ends at 400, so the next probe at y
    // 450 finds nothing.
    EXPECT_EQ(UI::raycast({25, 195}), w.scene().find("Cell16"));
    // Cells beyond the view's edge are cut off and take nothing.
    EXPECT_EQ(UI::raycast({25, 225}), nullptr);
}

}  // namespace

TEST(UITest, ScreenShapeRulesFollowSizeAndDensity) {
    // The expected touch sizes 113.4 and 141.7 equal 9 mm at 320 and 400 dpi. At 96 dpi 9 mm would
    // be just 34 pixels, so 48 is expected there, as it is for a density of 0. A square screen
    // counts as portrait.
    struct Case {
        float w, h, dpi;
        bool portrait;
        float touch;
    };
    for (Case c : {Case{1280, 720, 96, false, 48}, Case{1024, 768, 0, false, 48},
                   Case{2560, 1080, 96, false, 48}, Case{900, 900, 96, true, 48},
                   Case{720, 1280, 320, true, 113.4f}, Case{1080, 2340, 400, true, 141.7f}}) {
        ScreenShape s{c.w, c.h, c.dpi};
        EXPECT_EQ(s.portrait(), c.portrait) << c.w << "x" << c.h;
        EXPECT_NEAR(s.minTouchPixels(), c.touch, 0.1f) << c.w << "x" << c.h;
        // The safe area keeps a margin at the left edge, stays within the screen and still takes
        // more than nine tenths of its width.
        const Rect safe = s.safeArea();
        EXPECT_GT(safe.x, 0);
        EXPECT_TRUE(layout::inside(safe, Rect{0, 0, c.w, c.h}));
        EXPECT_GT(safe.width, c.w * 0.9f);
    }
    EXPECT_TRUE(layout::overlaps(Rect{0, 0, 10, 10}, Rect{5, 5, 10, 10}));
    EXPECT_FALSE(layout::overlaps(Rect{0, 0, 10, 10}, Rect{10, 0, 10, 10}));  // edges touch
}

TEST(UITest, StillFrameKeepsItsSignatureAndAnyChangeAltersIt) {
    UIWorld w;
    auto* box = w.scene().createObject("Box");
    auto* sprite = box->addComponent<SpriteRenderer>(Picture::solid(0xFF0000FF));
    auto* label = w.element("Label", {10, 10}, {200, 60})->addComponent<UIText>("3", 30);
    auto* icon = w.element("Icon", {300, 10}, {60, 60})->addComponent<UIImage>(Picture::solid(0x00FF00FF));
    // Runs a frame and then a layout before hashing, so a change made just before the call has
    // reached the rectangles. World and UI go into one value, and a change in either shows.
    auto signature = [&] {
        w.engine.frame();
        RectTransform::layoutAll();
        render::Signature s;
        render::addWorldSignature(s);
        render::addUISignature(s);
        return s.value();
    };
    const auto still = signature();
    // A whole frame passes between the two values, so nothing that merely advances with time may
    // enter the signature.
    EXPECT_EQ(signature(), still);
    // The changes add up and are not undone, so each is compared with the signature just before
    // it. The icon is recoloured and moved before it is hidden.
    const std::function<void()> changes[] = {
        [&] { box->localPosition.x += 0.01f; },
        [&] { sprite->color.a = 0.5f; },
        [&] { sprite->picture = Picture::solid(0x0000FFFF); },
        [&] { label->text = "4"; },
        [&] { icon->color = Color(1, 1, 1, 0.4f); },
        [&] { icon->gameObject()->getComponent<RectTransform>()->anchoredPosition.x += 5; },
        [&] { icon->gameObject()->setActive(false); },
        [&] { Camera::main()->orthographicSize *= 1.1f; },
    };
    auto last = still;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        const auto now = signature();
        EXPECT_NE(now, last) << "change " << i;
        // Asking again without a change shows that the new value has settled and did not differ
        // just because another frame ran.
        EXPECT_EQ(signature(), now) << "change " << i;
        last = now;
    }
}

TEST(UITest, LaidOutOncePerFrameAtMostAndOnlyWhenSomethingItReadsChanged) {
    UIWorld w;
    auto* panel = w.element("Panel", {100, 100}, {400, 300});
    panel->addComponent<UIImage>();
    auto* grid = panel->addComponent<UIGridLayout>();
    grid->cellSize = {100, 100};
    auto* cell = w.element("Cell", {0, 0}, {10, 10}, panel);
    auto* button = w.element("Button", {600, 100}, {200, 100});
    auto* image = button->addComponent<UIImage>();
    button->addComponent<UIButton>();
    auto* label = button->addComponent<UIText>("Play");
    // Starts switched off so that the "graphic switched" change below has something to switch on.
    label->setEnabled(false);
    w.engine.setRenderEnabled(true);  // the drawn frame lays out too
    w.engine.frame();
    // Read after the first frame, since building the widgets needs layout work of its own.
    const long settled = ui::layoutCount();
    for (int i = 0; i < 5; ++i) w.engine.frame();
    EXPECT_EQ(ui::layoutCount(), settled) << "a still screen is not laid out again";

    RectTransform* rt = panel->getComponent<RectTransform>();
    RectTransform* cellRt = cell->getComponent<RectTransform>();
    // The changes build on each other in this order: the cell size changes while the grid is still
    // on, and the child is hidden before it is shown again. The texts name the change when a check
    // fails.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"anchored position", [&] { rt->anchoredPosition.x += 20; }},
        {"size", [&] { rt->sizeDelta.y = 320; }},
        {"pivot", [&] { rt->pivot = {0.5f, 0.5f}; }},
        {"anchors", [&] { rt->anchorMax = {0.5f, 0}; }},
        {"scale", [&] { panel->localScale = {0.5f, 0.5f, 1}; }},
        {"position set by code", [&] { panel->setPosition({300, 200, 0}); }},
        {"grid cell", [&] { grid->cellSize = {80, 60}; }},
        {"grid off", [&] { grid->setEnabled(false); }},
        {"child hidden", [&] { cell->setActive(false); }},
        {"child shown", [&] { cell->setActive(true); }},
        {"new child", [&] { w.element("Late", {5, 5}, {5, 5}, panel); }},
        {"graphic switched", [&] { label->setEnabled(true); }},
        {"screen size", [&] { Device::setScreenSize(800, 600); }},
        {"canvas matching", [&] { w.canvas->getComponent<Canvas>()->matchWidthOrHeight = 1; }},
    };
    for (const auto& [what, change] : changes) {
        // Read anew for each change, because the fresh layout at the end of a pass is not part of
        // what the next one measures.
        const long count = ui::layoutCount();
        change();
        w.engine.frame();
        EXPECT_EQ(ui::layoutCount(), count + 1) << what;
        // The kept layout is the one a fresh layout gives.
        const Rect kept = cellRt->screenRect();
        // Dropping the kept layout forces layoutAll() to work from nothing. The two rectangles are
        // compared exactly, without a tolerance.
        ui::reset();
        RectTransform::layoutAll();
        const Rect fresh = cellRt->screenRect();
        EXPECT_TRUE(kept.x == fresh.x && kept.y == fresh.y && kept.width == fresh.width &&
                    kept.height == fresh.height)
            << what;
    }
    // Texts and pressed looks change no layout, but the tint still follows the press.
    const long count = ui::layoutCount();
    label->text = "Play again";
    // The changes above moved the button and altered the screen size, so the press point comes
    // from its present rectangle.
    const Rect r = button->getComponent<RectTransform>()->screenRect();
    const Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
    Input::injectMouseButton(0, true, middle);
    w.engine.frame();
    const Color pressed = button->getComponent<UIButton>()->colors.pressed;
    EXPECT_EQ(image->stateTint_.r, pressed.r);
    Input::injectMouseButton(0, false, middle);
    w.engine.frame();
    EXPECT_EQ(image->stateTint_.r, Color::white().r);
    EXPECT_EQ(ui::layoutCount(), count);
}

TEST(UITest, AnObjectThatGoesLeavesTheHitListAtOnce) {
    // A click in the first frame after a reload once read the hit list of the objects just freed.
    for (bool wholeScene : {false, true}) {
        UIWorld w;
        auto* button = w.element("Button", {100, 100}, {200, 100});
        button->addComponent<UIImage>();
        // Laying out fills the hit list without running a frame; the assert below makes sure the
        // button was in it, so a later null means it has gone.
        RectTransform::layoutAll();
        const Vec2 centre(100, 75);
        ASSERT_EQ(UI::raycast(centre), button);
        if (wholeScene) {
            registerScene("UITestEmpty", "test", [](Scene& s) { s.createObject("nothing"); });
            // No frame runs between loading and the raycast, so the list must already be free of
            // the old scene's objects.
            w.engine.loadScene("UITestEmpty");
        } else {
            destroy(w.canvas);
            // The destroyed canvas is given one frame to go. After that w.canvas must not be used,
            // and click() needs just the engine.
            w.engine.frame();
        }
        EXPECT_EQ(UI::raycast(centre), nullptr) << (wholeScene ? "scene unloaded" : "canvas destroyed");
        EXPECT_FALSE(UI::isPointerOverWidget(0));
        w.click(centre);  // the frame's events read no freed entry
    }
}
