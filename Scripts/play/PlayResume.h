#pragma once
// Positions kept across leaving: a level left unfinished is offered to be continued when it opens
// again (the book lives in "resume.data" beside the save file), and a restart can be taken back for a
// few seconds. Both restore a position by playing its history again, step by step, through the
// ordinary step operation, so steps, history and completion stay exactly as in play.
#include <cstdint>
#include <string>

#include "Object.h"
#include "play/ResumeRecord.h"

class SettingsPopup;

class PlayResume : public cw::ComponentOf<PlayResume> {
  public:
    static cw::Ref<PlayResume> control;

    /// The offer to continue an unfinished level (continue or start afresh).
    cw::Ref<SettingsPopup> ResumeOffer;
    /// The bar that offers to take a restart back; shown for `takeBackSeconds`.
    cw::Ref<cw::SceneObject> TakeBackBar;
    float takeBackSeconds = 5.0f;

    void onCreate() override;
    /// Reads the book; a damaged file is set aside and logged.
    void onStart() override;
    /// Follows the level, runs a replay, closes the take-back bar when its time is up, and writes a
    /// changed book once the worker rests (at most once a second; at once when the level is completed).
    void onFrame() override;
    /// Keeps the unfinished level in the book file.
    void onQuit() override;
    void onDestroy() override;

    /// The restart button: restarts, and offers for a while to take it back when there was play to lose.
    void restartWithTakeBack();
    /// Restores the position and history the last restart threw away.
    void takeBack();
    /// The offer's answers.
    void continueLevel();
    void startAfresh();

    bool replaying() const { return !replay_.empty(); }
    /// Restarts the level and plays `history` (history letters) from its start, the completed popup
    /// closed; false while the level is being built or played automatically.
    bool replayFromStart(const std::string& history);
    const cw::play::ResumeBook& book() const { return book_; }
    /// Writes the book a last time as the scene goes, with the level in play as its most recent entry.
    void keep();
    /// Writes the book now, and waits for the disk to hold it.
    void write();

  private:
    /// Reads the book at `path_`; a damaged file is set aside and logged.
    void readBook();
    void follow();
    void startReplay(const std::string& history);
    void stepReplay();
    void closeOffer();
    /// Writes the book; without `waitForDisk` it reaches the disk at the next flush.
    void store(bool waitForDisk);
    /// Waits for the disk to hold the book last written without waiting.
    void flush();

    cw::play::ResumeBook book_;
    std::string path_;  // the book's file: "resume.data", or an own collection's
    int level_ = 0;
    uint64_t print_ = 0;
    std::string history_;
    bool completed_ = false;
    bool checked_ = false;
    bool built_ = false;  // the level in play has stood built and free since it started
    std::string offered_;
    std::string replay_;
    float normalSpeed_ = 0;
    std::string thrownAway_;
    float takeBackLeft_ = 0;
    bool kept_ = false;
    bool held_ = false;         // the file could not be read this run: never written
    bool dirty_ = false;        // the book on disk is behind
    float sinceWrite_ = 1e9f;   // seconds since the last write
    float unflushedFor_ = 0;    // seconds the book on disk may not have reached the disk
};
