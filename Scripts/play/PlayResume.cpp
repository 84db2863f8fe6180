#include "play/PlayResume.h"

#include <filesystem>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "play/LevelReading.h"
#include "play/UI_Level.h"
#include "play/MovePlanner.h"
#include "puzzle/KeptFile.h"

using namespace cw;

Ref<PlayResume> PlayResume::control;

namespace {

// Fast enough that each replayed step lands within one frame at any frame rate.
constexpr float kReplaySpeed = 100000.0f;
// A changed position is written once the worker rests, at most this often, so a crash loses little.
constexpr float kWriteSeconds = 1.0f;
// Those writes do not wait for the disk (a frame that waited would stall): what they replaced reaches
// the disk at the latest this long after, at the level's end, or when the scene or the app goes. Only a
// crash of the whole system within that time can lose the latest positions.
constexpr float kFlushSeconds = 10.0f;

std::string bookPath() {
    return play::resumeFilePath(Files::persistentDataPath());
}

/// The history is a legal, unfinished play of the level's map.
bool playable(const puzzle::LevelLayout& layout, const std::string& history) {
    play::PlayGrid g = play::PlayGrid::of(layout);
    for (char c : history)
        if (!play::applyLetter(g, c)) return false;
    return !g.solved();
}

}  // namespace

void PlayResume::onCreate() {
    control = this;
}

void PlayResume::onStart() {
    path_ = bookPath();
    readBook();
    closeOffer();
    if (SceneObject* bar = connected(*this, TakeBackBar, "TakeBackBar")) bar->setActive(false);
}

void PlayResume::readBook() {
    book_ = {};
    // Stale temporary files of a run that ended in the middle of a write go with the run's first use of
    // the file (its keeper clears them).
    const bool heldBefore = puzzle::KeptFile::of(path_).held();
    play::ResumeLoad load = play::loadResumeFile(path_);
    held_ = load.held;
    if (load.status == play::ResumeLoad::Status::Ok) book_ = std::move(load.book);
    if (load.status == play::ResumeLoad::Status::Damaged && !load.movedTo.empty())
        log::warning("Resume file set aside (" + load.error + "): " + load.movedTo);
    // One line for the run: the file stays as it is and nothing is written to it.
    if (held_ && !heldBefore)
        log::error("Resume file \"" + path_ + "\" cannot be read (" + load.error +
                   "); it is left as it is and nothing is written to it in this run");
}

void PlayResume::onFrame() {
    follow();
    if (replaying()) stepReplay();
    sinceWrite_ += static_cast<float>(Time::deltaTime());
    LevelMove* mover = LevelMove::Instance.get();
    const bool resting = !replaying() && mover && mover->settled();
    if (dirty_ && resting && (completed_ || sinceWrite_ >= kWriteSeconds)) store(completed_);
    unflushedFor_ = play::resumeFileUnflushed(path_) ? unflushedFor_ + static_cast<float>(Time::deltaTime()) : 0;
    if (unflushedFor_ >= kFlushSeconds && resting) flush();
    if (takeBackLeft_ > 0) {
        takeBackLeft_ -= static_cast<float>(Time::deltaTime());
        if (takeBackLeft_ <= 0 || !history_.empty()) {
            takeBackLeft_ = 0;
            thrownAway_.clear();
            if (SceneObject* bar = connected(*this, TakeBackBar, "TakeBackBar")) bar->setActive(false);
        }
    }
}

void PlayResume::onQuit() {
    keep();
}

void PlayResume::onDestroy() {
    keep();
}

// ---- following the level -------------------------------------------------------------------------

void PlayResume::follow() {
    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    if (!lc || !mover || !lc->IsGameMode) return;
    const uint64_t print = play::mapFingerprint(lc->CurrentLevelData);
    // An own level is kept in its collection's book under its number there.
    const std::string path =
        lc->playingOwnLevel() ? ownShelf().filePath(lc->ownLevel.folder, "resume.data") : bookPath();
    const int level = lc->playingOwnLevel() ? lc->ownLevel.number : lc->currentLevel;
    if (level != level_ || print != print_ || path != path_) {
        // Another level: the one left keeps its place in the book.
        if (level_ > 0 && !completed_ && !(history_.empty() && !offered_.empty()))
            book_.put({level_, print_, history_});
        dirty_ = level_ > 0;
        if (path != path_) {
            if (dirty_)
                write();
            else
                flush();
            path_ = path;
            readBook();
        }
        level_ = level;
        print_ = print;
        history_.clear();
        completed_ = false;
        checked_ = false;
        built_ = false;
        closeOffer();
    }
    // The worker's completion flag of the level before stays down until the new one is built.
    if (!lc->lockControlPad) built_ = true;
    if (built_ && !mover->RunCompleted && !completed_) {
        completed_ = true;
        dirty_ = book_.forget(level_);
    }
    if (!replaying() && lc->StepsHistory != history_) {
        history_ = lc->StepsHistory;
        dirty_ = true;
        // Once played, the level is past its offer: only an untouched level is offered its old play.
        if (!history_.empty()) {
            closeOffer();
            checked_ = true;
        }
    }

    // Once the level stands built and untouched, offer its unfinished play.
    if (!checked_ && !lc->lockControlPad && history_.empty()) {
        checked_ = true;
        if (auto entry = book_.find(level_, print_)) {
            if (playable(lc->layout, entry->history)) {
                offered_ = entry->history;
                if (SettingsPopup* offer = connected(*this, ResumeOffer, "ResumeOffer")) offer->Open();
            } else {
                dirty_ = book_.forget(level_) || dirty_;
            }
        }
    }
}

void PlayResume::keep() {
    if (kept_) return;
    kept_ = true;
    write();
}

void PlayResume::write() {
    store(true);
}

void PlayResume::flush() {
    std::string error;
    if (!play::flushResumeFile(path_, &error)) log::warning("Resume file not flushed: " + error);
}

void PlayResume::store(bool waitForDisk) {
    dirty_ = false;
    sinceWrite_ = 0;
    if (held_) return;
    // A level opened with its offer still unanswered keeps the entry it was offered.
    const bool offerPending = history_.empty() && !offered_.empty();
    if (level_ > 0 && !completed_ && !offerPending)
        book_.put({level_, print_, replaying() ? history_ + replay_ : history_});
    std::string error;
    // A collection removed while one of its levels was open keeps no book.
    const bool gone = path_ != bookPath() && !std::filesystem::is_directory(std::filesystem::path(path_).parent_path());
    if (gone) return;
    if (play::saveResumeFile(path_, book_, &error, waitForDisk))
        Files::keepWrites();
    else
        log::warning("Resume file not written: " + error);
}

// ---- answers -------------------------------------------------------------------------------------

void PlayResume::continueLevel() {
    const std::string history = offered_;
    closeOffer();
    LevelControl* lc = LevelControl::control.get();
    if (!lc || lc->lockControlPad || !lc->StepsHistory.empty()) return;
    startReplay(history);
}

void PlayResume::startAfresh() {
    closeOffer();
    dirty_ = book_.forget(level_) || dirty_;
}

void PlayResume::closeOffer() {
    offered_.clear();
    SettingsPopup* offer = connected(*this, ResumeOffer, "ResumeOffer");
    if (offer && offer->gameObject()->activeSelf()) offer->Close();
}

void PlayResume::restartWithTakeBack() {
    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    if (!lc || lc->lockControlPad || replaying()) return;
    const std::string before = lc->StepsHistory;
    const bool unfinished = mover && mover->RunCompleted;
    lc->RestartLevelCheck();
    if (before.empty() || !unfinished || !lc->StepsHistory.empty()) return;
    history_.clear();
    dirty_ = book_.forget(level_) || dirty_;
    thrownAway_ = before;
    takeBackLeft_ = takeBackSeconds;
    if (SceneObject* bar = connected(*this, TakeBackBar, "TakeBackBar")) bar->setActive(true);
}

void PlayResume::takeBack() {
    LevelControl* lc = LevelControl::control.get();
    const std::string history = std::exchange(thrownAway_, std::string());
    takeBackLeft_ = 0;
    if (SceneObject* bar = connected(*this, TakeBackBar, "TakeBackBar")) bar->setActive(false);
    if (!lc || history.empty() || lc->lockControlPad || !lc->StepsHistory.empty()) return;
    startReplay(history);
}

// ---- the replay ----------------------------------------------------------------------------------

bool PlayResume::replayFromStart(const std::string& history) {
    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    // Locked with the level unfinished: it is being built or played automatically.
    if (!lc || !mover || replaying() || (lc->lockControlPad && mover->RunCompleted)) return false;
    if (UI_Level* display = UI_Level::control.get())
        if (SettingsPopup* done = display->Msg_LevelCompleted.get(); done && done->gameObject()->activeSelf())
            done->Close();
    lc->RestartLevel();
    closeOffer();
    history_.clear();
    completed_ = false;
    startReplay(history);
    return true;
}

void PlayResume::startReplay(const std::string& history) {
    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    if (!lc || !mover || history.empty()) return;
    mover->cancelSteps();
    replay_ = history;
    normalSpeed_ = mover->speed;
    mover->speed = kReplaySpeed;
    // Nothing else moves the worker until the position is back.
    lc->lockControlPad = true;
    stepReplay();
}

void PlayResume::stepReplay() {
    LevelControl* lc = LevelControl::control.get();
    LevelMove* mover = LevelMove::Instance.get();
    if (!lc || !mover) {
        replay_.clear();
        return;
    }
    if (!mover->settled()) return;
    if (replay_.empty()) return;
    const char letter = replay_.front();
    replay_.erase(0, 1);
    const std::size_t before = lc->StepsHistory.size();
    if (const auto step = puzzle::stepOfHistoryLetter(letter)) mover->go(step->direction);
    const bool same = lc->StepsHistory.size() == before + 1 && lc->StepsHistory.back() == letter;
    if (!same) replay_.clear();  // the board is not what the history was played on: stop here
    if (replay_.empty()) {
        mover->speed = normalSpeed_;
        lc->lockControlPad = false;
        history_ = lc->StepsHistory;
    }
}
