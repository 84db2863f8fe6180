// UI widgets driven by injected pointer input on a headless engine.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "input/Input.h"
#include "physics/Physics2D.h"
#include "render/Camera.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

/// 960 x 540: half the reference resolution, so one canvas unit is half a pixel.
struct UIWorld : cwtest::HeadlessEngine {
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
        auto* o = scene().createObject(name, parent ? parent : canvas);
        o->addComponent<RectTransform>()->set({0, 0}, {0, 0}, {0, 0}, pos, size);
        return o;
    }
    void click(Vec2 screen) {
        Input::injectMouseButton(0, true, screen);
        engine.frame();
        Input::injectMouseButton(0, false, screen);
        engine.frame();
    }
    SceneObject* canvas;
};

struct PressCounter : ComponentOf<PressCounter> {
    int presses = 0;
    void onPointerDown() override { ++presses; }
};

TEST(UITest, LayoutScalesTheReferenceResolutionAndMirrorsIntoTransforms) {
    UIWorld w;
    auto* pad = w.element("Pad", {30, 30}, {200, 100});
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
    EXPECT_NEAR(inner->position().x, 15 + 10 * 0.6f, 1e-3);
    // A position set by code moves the anchored position.
    inner->setPosition({45, 15, 0});
    RectTransform::layoutAll();
    EXPECT_NEAR(inner->getComponent<RectTransform>()->anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(inner->getComponent<RectTransform>()->screenRect().x, 45, 1e-3);
}

TEST(UITest, AWidgetOnTopTakesTheClickAndTheWorldGetsNoPress) {
    for (bool coverTakesPointer : {true, false}) {
        UIWorld w;
        auto* target = w.scene().createObject("Collider");
        target->addComponent<BoxCollider2D>(Vec2(100, 100));
        auto* worldPresses = target->addComponent<PressCounter>();
        auto* b = w.element("Button", {0, 0}, {400, 400});
        b->addComponent<UIImage>();
        auto* button = b->addComponent<UIButton>();
        int clicks = 0;
        button->onClick.addListener([&] { ++clicks; });
        auto* cover = w.element("Cover", {0, 0}, {200, 400});  // a later sibling: drawn on top
        cover->addComponent<UIImage>()->raycastTarget = coverTakesPointer;

        w.click({50, 100});  // on the cover (canvas units halved)
        EXPECT_EQ(clicks, coverTakesPointer ? 0 : 1);
        w.click({150, 100});  // on the button only
        EXPECT_EQ(clicks, coverTakesPointer ? 1 : 2);
        EXPECT_EQ(worldPresses->presses, 0);
        w.click({700, 400});  // no widget: the world gets the press
        EXPECT_EQ(worldPresses->presses, 1);
        // Hidden widgets take nothing.
        b->setActive(false);
        cover->setActive(false);
        w.click({150, 100});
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

    Input::injectMouseButton(0, true, {50, 50});
    w.engine.frame();
    EXPECT_TRUE(button->isPressed());
    for (int i = 0; i < 5; ++i) w.engine.frame();  // held
    EXPECT_EQ(events, std::vector<std::string>{"press"});
    Input::injectMouseButton(0, false, {50, 50});
    w.engine.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_FALSE(button->isPressed());

    // Let go elsewhere: released, not clicked.
    events.clear();
    Input::injectMouseButton(0, true, {50, 50});
    w.engine.frame();
    Input::injectMouseMove({500, 500});
    w.engine.frame();
    Input::injectMouseButton(0, false, {500, 500});
    w.engine.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));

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
        t->onValueChanged.addListener([&changes, i](bool) { ++changes[i]; });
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
    toggles[1]->setIsOn(false);  // nor can code switch the last one off
    EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
    toggles[2]->setIsOn(true);
    EXPECT_EQ(on(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 1}));
    group->allowSwitchOff = true;
    w.click({250, 50});
    EXPECT_EQ(on(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(group->firstActive(), nullptr);
}

TEST(UITest, ScrollAreaFollowsDragWheelAndKeysWithinItsContent) {
    UIWorld w;
    auto* view = w.element("View", {0, 0}, {400, 400});
    view->addComponent<UIImage>();
    auto* scroll = view->addComponent<UIScrollRect>();
    scroll->movementType = ScrollMovement::Clamped;
    scroll->inertia = false;
    auto* content = w.scene().createObject("Content", view);
    auto* crt = content->addComponent<RectTransform>();
    crt->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});  // 1000 tall, top-aligned
    auto* grid = content->addComponent<UIGridLayout>();
    grid->cellSize = {100, 100};
    grid->columns = 4;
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
    Input::injectScroll({0, -100});
    w.engine.frame();
    EXPECT_NEAR(crt->anchoredPosition.y, 600, 1e-3);
    Input::injectKeyPress(Key::Up);
    w.engine.frame();
    EXPECT_NEAR(crt->anchoredPosition.y, 600 - scroll->keyStep, 1e-3);
    // Content top at 400 + 480 canvas units: canvas (50, 390) lies in row 4, column 0.
    RectTransform::layoutAll();
    EXPECT_EQ(UI::raycast({25, 195}), w.scene().find("Cell16"));
    // Cells beyond the view's edge are cut off and take nothing.
    EXPECT_EQ(UI::raycast({25, 225}), nullptr);
}

}  // namespace
