// The start scene: the settings object and the advert controller of the run, and StartControl's three
// pages (title, pack, level) with the loading panel, laid out on the 1920 x 1080 reference canvas so
// that every page holds together from 4:3 to 21:9.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Engine.h"
#include "Scene.h"
#include "StartScreenLayout.h"
#include "ads/AdControl.h"
#include "ads/LocalAdPresenter.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "frontend/OwnLevelImport.h"
#include "frontend/PopupKeys.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "frontend/StartControl.h"
#include "frontend/StartKeys.h"
#include "frontend/StartLevel.h"
#include "frontend/Wording.h"
#include "frontend/featureImageWording.h"
#include "frontend/setLevelNumber.h"
#include "input/Input.h"
#include "kit/UiKit.h"
#include "render/Camera.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

using kit::kCream;
using kit::kInk;
using kit::kWhite;

// Reference-canvas sizes of the level grid. Its content is exactly 4850 units tall, so that the
// anchored position (0, -4850) of the pack page shows the grid from its first row.
constexpr float kTileWidth = 252, kTileHeight = 176;
constexpr float kTileSpacingX = 16, kTileSpacingY = 18;
constexpr int kTileColumns = 6;
constexpr float kGridHeight = 4850;
constexpr float kGridWidth = kTileColumns * kTileWidth + (kTileColumns - 1) * kTileSpacingX;


/// Runs an operation of the start controller, if there is one.
template <class F>
std::function<void()> onStart(F f) {
    return [f] {
        if (StartControl* start = StartControl::control.get()) f(*start);
    };
}

// ---- pages -----------------------------------------------------------------------------------------

/// The app's other two games, either side of the box puzzle's start button: one press opens each.
void buildGameButtons(UiKit& ui, SceneObject* page) {
    const struct {
        const char* name;
        float x;
        wording::Extra caption;
        const char* scene;
    } games[] = {{"LinesButton", -345, wording::Extra::GameLines, "LineMode"},
                 {"SlideButton", 345, wording::Extra::GameSlide, "SlidingMode"}};
    for (const auto& g : games) {
        SceneObject* b = ui.at(g.name, page, {0.5f, 0.5f}, {g.x, -190}, {240, 140});
        ui.button(b, "Sprites/BtnSolveBase", onStart([scene = std::string(g.scene)](StartControl& s) {
                      s.PlayClickSound();
                      s.OpenGame(scene);
                  }));
        ui.text(ui.fill("Label", b, 16), Settings::getExtraText(g.caption), 52, kWhite);
    }
}

void buildTitlePage(UiKit& ui, SceneObject* canvas, StartControl& start) {
    SceneObject* page = ui.fill("StartUI", canvas);
    start.StartUI = page;

    SceneObject* logo = ui.at("TitleLogo", page, {0.5f, 0.5f}, {0, 255}, {330, 330});
    ui.image(logo, "Sprites/TitleLogo");

    // The shadow stands before the title in the hierarchy, so it is drawn under it.
    SceneObject* shadow = ui.at("TitleShadow", page, {0.5f, 0.5f}, {5, 23}, {1200, 150});
    UIText* shadowText = ui.text(shadow, "", 128, Color(0.18f, 0.16f, 0.24f, 0.55f));
    SceneObject* title = ui.at("StartTitle", page, {0.5f, 0.5f}, {0, 30}, {1200, 150});
    start.StartTitle = ui.text(title, "", 128, kWhite);
    shadowText->text = Settings::getWording(wording::kGameTitle);

    SceneObject* tagline = ui.at("Tagline", page, {0.5f, 0.5f}, {0, -62}, {900, 60});
    ui.text(tagline, "", 44, kCream);
    tagline->addComponent<featureImageWording>(wording::kUnlockedLevelsCaption);

    SceneObject* play = ui.at("StartButton", page, {0.5f, 0.5f}, {0, -190}, {420, 140});
    ui.button(play, "Sprites/BtnStart", onStart([](StartControl& s) {
                  s.PlayClickSound();
                  s.ShowSelectPackUI();
              }));
    SceneObject* playLabel = ui.fill("Label", play, 16);
    start.startText = ui.text(playLabel, "", 64, kWhite);
    buildGameButtons(ui, page);

    SceneObject* languagePill = ui.at("LanguagePill", page, {0.5f, 0.5f}, {0, -322}, {360, 72});
    ui.sliced(languagePill, "Sprites/Panel", 32);
    SceneObject* language = ui.fill("Language", languagePill, 8);
    start.Language = ui.text(language, "", 40, kWhite, false);

    // The sound switch in the top-right corner.
    SceneObject* soundIcon = ui.at("SoundIcon", page, {1, 1}, {-250, -70}, {84, 84});
    ui.image(soundIcon, "Sprites/IconSound");
    SceneObject* sound = ui.at("SoundSetting", page, {1, 1}, {-120, -70}, {160, 80});
    UIToggle* toggle = ui.toggle(sound);
    toggle->onValueChanged.addListener([](bool) {
        if (StartControl* s = StartControl::control.get()) s->CheckSoundSetting();
    });
    start.SoundSetting = toggle;
}

/// A page over the whole canvas with the back button in its upper left corner.
SceneObject* pageWithBack(UiKit& ui, SceneObject* canvas, const char* name, void (*goBack)(StartControl&)) {
    SceneObject* page = ui.fill(name, canvas);
    SceneObject* back = ui.at("Back", page, {0, 1}, {90, -90}, {112, 112});
    ui.button(back, "Sprites/BtnBack", onStart([goBack](StartControl& s) {
                  s.PlayClickSound();
                  goBack(s);
              }));
    return page;
}

void buildPackPage(UiKit& ui, SceneObject* canvas, StartControl& start) {
    SceneObject* page = pageWithBack(ui, canvas, "SelectPackUI", [](StartControl& s) { s.ShowStartUI(); });
    start.SelectPackUI = page;
    SceneObject* title = ui.at("SelectChallengeTitle", page, {0.5f, 1}, {0, -92}, {1000, 120});
    start.SelectChallengeTitle = ui.text(title, "", 88, kWhite);

    // Two columns of three: the five packs, then the player's own levels.
    const Vec2 cardSize{600, 200};
    const Vec2 places[5] = {{-320, 170}, {320, 170}, {-320, -55}, {320, -55}, {-320, -280}};
    Ref<UIText>* names[5] = {&start.Pack1, &start.Pack2, &start.Pack3, &start.Pack4, &start.Pack5};
    Ref<UIText>* counts[5] = {&start.CountEntrance, &start.CountEasy, &start.CountMedium, &start.CountHard,
                              &start.CountExtreme};
    for (int p = 1; p <= 5; ++p) {
        const std::string sprite = "Sprites/PackCard" + std::to_string(p);
        SceneObject* card =
            ui.at("Pack" + std::to_string(p) + "Card", page, {0.5f, 0.5f}, places[p - 1], cardSize);
        card->addComponent<UIImage>(Picture::load(sprite));
        card->addComponent<UIButton>()->onClick.addListener(onStart([p](StartControl& s) {
            s.PlayClickSound();
            s.GoToSelectLevel(p);
        }));
        // The card's text area runs from 250 to 700 of its 720 units.
        SceneObject* name = ui.rect("Pack" + std::to_string(p), card, {0.36f, 0.52f}, {0.96f, 0.9f},
                                    {0.5f, 0.5f}, {0, 0}, {0, 0});
        *names[p - 1] = ui.text(name, "", 64, kWhite);
        // Above the difficulty pips of the card's lower right corner.
        SceneObject* count =
            ui.rect("Count", card, {0.4f, 0.22f}, {0.84f, 0.52f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        *counts[p - 1] = ui.text(count, "0/150", 48, kCream);
        SceneObject* check = ui.at("CheckMark", count, {0, 0.5f}, {20, 0}, {46, 46});
        ui.image(check, "Sprites/CheckMark");
    }

    // "My levels": the collections the player brought, on a page of their own.
    SceneObject* own = ui.at("Pack6Card", page, {0.5f, 0.5f}, {320, -280}, cardSize);
    ui.sliced(own, "Sprites/Panel", 40)->raycastTarget = true;
    own->addComponent<UIButton>()->onClick.addListener(onStart([](StartControl& s) {
        s.PlayClickSound();
        s.GoToSelectLevel(StartControl::kOwnPack);
    }));
    SceneObject* icon = ui.at("Icon", own, {0, 0.5f}, {110, 0}, {130, 130});
    ui.image(icon, "Sprites/Box");
    SceneObject* ownName = ui.rect("Pack6", own, {0.36f, 0.3f}, {0.96f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui.text(ownName, Settings::getExtraText(wording::Extra::MyLevels), 64, kWhite);
}

/// The player's own collections: a list (a row each, with its size and a remove button), how to bring
/// more, and the confirm of a removal.
void buildMyLevelsPage(UiKit& ui, SceneObject* canvas, StartControl& start) {
    SceneObject* page = pageWithBack(ui, canvas, "MyLevelsUI", [](StartControl& s) { s.ShowSelectPackUI(); });
    start.MyLevelsUI = page;
    SceneObject* title = ui.rect("MyLevelsTitle", page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-320, 110});
    start.MyLevelsTitle = ui.text(title, "", 80, kWhite);
    // Room for two lines: the help wraps on an upright screen rather than shrinking.
    SceneObject* help = ui.rect("MyLevelsHelp", page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -145}, {-160, 100});
    start.MyLevelsHelp = ui.text(help, "", 38, kCream);

    SceneObject* view = ui.rect("MyLevelsScroll", page, {0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0, 24}, {1000, -(24 + 260)});
    view->addComponent<UIImage>(Picture::solid(0x00000000))->raycastTarget = true;
    auto* scroll = view->addComponent<UIScrollRect>();
    SceneObject* list = ui.rect("List", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = list->addComponent<UIGridLayout>();
    grid->cellSize = Vec2(1000, 150);
    grid->spacing = Vec2(0, 20);
    grid->columns = 1;
    grid->fitHeight = true;
    scroll->content = list->getComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->keyStep = 170;
    start.MyLevelsList = list;
    start.MakeShelfRow = [ui](SceneObject* parent, int index) mutable {
        SceneObject* row = ui.at("Collection (" + std::to_string(index + 1) + ")", parent, {0, 1}, {0, 0}, {1000, 150});
        ui.sliced(row, "Sprites/Panel", 40)->raycastTarget = true;
        row->addComponent<UIButton>();
        SceneObject* icon = ui.at("Icon", row, {0, 0.5f}, {80, 0}, {96, 96});
        ui.image(icon, "Sprites/Box");
        SceneObject* name = ui.rect("Title", row, {0, 0.45f}, {1, 1}, {0, 0.5f}, {150, -4}, {-330, -12});
        ui.text(name, "", 52, kWhite)->alignment = TextAnchor::MiddleLeft;
        SceneObject* count = ui.rect("Count", row, {0, 0}, {1, 0.5f}, {0, 0.5f}, {150, 8}, {-330, -12});
        ui.text(count, "", 40, kCream)->alignment = TextAnchor::MiddleLeft;
        SceneObject* remove = ui.at("Remove", row, {1, 0.5f}, {-80, 0}, {104, 104});
        ui.button(remove, "Sprites/BtnClose", [] {});
        return row;
    };

    SceneObject* confirm = ui.messageBox(canvas, "Msg_RemoveCollection", {860, 440}, start.RemoveConfirm);
    SceneObject* question = ui.at("Question", confirm, {0.5f, 1}, {0, -60}, {760, 200}, {0.5f, 1});
    start.RemoveConfirmText = ui.text(question, "", 52, kInk);
    SceneObject* ok = ui.at("ButtonOk", confirm, {0.5f, 0}, {-90, 50}, {128, 128}, {0.5f, 0});
    ui.button(ok, "Sprites/BtnOk", onStart([](StartControl& s) { s.RemoveChosen(); }));
    SceneObject* no = ui.at("ButtonClose", confirm, {0.5f, 0}, {90, 50}, {128, 128}, {0.5f, 0});
    ui.button(no, "Sprites/BtnClose", closing(start.RemoveConfirm));
    auto* keys = start.RemoveConfirm->gameObject()->addComponent<PopupKeys>();
    keys->confirm = Ref<UIButton>(ok->getComponent<UIButton>());
    keys->backButton = Ref<UIButton>(no->getComponent<UIButton>());
    start.RemoveConfirm->gameObject()->setActive(false);
    page->setActive(false);
}

void buildLevelTile(UiKit& ui, SceneObject* content, int t) {
    // The tile's pictures in hierarchy order: background, thumbnail, check mark, stars.
    SceneObject* tile =
        ui.at("Level (" + std::to_string(t) + ")", content, {0, 1}, {0, 0}, {kTileWidth, kTileHeight});
    auto* background = tile->addComponent<UIImage>(Picture::load("Sprites/UnLockPack1"));
    background->type = ImageType::Sliced;
    background->border = Vec4(48, 48, 48, 48);
    background->pixelsPerUnit = 1.2f;
    tile->addComponent<UIButton>()->onClick.addListener([tile = Ref<SceneObject>(tile)] {
        if (tile)
            if (auto* starter = tile->getComponent<StartLevel>()) starter->startLevel();
    });

    SceneObject* thumbnail = ui.at("Thumbnail", tile, {0, 0.5f}, {78, 0}, {128, 128});
    ui.image(thumbnail, "Sprites/BlankImage")->preserveAspect = true;
    SceneObject* check = ui.at("Check", tile, {1, 1}, {-30, -32}, {46, 46});
    ui.image(check, "Sprites/BlankImage");
    // Clear of the tile's rim: the third star's point would cross it nearer the corner.
    SceneObject* stars = ui.at("Stars", tile, {1, 0}, {-62, 36}, {92, 36});
    ui.image(stars, "Sprites/BlankImage");
    SceneObject* number = ui.rect("number", tile, {0.58f, 0.46f}, {1, 0.84f}, {0.5f, 0.5f}, {-4, 0}, {-8, 0});
    ui.text(number, std::to_string(t), 48, kInk);
    // The level's best moves, between the number and the stars (after the number: the tile filling
    // takes the first text for it).
    SceneObject* best = ui.rect("Best", tile, {0.52f, 0.3f}, {1, 0.47f}, {0.5f, 0.5f}, {-6, 0}, {-10, 0});
    UIText* bestText = ui.text(best, "", 26, kInk);
    bestText->bestFit = true;
    bestText->wrap = false;

    tile->addComponent<StartLevel>();
    tile->addComponent<setLevelNumber>();
}

void buildLevelPage(UiKit& ui, SceneObject* canvas, StartControl& start) {
    SceneObject* page = ui.fill("SelectLevelUI", canvas);
    start.SelectLevelUI = page;

    SceneObject* header = ui.rect("Header", page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-120, 150});
    ui.sliced(header, "Sprites/Panel", 32);

    SceneObject* back = ui.at("Back", header, {0, 0.5f}, {80, 0}, {112, 112});
    ui.button(back, "Sprites/BtnBack", onStart([](StartControl& s) {
                  s.PlayClickSound();
                  s.ShowSelectPackUI();
              }));
    SceneObject* title = ui.at("SelectLevelTitle", header, {0.5f, 0.5f}, {0, 28}, {760, 84});
    start.SelectLevelTitle = ui.text(title, "", 68, kWhite);
    SceneObject* packName = ui.at("CountEasyHard_Level", header, {0.5f, 0.5f}, {0, -38}, {760, 56});
    start.CountEasyHard_Level = ui.text(packName, "", 46, kCream);

    SceneObject* rangeIcon = ui.at("RangeIcon", header, {0, 0.5f}, {215, 0}, {64, 64});
    ui.image(rangeIcon, "Sprites/Box");
    SceneObject* range = ui.at("CountDimension_Level", header, {0, 0.5f}, {255, 0}, {160, 64}, {0, 0.5f});
    start.CountDimension_Level = ui.text(range, "", 46, kWhite);
    range->getComponent<UIText>()->alignment = TextAnchor::MiddleLeft;
    // An own collection of more than 150 levels: its pages, the arrows beside the page count.
    SceneObject* prev = ui.at("PagePrev", range, {0, 0.5f}, {-8, 0}, {64, 64}, {1, 0.5f});
    ui.button(prev, "Sprites/BtnBack", onStart([](StartControl& s) { s.TurnOwnPage(-1); }));
    SceneObject* next = ui.at("PageNext", range, {1, 0.5f}, {8, 0}, {64, 64}, {0, 0.5f});
    ui.button(next, "Sprites/BtnNext", onStart([](StartControl& s) { s.TurnOwnPage(1); }));
    prev->setActive(false);
    next->setActive(false);
    start.PagePrev = prev;
    start.PageNext = next;

    // Left of the count (under the title on a narrow screen): the way to the first unsolved level.
    SceneObject* firstUnsolved = ui.at("FirstUnsolved", header, {1, 0.5f}, {-290, 0}, {230, 84}, {1, 0.5f});
    ui.button(firstUnsolved, "Sprites/BtnSolveBase", [] {
        if (StartControl* s = StartControl::control.get()) {
            s->PlayClickSound();
            if (auto* keys = s->gameObject()->getComponent<StartKeys>()) keys->showFirstUnsolved();
        }
    });
    SceneObject* firstUnsolvedText = ui.rect("Text", firstUnsolved, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -16});
    UIText* firstUnsolvedLabel = ui.text(firstUnsolvedText, Settings::getExtraText(wording::Extra::FirstUnsolved), 30, kWhite);
    firstUnsolvedLabel->bestFit = true;
    firstUnsolvedLabel->raycastTarget = false;

    SceneObject* countIcon = ui.at("CountIcon", header, {1, 0.5f}, {-250, 0}, {60, 60});
    ui.image(countIcon, "Sprites/CheckMark");
    SceneObject* count = ui.at("CountLevel", header, {1, 0.5f}, {-210, 0}, {190, 64}, {0, 0.5f});
    start.CountLevel = ui.text(count, "0/150", 46, kWhite);
    count->getComponent<UIText>()->alignment = TextAnchor::MiddleLeft;

    // The scrolling grid of 150 tiles below the header.
    SceneObject* view = ui.rect("LevelScroll", page, {0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0, 16},
                                {kGridWidth + 40, -(16 + 150 + 20 + 16)});
    view->addComponent<UIImage>(Picture::solid(0x00000000))->raycastTarget = true;
    auto* scroll = view->addComponent<UIScrollRect>();
    SceneObject* content = ui.rect("Content", view, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -kGridHeight},
                                   {kGridWidth, kGridHeight});
    auto* grid = content->addComponent<UIGridLayout>();
    grid->cellSize = Vec2(kTileWidth, kTileHeight);
    grid->spacing = Vec2(kTileSpacingX, kTileSpacingY);
    grid->columns = kTileColumns;
    grid->padding = Vec4(0, 0, 9, 9);
    scroll->content = content->getComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->keyStep = kTileHeight + kTileSpacingY;
    // A wheel step scrolls a whole row of tiles.
    scroll->scrollSensitivity = kTileHeight + kTileSpacingY;
    start.scrollContent = content;
    start.panelLevel = content->getComponent<RectTransform>();
    for (int t = 1; t <= 150; ++t) buildLevelTile(ui, content, t);
    // The scroll bar in the frame's right edge: where the view stands in the pack, and a press or drag
    // on it scrolls there.
    SceneObject* track = ui.rect("ScrollBar", view, {1, 0}, {1, 1}, {1, 0.5f}, {-3, 0}, {14, -24});
    track->addComponent<UIImage>(Picture::solid(0xFFFFFF40))->raycastTarget = true;
    SceneObject* handle = ui.rect("Handle", track, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
    handle->addComponent<UIImage>(Picture::solid(0xFFF6E5E0))->raycastTarget = false;
    auto* bar = track->addComponent<UIScrollbar>();
    bar->scroll = Ref<UIScrollRect>(scroll);
    bar->handle = Ref<RectTransform>(handle->getComponent<RectTransform>());
}

void buildLoadingPanel(UiKit& ui, SceneObject* canvas, StartControl& start) {
    SceneObject* panel = ui.fill("StatusBar", canvas);
    // A dim veil that also keeps taps off the pages while the play scene loads.
    panel->addComponent<UIImage>(Picture::solid(0x1C1830B0))->raycastTarget = true;
    SceneObject* logo = ui.at("Logo", panel, {0.5f, 0.5f}, {0, 120}, {240, 240});
    ui.image(logo, "Sprites/TitleLogo");
    SceneObject* track = ui.at("LoadingBarBack", panel, {0.5f, 0.5f}, {0, -80}, {900, 72});
    ui.image(track, "Sprites/LoadingBarBack");
    SceneObject* bar = ui.at("StatusPrecess", track, {0, 0.5f}, {27.5f, 0}, {0, 48}, {0, 0.5f});
    ui.image(bar, "Sprites/LoadingBarFill");
    start.StatusBar = panel;
    start.StatusPrecess = bar;
    panel->setActive(false);
}

void buildStart(Scene& scene) {
    // The local adverts speak the player's language.
    ads::LocalAdPresenter::texts() = [] {
        return ads::LocalAdPresenter::Texts{Settings::getWording(wording::kAdvertLabel),
                                            Settings::getWording(wording::kCompanionTitle)};
    };
    // The two objects of the whole run; on a later visit these copies remove themselves at once.
    scene.createObject("Settings")->addComponent<Settings>();
    scene.createObject("AdControl")->addComponent<AdControl>();

    SceneObject* camera = scene.createObject("Main Camera");
    camera->localPosition = Vec3(0, 0, -10);
    camera->addComponent<Camera>()->backgroundColor = Color::rgb(0x5BB8E8);

    SceneObject* controller = scene.createObject("StartControl");
    controller->setActive(false);
    StartControl& start = *controller->addComponent<StartControl>();
    auto* click = controller->addComponent<AudioSource>(AudioClip::load("Sounds/Click"));
    start.ClickSound = click;

    // The start controller plays the click itself; pictures stretch over their rectangles.
    UiKit ui{scene, {}, false};
    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    // Covers every screen from 4:3 to 21:9; the key art keeps to the middle.
    SceneObject* backdrop = ui.at("TitleBackground", canvas, {0.5f, 0.5f}, {0, 0}, {2220, 1250});
    ui.image(backdrop, "Sprites/TitleBackground");

    buildTitlePage(ui, canvas, start);
    buildPackPage(ui, canvas, start);
    buildLevelPage(ui, canvas, start);
    buildMyLevelsPage(ui, canvas, start);
    buildLoadingPanel(ui, canvas, start);
    canvas->addComponent<StartScreenLayout>();
    // Levels brought in here (dropped, pasted, named on the command line) show on the "My levels" page.
    auto* import = controller->addComponent<OwnLevelImport>();
    import->imported = [](const std::string&) {
        if (StartControl* s = StartControl::control.get()) s->ShowMyLevelsUI();
    };
    ui.noticeBar(canvas);

    start.CheckImage = Picture::load("Sprites/CheckMark");
    start.BlankImage = Picture::load("Sprites/BlankImage");
    start.no_Star = Picture::load("Sprites/Stars0");
    start.one_Star = Picture::load("Sprites/Stars1");
    start.two_Star = Picture::load("Sprites/Stars2");
    start.three_Star = Picture::load("Sprites/Stars3");
    start.LockGrayBG = Picture::load("Sprites/Lock");
    start.UnLockPack1 = Picture::load("Sprites/UnLockPack1");
    start.UnLockPack2 = Picture::load("Sprites/UnLockPack2");
    start.UnLockPack3 = Picture::load("Sprites/UnLockPack3");
    start.UnLockPack4 = Picture::load("Sprites/UnLockPack4");
    start.UnLockPack5 = Picture::load("Sprites/UnLockPack5");
    start.DonePack1 = Picture::load("Sprites/DonePack1");

    // The ring of the keys' choice, over whichever pack card or level tile it marks.
    SceneObject* ring = ui.rect("FocusRing", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {28, 28});
    ui.sliced(ring, "Sprites/FocusRing", 40);
    ring->setActive(false);
    controller->addComponent<StartKeys>()->ring = ring;
    controller->setActive(true);
}

}  // namespace

CW_SCENE("Start", "title, pack and level pages; the first scene of the game", buildStart);
