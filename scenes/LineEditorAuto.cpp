// Developer scene "LineEditorAuto": the endpoint editor. Pick a board size, pick a letter and tap cells
// to place or remove its endpoint (setup mode); switch to play mode and join the pairs with the mouse.
// Every solved board is appended to "/LineLevelData.data". Keys: Tab mode, Escape quit.
#include <string>

#include "kit/LineEditorKit.h"
#include "linepuzzle/Auto.h"
#include "linepuzzle/AutoKeys.h"

namespace cw {
namespace {

using namespace editorkit;

// The controller and its templates come first, because the later steps store labels in fields of
// ctl and both the layout and the tint look the editor up through Auto::control. The header and
// panel follow.
void buildLineEditorAuto(Scene& scene) {
    // Settings left by an earlier scene are kept; a new object is made only when control is empty.
    if (!Settings::control) scene.createObject("Settings")->addComponent<Settings>();
    mainCamera(scene);

    auto* ctl = scene.createObject("Auto")->addComponent<Auto>();
    ctl->gameObject()->addComponent<AutoKeys>();
    ctl->Square = Ref<SceneObject>(squareTemplate(scene));
    // Endpoint markers carry no collider: the downward ray reports the square under them.
    for (char16_t letter = u'A'; letter <= u'K'; ++letter) {
        // Narrowing loses nothing, since A to K are plain ASCII. For u'C' the template is named
        // "DotC", shows "Sprites/LinkDotC" and goes into the field that dotField(u'C') points to.
        const std::string l(1, static_cast<char>(letter));
        *ctl->dotField(letter) = Ref<SceneObject>(
            spriteTemplate(scene, "Dot" + l, "Sprites/LinkDot" + l, {kDotSize, kDotSize}, kPieceOrder));
    }
    linkTemplates(scene, [ctl](char16_t letter) { return ctl->linkField(letter); });

    EditorUi ui{scene, {}};
    SceneObject* canvasObject = canvas(scene, ui);
    auto* layout = canvasObject->addComponent<EditorLayout>();
    // Looks the editor up at each call instead of holding ctl. BoardTint below gets a copy of the
    // same lookup.
    layout->editor = [] { return static_cast<linepuzzle::LineBoardControl*>(Auto::control.get()); };
    canvasObject->addComponent<linepuzzle::BoardTint>()->board = layout->editor;

    SceneObject* header = ui.fill("Header", canvasObject);
    layout->header = Ref<RectTransform>(header->getComponent<RectTransform>());
    ui.label(header, "Title", {0.02f, 0.5f, 0.6f, 1}, "Endpoint editor", 44, Color::white(),
             TextAnchor::MiddleLeft);
    ctl->Linestext = ui.label(header, "Linestext", {0.02f, 0, 0.7f, 0.5f}, "choose a board size", 36,
                              kHighlight, TextAnchor::MiddleLeft);

    developerLabels(ui, canvasObject, *layout, *ctl);

    auto [panel, marks] = controlPanel<Auto>(ui, canvasObject, *layout, {0, 0.9f, 1, 1}, {0, 0.78f, 1, 0.9f});

    ui.label(panel, "LetterCaption", {0, 0.68f, 1, 0.78f}, "endpoints: tap a cell to place or remove", 28,
             kCaption);
    // Indexed by the same i as the button's name, picture and mark, so the order must stay
    // alphabetical.
    void (Auto::*letters[11])() = {&Auto::CreateValueA, &Auto::CreateValueB, &Auto::CreateValueC,
                                   &Auto::CreateValueD, &Auto::CreateValueE, &Auto::CreateValueF,
                                   &Auto::CreateValueG, &Auto::CreateValueH, &Auto::CreateValueI,
                                   &Auto::CreateValueJ, &Auto::CreateValueK};
    for (int i = 0; i < 11; ++i) {
        const std::string l(1, static_cast<char>('A' + i));
        // Six letters, A to F, fill the upper row and G to K the lower one. Insetting the lower
        // row by 1/12 on both sides leaves 10/12 for five columns, 1/6 each, the same column width
        // as above. G (i = 6) starts again at column 0.
        const Box row = i < 6 ? Box{0, 0.565f, 1, 0.68f} : Box{1.0f / 12, 0.435f, 1 - 1.0f / 12, 0.55f};
        SceneObject* b = ui.pictureButton(panel, "Letter" + l,
                                          EditorUi::column(row, i < 6 ? i : i - 6, i < 6 ? 6 : 5, 0.2f),
                                          "Sprites/LinkDot" + l, onEditor(letters[i]));
        // Pairs the button's image with its letter code, so the marks don't depend on object
        // names.
        marks->buttons.emplace_back(static_cast<char16_t>(u'A' + i),
                                    Ref<UIImage>(b->getComponent<UIImage>()));
    }

    UIText* mode = ui.textButton(panel, "ButtonMode", {0.05f, 0.22f, 0.45f, 0.36f}, "Setup", 38,
                                 onEditor(&Auto::switchMode));
    ctl->ModeText = Ref<UIText>(mode);
    ui.label(panel, "ModeCaption", {0.05f, 0.15f, 0.45f, 0.22f}, "mode (Tab)", 24, kCaption);
    ui.label(panel, "FileCaption", {0.5f, 0.22f, 1, 0.36f}, "solved boards go to LineLevelData.data", 26,
             kCaption);

    SceneObject* restart = ui.slot("ButtonRestart", panel, {0.4f, 0.0f, 0.6f, 0.15f});
    // The slot is a share of the panel, so its shape varies; preserveAspect keeps the picture from
    // being stretched.
    restart->addComponent<UIImage>(Picture::load("Sprites/BtnRestart"))->preserveAspect = true;
    ui.plainButton(restart, onEditor<Auto>(&Auto::Restart));

    ctl->LevelCompleted = solvedPanel(ui, canvasObject, "The board is appended to LineLevelData.data",
                                      onEditor<Auto>(&Auto::Restart));
    // Runs last, when the header and the panel it works on exist.
    layout->apply();
}

}  // namespace
}  // namespace cw

CW_SCENE("LineEditorAuto", "the endpoint editor: place endpoint pairs, join them, append solved boards",
         cw::buildLineEditorAuto);
