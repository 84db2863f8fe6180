// Scene "LineMode": the line puzzle as a game. Five packs by board size (5 x 5 to 9 x 9, 150 levels
// each) and "My boards", the endpoint editor's boards with one solution; a pack's chooser shows every board drawn, with its solved and perfect marks; a level is played
// by dragging from a dot (mouse or finger), with undo, restart, a hint for a diamond, previous and next.
// Escape goes back one page, from the packs to the title page.
#include <cstdlib>
#include <string>

#include "Engine.h"
#include "Scene.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "kit/LineEditorKit.h"
#include "kit/UiKit.h"
#include "linepuzzle/BoardTint.h"
#include "modes/LineModeScreen.h"
#include "modes/LinePacks.h"
#include "modes/LinePuzzlePlay.h"
#include "modes/ModeProgress.h"
#include "render/Camera.h"

using namespace cw;
using namespace cw::modes;

namespace {

using kit::kCard;
using kit::kPlate;

// Turns an action on the screen into a click handler. The screen is looked up at the click, not at
// build time, so a button holds no pointer to it, and a click without a screen does nothing. The
// action is copied into the handler and outlives the builder, so it must not capture the builder's
// locals by reference.
template <class F>
std::function<void()> onScreen(F f) {
    return [f] {
        if (LineModeScreen* s = LineModeScreen::control.get()) f(*s);
    };
}

// Writes the text on the given object itself, without making a child. The raw pointer is returned
// so that callers can go on to set bestFit or wrap, or keep it as a Ref.
UIText* label(UiKit& ui, SceneObject* o, const std::string& value, float size, Color color,
              TextAnchor align = TextAnchor::MiddleCenter) {
    UIText* t = ui.text(o, value, size, color);
    t->alignment = align;
    return t;
}

/// A wide button with a caption on the game's button plate.
void captionButton(UiKit& ui, SceneObject* o, const std::string& caption, std::function<void()> onClick) {
    ui.button(o, "Sprites/BtnSolveBase", std::move(onClick));
    // The caption sits on a child that fills the button, since the button's own object already
    // carries the plate.
    label(ui, ui.fill("Label", o, 16), caption, 50, kit::kWhite);
}

// Sets up the camera and the play controller with its board templates, apart from the canvas. The
// pages built later reach the game through LineModeScreen, not through a pointer from here.
void buildBoard(Scene& scene) {
    editorkit::mainCamera(scene);
    SceneObject* controller = scene.createObject("LinePuzzlePlay");
    auto* play = controller->addComponent<LinePuzzlePlay>();
    editorkit::boardTemplates(scene, *play);
    // Both sources sit on the controller's object, so a lookup by component type could not tell
    // them apart; the two fields do.
    play->JoinSound = controller->addComponent<AudioSource>(AudioClip::load("Sounds/SoundLineJoin"));
    play->SolvedSound = controller->addComponent<AudioSource>(AudioClip::load("Sounds/SoundLineSolved"));
    // The tint asks for the current board at each call, so nothing here keeps the play pointer
    // beyond the build.
    controller->addComponent<linepuzzle::BoardTint>()->board = [] {
        return static_cast<linepuzzle::LineBoardControl*>(LinePuzzlePlay::control.get());
    };
}

void buildHeader(UiKit& ui, SceneObject* canvas, LineModeScreen& screen) {
    // Anchored across the whole top edge: a width of 0 adds nothing to the canvas width, and the
    // strip is 170 high. The levels and play pages leave room for that height, so change them
    // together.
    SceneObject* header = ui.rect("Header", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 170});
    header->addComponent<UIImage>(Picture::solid(0xFFFFFFFF))->color = kPlate;
    screen.Header = Ref<RectTransform>(header->getComponent<RectTransform>());
    SceneObject* back = ui.at("Back", header, {0, 0.5f}, {95, 0}, {130, 130});
    ui.button(back, "Sprites/BtnBack", onScreen([](LineModeScreen& s) { s.Back(); }));
    screen.HeaderBack = Ref<UIImage>(back->getComponent<UIImage>());
    // Both pictures are loaded now and kept beside the HeaderBack image, which starts with the
    // back one.
    screen.BackPicture = Picture::load("Sprites/BtnBack");
    screen.MenuPicture = Picture::load("Sprites/BtnMenu");
    // With stretched anchors a negative size is a margin: -440 keeps 220 free at either end, for
    // the back button on the left and the count on the right.
    SceneObject* title = ui.rect("Title", header, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-440, -30});
    screen.HeaderTitle = label(ui, title, "", 80, kit::kGold);
    SceneObject* count = ui.rect("Count", header, {1, 0}, {1, 1}, {1, 0.5f}, {-30, 0}, {200, -50});
    screen.HeaderCount = label(ui, count, "", 48, kit::kCream, TextAnchor::MiddleRight);
    // "My boards" and longer pack names shrink to one line.
    screen.HeaderCount->wrap = false;
    // Sizes run from the 48 asked for above down to 24. Turning wrapping off matters here, as a
    // wrapped text could fit by taking a second line instead of shrinking.
    screen.HeaderCount->bestFit = true;
    screen.HeaderCount->minFontSize = 24;
}

// Builds one card for each pack and stores its changeable parts in screen.Packs. The own boards'
// card differs in its name, its caption and the place of its counts, and it alone gets a note.
void buildPacksPage(UiKit& ui, SceneObject* canvas, LineModeScreen& screen) {
    SceneObject* page = ui.fill("PacksPage", canvas);
    screen.PacksPage = page;
    for (int k = 0; k < kLineCards; ++k) {
        // Each card starts at the same spot, top centre, so the cards overlap until they are moved
        // through the Ref kept in c.card. Names count from 1: k = 0 is "Pack1".
        SceneObject* card = ui.at(k == kOwnBoardsPack ? std::string("MyBoards") : "Pack" + std::to_string(k + 1), page, {0.5f, 1}, {0, 0}, {560, 260}, {0.5f, 1});
        card->addComponent<UIImage>(Picture::solid(0xFFFFFFFF))->color = kCard;
        // k is captured by value, because the loop variable is gone by the time of the click. The
        // sound plays first, whether or not a screen is found.
        card->addComponent<UIButton>()->onClick.addListener([k, play = ui.clickSound()] {
            play();
            if (LineModeScreen* s = LineModeScreen::control.get()) s->ShowLevels(k);
        });
        // Packs is indexed by the card number, so it needs room for kLineCards entries.
        LinePackCard& c = screen.Packs[static_cast<size_t>(k)];
        c.card = Ref<RectTransform>(card->getComponent<RectTransform>());
        SceneObject* picture = ui.rect("Picture", card, {0.02f, 0.08f}, {0.4f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        c.picture = Ref<UIImage>(ui.image(picture, Picture()));
        // Also called for the own boards' pack, where the result goes unused, so linePackSide has
        // to accept that index too. A side of 5 gives the caption "5 × 5".
        const std::string side = std::to_string(linePackSide(k));
        UIText* name = label(ui, ui.rect("Name", card, {0.42f, 0.52f}, {0.98f, 0.95f}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                             k == kOwnBoardsPack ? Settings::getExtraText(wording::Extra::LineMyBoards)
                                                 : side + " × " + side,
                             k == kOwnBoardsPack ? 60 : 80, kit::kWhite);
        // The caption may shrink from its 60 or 80 down to 30, which leaves room for longer
        // translations of "My boards".
        name->bestFit = true;
        name->minFontSize = 30;
        // The counts' row; on "My boards" it shares the lower half with the empty state or the count of
        // boards left out.
        SceneObject* counts = ui.rect("Counts", card, {0.42f, 0.1f}, {0.98f, 0.46f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        if (k == kOwnBoardsPack) {
            // counts and note are filled in for this card only. Code that goes through all the
            // cards must expect them to be empty on the others.
            c.counts = counts;
            // Moves the row up from 0.1–0.46 to 0.3–0.54 of the card's height, which frees
            // 0.04–0.3 for the note below it.
            counts->getComponent<RectTransform>()->set({0.42f, 0.3f}, {0.98f, 0.54f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            UIText* note = label(ui, ui.rect("Note", card, {0.42f, 0.04f}, {0.98f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                                 "", 36, kit::kCream);
            note->bestFit = true;
            note->minFontSize = 20;
            c.note = Ref<UIText>(note);
        }
        // The solved share is wider than the perfect one, 0.54 against 0.43 of the row, because
        // its text has the form "0/150" and the other is a single number.
        SceneObject* solved = ui.rect("Solved", counts, {0, 0}, {0.54f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        c.completeMark = Ref<UIImage>(
            ui.image(ui.rect("Icon", solved, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), "Sprites/CheckMark"));
        // The text starts 64 in and is 64 narrower than its parent, so it clears the 56 wide icon
        // by 8 and still ends at the parent's right edge.
        c.solved = Ref<UIText>(label(ui, ui.rect("Count", solved, {0, 0}, {1, 1}, {0, 0.5f}, {64, 0}, {-64, 0}), "0/150",
                                     46, kit::kCream, TextAnchor::MiddleLeft));
        SceneObject* perfect = ui.rect("Perfect", counts, {0.57f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        ui.image(ui.rect("Icon", perfect, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), "Sprites/Star");
        c.perfect = Ref<UIText>(label(ui, ui.rect("Count", perfect, {0, 0}, {1, 1}, {0, 0.5f}, {64, 0}, {-64, 0}), "0",
                                      46, kit::kCream, TextAnchor::MiddleLeft));
    }
}

// Builds one set of kLineLevelsPerPack tiles that serves whichever pack is open. A tile knows its
// level index but not its pack.
void buildLevelsPage(UiKit& ui, SceneObject* canvas, LineModeScreen& screen) {
    SceneObject* page = ui.fill("LevelsPage", canvas);
    screen.LevelsPage = page;
    // The view is 200 shorter than the page and starts 16 above the bottom, so its top ends 184
    // below the page's top: 14 clear of the 170 high header.
    SceneObject* view = ui.rect("LevelScroll", page, {0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0, 16}, {1000, -200});
    // The picture is fully transparent and is there to be hit: it lets the view take presses that
    // land in the gaps between tiles.
    view->addComponent<UIImage>(Picture::solid(0x00000000))->raycastTarget = true;
    auto* scroll = view->addComponent<UIScrollRect>();
    SceneObject* content = ui.rect("Content", view, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 4000});
    auto* grid = content->addComponent<UIGridLayout>();
    // Four columns take 4 × 220 + 3 × 22 = 946, which fits the 1000 wide content.
    grid->cellSize = Vec2(220, 270);
    grid->spacing = Vec2(22, 22);
    grid->columns = 4;
    grid->padding = Vec4(0, 0, 11, 11);
    scroll->content = content->getComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->vertical = true;
    // One key step is one row: the cell height 270 plus the spacing 22. Keep it in line with the
    // grid's values above.
    scroll->keyStep = 292;
    screen.LevelScroll = Ref<RectTransform>(view->getComponent<RectTransform>());
    screen.LevelGrid = Ref<RectTransform>(content->getComponent<RectTransform>());
    // The note of "My boards": where boards come from, and the boards left out with their reasons.
    SceneObject* noteBox = ui.rect("Note", page, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -180}, {1400, 300});
    screen.LevelNoteBox = Ref<RectTransform>(noteBox->getComponent<RectTransform>());
    UIText* note = label(ui, noteBox, "", 40, kit::kCream, TextAnchor::UpperLeft);
    note->bestFit = true;
    note->minFontSize = 22;
    screen.LevelNote = Ref<UIText>(note);
    // Starts hidden, so the scroll view has the page to itself until the note is wanted.
    noteBox->setActive(false);
    for (int i = 0; i < kLineLevelsPerPack; ++i) {
        // The position is left at zero because the grid layout on the content places the tiles.
        SceneObject* tile = ui.at("Level" + std::to_string(i + 1), content, {0, 1}, {0, 0}, {220, 270});
        tile->addComponent<UIImage>(Picture::solid(0xFFFFFFFF))->color = kCard;
        tile->addComponent<UIButton>()->onClick.addListener([i, play = ui.clickSound()] {
            play();
            // The pack is read at the click, so the same tile opens level i of whichever pack the
            // chooser shows then.
            if (LineModeScreen* s = LineModeScreen::control.get()) s->Play(s->pack(), i);
        });
        LineLevelTile t;
        t.object = tile;
        t.picture = Ref<UIImage>(ui.image(ui.at("Picture", tile, {0.5f, 1}, {0, -12}, {196, 196}, {0.5f, 1}), Picture()));
        t.number = Ref<UIText>(label(ui, ui.rect("Number", tile, {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 56}),
                                     std::to_string(i + 1), 46, kit::kWhite));
        // The two marks stand in opposite bottom corners, so a level can show both at once, with
        // the number between them.
        t.solvedMark = Ref<UIImage>(ui.image(ui.at("Solved", tile, {1, 0}, {-30, 32}, {50, 50}), "Sprites/CheckMark"));
        t.perfectMark = Ref<UIImage>(ui.image(ui.at("Perfect", tile, {0, 0}, {30, 32}, {50, 50}), "Sprites/Star"));
        // Pushed in level order: Tiles[i] belongs to level index i and shows the number i + 1.
        screen.Tiles.push_back(t);
    }
}

// Lays only the texts and buttons over the board, which buildBoard has set up outside the canvas.
void buildPlayPage(UiKit& ui, SceneObject* canvas, LineModeScreen& screen) {
    SceneObject* page = ui.fill("PlayPage", canvas);
    screen.PlayPage = page;
    // Starts 170 below the top, directly under the header.
    SceneObject* info = ui.rect("Info", page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -170}, {0, 100});
    screen.PlayInfo = Ref<RectTransform>(info->getComponent<RectTransform>());
    screen.MovesText = Ref<UIText>(label(ui, ui.rect("Moves", info, {0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "",
                                         60, kit::kWhite, TextAnchor::MiddleLeft));
    screen.BestText = Ref<UIText>(label(ui, ui.rect("Best", info, {0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "",
                                        50, kit::kGold, TextAnchor::MiddleLeft));
    SceneObject* buttons = ui.rect("Buttons", page, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {900, 150});
    screen.PlayButtons = Ref<RectTransform>(buttons->getComponent<RectTransform>());
    // One row for each button: its object name, picture, action and the screen field that keeps
    // its image. Restart has a null field, so no image is kept for it.
    struct PlayButton {
        const char* name;
        const char* sprite;
        void (LineModeScreen::*op)();
        Ref<UIImage> LineModeScreen::*field;
    } playButtons[] = {{"Undo", "Sprites/BtnUndo", &LineModeScreen::Undo, &LineModeScreen::UndoButton},
                 {"Restart", "Sprites/BtnRestart", &LineModeScreen::Restart, nullptr},
                 {"Hint", "Sprites/BtnHint", &LineModeScreen::AskHint, &LineModeScreen::HintButton},
                 {"Previous", "Sprites/BtnBack", &LineModeScreen::PreviousLevel, &LineModeScreen::PreviousButton},
                 {"Next", "Sprites/BtnNext", &LineModeScreen::NextLevel, &LineModeScreen::NextButton}};
    for (const PlayButton& b : playButtons) {
        // The buttons are all created at the same place and stay stacked until they are spread out
        // within PlayButtons.
        SceneObject* o = ui.at(b.name, buttons, {0, 0.5f}, {0, 0}, {150, 150});
        // Copies op out of the row instead of capturing b, since the table is a local array that
        // ends with this function.
        ui.button(o, b.sprite, onScreen([op = b.op](LineModeScreen& s) { (s.*op)(); }));
        if (b.field) screen.*b.field = Ref<UIImage>(o->getComponent<UIImage>());
    }
    // Sits 190 above the bottom, 20 over the button strip, which covers 20 to 170.
    SceneObject* help = ui.rect("Help", page, {0, 0}, {1, 0}, {0.5f, 0}, {0, 190}, {0, 70});
    screen.PlayHelp = Ref<RectTransform>(help->getComponent<RectTransform>());
    label(ui, help, Settings::getExtraText(wording::Extra::LineHelp), 40, kit::kCream);
}

// Fills a centred box with a heading, an info line and two ways on. The two texts start empty and
// are kept as fields for the screen to fill.
void buildPackDonePage(UiKit& ui, SceneObject* canvas, LineModeScreen& screen) {
    SceneObject* page = ui.fill("PackDonePage", canvas);
    screen.PackDonePage = page;
    SceneObject* box = ui.at("Box", page, {0.5f, 0.5f}, {0, 0}, {900, 620});
    ui.sliced(box, "Sprites/PopupPanel", 56);
    screen.PackDoneBox = Ref<RectTransform>(box->getComponent<RectTransform>());
    ui.image(ui.at("Star", box, {0.5f, 1}, {0, -40}, {150, 150}, {0.5f, 1}), "Sprites/Star");
    screen.PackDoneHeading = Ref<UIText>(label(ui, ui.rect("Heading", box, {0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {-80, 100}),
                                               "", 76, kit::kInk));
    screen.PackDoneInfo = Ref<UIText>(label(ui, ui.rect("Info", box, {0, 1}, {1, 1}, {0.5f, 1}, {0, -310}, {-80, 80}),
                                            "", 46, kit::kInk));
    // Right half of the box, with AllPacks in the left half. Each is 60 narrower than its half:
    // 900 / 2 - 60 = 390.
    SceneObject* next = ui.rect("NextPack", box, {0.5f, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-60, 140});
    captionButton(ui, next, Settings::getExtraText(wording::Extra::LineNextPack),
                  onScreen([](LineModeScreen& s) { s.NextPack(); }));
    // Keeps the whole object, so the plate and its caption can be shown or hidden together.
    screen.NextPackButton = next;
    SceneObject* all = ui.rect("AllPacks", box, {0, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {-60, 140});
    captionButton(ui, all, Settings::getExtraText(wording::Extra::LineAllPacks),
                  onScreen([](LineModeScreen& s) { s.ShowPacks(); }));
}

// Builds the three message boxes. messageBox returns the object to fill and sets the popup field
// passed to it, so the Close calls and the closing handlers have to come after it.
void buildPanels(UiKit& ui, SceneObject* canvas, LineModeScreen& screen) {
    // Solved: the heading, the moves, and on to the chooser, the level again or the next level.
    SceneObject* solved = ui.messageBox(canvas, "SolvedPanel", {760, 600}, screen.SolvedPanel);
    screen.SolvedStar = Ref<UIImage>(ui.image(ui.at("Star", solved, {0.5f, 1}, {0, -30}, {120, 120}, {0.5f, 1}), "Sprites/Star"));
    screen.SolvedHeading = Ref<UIText>(label(ui, ui.rect("Heading", solved, {0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {-60, 100}),
                                             "", 80, kit::kInk));
    screen.SolvedLine = Ref<UIText>(label(ui, ui.rect("Line", solved, {0, 1}, {1, 1}, {0.5f, 1}, {0, -270}, {-60, 70}),
                                          "", 46, kit::kInk));
    // A null op stands for the chooser: ShowLevels takes a pack, so it doesn't fit the
    // argument-free member pointer. With x at -220, 0 and 220 and a width of 150, neighbours are
    // 70 apart.
    const struct {
        const char* name;
        const char* sprite;
        float x;
        void (LineModeScreen::*op)();
    } actions[] = {{"Levels", "Sprites/BtnMenu", -220, nullptr},
                   {"Restart", "Sprites/BtnRestart", 0, &LineModeScreen::Restart},
                   {"Next", "Sprites/BtnNext", 220, &LineModeScreen::Continue}};
    for (const auto& a : actions) {
        SceneObject* o = ui.at(a.name, solved, {0.5f, 0}, {a.x, 50}, {150, 150}, {0.5f, 0});
        // The handler copies op, so it doesn't depend on the local table. For "Levels" it reads
        // the pack at the click.
        ui.button(o, a.sprite, onScreen([op = a.op](LineModeScreen& s) {
                      if (op)
                          (s.*op)();
                      else
                          s.ShowLevels(s.pack());
                  }));
    }
    // Closed once built, so the panel doesn't cover the scene at the start.
    screen.SolvedPanel->Close();

    // The hint's question, with the diamonds the player holds.
    SceneObject* ask = ui.messageBox(canvas, "HintQuestion", {820, 560}, screen.HintQuestion);
    screen.HintQuestionText = Ref<UIText>(label(ui, ui.rect("Question", ask, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 180}),
                                                "", 50, kit::kInk));
    SceneObject* held = ui.at("Held", ask, {0.5f, 1}, {0, -300}, {300, 90});
    ui.image(ui.at("Diamond", held, {0, 0.5f}, {45, 0}, {84, 84}), "Sprites/Diamond");
    // The number starts 100 in, to the right of the 84 wide diamond, and has the remaining 200 of
    // the row.
    screen.DiamondCount = Ref<UIText>(label(ui, ui.rect("Count", held, {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-100, 0}),
                                            "", 60, kit::kInk, TextAnchor::MiddleLeft));
    // Of the two buttons only this one calls ConfirmHint; Cancel just closes the question.
    captionButton(ui, ui.rect("Show", ask, {0.5f, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 130}),
                  Settings::getExtraText(wording::Extra::LineHintShow),
                  onScreen([](LineModeScreen& s) { s.ConfirmHint(); }));
    captionButton(ui, ui.rect("Cancel", ask, {0, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {-60, 130}),
                  Settings::getExtraText(wording::Extra::LineCancel), closing(screen.HintQuestion));
    screen.HintQuestion->Close();

    SceneObject* none = ui.messageBox(canvas, "NoDiamonds", {760, 420}, screen.NoDiamonds);
    label(ui, ui.rect("Text", none, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 120}),
          Settings::getExtraText(wording::Extra::LineNoDiamonds), 56, kit::kInk);
    ui.button(ui.at("Ok", none, {0.5f, 0}, {0, 40}, {150, 150}, {0.5f, 0}), "Sprites/BtnOk", closing(screen.NoDiamonds));
    screen.NoDiamonds->Close();
}

// Builds in order of need: settings, board, click sound, then the canvas with the screen component
// whose fields the page builders fill.
void buildLineMode(Scene& scene) {
    // Has to precede the pages, which fetch their wording through Settings while they are being
    // built.
    if (!Settings::control) scene.createObject("Settings")->addComponent<Settings>();
    buildBoard(scene);

    UiKit ui{scene};
    SceneObject* clickObject = scene.createObject("ClickSound");
    // Set before the pages are built, because they call ui.clickSound() and put the result into
    // their listeners.
    ui.click = Ref<AudioSource>(clickObject->addComponent<AudioSource>(AudioClip::load("Sounds/Click")));
    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    auto* screen = canvas->addComponent<LineModeScreen>();
    // For a look at one page: `--option pack=N` (1 to 5, 6 for "My boards") opens its chooser, with `--option level=N` (1 to
    // 150) that level.
    const auto& options = Engine::current().config().options;
    // Reads a 1-based option and returns a 0-based index, or -1 when it is missing or out of
    // range. With last = 6, "3" gives 2 and "7" gives -1; text without a leading number reads as 0
    // and also gives -1.
    auto number = [&](const char* name, int last) {
        const auto it = options.find(name);
        if (it == options.end()) return -1;
        const int n = std::atoi(it->second.c_str());
        return n >= 1 && n <= last ? n - 1 : -1;
    };
    screen->openPack = number("pack", kLineCards);
    // A level counts only together with a valid pack: level=10 alone leaves openLevel at -1, while
    // pack=2 with level=10 gives 1 and 9.
    screen->openLevel = screen->openPack >= 0 ? number("level", kLineLevelsPerPack) : -1;
    // Passed on as written, with no check of the name here.
    if (const auto it = options.find("show"); it != options.end()) screen->openPanel = it->second;

    // The pages first, the header over them, the panels over everything.
    buildPacksPage(ui, canvas, *screen);
    buildLevelsPage(ui, canvas, *screen);
    buildPlayPage(ui, canvas, *screen);
    buildPackDonePage(ui, canvas, *screen);
    buildHeader(ui, canvas, *screen);
    buildPanels(ui, canvas, *screen);

    // The ring of the keys' choice, over whichever pack card or level tile it marks.
    SceneObject* ring = ui.rect("FocusRing", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {28, 28});
    ui.sliced(ring, "Sprites/FocusRing", 40);
    // Hidden until a choice made with the keys needs marking.
    ring->setActive(false);
    screen->Ring = ring;
}

}  // namespace

CW_SCENE("LineMode", "the line puzzle as a game: packs by board size, a level chooser, play with undo and hints",
         buildLineMode);
