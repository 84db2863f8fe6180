#pragma once
// The worker: its steps and pushes, found through the physics at the cells ahead, its glide, the
// keyboard and pad input, the completion test, undo, the automatic playback and the celebration.
#include <memory>
#include <string>
#include <string_view>

#include "Object.h"
#include "play/MovePlanner.h"
#include "puzzle/Step.h"

namespace cw {
class Animator;
class AudioSource;
class AudioClip;
}  // namespace cw

class LevelMove : public cw::ComponentOf<LevelMove> {
  public:
    static cw::Ref<LevelMove> Instance;

    cw::Ref<cw::Animator> _animator;
    std::string WorkerDirection = "Up";
    cw::Vec3 pos{0, 0, 0};
    cw::Vec3 boxpos{0, 0, 0};
    cw::Ref<cw::SceneObject> boxobject;
    bool boxmove = false;
    float speed = 6;
    bool RunCompleted = true;
    cw::Ref<cw::AudioSource> SoundMoveBox;
    cw::Ref<cw::AudioSource> SoundLevelCompleted;
    cw::Ref<cw::AudioSource> SoundEnterLevel;
    cw::Ref<cw::AudioSource> LevelMusic;
    std::shared_ptr<cw::AudioClip> MusicClip1, MusicClip2, MusicClip3, MusicClip4, MusicClip5;

    /// Takes `Instance`, finds the animator and stops the walk.
    void onCreate() override;
    /// Puts the level music clip of the selected pack into `LevelMusic`.
    void onStart() override;
    /// Input, the glide of the worker and the pushed box (landing in the same frame), and the
    /// completion test once a push or pull has come to rest.
    void onFrame() override;

    // ---- steps ----
    /// One step each; callers take a step only while the worker is at rest.
    void GoRight();
    void GoLeft();
    void GoUp();
    void GoDown();
    /// Tags of every collider at `pos`, each after a ",", in the order the physics reports them.
    std::string detect(cw::Vec2 pos) const;
    /// The object of the first collider at `pos` tagged exactly "box", or null.
    cw::SceneObject* getBox(cw::Vec2 pos) const;
    void Reset();

    // ---- undo ----
    /// Takes back the last step of `StepsHistory`, pulling a pushed box back.
    void Undo();

    // ---- queued and planned steps, redo ----
    /// One step in direction `d`.
    void go(cw::puzzle::Direction d);
    /// A key or pad tap: the step at once when the worker is at rest, else kept and taken in order as
    /// soon as it is. Cancels a planned walk or drag.
    void requestStep(cw::puzzle::Direction d);
    /// An undo key or button press: at once when at rest, else kept in order; drops the moves still
    /// waiting in the queue (not the undos).
    void requestUndo();
    /// A redo key press, kept like a step.
    void requestRedo();
    /// Solution letters taken one per rest, as a walk or drag planned on the board; replaces any plan.
    void planSteps(const std::string& letters);
    /// Forgets the queued and the planned steps.
    void cancelSteps();
    bool stepsPending() const { return !queuedSteps.empty() || !plannedSteps.empty(); }
    /// Plays again the last letter taken back by undo, while the worker is at rest.
    void Redo();
    /// Letters taken back by undo since the last new move.
    cw::play::RedoLetters redoLetters;
    std::string queuedSteps;   // walk letters, undos ('<') and redos ('>') of keys and taps kept during a glide
    std::string plannedSteps;  // solution letters of a walk or drag

    // ---- automatic solving ----
    /// Locks the pad and starts the playback of the level's stored solution.
    void AutoSolving();
    /// The playback: after 0.2 s, one letter of `CurrentLevelSolution` every 0.5 s at the least, each
    /// issued only once the previous step has come to rest; unlocks the pad at its end.
    cw::Task StartAutoSolving();

    // ---- completion ----
    /// The celebration: the dance, the completed sound, after 3.5 s the popup and the bonus coin.
    cw::Task StartDancing();

    /// World units per second of the glide: `speed` at the chosen move speed (infinite for moves made
    /// at once).
    float glideSpeed() const;
    /// The worker stands on `pos` (closer than 0.00001 units).
    bool atRest() const;
    /// The moving box stands on `boxpos`, or no box is moving.
    bool boxAtRest() const;
    /// At rest, no box moving, and the completion test of the last push or pull has run.
    bool settled() const;
    /// Ends what the level being left still has going: the celebration, the playback, the glides
    /// (the worker stands on `pos`) and a completion test still due. Every level start and restart
    /// calls it, so nothing moving in one level counts in the next.
    void stopLevelActivity();

  private:
    void step(cw::puzzle::Direction direction);
    void keyboardInput();
    /// Takes one queued or planned step once the worker and its box are at rest.
    void takePendingStep();
    bool redoing = false;
    /// The on-screen pad: taps during a glide are queued like keys; a held button steps at each rest.
    void padInput(bool locked);
    bool padHeld_[4] = {false, false, false, false};  // right, left, up, down in the last frame
    bool undoButtonHeld_ = false;
    /// A held arrow (key, pad or gamepad) walks on and a held undo undoes on, one at every rest.
    void heldInput(bool locked);
    float heldSeconds_[5] = {0, 0, 0, 0, 0};  // right, left, up, down, undo
    float sinceHeldStep_ = 0;
    /// Forgets the queued moves and the plan, keeping queued undos.
    void dropQueuedMoves();
    /// At rest with nothing queued: a new press acts at once.
    bool atRestForInput() const;
    void completionTest();
    void setBool(const char* name, bool value);
    void setInteger(const char* name, int value);
    void playSound(const cw::Ref<cw::AudioSource>& source, std::string_view name);

    /// A box was pushed or pulled and the completion test has not yet run where it came to rest.
    bool completionDue_ = false;
    /// The test ran in the frame of rest; it runs once more after the next physics step, in case a
    /// contact of the resting place had not reached the count yet.
    bool recheckDue_ = false;
};
