#pragma once
// What the two line-puzzle editor scenes share: the camera, the cell, dot and line templates, the
// control panel beside (wide screens) or under (upright screens) the board, buttons that show their
// piece, the mark on the selected piece, the solved panel and the written sign.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine.h"
#include "Scene.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "kit/Colours.h"
#include "kit/UiBuilder.h"
#include "linepuzzle/BoardTint.h"
#include "linepuzzle/EditorLayout.h"
#include "linepuzzle/LineEditing.h"
#include "linepuzzle/SelectionMarks.h"
#include "physics/Collider2D.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace cw::editorkit {

using kit::kButton;
using kit::kCaption;
using kit::kInk;
using kit::kHighlight;
using kit::kSurround;
using kit::kVeil;
constexpr float kDotSize = 0.8f;
constexpr float kPieceSize = 0.92f;
const Vec2 kLinkSize{1.36f, 0.36f};
const Vec2 kEdgeSize{1.5f, 0.5f};
constexpr int kSquareOrder = 0, kEdgeOrder = 1, kLinkOrder = 2, kPieceOrder = 3;

/// Fractions of a parent rectangle, origin bottom-left.
struct Box {
    float x0, y0, x1, y1;
};

inline SceneObject* spriteTemplate(Scene& scene, const std::string& name, const std::string& picture,
                                   Vec2 size, int order) {
    SceneObject* o = scene.createObject(name);
    o->setActive(false);
    o->addComponent<SpriteRenderer>(Picture::load(picture), size)->sortingOrder = order;
    return o;
}

inline void mainCamera(Scene& scene) {
    SceneObject* o = scene.createObject("Main Camera");
    o->tag = "MainCamera";
    o->localPosition = Vec3(0, 0, -10);
    auto* camera = o->addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = kSurround;
}

/// The cell square: a collider over its cell, tagged "square".
inline SceneObject* squareTemplate(Scene& scene) {
    SceneObject* square = spriteTemplate(scene, "Square", "Sprites/LinkSquare", {1, 1}, kSquareOrder);
    square->addComponent<BoxCollider2D>(Vec2(1, 1));
    square->tag = "square";
    return square;
}

/// The sixteen line templates, each with its letter's colour tag and no collider.
inline void linkTemplates(Scene& scene, const std::function<Ref<SceneObject>*(char16_t)>& field) {
    const std::vector<std::string>& tags = linepuzzle::colourTags();
    for (int k = 0; k < 16; ++k) {
        const std::string letter(1, static_cast<char>('A' + k));
        SceneObject* link =
            spriteTemplate(scene, "Link" + letter, "Sprites/LinkLine" + letter, kLinkSize, kLinkOrder);
        link->tag = tags[static_cast<size_t>(k)];
        SceneObject* edge = scene.createObject("Edge", link);
        edge->addComponent<SpriteRenderer>(Picture::load("Sprites/LinkEdge"), kEdgeSize)->sortingOrder =
            kEdgeOrder;
        if (Ref<SceneObject>* slot = field(static_cast<char16_t>(u'A' + k))) *slot = Ref<SceneObject>(link);
    }
}

/// A line board controller's templates, as the player and the line mode play them: the square, the
/// sixteen end dots and the sixteen lines.
inline void boardTemplates(Scene& scene, linepuzzle::LineBoardControl& board) {
    board.Square = Ref<SceneObject>(squareTemplate(scene));
    for (char16_t letter = u'A'; letter <= u'P'; ++letter) {
        const std::string l(1, static_cast<char>(letter));
        *board.dotField(letter) = Ref<SceneObject>(
            spriteTemplate(scene, "Dot" + l, "Sprites/LinkDot" + l, {kDotSize, kDotSize}, kPieceOrder));
    }
    linkTemplates(scene, [&board](char16_t letter) { return board.linkField(letter); });
}

struct EditorUi : UiBuilder {
    Ref<AudioSource> click;

    SceneObject* slot(const std::string& name, SceneObject* parent, Box b) {
        return rect(name, parent, {b.x0, b.y0}, {b.x1, b.y1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    /// The i-th of n equal slots across a row.
    static Box column(Box row, int i, int n, float gap = 0.08f) {
        const float w = (row.x1 - row.x0) / static_cast<float>(n);
        const float x = row.x0 + w * static_cast<float>(i);
        return {x + w * gap / 2, row.y0, x + w * (1 - gap / 2), row.y1};
    }
    UIButton* plainButton(SceneObject* o, std::function<void()> onClick) {
        auto* b = o->addComponent<UIButton>();
        b->onClick.addListener([source = click] {
            if (Settings::control && Settings::control->IsSoundEnable && source) source->play();
        });
        b->onClick.addListener(std::move(onClick));
        return b;
    }
    UIImage* backing(SceneObject* o, Color color = kButton) {
        // A flat tinted plate: a plain colour for a button, bright for the selected one.
        auto* img = o->addComponent<UIImage>(Picture::solid(0xFFFFFFFF));
        img->color = color;
        return img;
    }
    /// A button with a caption on a dark rounded backing; returns the caption.
    UIText* textButton(SceneObject* parent, const std::string& name, Box b, const std::string& caption,
                       float size, std::function<void()> onClick) {
        SceneObject* o = slot(name, parent, b);
        backing(o);
        plainButton(o, std::move(onClick));
        SceneObject* t = rect("Caption", o, {0.06f, 0.08f}, {0.94f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return text(t, caption, size);
    }
    /// A button that shows a picture on a dark rounded backing.
    SceneObject* pictureButton(SceneObject* parent, const std::string& name, Box b,
                               const std::string& picture, std::function<void()> onClick) {
        SceneObject* o = slot(name, parent, b);
        backing(o);
        plainButton(o, std::move(onClick));
        SceneObject* p = rect("Picture", o, {0.08f, 0.08f}, {0.92f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* img = p->addComponent<UIImage>(Picture::load(picture));
        img->preserveAspect = true;
        img->raycastTarget = false;
        return o;
    }
    Ref<UIText> label(SceneObject* parent, const std::string& name, Box b, const std::string& value,
                      float size, Color color = Color::white(), TextAnchor align = TextAnchor::MiddleCenter) {
        UIText* t = text(slot(name, parent, b), value, size, color);
        t->alignment = align;
        return Ref<UIText>(t);
    }
};

using linepuzzle::EditorLayout;
using linepuzzle::SelectionMarks;

/// A button's action on the open editor of kind `Editor`; nothing while none is open.
template <class Editor, class Owner>
std::function<void()> onEditor(void (Owner::*op)()) {
    return [op] {
        if (Editor* c = Editor::control.get()) (c->*op)();
    };
}
template <class Editor>
std::function<void()> onEditor(void (Editor::*op)()) {
    return onEditor<Editor, Editor>(op);
}

/// Under the board: the editor's developer read-outs and its "show data" button.
template <class Editor>
void developerLabels(EditorUi& ui, SceneObject* canvasObject, EditorLayout& layout, Editor& ctl) {
    SceneObject* dev = ui.fill("DeveloperLabels", canvasObject);
    layout.developer = Ref<RectTransform>(dev->getComponent<RectTransform>());
    const Color faint(1, 1, 1, 0.55f);
    ctl.startObjecttext = ui.label(dev, "startObjecttext", {0, 0.5f, 0.15f, 1}, "", 24, faint);
    ctl.endObjecttext = ui.label(dev, "endObjecttext", {0.15f, 0.5f, 0.3f, 1}, "", 24, faint);
    ctl.checkCompltetdtext = ui.label(dev, "checkCompltetdtext", {0.3f, 0.5f, 0.45f, 1}, "0", 24, faint);
    ui.textButton(dev, "ButtonUpdateData", {0.78f, 0.52f, 1, 1}, "show data", 24,
                  onEditor<Editor>(&Editor::updateData));
    ctl.gameDatatext = ui.label(dev, "gameDatatext", {0, 0, 1, 0.5f}, "", 20, faint);
}

/// The control panel, the marks of its selected value and its six board-size buttons in `row` under
/// their caption in `caption`.
template <class Editor>
std::pair<SceneObject*, SelectionMarks*> controlPanel(EditorUi& ui, SceneObject* canvasObject,
                                                      EditorLayout& layout, Box caption, Box row) {
    SceneObject* panel = ui.fill("Controls", canvasObject);
    layout.panel = Ref<RectTransform>(panel->getComponent<RectTransform>());
    auto* marks = canvasObject->addComponent<SelectionMarks>();
    marks->selectedPlate = kHighlight;
    marks->plate = kButton;
    marks->selected = [] { return Editor::control ? Editor::control->CreateValue : char16_t(0); };
    ui.label(panel, "SizeCaption", caption, "board size", 28, kCaption);
    void (Editor::*sizes[6])() = {&Editor::create4x4, &Editor::create5x5, &Editor::create6x6,
                                  &Editor::create7x7, &Editor::create8x8, &Editor::create9x9};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(4 + i);
        ui.textButton(panel, "Size" + n, EditorUi::column(row, i, 6), n + "x" + n, 34, onEditor(sizes[i]));
    }
    return {panel, marks};
}

inline SceneObject* canvas(Scene& scene, EditorUi& ui) {
    SceneObject* canvasObject = scene.createObject("Canvas");
    canvasObject->addComponent<RectTransform>()->stretch();
    canvasObject->addComponent<Canvas>()->matchWidthOrHeight = 0.5f;
    SceneObject* clickObject = scene.createObject("ClickSound");
    ui.click = Ref<AudioSource>(clickObject->addComponent<AudioSource>(AudioClip::load("Sounds/Click")));
    return canvasObject;
}

/// The solved panel over everything, closed at start; `what` says where the board went.
inline Ref<SettingsPopup> solvedPanel(EditorUi& ui, SceneObject* canvasObject, const std::string& what,
                                      std::function<void()> restart) {
    SceneObject* veil = ui.fill("LevelCompleted", canvasObject);
    veil->addComponent<UIImage>(Picture::solid(0xFFFFFFFF))->color = kVeil;
    auto* popup = veil->addComponent<SettingsPopup>();
    SceneObject* panel = ui.at("Panel", veil, {0.5f, 0.5f}, {0, 0}, {760, 520});
    auto* panelImage = panel->addComponent<UIImage>(Picture::load("Sprites/PopupPanel"));
    panelImage->type = ImageType::Sliced;
    panelImage->border = Vec4(56, 56, 56, 56);
    ui.text(ui.at("Heading", panel, {0.5f, 1}, {0, -50}, {640, 110}, {0.5f, 1}), "Solved!", 84, kInk);
    ui.text(ui.at("Summary", panel, {0.5f, 1}, {0, -170}, {660, 90}, {0.5f, 1}), what, 40, kInk, false);
    SceneObject* again = ui.at("ButtonRestart", panel, {0.5f, 0}, {-110, 50}, {140, 140}, {0.5f, 0});
    again->addComponent<UIImage>(Picture::load("Sprites/BtnRestart"))->preserveAspect = true;
    ui.plainButton(again, std::move(restart));
    SceneObject* close = ui.at("ButtonClose", panel, {0.5f, 0}, {110, 50}, {140, 140}, {0.5f, 0});
    close->addComponent<UIImage>(Picture::load("Sprites/BtnClose"))->preserveAspect = true;
    ui.plainButton(close, [p = Ref<SettingsPopup>(popup)] {
        if (p) p->Close();
    });
    popup->Close();
    return Ref<SettingsPopup>(popup);
}

}  // namespace cw::editorkit
