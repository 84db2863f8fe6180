#include "play/LevelMove.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "Engine.h"
#include "Log.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "frontend/PopupKeys.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "physics/Physics2D.h"
#include "play/ConfettiBurst.h"
#include "play/LevelControl.h"
#include "play/UI_Level.h"
#include "render/Renderer.h"
#include "ui/Widgets.h"

using namespace cw;
using puzzle::Direction;

Ref<LevelMove> LevelMove::Instance;

namespace {

/// What a step in one direction does to the worker and a pushed box: the worker's "Position" facing,
/// the change of the box's drawing order (a box pushed up goes behind the rows above it), and whether
/// the push is logged.
struct StepLook {
    int facing;
    int orderChange;
    bool logPush;
};

StepLook lookOf(Direction d) {
    switch (d) {
        case Direction::Up: return {0, -1, true};
        case Direction::Down: return {2, 1, true};
        case Direction::Left: return {3, 0, true};
        case Direction::Right: break;
    }
    return {1, 0, false};
}

/// The step's move in world units: y points up on screen, rows count down.
Vec2 worldStep(Direction d) {
    const puzzle::CellOffset o = puzzle::offsetOf(d);
    return Vec2(static_cast<float>(o.col), static_cast<float>(-o.row));
}

constexpr float kRestDistanceSquared = 1e-10f;
constexpr float kCell = 2.0f;
// A glide this close to its end when its partner lands lands with it.
constexpr float kLandingSlack = 1e-3f;
// Entries of the queue beside the walk letters of the directions.
constexpr char kUndoEntry = '<', kRedoEntry = '>';
// A direction or undo held this long goes on by itself, once at every rest; a shorter press is one.
constexpr float kHoldSeconds = 0.25f;
// Held steps come no closer than this, so that moves made at once still walk at a pace one can follow.
constexpr float kHeldRepeatSeconds = 0.12f;

// Takes the tag list made by detect. An empty list is open floor, ",target" is free too, but
// ",target,box" is blocked, and so is a list with some other tag and no target.
bool isFree(const std::string& probe) {
    return probe.empty() ||
           (probe.find("target") != std::string::npos && probe.find("box") == std::string::npos);
}

/// Moves `current` toward `target` by at most `maxStep`, landing exactly on it at the end.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxStep) {
    // With 2 units to go and a maxStep of 0.3, six calls leave 0.2 and the seventh returns the
    // target itself. onFrame relies on that exact value when it compares positions with ==.
    const Vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return target;
    return current + d / length * maxStep;
}

bool restsOn(const SceneObject& o, const Vec3& target) {
    const Vec3 d = o.position() - target;
    return glm::dot(d, d) < kRestDistanceSquared;
}

bool soundOn() {
    return Settings::control && Settings::control->IsSoundEnable;
}

/// The short diagonal through a cell centre that every cell query casts.
std::vector<RaycastHit2D> cellHits(Vec2 p) {
    // For a centre at (4, 6) the line runs from (3.9, 5.9) to (4.1, 6.1), far from the cell's
    // edges at 1 unit, so objects that keep to neighbouring cells are not hit.
    return Physics2D::linecastAll(Vec2(p.x - 0.1f, p.y - 0.1f), Vec2(p.x + 0.1f, p.y + 0.1f));
}

/// The pushes of a history.
int pushesIn(const std::string& history) {
    int pushes = 0;
    for (char c : history)
        if (const auto s = puzzle::stepOfHistoryLetter(c); s && s->push) ++pushes;
    return pushes;
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void LevelMove::onCreate() {
    Instance = this;
    _animator = gameObject()->getComponentInChildren<Animator>(true);
    setBool("walk", false);
}

// Picks the music by bands of 150 levels. Level 0, used when there are no settings, and levels
// above 600 both fall through to the last clip.
void LevelMove::onStart() {
    const int level = Settings::control ? Settings::control->SelectedLevel : 0;
    std::shared_ptr<AudioClip> clip;
    if (level >= 1 && level <= 150)
        clip = MusicClip1;
    else if (level >= 151 && level <= 300)
        clip = MusicClip2;
    else if (level >= 301 && level <= 450)
        clip = MusicClip3;
    else if (level >= 451 && level <= 600)
        clip = MusicClip4;
    else
        clip = MusicClip5;
    if (AudioSource* music = connected(*this, LevelMusic, "LevelMusic")) music->clip = clip;
}

void LevelMove::onFrame() {
    LevelControl* lc = LevelControl::control.get();
    if (!lc || !lc->IsGameMode) return;
    // The physics step of this frame has seen the worker and the box where they came to rest: a count
    // that reached its final value only there completes now, before any new step starts.
    if (std::exchange(recheckDue_, false) && atRest() && boxAtRest()) completionTest();
    keyboardInput();
    padInput(lc->lockControlPad);
    heldInput(lc->lockControlPad);

    const float maxStep = glideSpeed() * static_cast<float>(Time::deltaTime());
    Vec3 box = boxmove && boxobject ? moveTowards(boxobject->position(), boxpos, maxStep) : Vec3(0);
    Vec3 self = moveTowards(gameObject()->position(), pos, maxStep);
    if (boxmove && boxobject) {
        // Both travel the same distance at the same speed; rounding must not part their last frames.
        const bool boxLands = box == boxpos, selfLands = self == pos;
        if (boxLands && !selfLands && glm::length(pos - self) <= kLandingSlack) self = pos;
        if (selfLands && !boxLands && glm::length(boxpos - box) <= kLandingSlack) box = boxpos;
        boxobject->setPosition(box);
    }
    gameObject()->setPosition(self);
    if (atRest()) setBool("walk", false);

    if (completionDue_ && atRest() && boxAtRest()) {
        completionDue_ = false;
        recheckDue_ = true;
        completionTest();
    }

    if (boxmove && boxobject && restsOn(*boxobject, boxpos)) {
        setBool("push", false);
        boxmove = false;
        boxobject.reset();
    }
}

float LevelMove::glideSpeed() const {
    const float scale = Settings::moveTimeScale();
    return scale > 0 ? speed / scale : std::numeric_limits<float>::infinity();
}

// Compares with the goal, not with a speed. A step changes pos immediately, so this turns false in
// the same call, before the worker has moved at all.
bool LevelMove::atRest() const {
    return restsOn(*gameObject(), pos);
}

bool LevelMove::boxAtRest() const {
    return !boxmove || !boxobject || restsOn(*boxobject, boxpos);
}

// Stricter than rest: it also waits for both completion tests, so the automatic solver cannot
// start a step between a landing and its recheck.
bool LevelMove::settled() const {
    return atRest() && boxAtRest() && !completionDue_ && !recheckDue_;
}

// Stops the solver and celebration tasks, puts the worker on its goal cell and lets go of the box
// where it is. Clearing both flags keeps a pending completion test from running afterwards.
void LevelMove::stopLevelActivity() {
    stopAllTasks();
    boxmove = false;
    boxobject.reset();
    completionDue_ = recheckDue_ = false;
    gameObject()->setPosition(pos);
    setBool("walk", false);
    setBool("push", false);
    setBool("win", false);
}

// ---- input ---------------------------------------------------------------------------------------

void LevelMove::keyboardInput() {
    // The arrows move the worker only when the pad would: not while the level is built, played
    // automatically or celebrated. Keys that go down during a glide are kept, in order.
    LevelControl* lc = LevelControl::control.get();
    const bool locked = lc && lc->lockControlPad;
    // Nothing reaches the level behind an open popup or an advert; the popup answers its own keys.
    const bool covered = PopupKeys::screenCovered();
    const bool popupTook = PopupKeys::handleKeys();
    if (locked || covered) {
        cancelSteps();
    } else {
        takePendingStep();
        if (Input::getKeyDown(Key::Right)) requestStep(Direction::Right);
        if (Input::getKeyDown(Key::Left)) requestStep(Direction::Left);
        if (Input::getKeyDown(Key::Up)) requestStep(Direction::Up);
        if (Input::getKeyDown(Key::Down)) requestStep(Direction::Down);
    }
    const bool control = Input::getKey(Key::LeftControl) || Input::getKey(Key::RightControl);
    const bool shift = Input::getKey(Key::LeftShift) || Input::getKey(Key::RightShift);
    const bool redoKey = Input::getKeyDown(Key::Y) || (control && shift && Input::getKeyDown(Key::Z));
    const bool undoKey = Input::getKeyDown(Key::U) || Input::getKeyDown(Key::Backspace) ||
                         (Input::getKeyDown(Key::Z) && !(control && shift));
    if (!locked && !covered) {
        if (undoKey) requestUndo();
        if (redoKey) requestRedo();
    }
    // With no popup open, Escape leaves for the menu, unless the level is being built or played back.
    if (!covered && !popupTook && Input::getKeyDown(Key::Escape) && lc && !locked) lc->menu();
    // N is next on the completed level's panel.
    if (Input::getKeyDown(Key::N) && UI_Level::control && UI_Level::control->Msg_LevelCompleted)
        if (PopupKeys* top = PopupKeys::topmost();
            top && top->gameObject() == UI_Level::control->Msg_LevelCompleted->gameObject())
            top->pressConfirm();
}

void LevelMove::padInput(bool locked) {
    LevelControl& lc = *LevelControl::control;
    const bool held[4] = {lc.rightButtonPress, lc.leftButtonPress, lc.upButtonPress, lc.downButtonPress};
    constexpr Direction kPad[4] = {Direction::Right, Direction::Left, Direction::Up, Direction::Down};
    // A pad button that goes down is a tap, taken or kept like a key; held, it walks on (heldInput).
    const bool open = !locked && !PopupKeys::screenCovered();
    for (int d = 0; d < 4; ++d) {
        if (held[d] && !padHeld_[d] && open) requestStep(kPad[d]);
        padHeld_[d] = held[d];
    }
    if (lc.undoButtonPress && !undoButtonHeld_ && open) requestUndo();
    undoButtonHeld_ = lc.undoButtonPress;
}

void LevelMove::heldInput(bool locked) {
    LevelControl& lc = *LevelControl::control;
    const float dt = static_cast<float>(Time::deltaTime());
    sinceHeldStep_ += dt;
    const bool held[5] = {
        lc.rightButtonPress || Input::getKey(Key::Right), lc.leftButtonPress || Input::getKey(Key::Left),
        lc.upButtonPress || Input::getKey(Key::Up), lc.downButtonPress || Input::getKey(Key::Down),
        lc.undoButtonPress || Input::getKey(Key::U) || Input::getKey(Key::Backspace) ||
            (Input::getKey(Key::Z) && !Input::getKey(Key::LeftShift) && !Input::getKey(Key::RightShift))};
    for (int i = 0; i < 5; ++i) heldSeconds_[i] = held[i] ? heldSeconds_[i] + dt : 0.0f;
    if (locked || PopupKeys::screenCovered() || stepsPending() || !atRest() || !boxAtRest()) return;
    if (sinceHeldStep_ < kHeldRepeatSeconds) return;
    // Right wins over left, left over up, up over down, and a direction over undo.
    constexpr Direction kHeld[4] = {Direction::Right, Direction::Left, Direction::Up, Direction::Down};
    for (int i = 0; i < 5; ++i) {
        if (heldSeconds_[i] < kHoldSeconds) continue;
        sinceHeldStep_ = 0;
        if (i < 4)
            go(kHeld[i]);
        else
            lc.Undo();
        return;
    }
}

// ---- queued and planned steps, redo --------------------------------------------------------------

void LevelMove::go(Direction d) {
    step(d);
    sinceHeldStep_ = 0;
}

bool LevelMove::atRestForInput() const {
    return atRest() && boxAtRest() && queuedSteps.empty();
}

void LevelMove::requestStep(Direction d) {
    plannedSteps.clear();
    if (atRestForInput()) {
        go(d);
        return;
    }
    queuedSteps += puzzle::letterOf(d);
}

void LevelMove::requestUndo() {
    // An undo takes back what is already done: moves still waiting are dropped, undos kept.
    dropQueuedMoves();
    if (atRestForInput()) {
        if (LevelControl::control) LevelControl::control->Undo();
        sinceHeldStep_ = 0;
        return;
    }
    queuedSteps += kUndoEntry;
}

void LevelMove::dropQueuedMoves() {
    plannedSteps.clear();
    std::erase_if(queuedSteps, [](char c) { return c != kUndoEntry && c != kRedoEntry; });
}

void LevelMove::requestRedo() {
    plannedSteps.clear();
    if (atRestForInput()) {
        Redo();
        return;
    }
    queuedSteps += kRedoEntry;
}

// Replaces whatever was waiting. The first letter is taken at once if worker and box are at rest;
// the others follow from keyboardInput, one at each rest.
void LevelMove::planSteps(const std::string& letters) {
    queuedSteps.clear();
    plannedSteps = letters;
    takePendingStep();
}

void LevelMove::cancelSteps() {
    queuedSteps.clear();
    plannedSteps.clear();
}

void LevelMove::takePendingStep() {
    if (!atRest() || !boxAtRest()) return;
    if (!queuedSteps.empty()) {
        const char entry = queuedSteps.front();
        queuedSteps.erase(0, 1);
        if (entry == kUndoEntry) {
            if (LevelControl::control) LevelControl::control->Undo();
        } else if (entry == kRedoEntry) {
            Redo();
        } else if (const auto queued = puzzle::stepOfLetter(entry)) {
            go(queued->direction);
        }
    } else if (!plannedSteps.empty() && LevelControl::control && LevelControl::control->lockControlPad) {
        plannedSteps.clear();
    } else if (!plannedSteps.empty()) {
        const auto planned = puzzle::stepOfLetter(plannedSteps.front());
        plannedSteps.erase(0, 1);
        if (!planned) {
            plannedSteps.clear();
            return;
        }
        const int before = LevelControl::control ? LevelControl::control->Steps : 0;
        go(planned->direction);
        // A plan that meets something it did not expect stops where it is.
        if (LevelControl::control && LevelControl::control->Steps == before) plannedSteps.clear();
    }
}

void LevelMove::Redo() {
    LevelControl* lc = LevelControl::control.get();
    const char letter = redoLetters.next();
    const auto redone = puzzle::stepOfHistoryLetter(letter);
    if (!lc || !redone || !atRest() || !boxAtRest()) return;
    const std::size_t before = lc->StepsHistory.size();
    redoing = true;
    go(redone->direction);
    redoing = false;
    if (lc->StepsHistory.size() == before + 1 && lc->StepsHistory.back() == letter)
        redoLetters.redone();
    else if (lc->StepsHistory.size() != before)
        redoLetters.clear();
}

// ---- steps ---------------------------------------------------------------------------------------

std::string LevelMove::detect(Vec2 p) const {
    // Joins the tags of everything in the cell, for example ",target,box" for a box on a target.
    // The order does not matter, because callers only search the string.
    std::string tags;
    for (const RaycastHit2D& hit : cellHits(p)) {
        if (!hit.collider) continue;
        tags += ",";
        tags += hit.collider->gameObject()->tag;
    }
    return tags;
}

SceneObject* LevelMove::getBox(Vec2 p) const {
    for (const RaycastHit2D& hit : cellHits(p))
        if (hit.collider && hit.collider->gameObject()->tag == "box") return hit.collider->gameObject();
    return nullptr;
}

void LevelMove::GoRight() {
    step(Direction::Right);
}
void LevelMove::GoLeft() {
    step(Direction::Left);
}
void LevelMove::GoUp() {
    step(Direction::Up);
}
void LevelMove::GoDown() {
    step(Direction::Down);
}

void LevelMove::step(Direction d) {
    LevelControl* lc = LevelControl::control.get();
    if (!lc) return;
    const Vec2 direction = worldStep(d);
    const auto [facing, orderChange, logPush] = lookOf(d);
    const Vec3 here = gameObject()->position();
    const Vec2 at(here.x, here.y);
    const std::string ahead = detect(at + direction * kCell);
    const std::string beyond = detect(at + direction * (2 * kCell));
    setInteger("Position", facing);
    boxmove = false;

    const Vec3 move(direction.x * kCell, direction.y * kCell, 0);
    if (isFree(ahead)) {
        setBool("walk", true);
        pos += move;
        ++lc->Steps;
        lc->StepsHistory += puzzle::historyLetterOf({d, false});
        if (!redoing) redoLetters.clear();
        return;
    }
    if (ahead.find("box") != std::string::npos && isFree(beyond)) {
        if (soundOn()) playSound(SoundMoveBox, "SoundMoveBox");
        pos += move;
        ++lc->Steps;
        lc->StepsHistory += puzzle::historyLetterOf({d, true});
        if (!redoing) redoLetters.clear();
        boxobject = getBox(at + direction * kCell);
        if (boxobject) {
            boxpos = boxobject->position() + move;
            boxmove = true;
            completionDue_ = true;
            if (orderChange != 0)
                if (auto* sprite = boxobject->getComponent<SpriteRenderer>())
                    sprite->sortingOrder += orderChange;
        }
        if (logPush) log::info("Push !!!");
        setBool("push", true);
    }
}

void LevelMove::Reset() {
    setBool("walk", false);
    cancelSteps();
    // The letters fit only the position they were undone from.
    redoLetters.clear();
}

// ---- undo ----------------------------------------------------------------------------------------

void LevelMove::Undo() {
    dropQueuedMoves();
    LevelControl* lc = LevelControl::control.get();
    if (!lc || lc->Steps <= 0 || !atRest()) return;
    boxmove = false;

    const char letter = lc->StepsHistory.size() >= static_cast<std::size_t>(lc->Steps)
                            ? lc->StepsHistory[lc->Steps - 1]
                            : '\0';
    // The step back is the step's move reversed, the worker keeps facing the step's way, and a box
    // pulled back takes back the step's change of drawing order.
    const std::optional<puzzle::Step> taken = puzzle::stepOfHistoryLetter(letter);
    if (taken) {
        const StepLook look = lookOf(taken->direction);
        const Vec2 ahead = worldStep(taken->direction);
        const Vec3 here = gameObject()->position();
        const Vec3 back(-ahead.x * kCell, -ahead.y * kCell, 0);
        pos = here + back;
        setInteger("Position", look.facing);
        if (taken->push) {
            // The pulled box stands in the cell ahead, opposite to the step back.
            const Vec2 from = Vec2(here.x, here.y) + ahead * kCell;
            const Vec2 to = from + ahead * 0.1f;
            // The segment starts inside the box and, when it stands on a target, inside the target too;
            // both lie at distance 0, so the box is looked for among the hits at the start.
            SceneObject* box = nullptr;
            for (const RaycastHit2D& hit : Physics2D::linecastAll(from, to)) {
                if (!hit.collider) continue;
                if (hit.collider->gameObject()->tag == "box") {
                    box = find(hit.collider->gameObject()->name);
                    break;
                }
                if (hit.distance > 0) break;
            }
            if (box) {
                boxobject = box;
                boxpos = box->position() + back;
                if (auto* sprite = box->getComponent<SpriteRenderer>())
                    sprite->sortingOrder -= look.orderChange;
                boxmove = true;
                completionDue_ = true;
            }
        }
    }
    setBool("walk", true);
    --lc->Steps;
    lc->StepsHistory.resize(lc->Steps);
    if (taken) redoLetters.undone(letter);
}

// ---- automatic solving ---------------------------------------------------------------------------

void LevelMove::AutoSolving() {
    // Locked before the task starts, so that no key or pad step gets between the solution's moves.
    if (LevelControl::control) LevelControl::control->lockControlPad = true;
    startTask(StartAutoSolving());
}

Task LevelMove::StartAutoSolving() {
    // The playback keeps the usual pace's rhythm, shortened with the chosen speed.
    const double scale = Settings::moveTimeScale();
    // The restarted level's objects take their places in the physics by the next frame at the latest.
    if (scale > 0)
        co_await wait(0.2 * scale);
    else
        co_await nextFrame();
    // The controller lives as long as the worker: both belong to the play scene.
    for (std::size_t i = 0;; ++i) {
        LevelControl* lc = LevelControl::control.get();
        if (!lc) co_return;
        if (i >= lc->CurrentLevelSolution.size()) {
            lc->lockControlPad = false;
            co_return;
        }
        // The stored solution's letters give the directions; each step is judged afresh on the board.
        if (const auto next = puzzle::stepOfLetter(lc->CurrentLevelSolution[i])) go(next->direction);
        if (scale > 0)
            co_await wait(0.5 * scale);
        else
            co_await nextFrame();
        while (!settled()) {
            if (scale > 0)
                co_await wait(0.1 * scale);
            else
                co_await nextFrame();
        }
    }
}

// ---- completion ----------------------------------------------------------------------------------

void LevelMove::completionTest() {
    LevelControl* lc = LevelControl::control.get();
    if (lc->Targets != lc->Completed) return;
    if (!RunCompleted) return;
    if (lc->Steps <= 0) return;

    if (lc->playingOwnLevel()) {
        // An own level earns no coin: its scores live in its collection, the record stays as it is.
        lc->IsGetBonusDiamond = false;
        lc->lockControlPad = true;
        const bool byPlayer = !lc->IsAutoSolving;
        lc->IsAutoSolving = false;
        lc->completeOwnLevel(pushesIn(lc->StepsHistory.substr(0, static_cast<std::size_t>(lc->Steps))), byPlayer);
        RunCompleted = false;
        startTask(StartDancing());
        return;
    }
    const int i = lc->currentLevel - 1;
    if (i < 0 || i >= static_cast<int>(lc->levelBestSteps2.size())) return;
    lc->IsGetBonusDiamond = false;
    lc->lockControlPad = true;
    if (!lc->IsAutoSolving && lc->levelBestSteps2[i] == 0 && lc->Steps <= lc->OriginalLevelBestMove2[i])
        lc->IsGetBonusDiamond = true;
    const bool byPlayer = !lc->IsAutoSolving;
    lc->IsAutoSolving = false;
    lc->levelBestSteps2[i] = lc->Steps;
    if (lc->currentLevel != puzzle::kLevelCount && lc->levelBestSteps2[i + 1] == -1) lc->levelBestSteps2[i + 1] = 0;
    lc->levelStars2[i] = LevelControl::starsFor(lc->Steps, lc->OriginalLevelBestMove2[i]);
    lc->Save();
    // The record keeps the latest completion; the statistics keep the player's best beside it.
    if (byPlayer)
        Settings::recordBest(lc->levelKey(), lc->Steps,
                             pushesIn(lc->StepsHistory.substr(0, static_cast<std::size_t>(lc->Steps))));
    RunCompleted = false;
    startTask(StartDancing());
}

Task LevelMove::StartDancing() {
    setBool("walk", false);
    setBool("push", false);
    setBool("win", true);
    if (auto* confetti = findObjectOfType<ConfettiBurst>()) confetti->burst();
    if (soundOn()) {
        if (AudioSource* music = connected(*this, LevelMusic, "LevelMusic")) music->stop();
        playSound(SoundLevelCompleted, "SoundLevelCompleted");
    }
    co_await wait(3.5);

    LevelControl* lc = LevelControl::control.get();
    UI_Level* display = UI_Level::control.get();
    const bool own = lc && lc->playingOwnLevel();
    const int i = lc ? lc->currentLevel - 1 : -1;
    const bool known = lc && (own || (i >= 0 && i < static_cast<int>(lc->levelStars2.size())));
    if (display) {
        if (display->Msg_LevelCompleted) display->Msg_LevelCompleted->Open();
        if (lc && display->LevelCompletedText) display->LevelCompletedText->text = std::to_string(lc->Steps);
        if (known && display->BestStepsText)
            display->BestStepsText->text = std::to_string(own ? lc->ownMeasure : lc->OriginalLevelBestMove2[i]);
        // An own level without a reference says what its stars were measured against.
        if (display->ReferenceNote) {
            display->ReferenceNote->text =
                own && !lc->ownMeasuredByReference ? Settings::getExtraText(wording::Extra::OwnScoredByBest) : "";
            display->ReferenceNote->gameObject()->setActive(own && !lc->ownMeasuredByReference);
        }
        if (known)
            display->showCompletion(own ? lc->ownStars : lc->levelStars2[i],
                                    own ? lc->ownMeasure : lc->OriginalLevelBestMove2[i], lc->levelBest());
    }
    if (SceneObject* stars = find("StarsImage"); stars && display && known) {
        const Picture* rows[] = {&display->NoStar, &display->OneStar, &display->TwoStars,
                                 &display->ThreeStars};
        const int earned = own ? lc->ownStars : lc->levelStars2[i];
        if (earned >= 0 && earned <= 3)
            if (auto* image = stars->getComponent<UIImage>()) image->picture = *rows[earned];
    }
    if (lc && lc->IsGetBonusDiamond) {
        if (display && display->DiamondPlusOne) display->DiamondPlusOne->setActive(true);
        lc->coins = puzzle::addCoins(lc->coins, 1);
        lc->Save();
    }
    setBool("win", false);
}

// ---- helpers -------------------------------------------------------------------------------------

void LevelMove::setBool(const char* name, bool value) {
    // Without an Animator this does nothing, so stepping and counting do not depend on the
    // animation.
    if (Animator* a = connected(*this, _animator, "the worker's Animator")) a->setBool(name, value);
}

void LevelMove::setInteger(const char* name, int value) {
    if (Animator* a = connected(*this, _animator, "the worker's Animator")) a->setInteger(name, value);
}

void LevelMove::playSound(const Ref<AudioSource>& source, std::string_view name) {
    if (AudioSource* s = connected(*this, source, name)) s->play();
}
