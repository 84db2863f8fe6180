// Developer scene of the alternative level chooser: SelectLevel's page of 30 numbered buttons
// ("Text0" to "Text29") with its two page arrows; a button opens its level in "Game3D".
#include <string>

#include "Engine.h"
#include "Scene.h"
#include "frontend/ChooserStart.h"
#include "frontend/SelectLevel.h"
#include "frontend/Settings.h"
#include "kit/Colours.h"
#include "render/Camera.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

constexpr int kButtons = 30;
constexpr int kColumns = 6;

// The anchor is passed as both minimum and maximum, so the rectangle keeps its fixed size, and
// with the pivot at its middle `position` is the offset of the centre from that anchor point.
SceneObject* uiAt(Scene& scene, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 position,
                  Vec2 size) {
    SceneObject* o = scene.createObject(name, parent);
    o->addComponent<RectTransform>()->set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return o;
}

/// Turns the page: the arrows move `currentPage` by one and `currentStartLevel` by a page of 30.
void turnPage(const Ref<SelectLevel>& chooser, int step) {
    SelectLevel* c = chooser.get();
    if (!c) return;
    // Both fields move together before the redraw: from start level 0, a step of +1 gives start
    // level 30.
    c->currentPage += step;
    c->currentStartLevel += step * kButtons;
    c->showLevels();
}

void buildLevelChooser(Scene& scene) {
    // An existing Settings is kept, so a second one is not added when the scene is opened after
    // another.
    if (!Settings::control) scene.createObject("Settings")->addComponent<Settings>();

    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->localPosition = Vec3(0, 0, -10);
    cameraObject->addComponent<Camera>()->backgroundColor = kit::kSurround;

    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();

    SceneObject* holder = scene.createObject("SelectLevel");
    // The holder stays inactive until the arrows and ChooserStart are wired, and is switched on as
    // the last step.
    holder->setActive(false);
    auto* chooser = holder->addComponent<SelectLevel>();
    // The click handlers copy this Ref and test it on each click, so they do nothing once the
    // chooser is gone.
    const Ref<SelectLevel> ref(chooser);

    // Five rows of six buttons; button i carries the label "Text" + i.
    const Vec2 cell{200, 150};
    for (int i = 0; i < kButtons; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        // The grid is centred on x = 0 and raised by 10. Button 0 (column 0, row 0) lands at
        // (-575, 362) and button 29 (column 5, row 4) at (575, -342).
        const Vec2 at{(col - (kColumns - 1) / 2.0f) * (cell.x + 30), (2 - row) * (cell.y + 26) + 10};
        SceneObject* button = uiAt(scene, "Level" + std::to_string(i), canvas, {0.5f, 0.5f}, at, cell);
        button->addComponent<UIImage>(Picture::load("Sprites/UnLockPack2"));
        // `i` is the place on the page, 0 to 29, and stays the same after a page turn; the page
        // offset is kept in `currentStartLevel`.
        button->addComponent<UIButton>()->onClick.addListener([ref, i] {
            if (SelectLevel* c = ref.get()) c->StartLevel(i);
        });
        SceneObject* label = scene.createObject("Text" + std::to_string(i), button);
        label->addComponent<RectTransform>()->stretch(10);
        auto* text = label->addComponent<UIText>("", 64);
        text->bold = true;
        text->color = kit::kInk;
        // The label covers most of the button, so it must not take the clicks meant for the button
        // below it.
        text->raycastTarget = false;
    }

    // Each arrow is anchored to its own screen edge, 110 inward, and its height of 10 matches the
    // middle row of buttons.
    SceneObject* left = uiAt(scene, "LevelLeft", canvas, {0, 0.5f}, {110, 10}, {128, 128});
    left->addComponent<UIImage>(Picture::load("Sprites/BtnBack"));
    left->addComponent<UIButton>()->onClick.addListener([ref] { turnPage(ref, -1); });
    SceneObject* right = uiAt(scene, "LevelRight", canvas, {1, 0.5f}, {-110, 10}, {128, 128});
    right->addComponent<UIImage>(Picture::load("Sprites/BtnNext"));
    right->addComponent<UIButton>()->onClick.addListener([ref] { turnPage(ref, +1); });
    chooser->LevelLeft = left;
    chooser->LevelRight = right;

    holder->addComponent<ChooserStart>()->chooser = ref;
    holder->setActive(true);
}

}  // namespace

CW_SCENE("LevelChooser", "developer scene: SelectLevel's 30-button chooser, opening levels in Game3D",
         buildLevelChooser);
