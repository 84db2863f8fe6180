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
#include "frontend/Settings.h"
#include "frontend/PopupKeys.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "kit/LineBoardTint.h"
#include "kit/UiKit.h"
#include "linepuzzle/CreateLevels.h"
#include "physics/Collider2D.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace cw {
namespace {

// The board takes at most this share of the screen's height; the labels and buttons share the rest.
// Upright, the buttons stand in a row under the board; on a wide screen they move beside it.
constexpr float kUprightBoardShare = 0.68f;
constexpr float kWideBoardShare = 0.8f;
constexpr float kDotSize = 0.8f;
const Vec2 kPieceSize{1.36f, 0.36f};
const Vec2 kEdgeSize{1.5f, 0.5f};
constexpr int kSquareOrder = 0, kEdgeOrder = 1, kPieceOrder = 2, kDotOrder = 3;

constexpr Color kInk = Color::rgb(0x2E2A3D);

/// The full width and the middle `share` of the height: the board fills the width while it fits there.
linepuzzle::ScreenArea boardArea(float share) {
    return {0, (1 - share) / 2, 1, (1 + share) / 2};
}
constexpr Color kVeil = Color(0.11f, 0.09f, 0.19f, 0.62f);
constexpr Color kBoardSurround = Color::rgb(0x2B3047);

/// The solved panel's line: the level and its moves, filled in when the panel opens.
class SolvedSummary : public ComponentOf<SolvedSummary> {
  public:
    Ref<UIText> text;
    void onEnable() override {
        CreateLevels* c = CreateLevels::control.get();
        UIText* t = text.get();
        if (!c || !t) return;
        const int32_t level = Settings::control ? Settings::control->SelectedLevel : 1;
        t->text = "Level " + std::to_string(level) + " in " + std::to_string(c->Moves) +
                  (c->Moves == 1 ? " move" : " moves");
    }
};

/// Places the bands and buttons for the screen's shape, now and after every resize.
class LinePlayerLayout : public ComponentOf<LinePlayerLayout> {
  public:
    Ref<RectTransform> top, bottom, devStrip, previous, restart, next, size, counter;

    void apply() {
        const bool wide = Screen::width() > Screen::height();
        const float share = wide ? kWideBoardShare : kUprightBoardShare;
        const float topBand = wide ? (1 - share) * 0.7f : (1 - share) / 2;
        const float bottomBand = 1 - share - topBand;
        if (top) top->set({0, 1 - topBand}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        if (bottom) bottom->set({0, 0}, {1, bottomBand}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        if (devStrip)
            devStrip->set({0, 0}, {1, wide ? bottomBand : bottomBand * 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        const Vec2 button{130, 130};
        if (wide) {
            // The size and the counter stand in the side columns, clear of the board.
            if (size) size->set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {180, 150}, {320, 80});
            if (counter) counter->set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-180, 150}, {320, 110});
        } else {
            if (size)
                size->set({0.05f, 1 - topBand * 0.82f}, {0.35f, 1 - topBand * 0.48f}, {0.5f, 0.5f}, {0, 0},
                          {0, 0});
            if (counter)
                counter->set({0.35f, 1 - topBand * 0.82f}, {0.95f, 1 - topBand * 0.48f}, {0.5f, 0.5f}, {0, 0},
                             {0, 0});
        }
        if (wide) {
            // Beside the board, where a press reaches no cell.
            if (previous) previous->set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {180, 0}, button);
            if (next) next->set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-180, 0}, button);
            if (restart) restart->set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-180, -170}, button);
        } else {
            const Vec2 row{0.5f, bottomBand * 0.62f};
            if (previous) previous->set(row, row, {0.5f, 0.5f}, {-230, 0}, button);
            if (restart) restart->set(row, row, {0.5f, 0.5f}, {0, 0}, button);
            if (next) next->set(row, row, {0.5f, 0.5f}, {230, 0}, button);
        }
        if (CreateLevels* c = CreateLevels::control.get()) {
            c->boardArea = boardArea(share);
            c->fitCamera();
        }
    }
    void onScreenResize() override { apply(); }
};

/// Keys for the developer: the level operations and a jump to a typed level number.
class LinePlayerKeys : public ComponentOf<LinePlayerKeys> {
  public:
    Ref<UIText> typed;

    void onFrame() override {
        CreateLevels* c = CreateLevels::control.get();
        // The solved panel answers Enter (next) and Escape (closes) before the developer keys.
        if (PopupKeys::handleKeys()) return;
        if (Input::getKeyDown(Key::Escape)) Engine::current().quit();
        if (!c) return;
        if (Input::getKeyDown(Key::Right)) c->NextLevel();
        if (Input::getKeyDown(Key::Left)) c->PreviousLevel();
        if (Input::getKeyDown(Key::R)) c->Restart();
        if (Input::getKeyDown(Key::U)) c->updateData();
        for (int d = 0; d <= 9; ++d)
            if (Input::getKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + d)) && number_.size() < 3)
                number_ += static_cast<char>('0' + d);
        if (Input::getKeyDown(Key::Backspace) && !number_.empty()) number_.pop_back();
        if (Input::getKeyDown(Key::Enter) && !number_.empty()) {
            if (Settings::control) Settings::control->SelectedLevel = std::stoi(number_);
            number_.clear();
            c->Restart();
        }
        if (UIText* t = typed.get())
            t->text = number_.empty() ? kHint : "go to level " + number_ + " (Enter)";
    }

  private:
    static constexpr const char* kHint = "Left/Right: level   type a number + Enter: go to it   U: data";
    std::string number_;
};

SceneObject* spriteTemplate(Scene& scene, const std::string& name, const std::string& picture, Vec2 size,
                            int order) {
    SceneObject* o = scene.createObject(name);
    o->setActive(false);
    o->addComponent<SpriteRenderer>(Picture::load(picture), size)->sortingOrder = order;
    return o;
}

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

    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->localPosition = Vec3(0, 0, -10);
    auto* camera = cameraObject->addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = kBoardSurround;

    // ---- templates ----
    SceneObject* square = spriteTemplate(scene, "Square", "Sprites/LinkSquare", {1, 1}, kSquareOrder);
    square->addComponent<BoxCollider2D>(Vec2(1, 1));
    square->tag = "square";

    auto* ctl = scene.createObject("CreateLevels")->addComponent<CreateLevels>();
    ctl->Square = square;
    ctl->boardArea = boardArea(Screen::width() > Screen::height() ? kWideBoardShare : kUprightBoardShare);
    const std::vector<std::string>& tags = linepuzzle::colourTags();
    for (int k = 0; k < 16; ++k) {
        const std::string letter(1, static_cast<char>('A' + k));
        SceneObject* dot = spriteTemplate(scene, "Dot" + letter, "Sprites/LinkDot" + letter,
                                          {kDotSize, kDotSize}, kDotOrder);
        SceneObject* link =
            spriteTemplate(scene, "Link" + letter, "Sprites/LinkLine" + letter, kPieceSize, kPieceOrder);
        link->tag = tags[static_cast<size_t>(k)];
        SceneObject* edge = scene.createObject("Edge", link);
        edge->addComponent<SpriteRenderer>(Picture::load("Sprites/LinkEdge"), kEdgeSize)->sortingOrder =
            kEdgeOrder;
        *ctl->dotField(static_cast<char16_t>(u'A' + k)) = Ref<SceneObject>(dot);
        *ctl->linkField(static_cast<char16_t>(u'A' + k)) = Ref<SceneObject>(link);
    }
    ctl->gameObject()->addComponent<kit::BoardTint>()->board = [] {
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
        ui.label(canvasObject, "Dimensiontext", {0, 0}, {0, 0}, "", 56, Color::rgb(0xC9D3E6));
    ctl->Linestext = ui.label(canvasObject, "Linestext", {0, 0}, {0, 0}, "", 56, Color::rgb(0xFFD166));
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
