#pragma once
// Moves planned on a plain copy of the board: the worker's shortest walk to a cell, a box dragged to a
// cell with the fewest pushes (then the fewest moves), the cells a box can reach, and the check that a
// history of letters is a legal play of a level. Plans are spelled as solutions ("u d l r", upper case
// for pushes, `puzzle/Step.h`). Pure code: the play scene turns each planned letter into one ordinary
// step, so steps, history, undo and completion never see a difference.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/LevelLayout.h"
#include "puzzle/Step.h"

namespace cw::play {

/// The board as cells, row 0 at the top: walls, boxes, targets and the worker's cell.
struct PlayGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> wall, box, target;
    int worker = -1;

    /// From map rows ('#' wall, '$' box, '*' box on target, '.' target, '@' worker, '+' worker on
    /// target). Cells past a short row are floor, as the built level has nothing there. The worker
    /// stands where the level builder puts it: first worker character of the last row holding one.
    static PlayGrid fromRows(const std::vector<std::string>& rows);
    static PlayGrid of(const puzzle::LevelLayout& layout);

    int index(int col, int row) const { return row * width + col; }
    int col(int cell) const { return cell % width; }
    int row(int cell) const { return cell / width; }
    bool inside(int col, int row) const { return col >= 0 && row >= 0 && col < width && row < height; }
    /// The neighbour of `cell` in direction `d`, or -1 off the board.
    int neighbour(int cell, puzzle::Direction d) const;
    bool blocked(int cell) const { return wall[cell] || box[cell]; }
    /// Every box on a target.
    bool solved() const;
};

/// The shortest walk from the worker to `cell` around walls and boxes, one walk letter per cell;
/// "" when the worker stands there, nothing when the cell cannot be reached.
std::optional<std::string> walkPath(const PlayGrid& grid, int cell);

/// A plan to drag the box on `from` to `to`.
struct PushPlan {
    std::string letters;  // one solution letter per step: walks lower case, pushes upper case
    int pushes = 0;
};

/// The plan with the fewest pushes, then the fewest steps, that brings the box on `from` to `to`; the
/// worker walks round as needed and no other box moves. Nothing when `from` holds no box or the box
/// cannot get there.
std::optional<PushPlan> pushPath(const PlayGrid& grid, int from, int to);

/// Every cell the box on `from` can be pushed to (other boxes staying put), `from` included; one flag
/// per cell. All zero when `from` holds no box.
std::vector<uint8_t> boxReach(const PlayGrid& grid, int from);

/// Plays `step` on the grid if it is the very step a move in its direction makes there (a walk onto a
/// free cell, a push against a box with a free cell beyond); false and no change otherwise.
bool applyStep(PlayGrid& grid, puzzle::Step step);
/// The same for a letter of `StepsHistory`; false for a letter that is none.
bool applyLetter(PlayGrid& grid, char historyLetter);

/// Undo's and redo's letters: every letter taken back can be played again, last taken back first,
/// until a move other than a redo is made.
class RedoLetters {
  public:
    /// `letter` was taken back by undo.
    void undone(char letter) { letters_.push_back(letter); }
    /// The letter a redo plays next, or 0.
    char next() const { return letters_.empty() ? '\0' : letters_.back(); }
    /// A redo played `next()`.
    void redone() {
        if (!letters_.empty()) letters_.pop_back();
    }
    /// A new move (not a redo) was made, or the level started again.
    void clear() { letters_.clear(); }
    bool empty() const { return letters_.empty(); }
    std::size_t size() const { return letters_.size(); }

  private:
    std::string letters_;
};

}  // namespace cw::play
