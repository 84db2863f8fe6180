#pragma once
// The start scene's controller: the title, pack and level pages, the tile filling of the level page,
// and the background load of the play scene behind the loading bar. It reads the progress record and
// never writes it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Object.h"
#include "Scene.h"
#include "render/Picture.h"

namespace cw {
class UIText;
class UIToggle;
class RectTransform;
class AudioSource;
}  // namespace cw

class StartControl : public cw::ComponentOf<StartControl> {
  public:
    static cw::Ref<StartControl> control;

    cw::Ref<cw::SceneObject> StartUI;
    cw::Ref<cw::SceneObject> SelectPackUI;
    cw::Ref<cw::SceneObject> SelectLevelUI;
    cw::Ref<cw::UIText> StartTitle;
    cw::Ref<cw::UIText> startText;
    cw::Ref<cw::UIText> Language;
    cw::Ref<cw::UIText> SelectChallengeTitle;
    cw::Ref<cw::UIText> SelectLevelTitle;
    cw::Ref<cw::UIText> Pack1, Pack2, Pack3, Pack4, Pack5;
    std::vector<int32_t> levelBestSteps2;
    /// The tile (1 to 150) of the first level of the selected pack not yet solved, or 0 when all are.
    int firstUnsolvedTile() const;
    std::vector<int32_t> levelStars2;
    int32_t coins = 0;
    cw::Ref<cw::RectTransform> panelLevel;
    cw::Ref<cw::UIToggle> SoundSetting;
    cw::Ref<cw::UIText> DimensionText;
    cw::Picture CheckImage;
    cw::Picture BlankImage;
    cw::Picture no_Star, one_Star, two_Star, three_Star;
    cw::Picture LockGrayBG;
    cw::Picture UnLockPack1, UnLockPack2, UnLockPack3, UnLockPack4, UnLockPack5;
    cw::Picture DonePack1;
    cw::Ref<cw::UIText> CountEntrance, CountEasy, CountMedium, CountHard, CountExtreme;
    cw::Ref<cw::UIText> CountDimension_Level;
    cw::Ref<cw::UIText> CountEasyHard_Level;
    cw::Ref<cw::UIText> CountLevel;
    cw::Picture racelevelNew, racelevelDone;
    cw::Ref<cw::AudioSource> ClickSound;
    std::shared_ptr<cw::SceneLoad> async;
    cw::Ref<cw::SceneObject> StatusBar;
    cw::Ref<cw::SceneObject> StatusPrecess;
    cw::Ref<cw::SceneObject> scrollContent;

    // ---- lifecycle ----
    /// Takes `control`, or destroys its own object when another controller holds it.
    void onCreate() override;
    /// Reads the record, sets the sound switch, opens the title page (or, coming back from a level, the
    /// level page of the same pack) and fills the captions from the wording table.
    void onStart() override;
    /// Grows the loading bar with the background load's progress.
    void onFrame() override;

    // ---- pages ----
    void ShowStartUI();
    /// Shows the pack page with each pack's solved count out of 150 and scrolls the grid back to the top.
    void ShowSelectPackUI();
    /// Bound to the five pack buttons (1 to 5).
    void GoToSelectLevel(int32_t pack);
    /// Shows the level page of the selected pack and starts filling its tiles.
    void ShowSelectLevelUI();
    /// Starts another tile filling without changing pages.
    void showLevels();

    // ---- choosing a level ----
    /// Tile 1 to 150 of the selected pack; a level whose best-step entry is -1 ignores the tap.
    void StartLevel(int32_t levelnumber);
    /// The background load of "Game"; the engine swaps the scenes when it is done.
    cw::Task LoadALevel();

    // ---- sound ----
    void PlayClickSound();
    /// Copies the sound switch into the settings object and logs "Sound On:True" or "Sound On:False".
    void CheckSoundSetting();
    void changeSettingsOptionbyValue();

    // ---- data ----
    /// The record's best steps, stars and coins; a missing or unreadable file gives the values the
    /// play scene keeps in memory this run, or a new record's. Writes nothing.
    void LoadLevelData();
    /// The tile filling: one tile per frame, tiles 1 to 150 of the selected pack.
    cw::Task setItems();

    /// Entries of `levelBestSteps2` of pack 1 to 5 that are 1 or more.
    int solvedCount(int pack) const;

  private:
    void showBanner(bool visible);
    void setCount(const cw::Ref<cw::UIText>& label, std::string_view name, int pack);
    void fillTile(int tile, int firstIndex, const cw::Picture& unsolvedBackground);
};
