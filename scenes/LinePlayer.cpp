// Developer scene "LinePlayer": the line puzzle's player. The board of level `SelectedLevel` of
// "LinkLevels" fills the middle of the screen; the title, size and counter labels stand above it, the
// previous, restart and next buttons below it, the developer labels at the foot. Drag from an endpoint
// (the mouse is the first touch) to draw a line. Keys: Left / Right previous and next level, R restart,
// a level number and Enter to jump there, U refreshes the developer labels, Escape quits. Opened on its
// own, `--option level=N` picks the first level.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "frontend/PopupKeys.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "kit/LineEditorKit.h"
#include "kit/UiKit.h"
#include "linepuzzle/BoardTint.h"
#include "linepuzzle/CreateLevels.h"
#include "linepuzzle/LinePlayerKeys.h"
#include "linepuzzle/LinePlayerLayout.h"
#include "linepuzzle/SolvedSummary.h"
#include "physics/Collider2D.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace cw {
namespace {

using kit::kInk;
using kit::kVeil;

/// The kit with a label that fills a part of its parent.
struct Ui : UiKit {
    Ref<UIText> label(SceneObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                      const std::string& value, float size, Color color = Color::white()) {
        SceneObject* o = rect(name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // A press on a label is the label's, so it never reaches the board below it.
        UIText* t = text(o, value, size, color);
        t->raycastTarget = true;
        return Ref<UIText>(t);
    }
};

std::function<void()> onPlayer(void (CreateLevels::*op)()) {
    return [op] {
        if (CreateLevels* c = CreateLevels::control.get()) (c->*op)();
    };
}

void buildLinePlayer(Scene& scene) {
    // Opened on its own, the run gets its settings here, at level 1 or the one `--option level=N` names.
    if (!Settings::control) {
        int32_t level = 1;
        const auto& options = Engine::current().config().options;
        if (auto it = options.find("level"); it != options.end()) {
            char* end = nullptr;
            const long n = std::strtol(it->second.c_str(), &end, 10);
            if (!it->second.empty() && *end == '\0' && n >= 1 && n <= 50)
                level = static_cast<int32_t>(n);
            else
                log::warning("LinePlayer: --option level takes 1 to 50, not " + it->second);
        }
        scene.createObject("Settings")->addComponent<Settings>()->SelectedLevel = level;
    }

    editorkit::mainCamera(scene);

    auto* ctl = scene.createObject("CreateLevels")->addComponent<CreateLevels>();
    ctl->boardArea = boardArea(Screen::width() > Screen::height() ? kWideBoardShare : kUprightBoardShare);
    editorkit::boardTemplates(scene, *ctl);
    ctl->gameObject()->addComponent<linepuzzle::BoardTint>()->board = [] {
        return static_cast<linepuzzle::LineBoardControl*>(CreateLevels::control.get());
    };

    // ---- the screen ----
    SceneObject* canvasObject = scene.createObject("Canvas");
    canvasObject->addComponent<RectTransform>()->stretch();
    canvasObject->addComponent<Canvas>()->matchWidthOrHeight = 0;
    Ui ui{scene, {}};
    SceneObject* clickObject = scene.createObject("ClickSound");
    ui.click = Ref<AudioSource>(clickObject->addComponent<AudioSource>(AudioClip::load("Sounds/Click")));

    auto* layout = canvasObject->addComponent<LinePlayerLayout>();
    SceneObject* top = ui.fill("TopBand", canvasObject);
    layout->top = Ref<RectTransform>(top->getComponent<RectTransform>());
    ctl->Titletext = ui.label(top, "Titletext", {0.2f, 0.5f}, {0.8f, 0.95f}, "Level", 96);
    ctl->Dimensiontext =
        ui.label(canvasObject, "Dimensiontext", {0, 0}, {0, 0}, "", 56, kit::kCaption);
    ctl->Linestext = ui.label(canvasObject, "Linestext", {0, 0}, {0, 0}, "", 56, kit::kHighlight);
    layout->size = Ref<RectTransform>(ctl->Dimensiontext->gameObject()->getComponent<RectTransform>());
    layout->counter = Ref<RectTransform>(ctl->Linestext->gameObject()->getComponent<RectTransform>());

    SceneObject* bottom = ui.fill("BottomBand", canvasObject);
    layout->bottom = Ref<RectTransform>(bottom->getComponent<RectTransform>());
    // Developer labels at the foot: the drag objects, the joined lines, the cells.
    const Color dev = Color(1, 1, 1, 0.55f);
    SceneObject* devStrip = ui.fill("DeveloperLabels", canvasObject);
    layout->devStrip = Ref<RectTransform>(devStrip->getComponent<RectTransform>());
    ctl->startObjecttext = ui.label(devStrip, "startObjecttext", {0.0f, 0.5f}, {0.12f, 1}, "", 26, dev);
    ctl->endObjecttext = ui.label(devStrip, "endObjecttext", {0.12f, 0.5f}, {0.24f, 1}, "", 26, dev);
    ctl->checkCompltetdtext =
        ui.label(devStrip, "checkCompltetdtext", {0.24f, 0.5f}, {0.34f, 1}, "0", 26, dev);
    auto keys = ui.label(devStrip, "Keys", {0.34f, 0.5f}, {1, 1}, "", 26, dev);
    ctl->gameDatatext = ui.label(devStrip, "gameDatatext", {0.0f, 0.0f}, {1, 0.5f}, "", 22, dev);
    ctl->gameObject()->addComponent<LinePlayerKeys>()->typed = keys;

    struct ButtonSpec {
        const char* name;
        const char* sprite;
        void (CreateLevels::*op)();
        Ref<RectTransform> LinePlayerLayout::*slot;
    } buttons[] = {
        {"ButtonPrevious", "Sprites/BtnBack", &CreateLevels::PreviousLevel, &LinePlayerLayout::previous},
        {"ButtonRestart", "Sprites/BtnRestart", &CreateLevels::Restart, &LinePlayerLayout::restart},
        {"ButtonNext", "Sprites/BtnNext", &CreateLevels::NextLevel, &LinePlayerLayout::next}};
    for (const auto& b : buttons) {
        SceneObject* o = ui.at(b.name, canvasObject, {0.5f, 0}, {0, 0}, {130, 130});
        ui.button(o, b.sprite, onPlayer(b.op));
        layout->*b.slot = Ref<RectTransform>(o->getComponent<RectTransform>());
    }
    layout->apply();

    // The solved panel, over everything.
    SceneObject* veil = ui.fill("LevelCompleted", canvasObject);
    veil->addComponent<UIImage>(Picture::solid(0xFFFFFFFF))->color = kVeil;
    ctl->LevelCompleted = Ref<SettingsPopup>(veil->addComponent<SettingsPopup>());
    SceneObject* panel = ui.at("Panel", veil, {0.5f, 0.5f}, {0, 0}, {720, 500});
    auto* panelImage = panel->addComponent<UIImage>(Picture::load("Sprites/PopupPanel"));
    panelImage->type = ImageType::Sliced;
    panelImage->border = Vec4(56, 56, 56, 56);
    SceneObject* heading = ui.at("Heading", panel, {0.5f, 1}, {0, -50}, {600, 110}, {0.5f, 1});
    ui.text(heading, "Solved!", 84, kInk);
    SceneObject* summary = ui.at("Summary", panel, {0.5f, 1}, {0, -170}, {600, 80}, {0.5f, 1});
    veil->addComponent<SolvedSummary>()->text = Ref<UIText>(ui.text(summary, "", 48, kInk, false));
    SceneObject* again = ui.at("ButtonRestart", panel, {0.5f, 0}, {-110, 50}, {140, 140}, {0.5f, 0});
    ui.button(again, "Sprites/BtnRestart", onPlayer(&CreateLevels::Restart));
    SceneObject* next = ui.at("ButtonNext", panel, {0.5f, 0}, {110, 50}, {160, 160}, {0.5f, 0});
    UIButton* nextButton = ui.button(next, "Sprites/BtnNext", onPlayer(&CreateLevels::NextLevel));
    veil->addComponent<PopupKeys>()->confirm = Ref<UIButton>(nextButton);
}

}  // namespace
}  // namespace cw

CW_SCENE("LinePlayer", "the line puzzle's player: draw lines to join every pair and fill the board",
         cw::buildLinePlayer);
