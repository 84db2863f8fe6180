#pragma once
// The line mode's controller: one level of a line pack on the board, played with the drawing rules as
// players of line-connection games expect them. The line follows the pointer cell by cell even when it
// jumps several cells in a frame; a line cut by the one being drawn comes back when that drag backs out
// again; a line is one simple path from its endpoint; only a press on a cell reaches the board; a
// stroke that changes nothing adds no move. Undo takes back strokes one by one, the hint draws one line
// of the solution, and a solve is kept in the modes progress file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "linepuzzle/LineBoardControl.h"

namespace cw {
class AudioSource;
}

namespace cw::modes {

class LinePuzzlePlay : public ComponentOf<LinePuzzlePlay, linepuzzle::LineBoardControl> {
  public:
    static Ref<LinePuzzlePlay> control;

    Ref<AudioSource> JoinSound, SolvedSound;
    /// Called once when the board is solved (after the solve is recorded), with whether it was perfect.
    std::function<void()> onSolved;
    /// Called after every change of the board or the moves (for the counters on screen).
    std::function<void()> onChanged;

    /// Puts level `level` of pack `pack` (0 to 4, or "My boards") on the board; false when there is no
    /// such level.
    bool startLevel(int pack, int level);
    /// Takes the board off the screen (the chooser is shown).
    void closeLevel();
    bool playing() const { return playing_; }
    int pack() const { return pack_; }
    int level() const { return level_; }
    /// The number the level shows: its place in its pack, or an own board's record in its file.
    int number() const { return number_; }
    /// The dots of the level (an own board's record goes by them).
    const std::string& puzzle() const { return puzzle_; }
    /// Endpoint pairs of the level; a solve in this many moves is perfect.
    int lines() const { return lines_; }
    int joinedLines() { return checkLineCompleted(); }
    bool solved() const { return solved_; }
    /// Whether the last solve was in as many moves as the board has lines.
    bool perfect() const { return solved_ && Moves == lines_; }
    /// The solved board of the level (for the hint and the tests).
    const std::string& solution() const { return solution_; }

    /// Takes back the last stroke (or hint); false when there is none.
    bool Undo();
    bool canUndo() const { return !undo_.empty(); }
    /// The level as it began.
    void RestartLevel();
    /// Draws one whole line of the solution that is not yet right on the board; false when every line
    /// is right. Any line in its way is cut there. It counts as one move. The price is the caller's
    /// business.
    bool Hint();
    /// The letter the next hint draws, or 0.
    char16_t hintLetter();

    void checkLevelCompleted() override {}

    void onCreate() override;
    void onFrame() override;
    void onLateFrame() override;

  protected:
    SceneObject* hitTest(Vec2 screen) const override { return hitAtPoint(screen); }
    void touchPressed(SceneObject* hit) override;
    void touchMoved(SceneObject* hit) override;
    void touchReleased() override;

  private:
    struct Snapshot {
        std::u16string cells;
        std::vector<linepuzzle::LineSegment> segments;
        int32_t moves = 0;
        int32_t joined = 0;
    };
    Snapshot snapshot() const;
    bool sameBoard(const Snapshot& s) const;
    void stepInto(int32_t cell);
    void giveBackCutLines();
    void afterChange(const Snapshot& before);
    void finishSolve();
    /// The segments of a letter's line in drawing order from its endpoint.
    std::vector<linepuzzle::LineSegment> chainOf(char16_t letter,
                                                 const std::vector<linepuzzle::LineSegment>& segments) const;
    int32_t head() const;
    void playSound(const Ref<AudioSource>& sound) const;

    int pack_ = -1, level_ = -1, lines_ = 0, number_ = 0;
    std::string puzzle_, solution_;
    bool playing_ = false;
    bool solved_ = false;
    bool stroke_ = false;
    int32_t pressCell_ = -1;
    Snapshot strokeStart_;
    std::vector<Snapshot> undo_;
    double solvedAt_ = -1;  // real time of the solve, for the wave over the board
    bool waving_ = false;
};

}  // namespace cw::modes
