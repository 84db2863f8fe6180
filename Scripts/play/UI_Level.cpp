#include "play/UI_Level.h"

#include <string>

#include "Engine.h"
#include "ads/AdControl.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "frontend/Wording.h"
#include "play/LevelControl.h"
#include "ui/Widgets.h"

using namespace cw;

Ref<UI_Level> UI_Level::control;

namespace {

constexpr float kRewardedCheckSeconds = 10;

void close(const Ref<SettingsPopup>& popup) {
    if (popup) popup->Close();
}

void setWording(const Ref<UIText>& text, int index) {
    if (text) text->text = Settings::getWording(index);
}

void setPicture(const Ref<SceneObject>& holder, const Picture& picture) {
    if (!holder) return;
    if (auto* image = holder->getComponent<UIImage>()) image->picture = picture;
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void UI_Level::onCreate() {
    claimInstance(control, this);
}

void UI_Level::onStart() {
    if (control.get() != this) return;
    close(GameSettings);
    close(Msg_NoDiamond);
    close(Msg_Confirm);
    close(Msg_LevelCompleted);
    close(Msg_VideoCompleted);
    if (DiamondPlusOne) DiamondPlusOne->setActive(false);
    close(Msg_RateConfirm);

    setWording(Msg_WatchText, wording::kWatchVideoOffer);
    setWording(Msg_EnrnText, wording::kEarnedLeadIn);
    setWording(Msg_CompletedText, wording::kLevelCompleted);
    setWording(Msg_Needs, wording::kNeedsLeadIn);
    setWording(Msg_Spend, wording::kSpendLeadIn);
    setWording(msg_rate, wording::kRateOffer);

    const Picture autoSolving = Picture::load(Settings::autoSolvingPictureName());
    setPicture(AutoSolvingImage, autoSolving);
    setPicture(AutoSolvingImage2, autoSolving);

    checkRewardedAd();
}

void UI_Level::onFrame() {
    checkTime += static_cast<float>(Time::deltaTime());
    if (LevelControl* lc = LevelControl::control.get(); lc && lc->IsGameMode) {
        if (CompletedCountText)
            CompletedCountText->text = std::to_string(lc->Completed) + "/" + std::to_string(lc->Targets);
        if (StepsText) StepsText->text = std::to_string(lc->Steps);
    }
    if (checkTime > kRewardedCheckSeconds) {
        checkTime = 0;
        checkRewardedAd();
    }
}

// ---- operations ----------------------------------------------------------------------------------

void UI_Level::Reset() {
    close(GameSettings);
    close(Msg_NoDiamond);
    close(Msg_Confirm);
    close(Msg_LevelCompleted);
    close(Msg_VideoCompleted);
    if (DiamondPlusOne) DiamondPlusOne->setActive(false);
}

void UI_Level::checkRewardedAd() {
    if (!AddButton) return;
    AdControl* ads = AdControl::control.get();
    AddButton->setActive(ads && ads->rewardedAd && ads->rewardedAd->canShowAd());
}

void UI_Level::OpenSettings() {
    if (!GameSettings) return;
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
    if (lc->israte == 0 && Msg_RateConfirm)
        Msg_RateConfirm->Open();
    else
        lc->CheckRate();
}
