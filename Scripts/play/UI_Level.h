#pragma once
// The level display of the play scene: its popups, the step and target counters, the button that
// offers a rewarded video, the in-level settings panel and the per-language automatic-solving
// pictures.
#include <optional>
#include <string>

#include "Object.h"
#include "puzzle/LevelStatistics.h"
#include "render/Picture.h"

namespace cw {
class UIText;
}  // namespace cw
class SettingsPopup;

class UI_Level : public cw::ComponentOf<UI_Level> {
  public:
    static cw::Ref<UI_Level> control;

    cw::Ref<cw::SceneObject> UI_Game_Target, UI_Game_Step, UI_Game_Undo, UI_Game_Exit, UI_Game_Reload,
        UI_Game_Autosolving, UI_Game_Enable3D;
    cw::Ref<cw::SceneObject> DiamondPlusOne;
    cw::Ref<cw::SceneObject> StatusBar, StatusPrecess, MapUI;
    cw::Ref<cw::SceneObject> AddButton;
    cw::Ref<SettingsPopup> GameSettings;
    cw::Ref<SettingsPopup> Msg_NoDiamond;
    cw::Ref<SettingsPopup> Msg_Confirm;
    cw::Ref<SettingsPopup> Msg_LevelCompleted;
    cw::Ref<SettingsPopup> Msg_VideoCompleted;
    cw::Ref<SettingsPopup> Msg_RateConfirm;
    /// The list of keys, opened by F1 or "?".
    cw::Ref<SettingsPopup> Msg_Keys;
    cw::Ref<cw::UIText> Title;
    cw::Ref<cw::UIText> TargetCountText;
    cw::Ref<cw::UIText> CompletedCountText;
    cw::Ref<cw::UIText> StepsText;
    cw::Ref<cw::UIText> LevelCompletedText, BestStepsText;
    /// The completed panel's best of the level and the moves the next star needs (empty at 3 stars).
    cw::Ref<cw::UIText> BestRecordText, NextStarText;
    /// The level screen's counter of the level's best: moves and pushes.
    cw::Ref<cw::UIText> BestCountText;
    /// Under the completed level's score: why an own level's stars were measured against its best.
    cw::Ref<cw::UIText> ReferenceNote;
    cw::Ref<cw::UIText> ChallengeCompletedStarText, ChallengeCompletedStepsText;
    cw::Ref<cw::UIText> TimeCountDownText;
    cw::Ref<cw::UIText> NoDiamondMessage, ConfirmAutoSolvingMessage;
    cw::Picture NoStar, OneStar, TwoStars, ThreeStars;
    std::string formattedTime;
    bool flagIsSettingOpen = false;
    cw::Ref<cw::UIText> Msg_WatchText;
    cw::Ref<cw::UIText> Msg_EnrnText;
    cw::Ref<cw::UIText> Msg_CompletedText;
    cw::Ref<cw::UIText> Msg_Needs;
    cw::Ref<cw::UIText> Msg_Spend;
    cw::Ref<cw::UIText> msg_rate;
    cw::Ref<cw::SceneObject> AutoSolvingImage, AutoSolvingImage2;
    float checkTime = 0;

    /// Takes `control`; a second display destroys its own object.
    void onCreate() override;
    /// Closes every popup, hides the bonus mark, sets the wording texts and the automatic-solving
    /// pictures, and shows or hides the rewarded-video button.
    void onStart() override;
    /// Rewrites the two counters; checks for a rewarded advert about every 10 seconds.
    void onFrame() override;

    /// Fills the completed panel's best line and next-star line for a finish with `stars` stars.
    void showCompletion(int stars, int reference, const std::optional<cw::puzzle::LevelBest>& best);
    /// "moves · pushes" of a best, or "-" without one.
    static std::string bestCount(const std::optional<cw::puzzle::LevelBest>& best);

    /// Writes the wording texts of the popups and the automatic-solving pictures in the language of
    /// the texts; again whenever it changes.
    void applyWording();

    /// Closes the level's message popups and the settings panel and hides the bonus mark.
    void Reset();
    /// `AddButton` is shown exactly while the advert controller holds a rewarded advert that can be
    /// shown now.
    void checkRewardedAd();
    /// Opens the settings panel, or closes it when `OpenSettings` opened it.
    void OpenSettings();
    /// The rate button: the offer of a reward while rating has not been rewarded yet, the store page
    /// once it has.
    void OpenRate();

  private:
    std::string bestKey_;
    int wordingRevision_ = -1;
};
