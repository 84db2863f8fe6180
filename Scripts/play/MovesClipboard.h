#pragma once
// A level's moves as text on the clipboard, in the genre's notation (u d l r steps, U D L R pushes):
// Ctrl+C copies the moves so far (the completed popup's button copies the solution), and pasted moves
// replay from the start through the ordinary steps. A move that cannot be played stops the replay
// before it, with one notice naming its place.
#include <optional>
#include <string>

#include "Object.h"
#include "puzzle/LevelLayout.h"

class MovesClipboard : public cw::ComponentOf<MovesClipboard> {
  public:
    static cw::Ref<MovesClipboard> control;

    void onCreate() override;
    /// Ctrl+C in a level.
    void onFrame() override;

    /// Puts the moves so far on the clipboard.
    void copy();
    /// Replays `text` from the start of the level. False when nothing was replayed or a move stopped.
    bool paste(const std::string& text);
};

/// The history letters (walks "RLUD", pushes "SMVE") that play `text`'s moves on `layout`
/// from its start, and the place (1 on) of the first move that cannot be played there: a letter that
/// is no move, a step into a wall or a blocked box, or any move after the level is solved.
struct MovesPlan {
    std::string history;
    std::optional<int> stoppedAt;
};
MovesPlan planMoves(const cw::puzzle::LevelLayout& layout, const std::string& text);
