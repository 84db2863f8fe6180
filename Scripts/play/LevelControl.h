#pragma once
// The play scene's controller: the progress record, the level reader and builder, completion
// scoring, undo and restart, the pad's held buttons, automatic solving and coins, the camera fit and
// the tilted view, the music and sound switches, leaving and rating. `ChallengeData` is the record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Object.h"
#include "play/LevelReading.h"
#include "puzzle/LevelStatistics.h"
#include "puzzle/ProgressRecord.h"
#include "render/Color.h"

namespace cw {
class UIText;
class UIToggle;
class Camera;
class Light;
}  // namespace cw

/// The progress record: per level the steps and stars of the latest completion, the coin balance and
/// the rating flag; one type with its file form (ProgressRecord.h).
using ChallengeData = cw::puzzle::ProgressValues;

/// Orthographic size for a level of `dimX` x `dimZ` cells whose walls span `halfWidth` x `halfHeight`
/// world units each way from the camera: the size the shape table gives, grown just enough that the
/// whole level lies in `freeField` (screen pixels; empty means the whole screen) where the table's
/// size would cut it off or lay it under one of `controls`.
float cameraFitSize(int dimX, int dimZ, float halfWidth, float halfHeight, float screenW, float screenH,
                    const cw::Rect& freeField, const std::vector<cw::Rect>& controls = {});

/// The reader's fields (`DimensionX` ... `StartPositionZ`, and the `layout` they come from) are
/// `LevelReaderFields`.
class LevelControl : public cw::ComponentOf<LevelControl>, public LevelReaderFields {
  public:
    static cw::Ref<LevelControl> control;

    cw::Ref<cw::UIText> CollectText;
    cw::Ref<cw::UIText> StarText;
    cw::Ref<cw::UIText> CoinText;
    cw::Ref<cw::SceneObject> LevelCompletedCheck;
    std::vector<int32_t> levelBestSteps2;
    std::vector<int32_t> levelStars2;
    int32_t coins = 0;
    int32_t israte = 0;
    int32_t AutoSolvingNeedCoins = 0;
    std::string cameraMode = "Game";
    int32_t currentLevel = 0;
    /// The player's own level in play, chosen by `Settings::SelectedOwnLevel`; none for a shipped level
    /// (then `currentLevel` is its number; for an own level it is 0, outside every 750-entry table).
    cw::collections::OwnLevel ownLevel;
    std::string ownCollectionTitle, ownLevelTitle;
    /// The stars of the last completion of an own level, and what they were measured against: our
    /// solver's reference moves, or (without one) the best so far.
    int32_t ownStars = -1;
    int32_t ownMeasure = 0;
    bool ownMeasuredByReference = false;
    bool playingOwnLevel() const { return ownLevel.valid(); }
    cw::Vec3 currentPosition{0, 0, 0};
    cw::Ref<cw::SceneObject> Box;
    cw::Ref<cw::SceneObject> Wall;
    cw::Ref<cw::SceneObject> Target;
    cw::Ref<cw::SceneObject> BG;
    int32_t Targets = 0;
    int32_t Completed = 0;
    int32_t Steps = 0;
    std::string StepsHistory;
    int32_t WallCount = 0;
    int32_t BoxCount = 0;
    int32_t BGCount = 0;
    float maxPositionX = 0, minPositionX = 0;
    float maxPositionZ = 0, minPositionZ = 0;
    cw::Ref<cw::UIToggle> enableMusicTog, enableSoundTog;
    bool IsSoundEnable = false, IsMusicEnable = false;
    std::vector<int32_t> OriginalLevelBestMove2;
    cw::Ref<cw::SceneObject> msg_RateConfirm;
    cw::Ref<cw::Camera> cam;
    cw::Ref<cw::Light> lit;
    /// Where the tilted view stands; the play view keeps it framing the level in the free field.
    cw::Vec3 camPosition{0, 0, 0};
    bool IsGetBonusDiamond = false;
    bool IsAutoSolving = false;
    int32_t WorldCollects = 0;
    int32_t WorldStartLevel = 0, WorldEndLevel = 0;
    bool upButtonPress = false, downButtonPress = false, rightButtonPress = false, leftButtonPress = false;
    float horInput = 0, vertInput = 0;
    bool lockControlPad = false;
    bool IsGameMode = false;
    cw::Ref<cw::SceneObject> ControlPad;
    cw::Ref<cw::SceneObject> ButtonUndo, ButtonSolve;
    /// The part of the screen (pixels, origin bottom-left) the level must lie in, clear of the level
    /// screen's controls; set by the scene's layout at every resize. Empty: the whole screen.
    cw::Rect freeField{0, 0, 0, 0};
    /// Screen rectangles of the controls over the field, which the level must keep clear of too.
    std::vector<cw::Rect> controlRects;

    // ---- lifecycle ----
    /// Takes `control` (or destroys its object when taken) and copies the reference move table.
    void onCreate() override;
    /// Starts the first level.
    void onStart() override;
    /// Shows the coin balance while a level is on.
    void onFrame() override;

    // ---- level start and build ----
    /// The level start sequence: reads the record, the level text, and starts the build.
    void StartSelectLevel();
    void CreateLevel();
    /// Destroys every box, target, wall and background tile whose name contains "Level".
    void CleanObjects();
    void ReadLevelData();
    void ObjectReset();
    /// The build: after 0.1 s lays the background, copies the templates onto the map, fits the camera
    /// and unlocks the pad.
    cw::Task StartCreateLevel();

    // ---- progress record ----
    /// Reads "/game.data" into the four record fields; a missing file gives a new record, saved at
    /// once. A damaged file is moved aside (never deleted) and replaced by a new record.
    void Load();
    void Save();

    // ---- completion ----
    void NextLevel();
    /// An own level completed in `Steps` with `pushes` pushes: keeps the best (of the player's own
    /// play only), works out the stars (against the reference when there is one, else against the best
    /// so far) and saves the coins.
    void completeOwnLevel(int32_t pushes, bool byPlayer);
    /// Star and step totals of levels `WorldStartLevel` to `WorldEndLevel`, for the level display.
    void CaculateChallengeStars();
    void checkAllBoxWhenReset();
    /// Stars of a completion in `steps` against a reference count: the ratio in single precision,
    /// widened, against 1.05 (3), 1.2 (2) and 1.4 (1); 0 above.
    static int32_t starsFor(int32_t steps, int32_t reference);
    /// The most steps that still earn `stars` (1 to 3) against `reference`; 0 when none do.
    static int32_t mostStepsFor(int32_t stars, int32_t reference);
    /// The level in play as the statistics file names it: the shipped level's number. A scene that
    /// plays levels of another collection names them its own way here.
    std::string levelKey() const;
    /// The level's best completion in the statistics file, or nothing.
    std::optional<cw::puzzle::LevelBest> levelBest() const;

    // ---- undo and restart ----
    void Undo();
    void RestartLevelCheck();
    void RestartLevel();

    // ---- on-screen pad ----
    void UpButtonPress() { upButtonPress = true; }
    void UpButtonRelease() { upButtonPress = false; }
    void DownButtonPress() { downButtonPress = true; }
    void DownButtonRelease() { downButtonPress = false; }
    void LeftButtonPress() { leftButtonPress = true; }
    void LeftButtonRelease() { leftButtonPress = false; }
    void RightButtonPress() { rightButtonPress = true; }
    void RightButtonRelease() { rightButtonPress = false; }
    /// The undo button: a press undoes (or is kept while a step glides); held, it undoes on.
    void UndoButtonPress() { undoButtonPress = true; }
    void UndoButtonRelease() { undoButtonPress = false; }
    bool undoButtonPress = false;
    /// Pins the pad by its lower-left corner 30 units from the anchor, scaled by `JoystickSize` / 10.
    void setControlSize();

    // ---- automatic solving and coins ----
    /// The price of automatic solving by pack: 1 (Entrance) to 5 (Extreme); logged.
    void CheckAutoSolvingNeedCoins();
    /// The automatic-solving button: the confirmation when the balance covers the price, else the
    /// no-diamond message. Nothing while the pad is locked.
    void CheckCoin();
    /// Pays (in memory only), restarts the level and plays its stored solution.
    void AutoSolving();
    /// Asks the advert controller for a rewarded advert.
    void ShowRewardedAd();
    /// After a reward: the reward message for 2 s, and the record saved at once.
    void ShowEarnedCoinMessage();

    // ---- camera ----
    /// Fits the "Main Camera" to the level in the chosen view (`PlayView::fitCamera`).
    void setupCamera();
    /// The tilted view now: perspective camera at `camPosition` turned (70, 0, 0), light turned
    /// (50, -30, 0) (`PlayView::tiltCamera`).
    void SwitchTo3D();
    /// The tilted view's turn: it looks along -y with screen up mostly +z, so the standing models rise
    /// toward +z.
    static cw::Vec3 tiltedCameraTurn() { return {58, 0, 0}; }

    // ---- music and sound ----
    /// Applies the music switch: off stops the level music at once, on starts it 1.5 s later.
    void CheckMusicEnable();
    /// Copies the sound switch into the settings object.
    void CheckSoundEnable();
    /// Waits 1.5 s, then starts the level music from its beginning if music is still on.
    cw::Task PlayLevelMusic();

    // ---- leaving and rating ----
    /// Asks for an interstitial advert and loads "Start" at once, without waiting for it.
    void menu();
    /// Opens the store page.
    void CheckRate();
    /// Opens the store page; the first time it opens, the rating offer's 50 diamonds are granted and
    /// `israte` becomes 1 (saved at once).
    void Rate();
    /// "market://details?id=" + the package identifier of the build.
    static std::string storeLink();

    /// Adds floor tiles until the flat camera's whole view lies on floor: a tall or a very wide screen
    /// sees past the grid `buildBackground` lays.
    void coverFloor();

  private:
    void buildBackground();
    void buildLevelObjects();
    bool soundOn() const;
    bool openStorePage();
    /// The reward message: `Msg_VideoCompleted` open for 2 s.
    cw::Task EarnedCoinMessage();

    /// The level's inside cells (`LevelLayout::insideCells`), for the grid's tint.
    std::vector<bool> inside_;
    void layTile(int i, int j);
    // Floor tiles laid, as tile indices: rows floorRows_[0]..[1], columns floorColumns_[0]..[1].
    int floorRows_[2] = {0, -1}, floorColumns_[2] = {0, -1};
};
