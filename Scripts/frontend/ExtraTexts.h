#pragma once
// Texts the game shows beyond the wording table (the take-back bar, the resume offer, the hint
// messages), in the same eleven languages. Unlike the wording table every language has every entry,
// and entries are named, never numbered: the table can grow without shifting anything stored.
#include <initializer_list>
#include <string>
#include <string_view>

#include "frontend/Wording.h"

namespace cw::wording {

/// One entry of the extra texts. A new text: add its name before `Count` and its row, one text per
/// language, at the same place in ExtraTexts.cpp (the build checks the order, the count and the
/// plural forms).
enum class Extra {
    Restarted,       // label of the take-back bar after a restart
    TakeBack,        // its button: plays the moves of before the restart again
    ContinueOffer,   // the offer to continue an unfinished level
    NoSolutionHere,  // the hint finds the position unsolvable
    NoHintInTime,    // the hint search gave up
    StillSearching,  // the hint search carries on past its first second
    SlideTitle,      // the sliding puzzle's page title
    SlideMoves,      // its move counter; {} the count
    SlideTime,       // its clock; {} the time
    SlideBest,       // its best of a size; {} moves, {} time
    SlideNoBest,     // ... before the first solve of a size
    SlideSolved,     // the picture is whole; {} moves, {} time
    SlideNewBest,    // the solve beat the best
    SlideShuffle,    // the button that shuffles again
    SlideHelp,       // how to play, under the board
    GameLines,       // the title page's game buttons beside the box puzzle's: the line puzzle,
    GameSlide,       // ... the sliding puzzle
    LineTitle,       // the line mode's pack page title
    LineLevel,       // a line level's title; {} the number
    LineMoves,       // its move counter; {} moves, {} lines of the board
    LineBest,        // the best of a level; {} moves
    LineHelp,        // how to play, under the board
    LineSolved,      // the solved panel's heading
    LinePerfect,     // ... when the moves equal the lines
    LineSolvedIn,    // the solved panel's line; {} moves
    LineHintAsk,     // the hint's question; {} diamonds
    LineHintShow,    // its yes
    LineCancel,      // its no
    LineNoDiamonds,  // too few diamonds for the hint
    LinePackDone,    // the pack complete page's heading
    LinePackEnd,     // ... when some of the pack's levels are still open
    LinePackDoneInfo,  // its line; {} levels solved, {} levels of the pack
    LineNextPack,    // its button to the next pack
    LineAllPacks,    // its button back to the packs
    LineMyBoards,    // the sixth card: the endpoint editor's boards, and its chooser's title
    LineBoardTitle,  // an own board's title; {} its place in the editor's file
    LineNoBoards,    // the card when no board is listed
    LineNoBoardsHelp,  // the chooser then: where boards come from
    LineLeftOut,     // boards not listed; {} the count
    LineChecking,    // while the editor's boards are checked; {} boards, {} the share checked in percent
    LineOutNotABoard,      // why one is not listed; {} its place in the file: not a board,
    LineOutNoSolution,     // ... no solution,
    LineOutManySolutions,  // ... more than one,
    LineOutTooHard,        // ... the check ran out of time,
    LineOutRepeated,       // ... the same dots as another; {} its place, {} the other's
    LineOutTooMany,        // ... past the listed most; {} its place, {} the most
    LineOutUnread,         // records past the most read; {} the count, {} the most
    LineOutTooLarge,       // the file is too large to read; {} megabytes
    MoreInLog,             // after the first reasons (of boards or levels left out): {} more, all in the log
    MyLevels,          // the player's own collections: the pack page's card and its page title
    OwnLevelCount,     // a collection's size; {} the count
    OwnShelfHelp,      // how collections come in, on that page
    OwnRemoveAsk,      // the confirm of a removal; {} the collection's title
    OwnLevelsAdded,    // after a paste or drop; {} levels added, {} the collection's title
    OwnLevelsSkipped,  // ... levels left out for their faults; {} the count
    OwnFaultLevel,     // a fault line's level; {} its number in the file
    OwnFaultRow,       // ... and row; {} the level, {} the row
    OwnFaultTooLarge,  // why a level is left out; {} x {} its cells, {} the largest side: too large,
    OwnFaultEmpty,     // ... an empty map,
    OwnFaultNoBox,     // ... no box,
    OwnFaultCounts,    // ... boxes and targets differ; {} boxes, {} targets
    OwnFaultNoWorker,  // ... no worker,
    OwnFaultWorkers,   // ... a second worker,
    OwnFaultNotClosed, // ... an opening in the walls,
    OwnFaultBoxAway,   // ... a box the worker cannot reach,
    OwnFaultTargetAway,  // ... a target the worker cannot reach
    OwnFaultTooMany,   // a file of more levels than are read; {} the most
    OwnFaultNoLevel,   // a file with no level in it
    OwnNothingToPaste, // the clipboard holds neither levels nor moves
    OwnNoSolutionYet,  // automatic solving before our solver has a solution
    OwnScoredByBest,   // an own level without a reference: stars against the best so far
    CopySolution,      // the completed popup's button
    MovesCopied,       // the moves are on the clipboard; {} the count
    MovesStopped,      // a pasted move cannot be played; {} its place
    BestCaption,       // the box puzzle's best: the counter's caption and the tile's word
    MovesCaption,      // the move counter's caption
    PushesCaption,     // the push counter's caption
    OnTargetCaption,   // the counter of boxes on targets
    ThreeStarsCaption, // the counter of the most moves that still earn three stars
    GoalCaption,       // the completed panel's reference count
    BestLine,          // the completed panel's best; {} the moves' count, {} the pushes' (MoveCount, PushCount)
    MoveCount,         // a count of moves ("5 moves"), as the best shows it,
    PushCount,         // ... of pushes
    NextStar,          // a finish under three stars: {} the most moves the next star allows
    MusicLabel,        // the settings panel's rows: music,
    SoundLabel,        // ... sound,
    MarksLabel,        // ... the deadlock marks,
    SpeedLabel,        // ... the move speed,
    SpeedNormal,       // its choices: the usual pace,
    SpeedFast,         // ... fast,
    SpeedInstant,      // ... moves made at once
    LanguageLabel,     // the language row
    LanguageDevice,    // its choice of the device's language
    HintOffer,         // the hint's question, before its price in diamonds
    FirstUnsolved,     // the level page's button to the first level not yet solved
    KeysTitle,         // the list of keys: its title,
    KeyMove,           // ... the arrows,
    KeyUndo,           // ... undo,
    KeyRedo,           // ... redo,
    KeyHint,           // ... the hint,
    KeyNext,           // ... the next level,
    KeyBack,           // ... back and the menu,
    KeyLevelPage,      // ... the level page's keys,
    KeyFullScreen,     // ... full screen,
    KeyHelp,           // ... this list
    Count
};
inline constexpr int kExtraCount = static_cast<int>(Extra::Count);

/// The text of `entry` in `language`; empty only for `Count` or a value outside the enumeration. A text
/// that holds a count may have plural forms, "|" between them in the order of `pluralForm`: show it with
/// `countedText`.
std::string_view extraText(Language language, Extra entry);

/// The plural forms a language's texts have: 2 (one, other), 3 in Russian (one, few, many), 1 in
/// Japanese, Korean and Chinese.
constexpr int pluralForms(Language language) {
    switch (language) {
        case Language::Russian: return 3;
        case Language::Japanese:
        case Language::Korean:
        case Language::ChineseSimplified:
        case Language::ChineseTraditional: return 1;
        default: return 2;
    }
}
/// The form `count` takes in `language`, from 0.
int pluralForm(Language language, long long count);
/// The form of `entry`'s text for `count` (the whole text when it has one form).
std::string_view countedText(Language language, Extra entry, long long count);

/// `text` with each "{}" replaced by the next of `values`, in order.
std::string fillIn(std::string text, std::initializer_list<std::string> values);

}  // namespace cw::wording
