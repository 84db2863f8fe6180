#pragma once
// The start scene's controller: the title, pack and level pages, the tile filling of the level page,
// and the background load of the play scene behind the loading bar. It reads the progress record and
// never writes it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Object.h"
#include "Scene.h"
#include "collections/Shelf.h"
#include "render/Picture.h"

namespace cw {
class UIText;
class UIToggle;
class RectTransform;
class AudioSource;
}  // namespace cw
class SettingsPopup;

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

    // ---- the player's own collections ("My levels", pack 6 of the pack page) ----
    cw::Ref<cw::SceneObject> MyLevelsUI;
    /// The list on that page: one row per collection, made by `MakeShelfRow` (the scene's look), each
    /// with the children "Title" and "Count" (texts) and "Remove" (a button); the row itself opens it.
    cw::Ref<cw::SceneObject> MyLevelsList;
    std::function<cw::SceneObject*(cw::SceneObject* list, int index)> MakeShelfRow;
    cw::Ref<cw::UIText> MyLevelsTitle, MyLevelsHelp, MyLevelsCount;
    /// The confirm of a removal and its question.
    cw::Ref<SettingsPopup> RemoveConfirm;
    cw::Ref<cw::UIText> RemoveConfirmText;
    /// The collections on the shelf, read when the scene starts (a damaged one is set aside then).
    std::vector<cw::collections::ShelfEntry> shelf;
    /// A collection of more than 150 levels shows them 150 at a time: the page on show (0 on), and the
    /// buttons to the page before and after (shown only where there is one).
    int32_t ownPage = 0;
    cw::Ref<cw::SceneObject> PagePrev, PageNext;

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

    // ---- my levels ----
    /// Shows the collections on the shelf, newest last.
    void ShowMyLevelsUI();
    /// Opens the level page of collection `index` of `shelf`.
    void OpenCollection(int index);
    /// Asks to remove collection `index`; `RemoveChosen` removes it. The shipped packs are never touched.
    void AskRemove(int index);
    void RemoveChosen();
    /// Turns the level page of an own collection `delta` pages on (or back).
    void TurnOwnPage(int delta);
    /// Reads the shelf again.
    void readShelf();
    /// The pack number of "My levels" on the pack page.
    static constexpr int32_t kOwnPack = 6;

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

    /// Opens another game of the app (scene "LineMode" or "SlidingMode"); the banner of the title page
    /// does not follow it there, as it does not follow the player into the levels.
    void OpenGame(const std::string& scene);

  private:
    void showBanner(bool visible);
    void fillOwnTile(int tile, const cw::collections::Collection& collection);
    /// Tile `tile` (1 to 150) of the level grid, shown or hidden.
    cw::SceneObject* tileObject(int tile) const;
    int removing_ = -1;
    /// Thumbnails drawn so far this run, by collection folder and level number.
    std::map<std::string, cw::Picture> thumbnails_;
    /// The own collection of the level page, read when the page opens.
    std::optional<cw::collections::Collection> openCollection_;
    std::map<int, cw::collections::Reference> openReferences_;
    void setCount(const cw::Ref<cw::UIText>& label, std::string_view name, int pack);
    void fillTile(int tile, int firstIndex, const cw::Picture& unsolvedBackground);
};
