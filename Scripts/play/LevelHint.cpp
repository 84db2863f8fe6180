#include "play/LevelHint.h"

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>

#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "Task.h"
#include "frontend/NoticeBar.h"
#include "frontend/PopupKeys.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "play/UI_Level.h"
#include "render/Renderer.h"
#include "solver/LevelSolver.h"
#include "ui/Widgets.h"
#include "work/RunningEngine.h"
#include "work/SliceClock.h"

using namespace cw;
using cw::levels::PuzzleMap;

Ref<LevelHint> LevelHint::control;

namespace {

constexpr Color kDeadTint{1.0f, 0.42f, 0.42f, 1.0f};
constexpr Color kHintBoxTint{1.0f, 0.93f, 0.45f, 1.0f};
constexpr double kShakeSeconds = 0.35;
constexpr int kHintOrder = 900;  // over boxes and the worker
// A search on the frames takes this share of the frame's time (the frame's own work is a few
// milliseconds), within these bounds; on a thread a slice only bounds how long a cancel waits.
constexpr double kFrameSliceShare = 0.5;
constexpr double kMinSliceSeconds = 0.001;
constexpr double kMaxSliceSeconds = 0.008;
constexpr double kThreadSliceSeconds = 0.02;
constexpr double kBreathRate = 6.0;  // radians a second of the searching button's pulse

// Arrow rotation (degrees about z) in puzzle::Direction order up, down, left, right; the sprite points up.
constexpr float kArrowAngle[4] = {0, 180, 90, -90};
constexpr const char* kDirectionName[4] = {"up", "down", "left", "right"};

}  // namespace

struct LevelHint::Search {
    // The job writes only the result, which it shares, so the search may end after the component.
    std::shared_ptr<levels::Hint> result = std::make_shared<levels::Hint>();
    std::unique_ptr<work::Job> job;
    std::string history;
    int level = 0;
    std::string map;  // the level's map text: the player's own levels all have level 0
    int width = 0;
    int worker = 0;
    std::shared_ptr<const levels::HintSearch> search;
    bool toldLonger = false;  // the still-searching notice is up
    std::chrono::steady_clock::time_point asked = std::chrono::steady_clock::now();
};

void LevelHint::onCreate() {
    control = this;
}

void LevelHint::onDestroy() {
    search_.reset();  // cancels the search and waits for it
    clearHint();
}

bool LevelHint::searching() const {
    return search_ && !search_->job->done();
}

// Cells are 2 units wide, columns run right and rows run down from the start position. With a
// start of (-8, 6), row 2 and column 3 lie at (-8 + 6, 6 - 4) = (-2, 2).
Vec3 LevelHint::cellCentre(int row, int col) const {
    const LevelControl* lc = LevelControl::control.get();
    if (!lc) return {};
    return Vec3(static_cast<float>(lc->StartPositionX + 2 * col), static_cast<float>(lc->StartPositionZ - 2 * row), 0) +
           lc->currentPosition;
}

// The inverse of cellCentre, rounded to the nearest cell, so small offsets don't matter: with the
// start at x = -8, x = -2.3 gives 2.85 and so column 3. It reports false for a negative index or a
// row past the last line of the level.
bool LevelHint::cellOf(const Vec3& p, int& row, int& col) const {
    const LevelControl* lc = LevelControl::control.get();
    if (!lc) return false;
    const Vec3 q = p - lc->currentPosition;
    col = static_cast<int>(std::lround((q.x - lc->StartPositionX) / 2.0f));
    row = static_cast<int>(std::lround((lc->StartPositionZ - q.y) / 2.0f));
    return row >= 0 && col >= 0 && row < static_cast<int>(lc->currentLeveldatabyline.size());
}

// The position as the scene holds it: walls and targets from the level rows, the boxes and the worker
// where their objects stand (the map keeps one cell of padding, so row r, column c is cell
// (r + 1) * width + c + 1).
bool LevelHint::readPosition(PuzzleMap& map, std::vector<SceneObject*>* boxes) const {
    const LevelControl* lc = LevelControl::control.get();
    if (!lc || !LevelMove::Instance || lc->currentLeveldatabyline.empty()) return false;
    if (!levels::fromLayout(lc->layout, map)) return false;
    map.boxes.clear();
    int row = 0, col = 0;
    for (SceneObject* box : findObjectsWithTag("box")) {
        if (box->name.find("Level") == std::string::npos || !cellOf(box->position(), row, col)) continue;
        const int cell = (row + 1) * map.width + col + 1;
        if (cell >= map.cellCount()) return false;
        if (map.wall[cell]) {
            // A box walled in on its target is no part of the puzzle; any other box on a wall is.
            const puzzle::CellKind kind = lc->layout.at(row, col);
            if (puzzle::holdsBox(kind) && puzzle::holdsTarget(kind)) continue;
            return false;
        }
        map.boxes.push_back(cell);
        if (boxes) boxes->push_back(box);
    }
    if (!cellOf(LevelMove::Instance->pos, row, col)) return false;
    map.worker = (row + 1) * map.width + col + 1;
    std::vector<int> sorted = map.boxes;
    std::sort(sorted.begin(), sorted.end());
    map.boxes = sorted;
    return levels::solverRefusal(map).empty();
}

void LevelHint::onFrame() {
    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    if (!lc || !mover) return;
    // H, or the gamepad's X.
    if ((Input::getKeyDown(Key::H) || Input::getKeyDown(Key::X)) && !PopupKeys::screenCovered()) AskHint();

    // A new level: a new deadlock table, and nothing of the old level's marks or hint.
    if (lc->currentLevel != seenLevel_ || lc->CurrentLevelData != tableLevel_) {
        seenLevel_ = lc->currentLevel;
        tableLevel_ = lc->CurrentLevelData;
        clearMarks();
        clearHint();
        if (search_) search_->job->cancel();
        table_.reset();
        PuzzleMap level;
        if (levels::fromLayout(lc->layout, level)) table_ = std::make_shared<levels::DeadlockTable>(level);
        seenHistory_ = "\x01";  // checked again once the level stands
    }

    const std::string history = lc->StepsHistory.substr(0, std::max(0, lc->Steps));
    if (mover->atRest() && mover->boxAtRest() && history != seenHistory_ && !lc->lockControlPad) {
        seenHistory_ = history;
        updateMarks();
        if (!hintCells_.empty() && history != hintHistory_) clearHint();
    }

    // The shake: the picture swings about its centre while the box itself stays on its cell.
    const double now = Time::time();
    for (Marked& m : marked_) {
        if (!m.box) continue;
        auto* sprite = m.box->getComponent<SpriteRenderer>();
        if (!sprite) continue;
        if (now < m.shakeUntil) {
            const double left = (m.shakeUntil - now) / kShakeSeconds;
            sprite->pivot.x = 0.5f + static_cast<float>(0.07 * left * std::sin(now * 55.0));
        } else {
            sprite->pivot.x = 0.5f;
        }
    }

    // A step taken while the search runs makes its answer another position's: it stops.
    if (searching() && history != search_->history) search_->job->cancel();
    // On the virtual clock the search runs here, so its answer lands in this frame whatever the
    // machine's speed or load; on the frames it runs one slice; on a worker thread this only looks
    // whether it has finished.
    if (search_ && search_->job->poll()) finishSearch();
    // The first second found nothing and the solving mode carries on: the player hears of it.
    if (searching() && !search_->toldLonger && search_->search && search_->search->carryingOn()) {
        search_->toldLonger = true;
        NoticeBar::show(Settings::getExtraText(wording::Extra::StillSearching));
    }
    // The button breathes while the search runs, so a slow one shows it is at work.
    if (searching())
        if (SceneObject* button = connected(*this, ButtonHint, "ButtonHint"))
            if (auto* image = button->getComponent<UIImage>())
                image->color.a = static_cast<float>(0.5 + 0.2 * std::sin(now * kBreathRate));
    // Frames keep coming while something moves or a search may finish.
    bool busy = searching();
    for (const Marked& m : marked_) busy = busy || now < m.shakeUntil;
    if (busy && !awake_) {
        awake_ = true;
        startTask([](LevelHint* self) -> Task {
            while (self->searching() || self->shaking()) co_await nextFrame();
            self->awake_ = false;
        }(this));
    }
}

bool LevelHint::shaking() const {
    const double now = Time::time();
    for (const Marked& m : marked_)
        if (now < m.shakeUntil) return true;
    return false;
}

// Works in two passes: boxes that are no longer dead get their colours back, then newly dead ones
// are tinted. Boxes that stay dead are left alone and don't shake again. With marks switched off,
// no table or an unreadable position, the dead list is empty and all marks go.
void LevelHint::updateMarks() {
    const bool on = !Settings::control || Settings::control->ShowDeadlockMarks;
    PuzzleMap map;
    std::vector<SceneObject*> objects;
    std::vector<int> dead;
    if (on && table_ && readPosition(map, &objects)) dead = table_->deadBoxes(map);
    std::vector<Marked> kept;
    for (Marked& m : marked_) {
        bool still = false;
        if (m.box)
            for (int cell : dead) {
                int row = 0, col = 0;
                still = still || (cellOf(m.box->position(), row, col) && (row + 1) * map.width + col + 1 == cell);
            }
        if (still) {
            // Keeping the entry keeps the colour saved when the box was first marked; marking it
            // afresh would save the red tint as its normal colour.
            kept.push_back(m);
            continue;
        }
        if (!m.box) continue;
        if (auto* sprite = m.box->getComponent<SpriteRenderer>()) {
            sprite->color = m.spriteColour;
            sprite->pivot.x = 0.5f;
        }
        if (auto* model = m.box->getComponentInChildren<MeshRenderer>(true)) model->color = m.modelColour;
    }
    marked_ = std::move(kept);
    for (int cell : dead) {
        // The table answers with cells, so the object is found by comparing its own cell with the
        // dead one.
        for (SceneObject* box : objects) {
            int row = 0, col = 0;
            if (!cellOf(box->position(), row, col) || (row + 1) * map.width + col + 1 != cell) continue;
            bool known = false;
            for (const Marked& m : marked_) known = known || m.box.get() == box;
            if (known) continue;
            Marked m;
            m.box = box;
            if (auto* sprite = box->getComponent<SpriteRenderer>()) {
                m.spriteColour = sprite->color;
                sprite->color = kDeadTint;
            }
            // Picture and model have separate colours, each saved and tinted on its own, and a box
            // may have just one of them.
            if (auto* model = box->getComponentInChildren<MeshRenderer>(true)) {
                m.modelColour = model->color;
                model->color = kDeadTint;
            }
            m.shakeUntil = Time::time() + kShakeSeconds;
            marked_.push_back(m);
        }
    }
}

void LevelHint::clearMarks() {
    for (Marked& m : marked_) {
        if (!m.box) continue;
        if (auto* sprite = m.box->getComponent<SpriteRenderer>()) {
            sprite->color = m.spriteColour;
            sprite->pivot.x = 0.5f;
        }
        if (auto* model = m.box->getComponentInChildren<MeshRenderer>(true)) model->color = m.modelColour;
    }
    marked_.clear();
}

std::vector<std::pair<int, int>> LevelHint::markedCells() const {
    std::vector<std::pair<int, int>> out;
    for (const Marked& m : marked_) {
        int row = 0, col = 0;
        if (m.box && cellOf(m.box->position(), row, col)) out.emplace_back(row, col);
    }
    // Sorted by row and then column, so the result doesn't depend on the order in which boxes were
    // marked.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::pair<int, int>> LevelHint::hintCells() const {
    return hintCells_;
}

void LevelHint::RequestHint() {
    LevelControl* lc = LevelControl::control.get();
    if (!lc || lc->lockControlPad || searching() || !LevelMove::Instance || !LevelMove::Instance->atRest()) return;
    PuzzleMap map;
    if (!readPosition(map, nullptr) || map.isSolved()) return;
    search_.reset();
    clearHint();
    auto s = std::make_shared<Search>();
    s->history = lc->StepsHistory.substr(0, std::max(0, lc->Steps));
    s->level = lc->currentLevel;
    s->map = lc->CurrentLevelData;
    s->width = map.width;
    s->worker = map.worker;
    const work::Where where = work::possible(searchPlace.value_or(work::whereForRunningEngine()));
    // On the frames a slice takes a share of the frame's time; elsewhere a slice only bounds how long
    // a cancel waits.
    std::function<double()> slice = [] { return kThreadSliceSeconds; };
    if (where == work::Where::Frame)
        slice = [] { return std::clamp(Time::deltaTime() * kFrameSliceShare, kMinSliceSeconds, kMaxSliceSeconds); };
    s->job = searchJob(where, map, searchSeconds, carryOnSeconds, std::move(slice), s->result, {}, &s->search);
    search_ = s;
    if (SceneObject* button = connected(*this, ButtonHint, "ButtonHint"))
        if (auto* image = button->getComponent<UIImage>()) image->color.a = 0.5f;
}

std::unique_ptr<work::Job> LevelHint::searchJob(work::Where where, const PuzzleMap& map, double seconds,
                                                double inAllSeconds, std::function<double()> sliceSeconds,
                                                std::shared_ptr<levels::Hint> result, std::function<double()> now,
                                                std::shared_ptr<const levels::HintSearch>* searchOut) {
    // The limits count the search's own time, summed over its slices, as a thread of its own would.
    auto clock = std::make_shared<work::SliceClock>(std::move(now));
    std::function<bool()> stopLonger;
    if (inAllSeconds > seconds) stopLonger = [clock, inAllSeconds] { return clock->spent() > inAllSeconds; };
    auto search = std::make_shared<levels::HintSearch>(
        map, [clock, seconds] { return clock->spent() > seconds * levels::kHintShortestShare; },
        [clock, seconds] { return clock->spent() > seconds; }, levels::SolveOptions::Fallback::Bidirectional,
        std::move(stopLonger));
    if (searchOut) *searchOut = search;
    return work::Job::steps(where, work::slicesOf<levels::HintSearch>(
                                       std::move(search), std::move(clock), std::move(sliceSeconds),
                                       [result](levels::HintSearch& done) { *result = done.hint(); }));
}

void LevelHint::finishSearch() {
    std::shared_ptr<Search> s = std::move(search_);
    if (s->toldLonger) NoticeBar::withdraw(Settings::getExtraText(wording::Extra::StillSearching));
    if (SceneObject* button = connected(*this, ButtonHint, "ButtonHint"))
        if (auto* image = button->getComponent<UIImage>()) image->color.a = 1.0f;
    LevelControl* lc = LevelControl::control.get();
    if (!lc || s->job->cancelled() || lc->currentLevel != s->level || lc->CurrentLevelData != s->map ||
        lc->lockControlPad)
        return;
    // The position moved on while the search ran: its answer belongs to another position.
    if (lc->StepsHistory.substr(0, std::max(0, lc->Steps)) != s->history) return;
    const levels::Hint& h = *s->result;
    if (h.status == levels::SolveStatus::Unsolvable) {
        openMessage(lc->Steps > 0, Settings::getExtraText(wording::Extra::NoSolutionHere));
        return;
    }
    if (h.status != levels::SolveStatus::Solved || h.box < 0) {
        if (h.status == levels::SolveStatus::GaveUp)
            openMessage(false, Settings::getExtraText(wording::Extra::NoHintInTime));
        return;
    }
    if (lc->coins < hintPrice) {
        lc->CheckCoin();  // the no-diamond message with its video offer
        return;
    }
    lc->coins -= hintPrice;
    lc->Save();
    hintHistory_ = s->history;
    showHint(h.box, h.dir, h.walk, s->worker, s->width);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - s->asked).count();
    char line[160];
    std::snprintf(line, sizeof line, "Hint after %.2f s: the box at row %d, column %d, %s%s", waited,
                  h.box / s->width - 1, h.box % s->width - 1, kDirectionName[h.dir],
                  h.shortest ? " (shortest)" : "");
    log::info(line);
}

void LevelHint::AskHint() {
    LevelControl* lc = LevelControl::control.get();
    if (!lc || lc->lockControlPad || searching() || !LevelMove::Instance || !LevelMove::Instance->atRest()) return;
    if (lc->coins < hintPrice) {
        // The no-diamond message, with the hint's price and its video offer.
        if (UI_Level* display = UI_Level::control.get()) {
            if (UIText* text = display->NoDiamondMessage.get()) text->text = "x" + std::to_string(hintPrice);
            if (SettingsPopup* popup = display->Msg_NoDiamond.get()) popup->Open();
        }
        return;
    }
    if (UIText* price = HintPriceText.get()) price->text = "x" + std::to_string(hintPrice) + "?";
    if (SettingsPopup* ask = connected(*this, Msg_HintConfirm, "Msg_HintConfirm"))
        ask->Open();
    else
        RequestHint();
}

void LevelHint::openMessage(bool offerUndo, const std::string& text) {
    if (UIText* label = connected(*this, NoSolutionText, "NoSolutionText")) label->text = text;
    if (SceneObject* undo = connected(*this, NoSolutionUndo, "NoSolutionUndo")) undo->setActive(offerUndo);
    if (SettingsPopup* message = connected(*this, Msg_NoSolution, "Msg_NoSolution")) message->Open();
}

void LevelHint::UndoFromMessage() {
    if (SettingsPopup* message = connected(*this, Msg_NoSolution, "Msg_NoSolution")) message->Close();
    // The undo goes through LevelControl, so it is ignored while the pad is locked.
    if (LevelControl* lc = LevelControl::control.get()) lc->Undo();
}

void LevelHint::showHint(int boxCell, int dir, const std::string& walk, int worker, int width) {
    clearHint();
    Scene& scene = Engine::current().activeScene();
    auto place = [&](const char* name, const char* picture, int cell, float size, float angle) {
        const int row = cell / width - 1, col = cell % width - 1;
        SceneObject* o = scene.createObject(name);
        o->setPosition(cellCentre(row, col));
        o->setEulerAngles(Vec3(0, 0, angle));
        auto* sprite = o->addComponent<SpriteRenderer>(Picture::load(picture), Vec2(size, size));
        sprite->sortingOrder = kHintOrder;
        hintObjects_.emplace_back(o);
        hintCells_.emplace_back(row, col);
    };
    const int offsets[4] = {-width, width, -1, 1};
    place("HintArrow", "Sprites/HintArrow", boxCell, 2.0f, kArrowAngle[dir]);
    int cell = worker;
    for (char ch : walk) {
        const auto step = puzzle::stepOfLetter(ch);
        if (!step || step->push) break;
        cell += offsets[puzzle::indexOf(step->direction)];
        place("HintStep", "Sprites/HintStep", cell, 0.9f, 0);
    }
    // The box itself glows while the hint stands.
    int row = 0, col = 0;
    for (SceneObject* box : findObjectsWithTag("box")) {
        if (box->name.find("Level") == std::string::npos || !cellOf(box->position(), row, col)) continue;
        if ((row + 1) * width + col + 1 != boxCell) continue;
        if (auto* sprite = box->getComponent<SpriteRenderer>()) {
            hintBox_ = box;
            hintBoxColour_ = sprite->color;
            sprite->color = kHintBoxTint;
        }
    }
}

void LevelHint::clearHint() {
    for (auto& o : hintObjects_)
        if (o) destroy(o.get());
    hintObjects_.clear();
    hintCells_.clear();
    if (hintBox_)
        if (auto* sprite = hintBox_->getComponent<SpriteRenderer>()) {
            // A box that is marked as dead goes back to the red tint and not to the saved colour,
            // so that removing the hint doesn't wipe out the mark.
            bool dead = false;
            for (const Marked& m : marked_) dead = dead || m.box.get() == hintBox_.get();
            sprite->color = dead ? kDeadTint : hintBoxColour_;
        }
    hintBox_ = {};
}
