/*
 * Keeps the play screen's texts, pictures and popups in step with the game. One display claims the
 * shared control, sets everything to its opening state when it starts, and from then on polls each
 * frame: the language revision, the help keys, the counters of LevelControl and, at intervals, the
 * rewarded advert. Nothing here is told of a change; differences are noticed by comparing with a
 * remembered revision or key. Scene references can be null, so they are tested before use and a
 * missing piece leaves the rest working.
 */
#include "play/UI_Level.h"

#include <string>

#include "Engine.h"
#include "ads/AdControl.h"
#include "frontend/PopupKeys.h"
#include "frontend/Settings.h"
#include "input/Input.h"
#include "frontend/SettingsPopup.h"
#include "frontend/Wording.h"
#include "play/LevelControl.h"
#include "ui/Widgets.h"

using namespace cw;

Ref<UI_Level> UI_Level::control;

namespace {

// Measured against summed frame times, so the check comes on the first frame past this many
// seconds.
constexpr float kRewardedCheckSeconds = 10;

// A popup that is not there is passed over, so callers can close a whole row of them without
// testing.
void close(const Component& owner, const Ref<SettingsPopup>& popup, std::string_view name) {
    if (SettingsPopup* p = connected(owner, popup, name)) p->Close();
}

// The words are copied in at the time of the call, so a change of language needs another call.
void setWording(const Component& owner, const Ref<UIText>& text, std::string_view name, int index) {
    if (UIText* t = connected(owner, text, name)) t->text = Settings::getWording(index);
}

// Two things can be absent: the holder, which ends the call, or the image component on it, which
// is reported here.
void setPicture(const Component& owner, const Ref<SceneObject>& holder, std::string_view name,
                const Picture& picture) {
    SceneObject* o = connected(owner, holder, name);
    if (!o) return;
    if (auto* image = o->getComponent<UIImage>())
        image->picture = picture;
    else
        reportMissing(owner, std::string("the picture of ") + std::string(name));
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void UI_Level::onCreate() {
    claimInstance(control, this);
}

void UI_Level::onStart() {
    // A display that did not get the control stops here and leaves the popups and texts alone.
    if (control.get() != this) return;
    Reset();
    // Reset does not close this one, so it is closed separately.
    close(*this, Msg_RateConfirm, "Msg_RateConfirm");
    applyWording();
    checkRewardedAd();
}

void UI_Level::applyWording() {
    // Noted first, so that onFrame sees equal revisions afterwards and does not rewrite the texts
    // on every frame.
    wordingRevision_ = Settings::languageRevision();
    setWording(*this, Msg_WatchText, "Msg_WatchText", wording::kWatchVideoOffer);
    setWording(*this, Msg_EnrnText, "Msg_EnrnText", wording::kEarnedLeadIn);
    setWording(*this, Msg_CompletedText, "Msg_CompletedText", wording::kLevelCompleted);
    setWording(*this, Msg_Needs, "Msg_Needs", wording::kNeedsLeadIn);
    setWording(*this, Msg_Spend, "Msg_Spend", wording::kSpendLeadIn);
    setWording(*this, msg_rate, "msg_rate", wording::kRateOffer);

    // The picture's name comes from the settings, so it is looked up again with the texts; one
    // load serves both holders.
    const Picture autoSolving = Picture::load(Settings::autoSolvingPictureName());
    setPicture(*this, AutoSolvingImage, "AutoSolvingImage", autoSolving);
    setPicture(*this, AutoSolvingImage2, "AutoSolvingImage2", autoSolving);
}

void UI_Level::onFrame() {
    checkTime += static_cast<float>(Time::deltaTime());
    if (wordingRevision_ != Settings::languageRevision()) applyWording();
    // F1 or "?" shows the keys; again (or Escape, the popup's own) hides them.
    if (Input::getKeyDown(Key::F1) || Input::getKeyDown(Key::Slash)) {
        // Only opening asks whether the screen is covered; a list already showing can be closed
        // regardless.
        if (SettingsPopup* keys = Msg_Keys.get()) {
            if (keys->gameObject()->activeSelf())
                keys->Close();
            else if (!PopupKeys::screenCovered())
                keys->Open();
        }
    }
    // Outside game mode the counters keep their last text.
    if (LevelControl* lc = LevelControl::control.get(); lc && lc->IsGameMode) {
        // With 2 of 5 targets filled this reads "2/5".
        if (UIText* count = connected(*this, CompletedCountText, "CompletedCountText"))
            count->text = std::to_string(lc->Completed) + "/" + std::to_string(lc->Targets);
        if (UIText* steps = connected(*this, StepsText, "StepsText")) steps->text = std::to_string(lc->Steps);
        // A replay never hides the best: it stays beside the counters whatever this attempt does.
        // Read again when the level changes and when a completion locks the pad.
        if (BestCountText)
            if (std::string key = lc->levelKey() + (lc->lockControlPad ? "#" : ""); key != bestKey_) {
                // The lock is part of the key: a level key "12" becomes "12#" when the pad locks,
                // and that difference makes the best be read once more instead of on every frame.
                bestKey_ = std::move(key);
                BestCountText->text = bestCount(lc->levelBest());
            }
    }
    if (checkTime > kRewardedCheckSeconds) {
        checkTime = 0;
        checkRewardedAd();
    }
}

// ---- operations ----------------------------------------------------------------------------------

void UI_Level::Reset() {
    close(*this, GameSettings, "GameSettings");
    close(*this, Msg_NoDiamond, "Msg_NoDiamond");
    close(*this, Msg_Confirm, "Msg_Confirm");
    close(*this, Msg_LevelCompleted, "Msg_LevelCompleted");
    close(*this, Msg_VideoCompleted, "Msg_VideoCompleted");
    // The mark is a plain scene object rather than a popup, so it is switched off, not closed.
    if (SceneObject* mark = connected(*this, DiamondPlusOne, "DiamondPlusOne")) mark->setActive(false);
}

std::string UI_Level::bestCount(const std::optional<puzzle::LevelBest>& best) {
    // A best of 34 moves and 12 pushes gives "34 · 12".
    if (!best) return "-";
    return std::to_string(best->moves) + " · " + std::to_string(best->pushes);
}

void UI_Level::showCompletion(int stars, int reference, const std::optional<puzzle::LevelBest>& best) {
    // Each count is put into its own phrase first, chosen by its number, and the two finished
    // phrases then fill the line. Without a best the line is emptied, so no earlier level's text
    // stays.
    if (UIText* line = BestRecordText.get())
        line->text =
            best ? wording::fillIn(Settings::getExtraText(wording::Extra::BestLine),
                                   {wording::fillIn(Settings::getCountedText(wording::Extra::MoveCount, best->moves),
                                                    {std::to_string(best->moves)}),
                                    wording::fillIn(Settings::getCountedText(wording::Extra::PushCount, best->pushes),
                                                    {std::to_string(best->pushes)})})
                 : "";
    if (UIText* next = NextStarText.get()) {
        // A finish with 1 star asks for the step limit of 2 stars. Three stars, or a negative
        // number, ask for nothing and give 0, which empties the line, as does a limit of 0.
        const int steps = stars >= 0 && stars < 3 ? LevelControl::mostStepsFor(stars + 1, reference) : 0;
        next->text = steps > 0 ? wording::fillIn(Settings::getCountedText(wording::Extra::NextStar, steps),
                                                 {std::to_string(steps)})
                               : "";
    }
}

void UI_Level::checkRewardedAd() {
    SceneObject* button = connected(*this, AddButton, "AddButton");
    if (!button) return;
    AdControl* ads = AdControl::control.get();
    // Hidden as well when there is no advert controller or it holds no advert. Between the timed
    // checks the button can lag behind the advert's real state.
    button->setActive(ads && ads->rewardedAd && ads->rewardedAd->canShowAd());
}

void UI_Level::OpenSettings() {
    if (!connected(*this, GameSettings, "GameSettings")) return;
    if (flagIsSettingOpen) {
        GameSettings->Close();
        flagIsSettingOpen = false;
    } else {
        GameSettings->Open();
        flagIsSettingOpen = true;
    }
}

void UI_Level::OpenRate() {
    LevelControl* lc = LevelControl::control.get();
    if (!lc) return;
    // Without the offer's popup this falls through to CheckRate, so the button still acts.
    if (lc->israte == 0) {
        if (SettingsPopup* offer = connected(*this, Msg_RateConfirm, "Msg_RateConfirm")) {
            offer->Open();
            return;
        }
    }
    lc->CheckRate();
}
