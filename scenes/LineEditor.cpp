// Developer scene "LineEditor": the slide-piece editor. Pick a board size, pick a piece and click cells
// to place or remove it (setup mode); switch to play mode to draw lines over the pieces with the mouse.
// A solved board is appended to "/Marbleway_Zavuredod.data" as a level, "Write solution" appends it as
// a solution. Click the level field and type digits to set the label. Keys: Tab mode, Escape quit.
#include <string>

#include "kit/LineEditorKit.h"
#include "linepuzzle/Create.h"
#include "linepuzzle/LevelTextEntry.h"

namespace cw {
namespace {

using namespace editorkit;

// Ties a letter to the Create method its button calls. The same letter also names the button,
// picks its sprite or caption, and is the value stored with its image in `marks`.
struct Setter {
    char16_t value;
    void (Create::*op)();
};

// Builds the editor from the inside out: first the Create control and the templates it refers to,
// then the interface, whose texts and panels are handed back to the control as they are made. The
// layout is applied once everything it places exists.
void buildLineEditor(Scene& scene) {
    if (!Settings::control) scene.createObject("Settings")->addComponent<Settings>();
    mainCamera(scene);

    auto* ctl = scene.createObject("Create")->addComponent<Create>();
    ctl->Square = Ref<SceneObject>(squareTemplate(scene));
    // `kPieces` is a zero-terminated string. Each letter selects both the sprite and the field to
    // fill, so U stores a template made from "Sprites/SlideU"; a letter added there needs a field
    // that `slideField` can return, since the result is dereferenced unchecked.
    for (const char* p = Create::kPieces; *p; ++p) {
        const std::string name = std::string("Slide") + *p;
        *ctl->slideField(static_cast<char16_t>(*p)) = Ref<SceneObject>(
            spriteTemplate(scene, name, "Sprites/" + name, {kPieceSize, kPieceSize}, kPieceOrder));
    }
    linkTemplates(scene, [ctl](char16_t letter) { return ctl->linkField(letter); });

    EditorUi ui{scene, {}};
    SceneObject* canvasObject = canvas(scene, ui);
    auto* layout = canvasObject->addComponent<EditorLayout>();
    // The board is looked up through `Create::control` at each call instead of being captured
    // here. BoardTint below takes a copy of this function, so it has to be set first.
    layout->editor = [] { return static_cast<linepuzzle::LineBoardControl*>(Create::control.get()); };
    canvasObject->addComponent<linepuzzle::BoardTint>()->board = layout->editor;

    // Above the board: the title, the counter and the sign flashed after each write.
    SceneObject* header = ui.fill("Header", canvasObject);
    // Boxes are fractions of the parent, given as left, bottom, right, top: the title fills the
    // upper half of the header and the line counter the lower half.
    layout->header = Ref<RectTransform>(header->getComponent<RectTransform>());
    ui.label(header, "Title", {0.02f, 0.5f, 0.5f, 1}, "Slide-piece editor", 44, Color::white(),
             TextAnchor::MiddleLeft);
    ctl->Linestext = ui.label(header, "Linestext", {0.02f, 0, 0.7f, 0.5f}, "choose a board size", 36,
                              kHighlight, TextAnchor::MiddleLeft);
    SceneObject* sign = ui.slot("CompletedSign", header, {0.66f, 0.08f, 0.98f, 0.92f});
    ui.backing(sign, Color::rgb(0x23A152));
    ui.text(ui.slot("Text", sign, {0.05f, 0.1f, 0.95f, 0.9f}), "Written to the file", 34);
    // The sign is hidden only after its backing and text are in place; the control keeps a Ref to
    // it so it can be shown later.
    sign->setActive(false);
    ctl->CompletedSign = Ref<SceneObject>(sign);

    developerLabels(ui, canvasObject, *layout, *ctl);

    // `panel` is the parent of the controls below, and `marks` collects each letter button's value
    // and image as the loops create them.
    auto [panel, marks] =
        controlPanel<Create>(ui, canvasObject, *layout, {0, 0.93f, 1, 1}, {0, 0.84f, 1, 0.93f});

    ui.label(panel, "PieceCaption", {0, 0.78f, 1, 0.84f},
             "slide pieces: filled upper case, outlined lower case", 26, kCaption);
    // The order matters: the first 11 entries form the upper row and the last 11 the lower one.
    // Adding a piece means changing the array size, the loop bound and the split at 11 together.
    const Setter pieces[22] = {
        {u'U', &Create::CreateValue_U}, {u'D', &Create::CreateValue_D}, {u'L', &Create::CreateValue_L},
        {u'R', &Create::CreateValue_R}, {u'B', &Create::CreateValue_B}, {u'H', &Create::CreateValue_H},
        {u'V', &Create::CreateValue_V}, {u'W', &Create::CreateValue_W}, {u'X', &Create::CreateValue_X},
        {u'Y', &Create::CreateValue_Y}, {u'Z', &Create::CreateValue_Z}, {u'u', &Create::CreateValue_u},
        {u'd', &Create::CreateValue_d}, {u'l', &Create::CreateValue_l}, {u'r', &Create::CreateValue_r},
        {u'b', &Create::CreateValue_b}, {u'h', &Create::CreateValue_h}, {u'v', &Create::CreateValue_v},
        {u'w', &Create::CreateValue_w}, {u'x', &Create::CreateValue_x}, {u'y', &Create::CreateValue_y},
        {u'z', &Create::CreateValue_z}};
    for (int i = 0; i < 22; ++i) {
        // The letters are plain ASCII, so narrowing to char loses nothing. Case is kept: U and u
        // lead to different object names and sprites.
        const char ch = static_cast<char>(pieces[i].value);
        // Index 13, the letter l, goes to the lower row, and 13 % 11 puts it in column 2.
        const Box row = i < 11 ? Box{0, 0.69f, 1, 0.78f} : Box{0, 0.59f, 1, 0.68f};
        SceneObject* b =
            ui.pictureButton(panel, std::string("Piece") + ch, EditorUi::column(row, i % 11, 11, 0.1f),
                             std::string("Sprites/Slide") + ch, onEditor(pieces[i].op));
        marks->buttons.emplace_back(pieces[i].value, Ref<UIImage>(b->getComponent<UIImage>()));
    }

    ui.label(panel, "LetterCaption", {0, 0.52f, 1, 0.58f}, "letters A to K (B, D and H are pieces; A clears)",
             26, kCaption);
    // These setters are separate methods from those of the piece buttons: B here calls
    // `CreateValueB`, while the piece button B calls `CreateValue_B`.
    const Setter letters[11] = {
        {u'A', &Create::CreateValueA}, {u'B', &Create::CreateValueB}, {u'C', &Create::CreateValueC},
        {u'D', &Create::CreateValueD}, {u'E', &Create::CreateValueE}, {u'F', &Create::CreateValueF},
        {u'G', &Create::CreateValueG}, {u'H', &Create::CreateValueH}, {u'I', &Create::CreateValueI},
        {u'J', &Create::CreateValueJ}, {u'K', &Create::CreateValueK}};
    for (int i = 0; i < 11; ++i) {
        const char ch = static_cast<char>(letters[i].value);
        const Box at = EditorUi::column({0, 0.43f, 1, 0.52f}, i, 11, 0.1f);
        SceneObject* b = nullptr;
        // A letter that is also a piece shows its sprite, the others show the letter itself.
        // `pictureButton` returns the button object, but `textButton` returns its text, so the
        // second branch climbs to the parent to reach the object that carries the UIImage.
        if (Create::isPiece(letters[i].value))
            b = ui.pictureButton(panel, std::string("Letter") + ch, at, std::string("Sprites/Slide") + ch,
                                 onEditor(letters[i].op));
        else
            b = ui.textButton(panel, std::string("Letter") + ch, at, std::string(1, ch), 34,
                              onEditor(letters[i].op))
                    ->gameObject()
                    ->parent();
        // B, D and H were already added by the piece loop, so a value can occur twice in
        // `marks->buttons` and must not be treated as a unique key.
        marks->buttons.emplace_back(letters[i].value, Ref<UIImage>(b->getComponent<UIImage>()));
    }

    // Mode, level label, solution, restart.
    UIText* mode = ui.textButton(panel, "ButtonMode", {0, 0.3f, 0.32f, 0.4f}, "Setup", 38,
                                 onEditor(&Create::switchMode));
    // `textButton` returns the caption, which lets the control change the word on the button when
    // the mode changes.
    ctl->ModeText = Ref<UIText>(mode);
    ui.label(panel, "ModeCaption", {0, 0.24f, 0.32f, 0.3f}, "mode (Tab)", 24, kCaption);

    SceneObject* field = ui.slot("LevelField", panel, {0.35f, 0.3f, 0.65f, 0.4f});
    auto* entry = field->addComponent<LevelTextEntry>();
    entry->typingPlate = kHighlight;
    entry->plate = kButton;
    // `backing` returns the plate image, which the entry holds together with the two colours for
    // its typing and resting states.
    entry->field = Ref<UIImage>(ui.backing(field));
    // The handler holds a Ref and tests it, so a click after the entry is gone does nothing.
    ui.plainButton(field, [e = Ref<LevelTextEntry>(entry)] {
        if (e) e->toggle();
    });
    ui.text(ui.slot("Prefix", field, {0.04f, 0.1f, 0.4f, 0.9f}), "Level", 30, kCaption)->alignment =
        TextAnchor::MiddleLeft;
    // The word "Level" is a separate text, so the one given to the control holds just the label,
    // starting at "1".
    ctl->LevelText = Ref<UIText>(ui.text(ui.slot("LevelText", field, {0.4f, 0.1f, 0.96f, 0.9f}), "1", 38));
    // This caption starts empty and is handed to the entry, which owns what it says.
    entry->caret = ui.label(panel, "LevelCaption", {0.35f, 0.24f, 0.65f, 0.3f}, "", 24, kCaption);

    ui.textButton(panel, "ButtonWriteSolution", {0.68f, 0.3f, 1, 0.4f}, "Write solution", 32,
                  onEditor(&Create::WriteFile2));
    ui.label(panel, "FileCaption", {0.68f, 0.24f, 1, 0.3f}, "Marbleway_Zavuredod.data", 22, kCaption);

    SceneObject* restart = ui.slot("ButtonRestart", panel, {0.4f, 0.04f, 0.6f, 0.2f});
    auto* restartImage = restart->addComponent<UIImage>(Picture::load("Sprites/BtnRestart"));
    // The slot's shape follows the panel's proportions, so without this the picture would be
    // stretched with it.
    restartImage->preserveAspect = true;
    ui.plainButton(restart, onEditor<Create>(&Create::Restart));

    // The solved panel's button runs the same `Restart` as the one on the control panel.
    ctl->LevelCompleted = solvedPanel(ui, canvasObject, "The level is appended to Marbleway_Zavuredod.data",
                                      onEditor<Create>(&Create::Restart));
    // This comes last because it needs the header, the editor function and the panels registered
    // above.
    layout->apply();
}

}  // namespace
}  // namespace cw

CW_SCENE("LineEditor", "the slide-piece editor: lay out pieces, draw over them, append levels and solutions",
         cw::buildLineEditor);
