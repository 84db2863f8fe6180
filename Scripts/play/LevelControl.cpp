/*
 * Runs one play session from level choice to completion, with a saved progress record and a coin
 * balance beside it. StartSelectLevel takes the choice from Settings, loads the record, reads the
 * level and starts a delayed task that lays the floor, places the pieces, fits the camera and then
 * frees the controls. A level is either a shipped one, numbered from 1, or one of a player's own
 * collection; for the latter currentLevel is 0 and bests, stars and titles come from the
 * collection's shelf. A restart builds again from the layout already read, and automatic solving
 * starts with such a restart. Coins and ratings change in memory first and reach the record
 * through Save.
 */
#include "play/LevelControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Device.h"
#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Platform.h"
#include "Resources.h"
#include "ads/AdControl.h"
#include "audio/AudioSource.h"
#include "frontend/NoticeBar.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "play/Box.h"
#include "play/LevelMove.h"
#include "play/LevelPlacer.h"
#include "play/LevelReading.h"
#include "play/PlayView.h"
#include "play/UI_Level.h"
#include "puzzle/LevelText.h"
#include "puzzle/OriginalLevelBestMove.h"
#include "puzzle/ProgressRecord.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "render/ScreenFade.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

Ref<LevelControl> LevelControl::control;

namespace {

using puzzle::kLevelCount;
constexpr int kRateReward = 50;
constexpr double kMusicDelaySeconds = 1.5;
constexpr double kEarnedCoinMessageSeconds = 2.0;

// Levels count from 1 while the record's arrays are indexed by level - 1, so this check comes
// before the array reads here. An own level, with currentLevel 0, fails it.
bool validLevel(int level) {
    return level >= 1 && level <= kLevelCount;
}

std::string saveFilePath() {
    return puzzle::progressFilePath(Files::persistentDataPath());
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void LevelControl::onCreate() {
    // An object that cannot claim the instance stops here, before it could install its own reward
    // handler.
    if (!claimInstance(control, this)) return;
    // A rewarded video earns exactly one coin, whatever amount the service reports.
    AdControl::rewardEarned() = [] {
        // The handler captures nothing and looks both objects up when the reward arrives, which
        // may be long after it was installed. With no level alive the button is still hidden, but
        // no coin is added.
        if (UI_Level* display = UI_Level::control.get())
            if (display->AddButton) display->AddButton->setActive(false);
        if (LevelControl* level = control.get()) {
            // The coin must be added before the message call, because that call also saves the
            // record.
            level->coins = puzzle::addCoins(level->coins, 1);
            level->ShowEarnedCoinMessage();
        }
    };
    const auto& table = puzzle::originalLevelBestMoveTable();
    OriginalLevelBestMove2.assign(table.begin(), table.end());
}

void LevelControl::onStart() {
    if (AdControl* ads = AdControl::control.get())
        if (!ads->interstitialAd || !ads->interstitialAd->canShowAd()) ads->LoadInterstitialAd();
    StartSelectLevel();
}

void LevelControl::onFrame() {
    // Copying the balance every frame means that code changing coins has no display to refresh.
    if (IsGameMode && CoinText) CoinText->text = std::to_string(coins);
}

// ---- level start and build -----------------------------------------------------------------------

void LevelControl::StartSelectLevel() {
    if (Settings::control) Settings::control->IsFromLevel = true;
    if (UI_Level::control) UI_Level::control->Reset();
    // Running moves are stopped before the state they work on is reset.
    if (LevelMove::Instance) {
        LevelMove::Instance->stopLevelActivity();
        LevelMove::Instance->Reset();
    }

    IsGetBonusDiamond = false;
    IsAutoSolving = false;
    currentPosition = Vec3(0, 0, 0);
    // Locked until StartCreateLevel has finished; Undo, RestartLevelCheck and CheckCoin do nothing
    // meanwhile, so no input meets a half-built board.
    lockControlPad = true;

    // A valid own level wins over the shipped selection. Without Settings the game falls back to
    // shipped level 1.
    ownLevel = Settings::control ? Settings::control->SelectedOwnLevel : collections::OwnLevel{};
    currentLevel = ownLevel.valid() ? 0 : Settings::control ? Settings::control->SelectedLevel : 1;
    // Has to come before the completion check below, which reads the best steps this fills in.
    Load();
    if (UI_Level* display = UI_Level::control.get())
        if (UIText* title = connected(*display, display->Title, "Title"))
            title->text = "L " + std::to_string(ownLevel.valid() ? ownLevel.number : currentLevel);
    // For a shipped level a best of -1 marks one not yet solved, so only a positive count shows
    // the check mark.
    const bool completedBefore = ownLevel.valid()
                                     ? collections::BestKeeper(ownShelf()).best(ownLevel).has_value()
                                     : validLevel(currentLevel) && levelBestSteps2[currentLevel - 1] > 0;
    if (SceneObject* check = connected(*this, LevelCompletedCheck, "LevelCompletedCheck"))
        check->setActive(completedBefore);
    if (Settings::control) {
        // Without notifying: the two checks below apply the switches once each.
        if (UIToggle* music = connected(*this, enableMusicTog, "enableMusicTog"))
            music->setIsOnWithoutNotify(Settings::control->IsMusicEnable);
        if (UIToggle* sound = connected(*this, enableSoundTog, "enableSoundTog"))
            sound->setIsOnWithoutNotify(Settings::control->IsSoundEnable);
    }

    // The price follows from ownLevel and currentLevel, so both must be set by now.
    CheckAutoSolvingNeedCoins();
    CreateLevel();
    // These two read the toggles and write the result back to Settings, so the toggles must
    // already carry the stored switches, as set above.
    CheckMusicEnable();
    CheckSoundEnable();
    setControlSize();
    IsGameMode = true;
}

void LevelControl::CreateLevel() {
    if (LevelMove::Instance && soundOn()) {
        if (auto* s = LevelMove::Instance->SoundEnterLevel.get()) s->play();
    }
    CleanObjects();
    ReadLevelData();
    // The task waits before it builds, so this returns while the board is still empty; code that
    // needs the pieces has to run inside the task.
    startTask(StartCreateLevel());
}

// Clears the pieces of whichever level was up, by tag and by "Level" in the name. An object that
// has one of the tags but no such name stays in the scene.
void LevelControl::CleanObjects() {
    if (LevelMove::Instance) LevelMove::Instance->boxmove = false;
    for (const char* tag : {"box", "target", "wall", "bg"})
        for (SceneObject* o : findObjectsWithTag(tag))
            if (o->name.find("Level") != std::string::npos) destroy(o);
}

// Empties what the previous level left, so that reading starts from zero counts, extents and
// history, with no old solution that could pass for the new level's.
void LevelControl::ObjectReset() {
    Steps = Targets = Completed = WallCount = BoxCount = DimensionX = DimensionZ = 0;
    maxPositionX = minPositionX = maxPositionZ = minPositionZ = 0.0f;
    StepsHistory.clear();
    CurrentLevelData.clear();
    CurrentLevelSolution.clear();
}

void LevelControl::ReadLevelData() {
    ObjectReset();
    if (ownLevel.valid()) {
        // Cleared first, so a read that supplies no titles cannot leave those of the previous
        // level showing.
        ownCollectionTitle.clear();
        ownLevelTitle.clear();
        takeRead(readOwnLevel(ownLevel, &ownCollectionTitle, &ownLevelTitle));
        // Without a reference yet nothing is measured against it.
        if (CurrentLevelSolution.empty()) CurrentLevelBestMove = 0;
    } else {
        takeRead(readPackLevel(currentLevel));
    }
}

Task LevelControl::StartCreateLevel() {
    // The pause lets the rest of the level start finish first. The controls are freed last, after
    // the floor, the pieces and the camera are in place.
    co_await wait(0.1);
    buildBackground();
    buildLevelObjects();
    setupCamera();
    lockControlPad = false;
    if (LevelMove::Instance) LevelMove::Instance->RunCompleted = true;
}

// The row i runs along y and the column j along x, so the indices come in the opposite order to
// the coordinates. Tile (-6, -11) is centred on (-21, -11). The ground's look depends on inside_,
// which must be worked out for the current layout beforehand.
void LevelControl::layTile(int i, int j) {
    const Vec3 at(static_cast<float>(2 * j + 1), static_cast<float>(2 * i + 1), 0);
    SceneObject* tile = LevelPlacer(*gameObject(), currentLevel, currentPosition).copy(BG, at, "_BGbject", BGCount);
    paintGround(tile, layout.insideAt(inside_, at.x, at.y));
}

void LevelControl::buildBackground() {
    inside_ = layout.insideCells();
    // A fixed block of 13 rows by 23 columns, covering x from -22 to 24 and y from -12 to 14.
    for (int i = -6; i <= 6; ++i)
        for (int j = -11; j <= 11; ++j) layTile(i, j);
    // Records the block just laid, which coverFloor extends. A restart lays the floor anew and so
    // also brings these ranges back to the starting block.
    floorRows_[0] = -6;
    floorRows_[1] = 6;
    floorColumns_[0] = -11;
    floorColumns_[1] = 11;
}

// Extends the floor to whatever the camera sees. It finds the visible rectangle relative to the
// level's origin, turns it into tile ranges, joins these with the ranges already laid and adds the
// missing tiles. The floor only grows here, so repeated calls are cheap once the view is covered.
void LevelControl::coverFloor() {
    const Camera* c = cam.get();
    // An inverted row range counts as no floor laid yet, so there is nothing to extend.
    if (!c || !BG || floorRows_[0] > floorRows_[1]) return;
    // Tile (i, j) covers x 2j..2j+2 and y 2i..2i+2 about the level's origin.
    // A screen of any shape stays within a few thousand tiles.
    static constexpr int kReach = 60;
    Vec3 at = c->gameObject()->position() - currentPosition;
    float halfHeight = c->orthographicSize;
    float halfWidth = halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    if (!c->orthographic) {
        // The tilted view sees the part of the plane its corner rays meet; a ray past the horizon
        // reaches as far as the cover goes.
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // The bounds start inverted, so the first corner sets all four of them.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        const Vec3 forward = c->gameObject()->rotation() * Vec3(0, 0, 1);
        // The direction in which the view leans across the plane. A camera looking straight down
        // has no such direction, and normalizing a zero vector would give no usable numbers, so
        // straight up is taken instead.
        const Vec2 along = glm::length(Vec2(forward)) > 0 ? glm::normalize(Vec2(forward)) : Vec2(0, 1);
        for (const Vec2 corner : {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)}) {
            // Used when the corner's ray misses the plane: a point 240 units ahead, well past the
            // 120 units that kReach tiles span, so the clamp below decides where the floor ends.
            Vec3 p = at + Vec3(along * (4.0f * kReach), 0);
            if (const std::optional<Vec3> onPlane = c->screenToWorldPlane(corner)) p = *onPlane - currentPosition;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // The bounding box of the four corners is put in the same centre and half-extent form as
        // the flat view, so the code below serves both.
        at = Vec3((x0 + x1) / 2, (y0 + y1) / 2, 0);
        halfWidth = (x1 - x0) / 2;
        halfHeight = (y1 - y0) / 2;
    }
    // Turns a stretch of the plane into tile indices, with one spare tile on the low side, and
    // never returns less than the range already laid. From -13 to 13 gives -8 to 7; joined with
    // rows -6 to 6 it stays -8 to 7, which covers -16 to 16.
    auto tiles = [](float from, float to, int (&range)[2]) {
        const int lo = std::max(-kReach, static_cast<int>(std::floor(from / 2)) - 1);
        const int hi = std::min(kReach, static_cast<int>(std::ceil(to / 2)));
        return std::pair<int, int>(std::min(lo, range[0]), std::max(hi, range[1]));
    };
    const auto [i0, i1] = tiles(at.y - halfHeight, at.y + halfHeight, floorRows_);
    const auto [j0, j1] = tiles(at.x - halfWidth, at.x + halfWidth, floorColumns_);
    if (i0 == floorRows_[0] && i1 == floorRows_[1] && j0 == floorColumns_[0] && j1 == floorColumns_[1]) return;
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            // Tested against the old ranges, so no place gets a second tile; for the same reason
            // the ranges are updated only after the loop.
            const bool laid =
                i >= floorRows_[0] && i <= floorRows_[1] && j >= floorColumns_[0] && j <= floorColumns_[1];
            if (!laid) layTile(i, j);
        }
    floorRows_[0] = i0;
    floorRows_[1] = i1;
    floorColumns_[0] = j0;
    floorColumns_[1] = j1;
}

// Places the pieces from the layout in memory without reading the level again, which is why a
// restart can use it as well as the first build.
void LevelControl::buildLevelObjects() {
    LevelPlacer(*gameObject(), currentLevel, currentPosition)
        .placeLevel(layout, LevelPieces{Wall, Target, Box, {}},
                    {WallCount, Targets, BoxCount, minPositionX, maxPositionX, minPositionZ, maxPositionZ});
}

// ---- progress record -----------------------------------------------------------------------------

void LevelControl::Load() {
    puzzle::ProgressKeeper& keeper = puzzle::ProgressKeeper::of(saveFilePath());
    puzzle::LoadResult result = keeper.load();
    using Status = puzzle::LoadResult::Status;
    if (result.newlyHeld) {
        log::error("Progress record \"" + saveFilePath() + "\" cannot be read (" + result.error +
                   "); it is left as it is and nothing is saved in this run");
    } else if (result.status == Status::Damaged) {
        log::error("Progress record \"" + saveFilePath() + "\" is damaged (" + result.error + "); moved to \"" +
                   result.movedTo + "\"; starting a new record");
    }
    // The values are taken over whatever the status was, so after a failed read play goes on with
    // those the keeper supplied.
    ChallengeData data = std::move(result.values);
    levelBestSteps2 = std::move(data.levelBestSteps2);
    levelStars2 = std::move(data.levelStars2);
    coins = data.coins;
    israte = data.israte;
    // A result other than Ok is written out at once so that a usable record exists. A held keeper
    // is left out, which keeps the unreadable file untouched.
    if (result.status != Status::Ok && !keeper.held()) Save();
}

void LevelControl::Save() {
    const ChallengeData data{levelBestSteps2, levelStars2, coins, israte};
    std::string error;
    const auto outcome = puzzle::ProgressKeeper::of(saveFilePath()).save(data, &error);
    if (outcome == puzzle::ProgressKeeper::SaveOutcome::Failed)
        log::error("Progress record \"" + saveFilePath() + "\" could not be saved: " + error);
    // Only an actual write needs this step; a save that was neither written nor failed passes
    // silently.
    if (outcome == puzzle::ProgressKeeper::SaveOutcome::Saved) Files::keepWrites();
}

// ---- completion ----------------------------------------------------------------------------------

void LevelControl::NextLevel() {
    if (AdControl::control) AdControl::control->showOvexAd();
    IsGameMode = true;
    if (Settings::control && ownLevel.valid()) {
        // The next level of the same collection, the first after the last.
        auto& own = Settings::control->SelectedOwnLevel;
        // A collection that cannot be loaded counts as one level, so the number goes back to 1.
        // With 12 levels, 4 leads to 5 and 12 leads to 1.
        auto collection = ownShelf().load(own.folder);
        const int count = collection ? static_cast<int>(collection->levels.size()) : 1;
        own.number = own.number >= count ? 1 : own.number + 1;
    } else if (Settings::control) {
        auto& selected = Settings::control->SelectedLevel;
        selected = selected == kLevelCount ? 1 : selected + 1;
    }
    // The new choice was stored in Settings because the level start reads it from there.
    StartSelectLevel();
}

void LevelControl::completeOwnLevel(int32_t pushes, bool byPlayer) {
    const collections::Shelf shelf = ownShelf();
    const collections::BestKeeper keeper(shelf);
    // Read before this run is offered, so that the comparison below uses the earlier best and not
    // one this run has just set.
    const std::optional<collections::Best> before = keeper.best(ownLevel);
    // An automatic solve is not offered as a best.
    if (byPlayer) keeper.offer(ownLevel, {Steps, pushes}, Device::today());
    // The reference may have come in from the background search since the level started.
    const auto references = shelf.references(ownLevel.folder);
    const auto it = references.find(ownLevel.number);
    ownMeasuredByReference = it != references.end();
    if (ownMeasuredByReference) {
        ownMeasure = it->second.moves;
        if (CurrentLevelSolution.empty()) {
            CurrentLevelSolution = it->second.solution;
            CurrentLevelBestMove = static_cast<int32_t>(CurrentLevelSolution.size());
        }
    } else {
        // With no reference, the player's own best is the measure. A first finish is measured
        // against itself and earns three stars; 44 steps after an earlier 40 give a ratio of 1.1
        // and two stars.
        ownMeasure = before ? std::min(before->moves, Steps) : Steps;
    }
    ownStars = starsFor(Steps, ownMeasure);
    // The record's arrays stay as they are; the coins paid for an automatic solve are kept.
    Save();
}

void LevelControl::CaculateChallengeStars() {
    int32_t stars = 0, steps = 0;
    for (int level = WorldStartLevel; level <= WorldEndLevel; ++level) {
        // Unsolved levels hold -1, which would lower the step total if it were added.
        if (!validLevel(level) || levelBestSteps2[level - 1] == -1) continue;
        steps += levelBestSteps2[level - 1];
        stars += levelStars2[level - 1];
    }
    if (UI_Level* display = UI_Level::control.get()) {
        if (display->ChallengeCompletedStarText)
            display->ChallengeCompletedStarText->text = std::to_string(stars);
        if (display->ChallengeCompletedStepsText)
            display->ChallengeCompletedStepsText->text = std::to_string(steps);
    }
}

// The ratio is computed in single precision and then compared in double, which decides the
// borderline cases. With a reference of 40, 42 steps round to just under 1.05 and earn three
// stars, while 48 round to just over 1.2 and earn one. Computing in double throughout would change
// such results. The reference must not be zero.
int32_t LevelControl::starsFor(int32_t steps, int32_t reference) {
    const float r = static_cast<float>(steps) / static_cast<float>(reference);
    const double wide = r;
    if (wide <= 1.05) return 3;
    if (wide <= 1.2) return 2;
    if (wide <= 1.4) return 1;
    return 0;
}

// The reverse of starsFor: the highest step count that still earns the given stars, or 0 when
// there is no reference or no such count. It searches by calling starsFor, so the two agree on the
// borderline cases too.
int32_t LevelControl::mostStepsFor(int32_t stars, int32_t reference) {
    if (reference <= 0 || stars < 1 || starsFor(1, reference) < stars) return 0;
    // Stars only fall as steps grow: the last count that keeps `stars`.
    int32_t low = 1, high = reference * 2 + 2;
    while (low < high) {
        // The middle is rounded up because low may be set to it; rounded down, a range of two
        // would never shrink. For three stars with a reference of 10 the search tries 12, 6, 9, 10
        // and 11 and returns 10.
        const int32_t mid = low + (high - low + 1) / 2;
        if (starsFor(mid, reference) >= stars)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

std::string LevelControl::levelKey() const {
    if (playingOwnLevel()) return collections::BestKeeper::key(ownLevel);
    return puzzle::LevelStatistics::shippedKey(currentLevel);
}

std::optional<puzzle::LevelBest> LevelControl::levelBest() const {
    // An own level's best is kept with its collection.
    if (playingOwnLevel()) {
        if (auto b = collections::BestKeeper(ownShelf()).best(ownLevel)) return puzzle::LevelBest{b->moves, b->pushes, ""};
        return std::nullopt;
    }
    return Settings::statistics().best(levelKey());
}

// Each box found on a target adds one to Completed with no note that it was counted, so this
// belongs after Completed has been set to zero and before contacts have counted the same boxes.
void LevelControl::checkAllBoxWhenReset() {
    for (SceneObject* o : findObjectsWithTag("box"))
        if (auto* box = o->getComponent<::Box>()) box->checkIfInTarget();
}

// ---- undo and restart ----------------------------------------------------------------------------

void LevelControl::Undo() {
    if (!lockControlPad && LevelMove::Instance) LevelMove::Instance->Undo();
}

// The entry that respects the lock; AutoSolving calls RestartLevel directly.
void LevelControl::RestartLevelCheck() {
    if (!lockControlPad) RestartLevel();
}

void LevelControl::RestartLevel() {
    // Movement has to stop before the boxes it may be pushing are destroyed.
    if (LevelMove::Instance) LevelMove::Instance->stopLevelActivity();
    // The underscore closes the number, so "Level1_" does not match pieces of level 12. For an own
    // level the prefix is "Level0_".
    const std::string prefix = "Level" + std::to_string(currentLevel) + "_";
    for (const char* tag : {"box", "target", "wall", "bg"})
        for (SceneObject* o : findObjectsWithTag(tag))
            if (o->name.find(prefix) != std::string::npos) destroy(o);

    if (LevelMove::Instance) {
        // The player is not destroyed with the pieces but moved back to the start. The position
        // kept in LevelMove is set along with it, so the two do not disagree on the next step.
        LevelMove::Instance->gameObject()->setPosition(CurrentLevelPlayerOriginalPosition);
        LevelMove::Instance->pos = CurrentLevelPlayerOriginalPosition;
    }
    lockControlPad = false;
    Targets = Completed = Steps = 0;
    StepsHistory.clear();
    if (LevelMove::Instance) {
        LevelMove::Instance->boxmove = false;
        LevelMove::Instance->RunCompleted = true;
        LevelMove::Instance->cancelSteps();
        LevelMove::Instance->redoLetters.clear();
    }
    // The counts go back to zero before the pieces are placed again, so the new set is not added
    // to the old.
    WallCount = BoxCount = BGCount = 0;
    buildBackground();
    buildLevelObjects();
    setupCamera();
}

// ---- pad and camera ------------------------------------------------------------------------------

void LevelControl::setControlSize() {
    if (!ControlPad) return;
    auto* rect = ControlPad->getComponent<RectTransform>();
    if (!rect) return;
    // A setting of 10 is normal size and 15 gives a scale of 1.5. With the pivot in the corner,
    // the pad grows away from that corner and keeps its margin.
    const float s = (Settings::control ? Settings::control->JoystickSize : 10.0f) / 10.0f;
    rect->pivot = Vec2(0, 0);
    rect->anchoredPosition = Vec2(30, 30);
    ControlPad->localScale = Vec3(s, s, 1);
}

// Returns the camera's half height in world units. A table value based on the level's dimensions
// is the starting point, and each later step can only raise it. At 16:9 a 10 by 8 level starts at
// 9, an 8 by 8 level also at 9.
float cameraFitSize(int dimX, int dimZ, float halfWidth, float halfHeight, float screenW, float screenH,
                    const Rect& freeField, const std::vector<Rect>& controls) {
    const float aspect = screenW / screenH;
    float size;
    if (dimX <= dimZ)
        size = static_cast<float>(dimZ + 1);
    else if (dimX == dimZ + 1 || aspect < 1.4f)
        size = static_cast<float>(dimX);
    else
        size = static_cast<float>(dimX - 1);
    // The table suits landscape screens with the controls at the sides; on a narrower screen, or where
    // the controls would cover the level, the view widens just enough to show all of it.
    const Rect field = freeField.width > 0 && freeField.height > 0 ? freeField : Rect{0, 0, screenW, screenH};
    // The level is drawn around the screen's centre, so the usable room on each axis is the
    // shorter distance from there to the edge of the free field.
    const float cx = screenW / 2, cy = screenH / 2;
    const float roomX = std::min(cx - field.x, field.xMax() - cx);
    const float roomY = std::min(cy - field.y, field.yMax() - cy);
    // One world unit takes cy / size pixels, which gives the size at which the half width just
    // fits. On a 1920 by 1080 screen with the field starting at x = 300 the room is 660 pixels, so
    // a half width of 11 needs 11 * 540 / 660 = 9.
    if (roomX > 0 && halfWidth > 0) size = std::max(size, halfWidth * cy / roomX);
    if (roomY > 0 && halfHeight > 0) size = std::max(size, halfHeight * cy / roomY);
    // A control over the field: the smallest size that puts the level beside, above or below it.
    for (const Rect& c : controls) {
        // The level's half extents in pixels at the current size. A control that does not overlap
        // that rectangle asks for nothing.
        const float hx = halfWidth * cy / size, hy = halfHeight * cy / size;
        if (cx + hx <= c.x || cx - hx >= c.xMax() || cy + hy <= c.y || cy - hy >= c.yMax()) continue;
        // Each side on which the control lies clear of the centre offers a size, and the smallest
        // is taken. A control covering the centre offers none and leaves the size alone. Since a
        // larger size only shrinks the level on screen, controls cleared earlier stay clear.
        float clear = std::numeric_limits<float>::infinity();
        if (c.x > cx) clear = std::min(clear, halfWidth * cy / (c.x - cx));
        if (c.xMax() < cx) clear = std::min(clear, halfWidth * cy / (cx - c.xMax()));
        if (c.y > cy) clear = std::min(clear, halfHeight * cy / (c.y - cy));
        if (c.yMax() < cy) clear = std::min(clear, halfHeight * cy / (cy - c.yMax()));
        if (std::isfinite(clear)) size = std::max(size, clear);
    }
    return size;
}

void LevelControl::setupCamera() {
    PlayView::fitCamera(*this);
}

void LevelControl::SwitchTo3D() {
    PlayView::tiltCamera(*this);
}

bool LevelControl::soundOn() const {
    return Settings::control && Settings::control->IsSoundEnable;
}

// ---- automatic solving and coins -----------------------------------------------------------------

void LevelControl::CheckAutoSolvingNeedCoins() {
    // The first pack costs one coin per solve and each later pack one more; an own level costs
    // one. A number outside the shipped range leaves the last price in place.
    if (ownLevel.valid())
        AutoSolvingNeedCoins = 1;
    else if (validLevel(currentLevel))
        AutoSolvingNeedCoins = (currentLevel - 1) / puzzle::kLevelsPerPack + 1;
    log::info("AutoSolvingNeedCoins: " + std::to_string(AutoSolvingNeedCoins));
}

// Only checks and asks: it opens the popup for too few coins or the one for confirmation. The
// price is taken in AutoSolving.
void LevelControl::CheckCoin() {
    if (lockControlPad) return;
    UI_Level* display = UI_Level::control.get();
    if (!display) return;
    if (ownLevel.valid() && CurrentLevelSolution.empty()) {
        // Our solver may have found it in the background since the level started.
        const auto references = ownShelf().references(ownLevel.folder);
        if (auto it = references.find(ownLevel.number); it != references.end()) {
            CurrentLevelSolution = it->second.solution;
            // The length of the solution serves as the best move count, so the two must be set
            // together.
            CurrentLevelBestMove = static_cast<int32_t>(CurrentLevelSolution.size());
        } else {
            NoticeBar::show(Settings::getExtraText(wording::Extra::OwnNoSolutionYet));
            return;
        }
    }
    const std::string price = std::to_string(AutoSolvingNeedCoins);
    if (coins < AutoSolvingNeedCoins) {
        if (SettingsPopup* popup = connected(*display, display->Msg_NoDiamond, "Msg_NoDiamond")) popup->Open();
        if (UIText* text = connected(*display, display->NoDiamondMessage, "NoDiamondMessage"))
            text->text = "x" + price;
    } else {
        if (SettingsPopup* popup = connected(*display, display->Msg_Confirm, "Msg_Confirm")) popup->Open();
        if (UIText* text = connected(*display, display->ConfirmAutoSolvingMessage, "ConfirmAutoSolvingMessage"))
            text->text = "x" + price + "?";
    }
}

void LevelControl::AutoSolving() {
    // The balance only pays when it covers the price; the next save stores it.
    if (coins >= AutoSolvingNeedCoins) coins -= AutoSolvingNeedCoins;
    // The restart comes first because it stops LevelMove's activity and cancels its steps, which
    // would end a solve already begun. It also puts the boxes back where the solution expects
    // them.
    RestartLevel();
    IsAutoSolving = true;
    if (LevelMove::Instance) LevelMove::Instance->AutoSolving();
}

void LevelControl::ShowRewardedAd() {
    if (AdControl::control) AdControl::control->showRewardedAd();
}

void LevelControl::ShowEarnedCoinMessage() {
    // The task closes the popup after its wait, while the save below happens without waiting for
    // it.
    startTask(EarnedCoinMessage());
    Save();
}

Task LevelControl::EarnedCoinMessage() {
    UI_Level* display = UI_Level::control.get();
    Ref<SettingsPopup> message = display ? connected(*display, display->Msg_VideoCompleted, "Msg_VideoCompleted") : nullptr;
    if (message) message->Open();
    co_await wait(kEarnedCoinMessageSeconds);
    if (message) message->Close();
}

// ---- music and sound -----------------------------------------------------------------------------

void LevelControl::CheckMusicEnable() {
    // The toggle decides where there is one, otherwise the stored switch. The result goes back to
    // Settings, where PlayLevelMusic looks again after its delay.
    const bool on =
        enableMusicTog ? enableMusicTog->isOn() : Settings::control && Settings::control->IsMusicEnable;
    if (Settings::control) Settings::control->IsMusicEnable = on;
    if (on) {
        startTask(PlayLevelMusic());
    } else if (LevelMove::Instance && LevelMove::Instance->LevelMusic) {
        LevelMove::Instance->LevelMusic->stop();
    }
}

void LevelControl::CheckSoundEnable() {
    // As with the music, the toggle outranks the stored switch; soundOn then reads the stored one.
    const bool on =
        enableSoundTog ? enableSoundTog->isOn() : Settings::control && Settings::control->IsSoundEnable;
    if (Settings::control) Settings::control->IsSoundEnable = on;
}

Task LevelControl::PlayLevelMusic() {
    co_await wait(kMusicDelaySeconds);
    // Music switched off during the wait stays off.
    if (!Settings::control || !Settings::control->IsMusicEnable) co_return;
    if (LevelMove::Instance && LevelMove::Instance->LevelMusic) LevelMove::Instance->LevelMusic->play();
}

// ---- leaving and rating --------------------------------------------------------------------------

void LevelControl::menu() {
    if (AdControl::control) AdControl::control->showOvexAd();
    ScreenFade::fadeToScene("Start");
}

std::string LevelControl::storeLink() {
    return std::string("market://details?id=") + CRATEWISE_PACKAGE_ID;
}

bool LevelControl::openStorePage() {
    return Platform::openUrl(storeLink());
}

void LevelControl::CheckRate() {
    openStorePage();
}

void LevelControl::Rate() {
    // Opening the page comes first in the test, so it opens on every call, but the coins are given
    // only if it opened and israte is still 0.
    if (!openStorePage() || israte != 0) return;
    coins = puzzle::addCoins(coins, kRateReward);
    // Set and saved together with the coins, so the reward is not paid again after the next load.
    israte = 1;
    Save();
}
