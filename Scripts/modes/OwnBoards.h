#pragma once
// The line mode's sixth pack, "My boards": the boards the endpoint editor appends to
// "/LineLevelData.data" (an empty line, the solved board on one line, an empty line per record).
// Only a board with exactly one solution is listed; every other record is left out with its reason.
// The file is outside input: any text reads without harm. Pure code.
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "modes/LinePacks.h"
#include "modes/ModeProgress.h"

namespace cw::modes {

/// The card and chooser index of "My boards": after the five size packs.
inline constexpr int kOwnBoardsPack = kLinePacks;
/// The cards of the packs page.
inline constexpr int kLineCards = kLinePacks + 1;
/// At most this many boards are listed (the chooser's tiles).
inline constexpr int kMaxOwnBoards = kLineLevelsPerPack;
/// Records past this many are not read; a larger file is not read at all.
inline constexpr int kMaxOwnRecords = 1000;
inline constexpr std::size_t kMaxOwnBoardsFileBytes = 1 << 20;
/// Search nodes one board's check may take before it counts as too hard to check (about 0.15 s), and
/// all the file's checks together (about 3 s), so a damaged file cannot hold the screen up for long.
inline constexpr uint64_t kOwnBoardNodeLimit = 1'000'000;
inline constexpr uint64_t kOwnBoardsNodeBudget = 20'000'000;

/// Why a record of the file is not listed.
enum class OwnBoardFault {
    NotABoard,      // not a square board of letters (or "#"), or a letter not on exactly two cells
    NoSolution,     // its dots cannot all be joined covering every cell
    ManySolutions,  // more than one way to join them: not a fair puzzle
    TooHard,        // the check ran out of its search budget
    Repeated,       // the same dots as an earlier listed board (`sameAs`)
    TooMany,        // past the first kMaxOwnBoards listed boards
};

struct OwnBoardLeftOut {
    int record = 0;  // its place in the file, from 1
    OwnBoardFault fault = OwnBoardFault::NotABoard;
    int sameAs = 0;  // Repeated: the record it repeats
};

struct OwnBoards {
    /// The listed boards in file order, `LineLevel::number` their record; a board's record in
    /// "modes.data" is keyed by its dots (`LineLevel::puzzle`), so no other board can take it over.
    std::vector<LineLevel> boards;
    std::vector<OwnBoardLeftOut> leftOut;
    int unreadRecords = 0;  // records past kMaxOwnRecords
    bool tooLarge = false;  // the file is over kMaxOwnBoardsFileBytes and was not read
};

/// The boards of a "/LineLevelData.data" text, each checked with the line solver within `nodeLimit`
/// nodes; once `budget` nodes are spent the boards left are too hard to check.
OwnBoards readOwnBoards(const std::string& text, uint64_t nodeLimit = kOwnBoardNodeLimit,
                        uint64_t budget = kOwnBoardsNodeBudget);

/// `readOwnBoards` a record at a time, so the check can run off the frame and stop between two
/// records (`work::slicesOf`); run to its end it gives the same boards and reasons. The budget counts
/// search nodes, not time, so where the check is cut does not change its answer.
class OwnBoardsCheck {
  public:
    explicit OwnBoardsCheck(const std::string& text, uint64_t nodeLimit = kOwnBoardNodeLimit,
                            uint64_t budget = kOwnBoardsNodeBudget);
    /// Checks records until `pause()` (asked after each one) says to stop; true once all are checked.
    bool step(const std::function<bool()>& pause);
    /// The records to check and those checked so far; either may be read from another thread.
    int records() const { return static_cast<int>(records_.size()); }
    int checked() const { return checked_.load(std::memory_order_relaxed); }
    /// The answer, once `step` has returned true.
    OwnBoards& result() { return out_; }

  private:
    void checkNext();

    std::vector<std::string> records_;  // the file's non-empty lines, trimmed, up to kMaxOwnRecords
    std::atomic<int> checked_{0};
    uint64_t nodeLimit_, budget_;
    std::map<std::string, int> seen_;  // dots -> the record that listed them
    OwnBoards out_;
};

/// One line in English for the log.
std::string describe(const OwnBoardLeftOut& out);

}  // namespace cw::modes
