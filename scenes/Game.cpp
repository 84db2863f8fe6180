// The play scene "Game": the controller with its templates (each wall and box also a model that stands
// up in the tilted view), the worker, the camera and light, the on-screen pad, and the level display:
// title, counters, diamonds with the rewarded-video button, the level buttons, the settings panel and
// the five message popups. The screen is laid out on the 1920 x 1080 reference canvas, matched by
// width, so that the side columns keep clear of the level from 4:3 to 16:9.
#include "Game.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "Engine.h"
#include "PlayScreenLayout.h"
#include "Scene.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "frontend/BonusDiamond.h"
#include "frontend/ExtraTexts.h"
#include "frontend/OwnLevelImport.h"
#include "frontend/PopupKeys.h"
#include "frontend/Wording.h"
#include "frontend/LocalizedText.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "kit/PlayField.h"
#include "kit/UiKit.h"
#include "play/ConfettiBurst.h"
#include "play/LevelControl.h"
#include "play/LevelHint.h"
#include "play/LevelMove.h"
#include "play/MovesClipboard.h"
#include "play/PlayPointer.h"
#include "play/PlayResume.h"
#include "play/PlayView.h"
#include "play/UI_Level.h"
#include "puzzle/LevelText.h"
#include "play/swipDetect.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace cw {
namespace {

constexpr int kConfettiOrder = 2000;  // over the whole play field

// The tilted view's lens: narrow, so that seen from far away the level keeps its flat layout (north up,
// east right) with little distortion.
constexpr float kTiltedFieldOfView = 30;

// The level screen keeps to two side columns 224 reference units wide (and the pad to its corner): a
// fitted level leaves at least 12.5 % of a 4:3 screen (240 units at its canvas scale of 0.75) and 19 %
// of a 16:9 one free on each side.
constexpr float kPadSize = 260;
constexpr float kPadButton = 86;
// The counters of the left column: a caption line over the value.
constexpr float kCounterHeight = 88;
constexpr float kCounterPitch = kCounterHeight + 6;

using kit::kGold;
using kit::kInk;
using kit::kWhite;

// ---- world ---------------------------------------------------------------------------------------

Ref<AudioSource> addSound(Scene& scene, SceneObject* parent, const char* name, const char* clip,
                          bool loop = false) {
    SceneObject* o = scene.createObject(name, parent);
    auto* source = o->addComponent<AudioSource>(clip ? AudioClip::load(clip) : nullptr);
    source->loop = loop;
    return source;
}

// ---- screen elements -----------------------------------------------------------------------------

/// Runs an operation of the play controller, if there is one.
template <class F>
std::function<void()> onLevel(F f) {
    return [f] {
        if (LevelControl* lc = LevelControl::control.get()) f(*lc);
    };
}

/// The take-back bar of a restart and the offer to continue an unfinished level.
void buildResumeScreen(PlayResume& resume, SceneObject* canvasObject, UiKit& ui) {
    SceneObject* bar = ui.at("TakeBackBar", canvasObject, {0.5f, 0}, {0, 24}, {520, 96}, {0.5f, 0});
    ui.sliced(bar, "Sprites/Panel", 32);
    // The label stops short of the button (200 wide, 12 from the edge) by 12, so a long one shrinks.
    SceneObject* label = ui.rect("Text", bar, {0, 0}, {1, 1}, {0, 0.5f}, {28, 0}, {-252, -8});
    ui.text(label, Settings::getExtraText(wording::Extra::Restarted), 44)->alignment = TextAnchor::MiddleLeft;
    label->addComponent<LocalizedText>()->extra = wording::Extra::Restarted;
    SceneObject* takeBack = ui.at("ButtonTakeBack", bar, {1, 0.5f}, {-12, 0}, {200, 76}, {1, 0.5f});
    ui.button(takeBack, "Sprites/BtnSolveBase", [] {
        if (PlayResume* r = PlayResume::control.get()) r->takeBack();
    });
    SceneObject* takeBackText = ui.rect("Text", takeBack, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -8});
    ui.text(takeBackText, Settings::getExtraText(wording::Extra::TakeBack), 36)->raycastTarget = false;
    takeBackText->addComponent<LocalizedText>()->extra = wording::Extra::TakeBack;
    bar->setActive(false);
    resume.TakeBackBar = bar;

    // Along the bottom edge, over the pad and the level buttons it stands for, with a clear veil: the
    // level to be continued stays in sight.
    SceneObject* offer = ui.messageBox(canvasObject, "Msg_Resume", {860, 300}, resume.ResumeOffer);
    resume.ResumeOffer->gameObject()->getComponent<UIImage>()->color = Color(0.11f, 0.09f, 0.19f, 0.12f);
    offer->getComponent<RectTransform>()->set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {860, 300});
    SceneObject* question = ui.at("Question", offer, {0.5f, 1}, {0, -34}, {780, 110}, {0.5f, 1});
    ui.text(question, Settings::getExtraText(wording::Extra::ContinueOffer), 48, kInk);
    question->addComponent<LocalizedText>()->extra = wording::Extra::ContinueOffer;
    SceneObject* yes = ui.at("ButtonContinue", offer, {0.5f, 0}, {-90, 36}, {128, 128}, {0.5f, 0});
    ui.button(yes, "Sprites/BtnOk", [] {
        if (PlayResume* r = PlayResume::control.get()) r->continueLevel();
    });
    SceneObject* afresh = ui.at("ButtonAfresh", offer, {0.5f, 0}, {90, 36}, {128, 128}, {0.5f, 0});
    ui.button(afresh, "Sprites/BtnRestart", [] {
        if (PlayResume* r = PlayResume::control.get()) r->startAfresh();
    });
    resume.ResumeOffer->gameObject()->setActive(false);
}

/// The left column: menu, title, the two counters.
void buildLeftColumn(UiKit& ui, SceneObject* canvasObject, LevelControl& lc, UI_Level& display) {
    SceneObject* menuButton = ui.at("ButtonMenu", canvasObject, {0, 1}, {20, -20}, {96, 96}, {0, 1});
    ui.button(menuButton, "Sprites/BtnMenu", onLevel([](LevelControl& l) { l.menu(); }));
    display.UI_Game_Exit = menuButton;

    SceneObject* titleStrip = ui.at("TitleStrip", canvasObject, {0, 1}, {20, -126}, {204, 80}, {0, 1});
    ui.sliced(titleStrip, "Sprites/Panel", 32);
    SceneObject* title = ui.rect("Title", titleStrip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-14, 0}, {-60, -8});
    display.Title = ui.text(title, "L", 52);
    SceneObject* check = ui.at("LevelCompletedCheck", titleStrip, {1, 0.5f}, {-12, 0}, {42, 42}, {1, 0.5f});
    ui.image(check, "Sprites/CheckMark");
    check->setActive(false);
    lc.LevelCompletedCheck = check;

    // Each counter says what it counts; the best stays under them whatever this attempt does.
    auto counter = [&](const char* name, float y, const char* icon, wording::Extra caption,
                       const char* value) {
        SceneObject* strip = ui.at(name, canvasObject, {0, 1}, {20, y}, {204, kCounterHeight}, {0, 1});
        Ref<UIText> text = ui.counterStrip(strip, icon, Settings::getExtraText(caption), value, 40);
        strip->findChild("Caption")->addComponent<LocalizedText>()->extra = caption;
        return text;
    };
    display.CompletedCountText =
        counter("TargetCount", -216, "Sprites/BoxOnTarget", wording::Extra::OnTargetCaption, "0/0");
    display.UI_Game_Target = canvasObject->findChild("TargetCount");
    display.StepsText = counter("StepCount", -216 - kCounterPitch, "Sprites/Worker_Down_Idle",
                                wording::Extra::MovesCaption, "0");
    display.UI_Game_Step = canvasObject->findChild("StepCount");
    if (auto* pointer = lc.gameObject()->getComponent<PlayPointer>()) {
        pointer->PushesText =
            counter("PushCount", -216 - 2 * kCounterPitch, "Sprites/Box", wording::Extra::PushesCaption, "0");
        pointer->StarTargetText = counter("StarTarget", -216 - 3 * kCounterPitch, "Sprites/Star",
                                          wording::Extra::ThreeStarsCaption, "-");
    }
    display.BestCountText =
        counter("BestCount", -216 - 4 * kCounterPitch, "Sprites/CheckMark", wording::Extra::BestCaption, "-");
}

/// The right column: diamonds; the rewarded video and settings; the view.
void buildRightColumn(UiKit& ui, SceneObject* canvasObject, LevelControl& lc, UI_Level& display) {
    SceneObject* coinStrip = ui.at("CoinStrip", canvasObject, {1, 1}, {-20, -20}, {204, 80}, {1, 1});
    lc.CoinText = ui.iconStrip(coinStrip, "Sprites/Diamond", "0", 52);
    SceneObject* video = ui.at("AddButton", canvasObject, {1, 1}, {-128, -110}, {96, 96}, {1, 1});
    ui.button(video, "Sprites/BtnVideo", onLevel([](LevelControl& l) { l.ShowRewardedAd(); }));
    display.AddButton = video;

    SceneObject* settingsButton =
        ui.at("ButtonSettings", canvasObject, {1, 1}, {-20, -110}, {96, 96}, {1, 1});
    Ref<UI_Level> displayRef(&display);
    ui.button(settingsButton, "Sprites/BtnSettings", [displayRef] {
        if (displayRef) displayRef->OpenSettings();
    });
    SceneObject* view = ui.at("Button3D", canvasObject, {1, 1}, {-20, -218}, {96, 96}, {1, 1});
    auto* playView = lc.gameObject()->getComponent<PlayView>();
    ui.button(view, "Sprites/Btn3D", [viewRef = Ref<PlayView>(playView)] {
        if (viewRef) viewRef->toggle();
    });
    if (playView)
        playView->showOn(view->getComponent<UIImage>(), Picture::load("Sprites/Btn3D"),
                         Picture::load("Sprites/Btn2D"));
    display.UI_Game_Enable3D = view;
}

/// Bottom right: undo, restart, automatic solving.
void buildBottomRow(UiKit& ui, SceneObject* canvasObject, LevelControl& lc, UI_Level& display) {
    SceneObject* solve = ui.at("ButtonSolve", canvasObject, {1, 0}, {-20, 20}, {204, 64}, {1, 0});
    ui.button(solve, "Sprites/BtnSolveBase", onLevel([](LevelControl& l) { l.CheckCoin(); }));
    display.AutoSolvingImage = solve;
    display.UI_Game_Autosolving = solve;
    lc.ButtonSolve = solve;

    // Restart stands apart from undo and redo, in the right column, tinted, so it is never hit for them.
    SceneObject* restart = ui.at("ButtonRestart", canvasObject, {1, 1}, {-20, -326}, {96, 96}, {1, 1});
    ui.button(restart, "Sprites/BtnRestart", [] {
        if (PlayResume* r = PlayResume::control.get())
            r->restartWithTakeBack();
        else if (LevelControl* l = LevelControl::control.get())
            l->RestartLevelCheck();
    });
    restart->getComponent<UIImage>()->color = Color(1.0f, 0.72f, 0.72f, 1.0f);
    display.UI_Game_Reload = restart;
    SceneObject* redo = ui.at("ButtonRedo", canvasObject, {1, 0}, {-20, 100}, {96, 96}, {1, 0});
    ui.button(redo, "Sprites/BtnRedo", [] {
        if (LevelControl* l = LevelControl::control.get(); l && !l->lockControlPad && LevelMove::Instance)
            LevelMove::Instance->Redo();
    });
    SceneObject* undo = ui.at("ButtonUndo", canvasObject, {1, 0}, {-128, 100}, {96, 96}, {1, 0});
    // Undo acts on the press, like the pad, and undoes on while held.
    UIButton* undoButton = ui.button(undo, "Sprites/BtnUndo", [] {});
    undoButton->onPress.addListener(onLevel([](LevelControl& l) { l.UndoButtonPress(); }));
    undoButton->onRelease.addListener(onLevel([](LevelControl& l) { l.UndoButtonRelease(); }));
    display.UI_Game_Undo = undo;
    lc.ButtonUndo = undo;
    SceneObject* hint = ui.at("ButtonHint", canvasObject, {1, 0}, {-236, 100}, {96, 96}, {1, 0});
    ui.button(hint, "Sprites/BtnHint", [] {
        if (LevelHint* h = LevelHint::control.get()) h->AskHint();
    });
}

/// The name a language choice shows: the language's own name, or the device's language.
std::string languageChoiceName(const std::string& choice) {
    if (choice.empty()) return Settings::getExtraText(wording::Extra::LanguageDevice);
    return std::string(wording::lookup(wording::languageForTag(choice), wording::kLanguageName).value_or(choice));
}

std::string speedName(Settings::MoveSpeed speed) {
    switch (speed) {
        case Settings::MoveSpeed::Fast: return Settings::getExtraText(wording::Extra::SpeedFast);
        case Settings::MoveSpeed::Instant: return Settings::getExtraText(wording::Extra::SpeedInstant);
        default: return Settings::getExtraText(wording::Extra::SpeedNormal);
    }
}

/// Keeps the speed and language buttons' texts in the language of the texts.
class ChoiceLabels : public ComponentOf<ChoiceLabels> {
  public:
    Ref<UIText> speed, language;
    void onStart() override { onFrame(); }
    void onFrame() override {
        if (!Settings::control) return;
        const auto s = Settings::control->moveSpeed;
        const std::string& l = Settings::control->LanguageChoice;
        if (s == shownSpeed_ && l == shownLanguage_ && revision_ == Settings::languageRevision()) return;
        shownSpeed_ = s;
        shownLanguage_ = l;
        revision_ = Settings::languageRevision();
        if (speed) speed->text = speedName(s);
        if (language) language->text = languageChoiceName(l);
    }

  private:
    Settings::MoveSpeed shownSpeed_ = Settings::MoveSpeed::Normal;
    std::string shownLanguage_ = "?";
    int revision_ = -1;
};

/// The settings panel, beside its button: music, sound, deadlock marks, the move speed and the
/// language, each row with its name; rating.
void buildSettingsPanel(UiKit& ui, SceneObject* canvasObject, LevelControl& lc, UI_Level& display) {
    Ref<UI_Level> displayRef(&display);
    SceneObject* settings = ui.at("GameSettings", canvasObject, {1, 1}, {-236, -110}, {560, 680}, {1, 1});
    ui.sliced(settings, "Sprites/PopupPanel", 56, 1.4f);
    settings->getComponent<UIImage>()->raycastTarget = true;
    display.GameSettings = settings->addComponent<SettingsPopup>();
    auto label = [&](const std::string& name, float y, wording::Extra entry, float right) {
        // Two lines at the most: a long name ("Отмечать застрявшие ящики") wraps before it shrinks.
        SceneObject* o = ui.at(name + "Label", settings, {0, 1}, {124, y}, {right, 80}, {0, 0.5f});
        UIText* t = ui.text(o, Settings::getExtraText(entry), 34, kInk);
        t->alignment = TextAnchor::MiddleLeft;
        t->bestFit = true;
        t->minFontSize = 22;
        o->addComponent<LocalizedText>()->extra = entry;
    };
    auto switchRow = [&](const char* name, const char* icon, wording::Extra entry, float y) {
        SceneObject* badge =
            ui.at(std::string(name) + "Icon", settings, {0, 1}, {36, y}, {76, 76}, {0, 0.5f});
        ui.image(badge, icon);
        label(name, y, entry, 230);
        SceneObject* track = ui.at(name, settings, {1, 1}, {-36, y}, {150, 80}, {1, 0.5f});
        return ui.toggle(track);
    };
    UIToggle* music = switchRow("MusicSwitch", "Sprites/IconMusic", wording::Extra::MusicLabel, -76);
    music->onValueChanged.addListener([](bool) {
        if (LevelControl* l = LevelControl::control.get()) l->CheckMusicEnable();
        Settings::remember();
    });
    lc.enableMusicTog = music;
    UIToggle* sound = switchRow("SoundSwitch", "Sprites/IconSound", wording::Extra::SoundLabel, -168);
    sound->onValueChanged.addListener([](bool) {
        if (LevelControl* l = LevelControl::control.get()) l->CheckSoundEnable();
        Settings::remember();
    });
    lc.enableSoundTog = sound;
    // Deadlock marks on boxes, on unless the player turns them off.
    UIToggle* marks = switchRow("MarksSwitch", "Sprites/Box", wording::Extra::MarksLabel, -260);
    marks->setIsOnWithoutNotify(!Settings::control || Settings::control->ShowDeadlockMarks);
    marks->onValueChanged.addListener([](bool on) {
        if (Settings::control) Settings::control->ShowDeadlockMarks = on;
        Settings::remember();
        if (LevelHint* h = LevelHint::control.get()) h->refreshMarks();
    });

    // The speed and the language: a button each that steps to the next choice.
    auto choiceRow = [&](const char* name, const char* icon, wording::Extra entry, float y,
                         std::function<void()> next) {
        SceneObject* badge = ui.at(std::string(name) + "Icon", settings, {0, 1}, {36, y}, {76, 76}, {0, 0.5f});
        ui.image(badge, icon);
        label(name, y, entry, 150);
        SceneObject* button = ui.at(name, settings, {1, 1}, {-36, y}, {230, 80}, {1, 0.5f});
        ui.button(button, "Sprites/BtnSolveBase", std::move(next));
        SceneObject* value = ui.rect("Text", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -12});
        UIText* t = ui.text(value, "", 34);
        t->bestFit = true;
        t->wrap = false;
        t->raycastTarget = false;
        return Ref<UIText>(t);
    };
    auto* labels = settings->addComponent<ChoiceLabels>();
    labels->speed = choiceRow("SpeedChoice", "Sprites/IconSpeed", wording::Extra::SpeedLabel, -352, [] {
        if (!Settings::control) return;
        auto& speed = Settings::control->moveSpeed;
        speed = static_cast<Settings::MoveSpeed>((static_cast<int>(speed) + 1) % 3);
        Settings::remember();
    });
    labels->language = choiceRow("LanguageChoice", "Sprites/IconLanguage", wording::Extra::LanguageLabel, -444, [] {
        if (!Settings::control) return;
        // The device's language, then each language of the table in turn.
        const std::string& now = Settings::control->LanguageChoice;
        int at = -1;
        for (int i = 0; i < wording::kLanguageCount; ++i)
            if (now == wording::languageName(wording::languageAt(i))) at = i;
        const int next = at + 1;
        Settings::chooseLanguage(next < wording::kLanguageCount ? std::string(wording::languageName(wording::languageAt(next)))
                                                                : std::string());
    });
    SceneObject* rate = ui.at("ButtonRate", settings, {0.5f, 0}, {0, 34}, {100, 100}, {0.5f, 0});
    ui.button(rate, "Sprites/BtnRate", [displayRef] {
        if (displayRef) displayRef->OpenRate();
    });
}

/// Not enough diamonds: the price, and the offer of a video.
void buildNoDiamondPopup(UiKit& ui, SceneObject* canvasObject, LevelControl&, UI_Level& display) {
    SceneObject* noDiamond = ui.messageBox(canvasObject, "Msg_NoDiamond", {860, 560}, display.Msg_NoDiamond);
    ui.diamondLine(noDiamond, -120, display.Msg_Needs, &display.NoDiamondMessage);
    SceneObject* watch = ui.at("WatchText", noDiamond, {0.5f, 0.5f}, {0, -10}, {700, 140});
    display.Msg_WatchText = ui.text(watch, "", 48, kInk);
    SceneObject* watchVideo = ui.at("ButtonVideo", noDiamond, {0.5f, 0}, {-90, 50}, {128, 128}, {0.5f, 0});
    ui.button(watchVideo, "Sprites/BtnVideo", [close = closing(display.Msg_NoDiamond)] {
        close();
        if (LevelControl* l = LevelControl::control.get()) l->ShowRewardedAd();
    });
    SceneObject* noDiamondClose = ui.at("ButtonClose", noDiamond, {0.5f, 0}, {90, 50}, {128, 128}, {0.5f, 0});
    ui.button(noDiamondClose, "Sprites/BtnClose", closing(display.Msg_NoDiamond));
}

/// Spending diamonds on the automatic solution.
void buildConfirmPopup(UiKit& ui, SceneObject* canvasObject, LevelControl&, UI_Level& display) {
    SceneObject* confirm = ui.messageBox(canvasObject, "Msg_Confirm", {860, 560}, display.Msg_Confirm);
    SceneObject* solvePicture =
        ui.at("AutoSolvingImage2", confirm, {0.5f, 1}, {0, -60}, {380, 119}, {0.5f, 1});
    ui.image(solvePicture, "Sprites/BtnSolveBase");
    display.AutoSolvingImage2 = solvePicture;
    ui.diamondLine(confirm, -250, display.Msg_Spend, &display.ConfirmAutoSolvingMessage);
    SceneObject* ok = ui.at("ButtonOk", confirm, {0.5f, 0}, {-90, 50}, {128, 128}, {0.5f, 0});
    ui.button(ok, "Sprites/BtnOk", [close = closing(display.Msg_Confirm)] {
        close();
        if (LevelControl* l = LevelControl::control.get()) l->AutoSolving();
    });
    SceneObject* confirmClose = ui.at("ButtonClose", confirm, {0.5f, 0}, {90, 50}, {128, 128}, {0.5f, 0});
    ui.button(confirmClose, "Sprites/BtnClose", closing(display.Msg_Confirm));
}

/// The level completed: stars, the steps against the reference, the bonus diamond, the way on.
void buildCompletedPopup(UiKit& ui, SceneObject* canvasObject, LevelControl&, UI_Level& display) {
    SceneObject* completed =
        ui.messageBox(canvasObject, "Msg_LevelCompleted", {860, 880}, display.Msg_LevelCompleted);
    SceneObject* heading = ui.at("CompletedText", completed, {0.5f, 1}, {0, -50}, {720, 100}, {0.5f, 1});
    display.Msg_CompletedText = ui.text(heading, "", 72, kInk);
    SceneObject* stars = ui.at("StarsImage", completed, {0.5f, 1}, {0, -160}, {390, 152}, {0.5f, 1});
    ui.image(stars, "Sprites/Stars0");
    auto scoreStrip = [&](const char* name, const char* icon, float x, wording::Extra caption) {
        SceneObject* strip = ui.at(name, completed, {0.5f, 1}, {x, -330}, {250, 96}, {0.5f, 1});
        Ref<UIText> text = ui.counterStrip(strip, icon, Settings::getExtraText(caption), "0", 48);
        strip->findChild("Caption")->addComponent<LocalizedText>()->extra = caption;
        return text;
    };
    display.LevelCompletedText =
        scoreStrip("StepsScore", "Sprites/Worker_Down_Idle", -140, wording::Extra::MovesCaption);
    display.BestStepsText = scoreStrip("BestScore", "Sprites/Star", 140, wording::Extra::GoalCaption);
    // The level's best, which a worse replay does not hide, and what the next star asks.
    SceneObject* bestLine = ui.at("BestRecord", completed, {0.5f, 1}, {0, -436}, {760, 50}, {0.5f, 1});
    display.BestRecordText = ui.text(bestLine, "", 38, kInk);
    SceneObject* nextStar = ui.at("NextStar", completed, {0.5f, 1}, {0, -488}, {760, 46}, {0.5f, 1});
    display.NextStarText = ui.text(nextStar, "", 34, kInk);
    SceneObject* note = ui.at("ReferenceNote", completed, {0.5f, 1}, {0, -536}, {760, 44}, {0.5f, 1});
    display.ReferenceNote = ui.text(note, "", 32, kInk);
    note->setActive(false);
    // Copies the solution just played (u d l r steps, U D L R pushes).
    SceneObject* copy = ui.at("ButtonCopySolution", completed, {0.5f, 1}, {0, -580}, {360, 96}, {0.5f, 1});
    ui.button(copy, "Sprites/BtnSolveBase", [] {
        if (MovesClipboard* c = MovesClipboard::control.get()) c->copy();
    });
    SceneObject* copyText = ui.rect("Text", copy, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -8});
    ui.text(copyText, Settings::getExtraText(wording::Extra::CopySolution), 32)->raycastTarget = false;
    copyText->addComponent<LocalizedText>()->extra = wording::Extra::CopySolution;
    SceneObject* totals = ui.at("PackTotals", completed, {0.5f, 1}, {0, -430}, {560, 60}, {0.5f, 1});
    SceneObject* starTotal = ui.rect("Stars", totals, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    display.ChallengeCompletedStarText = ui.text(starTotal, "", 40, kInk);
    SceneObject* stepTotal = ui.rect("Steps", totals, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    display.ChallengeCompletedStepsText = ui.text(stepTotal, "", 40, kInk);
    // The pack totals count a never-completed level as -1 star, so they are kept out of sight.
    totals->setActive(false);

    SceneObject* bonus = ui.at("DiamondPlusOne", completed, {1, 1}, {-36, -36}, {190, 96}, {1, 1});
    ui.sliced(bonus, "Sprites/Panel", 32);
    SceneObject* bonusGem = ui.at("Diamond", bonus, {0, 0.5f}, {14, 0}, {64, 64}, {0, 0.5f});
    ui.image(bonusGem, "Sprites/Diamond");
    SceneObject* plusOne = ui.rect("PlusOne", bonus, {0, 0}, {1, 1}, {0.5f, 0.5f}, {38, 0}, {-90, -8});
    ui.text(plusOne, "+1", 52, kGold);
    bonus->addComponent<BonusDiamond>();
    display.DiamondPlusOne = bonus;

    auto completedButton = [&](const char* name, const char* sprite, float x, float size,
                               std::function<void()> action) {
        SceneObject* b = ui.at(name, completed, {0.5f, 0}, {x, 44}, {size, size}, {0.5f, 0});
        ui.button(b, sprite, std::move(action));
    };
    completedButton("ButtonMenu", "Sprites/BtnMenu", -200, 120, onLevel([](LevelControl& l) { l.menu(); }));
    // The pad is locked after a completion, so this restart does not ask for it to be free.
    completedButton("ButtonRestart", "Sprites/BtnRestart", 0, 120,
                    [close = closing(display.Msg_LevelCompleted)] {
                        close();
                        if (LevelControl* l = LevelControl::control.get()) l->RestartLevel();
                    });
    completedButton("ButtonNext", "Sprites/BtnNext", 200, 150, [close = closing(display.Msg_LevelCompleted)] {
        close();
        if (LevelControl* l = LevelControl::control.get()) l->NextLevel();
    });
}

/// The offer to rate the game.
void buildRatePopup(UiKit& ui, SceneObject* canvasObject, LevelControl&, UI_Level& display) {
    SceneObject* rateOffer =
        ui.messageBox(canvasObject, "Msg_RateConfirm", {860, 500}, display.Msg_RateConfirm);
    SceneObject* rateText = ui.at("RateText", rateOffer, {0.5f, 1}, {0, -60}, {720, 200}, {0.5f, 1});
    display.msg_rate = ui.text(rateText, "", 54, kInk);
    SceneObject* rateOk = ui.at("ButtonRate", rateOffer, {0.5f, 0}, {-90, 50}, {128, 128}, {0.5f, 0});
    ui.button(rateOk, "Sprites/BtnRate", [close = closing(display.Msg_RateConfirm)] {
        close();
        if (LevelControl* l = LevelControl::control.get()) l->Rate();
    });
    SceneObject* rateClose = ui.at("ButtonClose", rateOffer, {0.5f, 0}, {90, 50}, {128, 128}, {0.5f, 0});
    ui.button(rateClose, "Sprites/BtnClose", closing(display.Msg_RateConfirm));
}

/// The reward after a video, over everything else (it may follow the no-diamond message).
void buildRewardPopup(UiKit& ui, SceneObject* canvasObject, LevelControl&, UI_Level& display) {
    SceneObject* reward =
        ui.messageBox(canvasObject, "Msg_VideoCompleted", {760, 300}, display.Msg_VideoCompleted);
    ui.diamondLine(reward, -150, display.Msg_EnrnText, nullptr, "+1");  // across the panel's middle
}

/// The level screen: the two columns and the bottom row, the settings panel and the message popups,
/// the later ones over the earlier.
void buildLevelScreen(UiKit& ui, SceneObject* canvasObject, LevelControl& lc, UI_Level& display) {
    buildLeftColumn(ui, canvasObject, lc, display);
    buildRightColumn(ui, canvasObject, lc, display);
    buildBottomRow(ui, canvasObject, lc, display);
    buildSettingsPanel(ui, canvasObject, lc, display);
    buildNoDiamondPopup(ui, canvasObject, lc, display);
    buildConfirmPopup(ui, canvasObject, lc, display);
    buildCompletedPopup(ui, canvasObject, lc, display);
    buildRatePopup(ui, canvasObject, lc, display);
    buildRewardPopup(ui, canvasObject, lc, display);
    display.NoStar = Picture::load("Sprites/Stars0");
    display.OneStar = Picture::load("Sprites/Stars1");
    display.TwoStars = Picture::load("Sprites/Stars2");
    display.ThreeStars = Picture::load("Sprites/Stars3");
}

/// The keys of the game, one per row: the keys, and what they do in the language of the texts.
void buildKeysPopup(UiKit& ui, SceneObject* canvasObject, UI_Level& display) {
    struct Row {
        const char* keys;
        wording::Extra what;
    };
    const Row rows[] = {
        {"\u2190 \u2191 \u2192 \u2193", wording::Extra::KeyMove},
        {"U  Z  Backspace", wording::Extra::KeyUndo},
        {"Y  Ctrl+Shift+Z", wording::Extra::KeyRedo},
        {"H", wording::Extra::KeyHint},
        {"N  Enter", wording::Extra::KeyNext},
        {"Esc", wording::Extra::KeyBack},
        {"F  PgUp PgDn  Home End", wording::Extra::KeyLevelPage},
        {"F11", wording::Extra::KeyFullScreen},
        {"F1  ?", wording::Extra::KeyHelp},
    };
    const float rowHeight = 62;
    const float height = 150 + rowHeight * static_cast<float>(std::size(rows)) + 170;
    SceneObject* panel = ui.messageBox(canvasObject, "Msg_Keys", {1000, height}, display.Msg_Keys);
    SceneObject* title = ui.at("Title", panel, {0.5f, 1}, {0, -40}, {800, 90}, {0.5f, 1});
    ui.text(title, Settings::getExtraText(wording::Extra::KeysTitle), 60, kInk);
    title->addComponent<LocalizedText>()->extra = wording::Extra::KeysTitle;
    float y = -150;
    for (const Row& r : rows) {
        SceneObject* keys = ui.at("Keys", panel, {0.5f, 1}, {-30, y}, {400, rowHeight - 6}, {1, 1});
        UIText* k = ui.text(keys, r.keys, 36, kInk);
        k->alignment = TextAnchor::MiddleRight;
        k->bold = true;
        k->bestFit = true;
        k->wrap = false;
        SceneObject* what = ui.at("What", panel, {0.5f, 1}, {10, y}, {440, rowHeight - 6}, {0, 1});
        UIText* w = ui.text(what, Settings::getExtraText(r.what), 36, kInk);
        w->alignment = TextAnchor::MiddleLeft;
        w->bestFit = true;
        w->wrap = false;
        what->addComponent<LocalizedText>()->extra = r.what;
        y -= rowHeight;
    }
    SceneObject* close = ui.at("ButtonClose", panel, {0.5f, 0}, {0, 30}, {128, 128}, {0.5f, 0});
    ui.button(close, "Sprites/BtnClose", closing(display.Msg_Keys));
    display.Msg_Keys->gameObject()->setActive(false);
}

/// Enter and Escape on the level screen's popups: each key presses the button a click would.
void bindPopupKeys(UI_Level& display, PlayResume& resume, LevelHint& help) {
    auto keys = [](const Ref<SettingsPopup>& popup, const char* confirm, const char* back) -> PopupKeys* {
        if (!popup) return nullptr;
        SceneObject* o = popup->gameObject();
        auto button = [o](const char* name) {
            SceneObject* b = name ? o->findChild(name) : nullptr;
            return Ref<UIButton>(b ? b->getComponent<UIButton>() : nullptr);
        };
        auto* k = o->addComponent<PopupKeys>();
        k->confirm = button(confirm);
        k->backButton = button(back);
        return k;
    };
    keys(display.Msg_NoDiamond, "ButtonVideo", "ButtonClose");
    keys(display.Msg_Confirm, "ButtonOk", "ButtonClose");
    // Back from a completed level is the way to the level page.
    keys(display.Msg_LevelCompleted, "ButtonNext", "ButtonMenu");
    keys(display.Msg_RateConfirm, "ButtonRate", "ButtonClose");
    keys(display.Msg_VideoCompleted, nullptr, nullptr);
    keys(resume.ResumeOffer, "ButtonContinue", "ButtonAfresh");
    keys(help.Msg_NoSolution, "ButtonUndo", "ButtonClose");
    keys(help.Msg_HintConfirm, "ButtonOk", "ButtonClose");
    keys(display.Msg_Keys, "ButtonClose", "ButtonClose");
    if (PopupKeys* k = keys(display.GameSettings, nullptr, nullptr))
        // Closed through its own toggle, so that the settings button opens it again at the next press.
        k->back = [d = Ref<UI_Level>(&display)] {
            if (!d) return;
            if (d->flagIsSettingOpen)
                d->OpenSettings();
            else
                d->GameSettings->Close();
        };
}

/// The worker with his sounds and the five music loops.
void buildWorker(Scene& scene) {
    SceneObject* worker = kit::playWorker(scene);
    auto* mover = worker->addComponent<LevelMove>();
    mover->SoundMoveBox = addSound(scene, worker, "SoundMoveBox", "Sounds/SoundMoveBox");
    mover->SoundLevelCompleted = addSound(scene, worker, "SoundLevelCompleted", "Sounds/SoundLevelCompleted");
    mover->SoundEnterLevel = addSound(scene, worker, "SoundEnterLevel", "Sounds/SoundEnterLevel");
    mover->LevelMusic = addSound(scene, worker, "LevelMusic", nullptr, true);
    mover->MusicClip1 = AudioClip::load("Sounds/Music1");
    mover->MusicClip2 = AudioClip::load("Sounds/Music2");
    mover->MusicClip3 = AudioClip::load("Sounds/Music3");
    mover->MusicClip4 = AudioClip::load("Sounds/Music4");
    mover->MusicClip5 = AudioClip::load("Sounds/Music5");
}

/// The on-screen pad in the lower left corner: each arrow moves while it is held.
SceneObject* buildPad(Scene& scene, SceneObject* canvasObject, const Ref<LevelControl>& controller) {
    SceneObject* pad = scene.createObject("ControlPad", canvasObject);
    pad->addComponent<RectTransform>()->set({0, 0}, {0, 0}, {0, 0}, {30, 30}, {kPadSize, kPadSize});
    SceneObject* padBase = scene.createObject("PadBase", pad);
    padBase->addComponent<RectTransform>()->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                {kPadSize, kPadSize});
    padBase->addComponent<UIImage>(Picture::load("Sprites/PadBase"))->raycastTarget = false;

    struct PadButton {
        const char* name;
        const char* picture;
        Vec2 anchor;
        void (LevelControl::*press)();
        void (LevelControl::*release)();
    };
    const PadButton padButtons[] = {
        {"PadUp", "Sprites/PadUp", {0.5f, 1}, &LevelControl::UpButtonPress, &LevelControl::UpButtonRelease},
        {"PadDown",
         "Sprites/PadDown",
         {0.5f, 0},
         &LevelControl::DownButtonPress,
         &LevelControl::DownButtonRelease},
        {"PadLeft",
         "Sprites/PadLeft",
         {0, 0.5f},
         &LevelControl::LeftButtonPress,
         &LevelControl::LeftButtonRelease},
        {"PadRight",
         "Sprites/PadRight",
         {1, 0.5f},
         &LevelControl::RightButtonPress,
         &LevelControl::RightButtonRelease},
    };
    for (const PadButton& b : padButtons) {
        SceneObject* o = scene.createObject(b.name, pad);
        o->addComponent<RectTransform>()->set(b.anchor, b.anchor, b.anchor, {0, 0}, {kPadButton, kPadButton});
        o->addComponent<UIImage>(Picture::load(b.picture))->preserveAspect = true;
        auto* button = o->addComponent<UIButton>();
        auto press = b.press;
        auto release = b.release;
        button->onPress.addListener([controller, press] {
            if (controller) (controller.get()->*press)();
        });
        button->onRelease.addListener([controller, release] {
            if (controller) (controller.get()->*release)();
        });
    }
    return pad;
}

/// The celebration's confetti, placed and sized at each burst.
void buildConfetti(Scene& scene) {
    SceneObject* confettiObject = scene.createObject("Confetti");
    auto* confetti = confettiObject->addComponent<ParticleSystem>();
    confetti->playOnAwake = false;
    confetti->rateOverTime = 0;
    confetti->maxParticles = 400;
    confetti->startLifetime = {2.8f, 3.8f};
    confetti->drag = 1.6f;
    confetti->startRotation = {0.0f, 360.0f};
    confetti->angularSpeed = {-420.0f, 420.0f};
    confetti->colorOverLifetime.keys = {{0, kWhite}, {0.8f, kWhite}, {1, Color(1, 1, 1, 0)}};
    for (const char* name :
         {"Sprites/Confetti1", "Sprites/Confetti2", "Sprites/Confetti3", "Sprites/Confetti4"})
        confetti->pictures.push_back(Picture::load(name));
    confetti->sortingOrder = kConfettiOrder;
    confettiObject->addComponent<ConfettiBurst>()->effect = Ref<ParticleSystem>(confetti);
}

}  // namespace

void buildGameScene(Scene& scene) {
    // Opened on its own (not from "Start"), the run gets its settings here, starting at level 1.
    if (!Settings::control) {
        auto* settings = scene.createObject("Settings")->addComponent<Settings>();
        // The developer option "level" (--option level=N) opens another level, for pictures and checks.
        const auto& options = Engine::current().config().options;
        const auto level = options.find("level");
        settings->SelectedLevel = 1;
        if (level != options.end()) {
            const int n = std::atoi(level->second.c_str());
            if (n >= 1 && n <= puzzle::kLevelCount) settings->SelectedLevel = n;
        }
    }

    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->localPosition = Vec3(0, 0, -10);
    auto* camera = cameraObject->addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9;
    camera->backgroundColor = kit::kSurround;
    camera->fieldOfView = kTiltedFieldOfView;

    // Straight along the flat camera's view until the tilted view turns it.
    SceneObject* lightObject = scene.createObject("Directional Light");
    lightObject->addComponent<Light>()->intensity = 0.8f;

    // ---- templates and the worker ----
    const kit::PlayFieldTemplates templates = kit::playTemplates(scene);
    buildWorker(scene);

    // ---- the level screen ----
    SceneObject* canvasObject = scene.createObject("Canvas");
    canvasObject->addComponent<RectTransform>()->stretch();
    canvasObject->addComponent<Canvas>()->matchWidthOrHeight = 0;

    SceneObject* controllerObject = scene.createObject("LevelControl");
    // The controller is added before the buttons are bound so that they can hold it.
    auto* lc = controllerObject->addComponent<LevelControl>();
    Ref<LevelControl> controller(lc);
    // After the canvas's layout, so the chosen view is put back after the layout fits the camera.
    auto* view = controllerObject->addComponent<PlayView>();
    view->standingModels = {{"box", "Model", kit::kBoxModelSize.z, kit::kBoxForward},
                            {"Player", "StandingWorker", kit::kWorkerCardSize, kit::kWorkerForward}};
    view->tallestModel = kit::kWorkerCardSize;
    controllerObject->addComponent<PlayPointer>()->reachMark = Picture::solid(0xFFFFFFFF);

    SceneObject* pad = buildPad(scene, canvasObject, controller);

    SceneObject* displayObject = scene.createObject("UI_Level");
    auto* display = displayObject->addComponent<UI_Level>();
    UiKit ui{scene, addSound(scene, displayObject, "ClickSound", "Sounds/Click")};
    buildLevelScreen(ui, canvasObject, *lc, *display);
    auto* resume = controllerObject->addComponent<PlayResume>();
    buildResumeScreen(*resume, canvasObject, ui);

    // ---- hints and deadlock marks ----
    auto* help = controllerObject->addComponent<LevelHint>();
    help->ButtonHint = canvasObject->findChild("ButtonHint");
    SceneObject* noSolution = ui.messageBox(canvasObject, "Msg_NoSolution", {860, 460}, help->Msg_NoSolution);
    SceneObject* noSolutionText = ui.at("Text", noSolution, {0.5f, 1}, {0, -60}, {760, 200}, {0.5f, 1});
    help->NoSolutionText = ui.text(noSolutionText, "", 56, kInk);
    SceneObject* undoHere = ui.at("ButtonUndo", noSolution, {0.5f, 0}, {-90, 50}, {128, 128}, {0.5f, 0});
    ui.button(undoHere, "Sprites/BtnUndo", [] {
        if (LevelHint* h = LevelHint::control.get()) h->UndoFromMessage();
    });
    help->NoSolutionUndo = undoHere;
    SceneObject* noSolutionClose = ui.at("ButtonClose", noSolution, {0.5f, 0}, {90, 50}, {128, 128}, {0.5f, 0});
    ui.button(noSolutionClose, "Sprites/BtnClose", closing(help->Msg_NoSolution));
    help->Msg_NoSolution->Close();
    SceneObject* hintOffer = ui.messageBox(canvasObject, "Msg_HintConfirm", {860, 460}, help->Msg_HintConfirm);
    SceneObject* hintPicture = ui.at("HintPicture", hintOffer, {0.5f, 1}, {0, -50}, {120, 120}, {0.5f, 1});
    ui.image(hintPicture, "Sprites/BtnHint");
    ui.diamondLine(hintOffer, -200, help->Msg_HintLeadIn, &help->HintPriceText);
    help->Msg_HintLeadIn->text = Settings::getExtraText(wording::Extra::HintOffer);
    help->Msg_HintLeadIn->gameObject()->addComponent<LocalizedText>()->extra = wording::Extra::HintOffer;
    SceneObject* hintYes = ui.at("ButtonOk", hintOffer, {0.5f, 0}, {-90, 40}, {128, 128}, {0.5f, 0});
    ui.button(hintYes, "Sprites/BtnOk", [close = closing(help->Msg_HintConfirm)] {
        close();
        if (LevelHint* h = LevelHint::control.get()) h->RequestHint();
    });
    SceneObject* hintNo = ui.at("ButtonClose", hintOffer, {0.5f, 0}, {90, 40}, {128, 128}, {0.5f, 0});
    ui.button(hintNo, "Sprites/BtnClose", closing(help->Msg_HintConfirm));
    help->Msg_HintConfirm->Close();
    buildKeysPopup(ui, canvasObject, *display);
    bindPopupKeys(*display, *resume, *help);
    canvasObject->addComponent<PlayScreenLayout>();

    // ---- the player's own levels and moves on the clipboard ----
    controllerObject->addComponent<MovesClipboard>();
    auto* import = controllerObject->addComponent<OwnLevelImport>();
    // Levels pasted or dropped here are played at once, from the first.
    import->imported = [](const std::string& folder) {
        if (Settings::control) Settings::control->SelectedOwnLevel = {folder, 1};
        if (LevelControl* l = LevelControl::control.get()) l->StartSelectLevel();
    };
    import->pastedText = [](const std::string& text) {
        if (MovesClipboard* c = MovesClipboard::control.get()) c->paste(text);
    };
    // A hint's search has the frames' spare time before the references.
    import->busy = [] { return LevelHint::control && LevelHint::control->searching(); };
    ui.noticeBar(canvasObject);

    // The swipe detector's read-outs are for developers: kept, but hidden over the game and dialogs.
    auto swipeText = [&](const char* name, Vec2 position) {
        SceneObject* o = ui.at(name, canvasObject, {0.5f, 1}, position, {200, 50}, {0.5f, 1});
        auto* text = o->addComponent<UIText>("", 28);
        text->color = Color(1, 1, 1, 0.35f);
        text->raycastTarget = false;
        o->setActive(false);
        return Ref<UIText>(text);
    };

    // ---- the controller's scene fields ----
    lc->Box = templates.box;
    lc->Wall = templates.wall;
    lc->Target = templates.target;
    lc->BG = templates.floor;
    lc->lit = lightObject->getComponent<Light>();
    lc->ControlPad = pad;

    auto* swipes = controllerObject->addComponent<swipDetect>();
    swipes->minSwipeDistX = 100;
    swipes->minSwipeDistY = 100;
    swipes->Log1 = swipeText("SwipeVertical", {-110, -20});
    swipes->Log2 = swipeText("SwipeHorizontal", {110, -20});

    buildConfetti(scene);
}

}  // namespace cw

CW_SCENE("Game", "the play scene: one level at a time, moves, pushes, completion, undo and restart",
         cw::buildGameScene);
