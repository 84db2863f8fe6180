/*
 * Copies the moves played so far to the clipboard as solution text, and plays moves from a given
 * text on the current level. `paste` has `planMoves` try the text on a plain grid first, then
 * hands the playable history to `PlayResume`. Both directions work only while `LevelControl` is in
 * game mode.
 */
#include "play/MovesClipboard.h"

#include "Clipboard.h"
#include "Log.h"
#include "frontend/NoticeBar.h"
#include "frontend/OwnLevelImport.h"
#include "frontend/Settings.h"
#include "play/LevelControl.h"
#include "play/MovePlanner.h"
#include "play/PlayResume.h"
#include "puzzle/MoveText.h"

using namespace cw;

Ref<MovesClipboard> MovesClipboard::control;

MovesPlan planMoves(const puzzle::LevelLayout& layout, const std::string& text) {
    MovesPlan plan;
    const puzzle::MovesRead read = puzzle::readMovesText(text);
    play::PlayGrid grid = play::PlayGrid::of(layout);
    int place = 0;
    for (const puzzle::Step& step : read.steps) {
        ++place;
        // The letter's case tells a push from a walk, but the board decides: some writers use one case.
        const char walk = puzzle::historyLetterOf({step.direction, false});
        const char push = puzzle::historyLetterOf({step.direction, true});
        // Moves left over once the board is solved are not taken: if move 10 solves it and an 11th
        // follows, `stoppedAt` is 11 and the history keeps 10 letters.
        if (grid.solved()) {
            plan.stoppedAt = place;
            return plan;
        }
        // A refused letter leaves the grid as it was, so the push can be tried on the same
        // position.
        if (play::applyLetter(grid, walk)) {
            plan.history.push_back(walk);
        } else if (play::applyLetter(grid, push)) {
            plan.history.push_back(push);
        } else {
            plan.stoppedAt = place;
            return plan;
        }
    }
    // The steps before the unreadable spot were all played, so four good moves report place 5.
    if (read.badAt != std::string::npos) plan.stoppedAt = place + 1;
    return plan;
}

void MovesClipboard::onCreate() {
    control = this;
}

void MovesClipboard::onFrame() {
    if (controlKeyDown(Key::C)) copy();
}

void MovesClipboard::copy() {
    LevelControl* lc = LevelControl::control.get();
    if (!lc || !lc->IsGameMode) return;
    // Only the first `Steps` letters of the history are copied, with a negative count taken as 0.
    const std::string text =
        puzzle::solutionOfHistory(lc->StepsHistory.substr(0, std::max(0, lc->Steps))).value_or(std::string());
    if (!Clipboard::setText(text)) {
        log::warning("The moves could not be put on the clipboard");
        return;
    }
    NoticeBar::show(wording::fillIn(Settings::getCountedText(wording::Extra::MovesCopied, static_cast<long long>(text.size())),
                                    {std::to_string(text.size())}));
}

bool MovesClipboard::paste(const std::string& text) {
    LevelControl* lc = LevelControl::control.get();
    PlayResume* resume = PlayResume::control.get();
    if (!lc || !resume || !lc->IsGameMode) return false;
    if (puzzle::readMovesText(text).steps.empty()) {
        NoticeBar::show(Settings::getExtraText(wording::Extra::OwnNothingToPaste));
        return false;
    }
    const MovesPlan plan = planMoves(lc->layout, text);
    if (plan.stoppedAt)
        NoticeBar::show(wording::fillIn(Settings::getExtraText(wording::Extra::MovesStopped), {std::to_string(*plan.stoppedAt)}));
    // The moves before the stop are still replayed; the result is true only when the whole text
    // was playable.
    if (!resume->replayFromStart(plan.history)) return false;
    return !plan.stoppedAt;
}
