/*
 * Turns the first touch into planned worker steps. A press reads the board from the scene and
 * remembers its cell; the release reads the board again and becomes a click or, if the press was
 * on a box, a drag. Both ask the planner for letters and hand them to the mover, or shake the
 * worker when there is no plan. Between press and release the only state is the pressed cell, two
 * flags and the reach marks. The same frame call also plays the shake and refreshes the two
 * counter labels.
 */
#include "play/PlayPointer.h"

#include <cmath>

#include "Engine.h"
#include "input/Input.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeDegrees = 12.0f;
constexpr int kMarkOrder = -1;  // over the floor, with the targets, under boxes and walls
const Color kMarkColor(1.0f, 0.92f, 0.35f, 0.45f);

// Cell centres lie 2 units apart, with columns growing with x and rows growing as y falls.
// Rounding gives each centre the unit on either side of it: with both origins at 0, x = 4.9 gives
// 2.45 and column 2, x = 5.2 gives 2.6 and column 3. A point off the grid gives -1, which callers
// must check before indexing.
int cellOfWorld(const LevelControl& lc, const play::PlayGrid& g, Vec3 p) {
    const int col = static_cast<int>(std::lround((p.x - lc.currentPosition.x - lc.StartPositionX) / 2.0f));
    const int row = static_cast<int>(std::lround((lc.StartPositionZ - (p.y - lc.currentPosition.y)) / 2.0f));
    return g.inside(col, row) ? g.index(col, row) : -1;
}

}  // namespace

// Only the walls and size come from the layout; its boxes are wiped and set again from the tagged
// scene objects, so the planner sees the level as played so far.
std::optional<play::PlayGrid> PlayPointer::boardNow() {
    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    if (!lc || !mover || lc->currentLeveldatabyline.empty()) return std::nullopt;
    play::PlayGrid g = play::PlayGrid::of(lc->layout);
    if (g.width == 0) return std::nullopt;
    std::fill(g.box.begin(), g.box.end(), 0);
    const std::string prefix = "Level" + std::to_string(lc->currentLevel) + "_";
    for (SceneObject* o : findObjectsWithTag("box")) {
        // The underscore closing the prefix matters: "Level1_" does not match a box named
        // "Level12_...".
        if (o->name.rfind(prefix, 0) != 0) continue;
        Vec3 p = o->position();
        // A box still gliding counts where it will come to rest, not in the cell it is leaving.
        if (mover->boxmove && mover->boxobject.get() == o) p = mover->boxpos;
        const int c = cellOfWorld(*lc, g, p);
        if (c >= 0) g.box[static_cast<std::size_t>(c)] = 1;
    }
    g.worker = cellOfWorld(*lc, g, mover->pos);
    return g;
}

int PlayPointer::cellAt(const play::PlayGrid& grid, Vec2 screen) {
    LevelControl* lc = LevelControl::control.get();
    Camera* cam = Camera::main();
    if (!lc || !cam) return -1;
    return cellOfWorld(*lc, grid, cam->screenToWorldPoint(screen));
}

// The inverse of cellOfWorld: with both origins at 0, column 3 and row 2 give (6, -4). The two
// must change together.
Vec3 PlayPointer::cellCentre(int col, int row) {
    LevelControl* lc = LevelControl::control.get();
    if (!lc) return Vec3(0, 0, 0);
    return Vec3(static_cast<float>(lc->StartPositionX + 2 * col), static_cast<float>(lc->StartPositionZ - 2 * row),
                0) +
           lc->currentPosition;
}

// ---- the pointer ---------------------------------------------------------------------------------

void PlayPointer::onFrame() {
    // Counters and shake come before the early returns below, so they also run while the controls
    // are locked.
    updateCounters();
    if (shakeLeft_ > 0) {
        shakeLeft_ -= static_cast<float>(Time::deltaTime());
        if (LevelMove* mover = LevelMove::Instance.get()) {
            // Clamping to 0 makes the last angle exactly 0, so the worker ends upright. The swing
            // shrinks with the time left: at t = 0.175 it is halved, about 6 degrees.
            const float t = std::max(shakeLeft_, 0.0f);
            const float angle = kShakeDegrees * std::sin(t * 45.0f) * (t / kShakeSeconds);
            mover->gameObject()->setEulerAngles(Vec3(0, 0, angle));
        }
    }

    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    const bool playing = lc && mover && lc->IsGameMode && !lc->lockControlPad && !lc->IsAutoSolving;
    // Losing the touch or the right to play drops the press, so a later release cannot act on a
    // stale cell.
    if (!playing || Input::touchCount() <= 0) {
        if (dragging_) clearReach();
        pressed_ = dragging_ = false;
        return;
    }
    const Touch touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) {
        pressed_ = false;
        // With pressed_ left false, the release of a touch that began on a widget is ignored too.
        if (UI::isPointerOverWidget(touch.fingerId)) return;
        auto board = boardNow();
        if (!board) return;
        // Pressing the board drops the steps still planned, even if the press leads to no move.
        mover->cancelSteps();
        pressed_ = true;
        pressCell_ = cellAt(*board, touch.position);
        dragging_ = pressCell_ >= 0 && board->box[static_cast<std::size_t>(pressCell_)];
        if (dragging_) showReach(*board, pressCell_);
        return;
    }
    if (!pressed_) return;
    if (touch.phase == TouchPhase::Cancelled) {
        clearReach();
        pressed_ = dragging_ = false;
        return;
    }
    if (touch.phase != TouchPhase::Ended) return;
    const bool wasDragging = dragging_;
    clearReach();
    pressed_ = dragging_ = false;
    // The board is read afresh because a glide may have ended or boxes moved since the press.
    auto board = boardNow();
    if (!board) return;
    const int cell = cellAt(*board, touch.position);
    if (wasDragging) {
        if (cell != pressCell_) drag(pressCell_, cell);
    } else if (cell == pressCell_) {
        // A press that travels to another cell is a swipe, not a click.
        click(cell);
    }
}

void PlayPointer::click(int cell) {
    auto board = boardNow();
    if (!board || !LevelMove::Instance) return;
    if (cell >= 0 && cell == board->worker) return;
    if (auto path = play::walkPath(*board, cell)) {
        LevelMove::Instance->planSteps(*path);
        return;
    }
    // A click on the outer walls or beyond means nothing; a cell that cannot be reached says so.
    if (cell >= 0 && !board->wall[static_cast<std::size_t>(cell)]) shake();
}

void PlayPointer::drag(int from, int to) {
    auto board = boardNow();
    if (!board || !LevelMove::Instance) return;
    if (auto plan = play::pushPath(*board, from, to)) {
        LevelMove::Instance->planSteps(plan->letters);
        return;
    }
    shake();
}

void PlayPointer::shake() {
    shakeLeft_ = kShakeSeconds;
}

// ---- the reach marks -----------------------------------------------------------------------------

void PlayPointer::showReach(const play::PlayGrid& grid, int from) {
    clearReach();
    const std::vector<uint8_t> reach = play::boxReach(grid, from);
    Scene& scene = Engine::current().activeScene();
    for (int c = 0; c < static_cast<int>(reach.size()); ++c) {
        // The box's own cell gets no mark, since dropping it there does nothing.
        if (!reach[static_cast<std::size_t>(c)] || c == from) continue;
        SceneObject* mark = scene.createObject("ReachMark");
        mark->tag = "reachmark";
        mark->setPosition(cellCentre(grid.col(c), grid.row(c)));
        auto* sprite = mark->addComponent<SpriteRenderer>(reachMark, Vec2(1.6f, 1.6f));
        sprite->color = kMarkColor;
        sprite->sortingOrder = kMarkOrder;
        marks_.emplace_back(mark);
    }
}

void PlayPointer::clearReach() {
    for (auto& m : marks_)
        if (m) destroy(m.get());
    marks_.clear();
}

// ---- counters ------------------------------------------------------------------------------------

int PlayPointer::pushesOf(const std::string& history) {
    int n = 0;
    // Each comparison adds 0 or 1: "RRSUM" gives 2, for S and M.
    for (char c : history) n += c == 'S' || c == 'M' || c == 'V' || c == 'E';
    return n;
}

int PlayPointer::threeStarSteps(int reference) {
    return LevelControl::mostStepsFor(3, reference);
}

void PlayPointer::updateCounters() {
    LevelControl* lc = LevelControl::control.get();
    if (!lc) return;
    if (UIText* label = connected(*this, PushesText, "PushesText")) {
        std::string pushes = std::to_string(pushesOf(lc->StepsHistory));
        // The label is touched only when its text changes; the remembered text starts empty, so
        // the first value is written.
        if (pushes != shownPushes_) label->text = shownPushes_ = pushes;
    }
    if (UIText* label = connected(*this, StarTargetText, "StarTargetText")) {
        // Levels count from 1 and the table from 0. An index outside the table gives reference 0,
        // shown as "-".
        const int i = lc->currentLevel - 1;
        // An own level's reference is our solver's, when it has one.
        const int reference = lc->playingOwnLevel() ? lc->CurrentLevelBestMove
                              : i >= 0 && i < static_cast<int>(lc->OriginalLevelBestMove2.size())
                                  ? lc->OriginalLevelBestMove2[i]
                                  : 0;
        std::string target = reference > 0 ? std::to_string(threeStarSteps(reference)) : "-";
        if (target != shownTarget_) label->text = shownTarget_ = target;
    }
}
