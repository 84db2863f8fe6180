/*
 * Holds two jobs that share Dimension: a check of the stored pack when the scene starts, and a
 * board generator started on demand. The generator runs as a task that searches in slices and
 * yields a frame between them, while a callback writes each board found. writeFailed_ links the
 * two: the callback's write sets it and the task's loop ends on it.
 */
#include "linepuzzle/AutoGenerateLevel.h"

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Resources.h"
#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LinkBoardSearch.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"

using namespace cw;
using namespace cw::linepuzzle;

namespace {
// Tries per frame: a few milliseconds of search in a window; headless the run goes as fast as it can.
constexpr uint64_t kTriesPerFrame = 60'000;
constexpr uint64_t kTriesPerHeadlessFrame = uint64_t(1) << 40;

bool endpointLetter(char c) {
    return c == 'A' || c == 'B' || c == 'C';
}
}  // namespace

// The generator's state is left out, so a copy starts with no run in progress, no failed write and
// a count of 0.
AutoGenerateLevel::AutoGenerateLevel(const AutoGenerateLevel& o)
    : ComponentOf(o), SolvedBoardCheck(o), leveldatabyline(o.leveldatabyline), CurrentLevelData(o.CurrentLevelData) {}

void AutoGenerateLevel::onStart() {
    leveldatabyline = splitPackLines(Resources::loadText(kPackName).value_or(""));
    for (int32_t n = 1; n <= kPackLevels; ++n) {
        if (!findToolLevel(leveldatabyline, n, CurrentLevelData)) {
            // A level the pack lacks is reported and the check goes on.
            log::info("Level " + std::to_string(n) + " : Missing");
            continue;
        }
        if (!CheckIsGoodLevel(CurrentLevelData)) log::info("Level " + std::to_string(n) + " : Bad");
    }
    log::info("Done!!");
}

bool AutoGenerateLevel::checkConnected(int32_t V1, int32_t V2) const {
    return cellsConnected(V1, V2, Dimension);
}

// Rejects a third endpoint of a letter and a pair that touches. With a side of 4, A at 5 and 9
// fails as one above the other, while A at 3 and 4 passes because the row changes between them. A
// letter seen once or not at all passes.
bool AutoGenerateLevel::CheckEndPointNumbers(const std::string& level) const {
    int32_t first[3] = {-1, -1, -1};
    int count[3] = {0, 0, 0};
    for (size_t i = 0; i < level.size(); ++i) {
        if (!endpointLetter(level[i])) continue;
        const int l = level[i] - 'A';
        const int32_t p = static_cast<int32_t>(i);
        if (count[l] == 2) return false;
        if (count[l] == 1) {
            const int32_t d = Dimension;
            const bool sameRow = d > 0 && first[l] / d == p / d;
            const bool nextRow = d > 0 && (p / d - first[l] / d == 1 || first[l] / d - p / d == 1);
            if ((sameRow && (p - first[l] == 1 || first[l] - p == 1)) || (nextRow && first[l] % d == p % d))
                return false;
        } else {
            first[l] = p;
        }
        ++count[l];
    }
    return true;
}

bool AutoGenerateLevel::CheckEndPointNumbersEquareTwo(const std::string& level) const {
    int count[3] = {0, 0, 0};
    for (char c : level)
        if (endpointLetter(c)) ++count[c - 'A'];
    return count[0] == 2 && count[1] == 2 && count[2] == 2;
}

bool AutoGenerateLevel::CheckEndPointNumbersLessThanNumber(const std::string& level, int32_t Number) const {
    int32_t total = 0;
    for (char c : level) total += endpointLetter(c);
    return total < Number;
}

// Looks at the cell above the given one and returns true if its left, right and lower neighbours
// all differ in colour. With a side of 4, position 5 tests cell 1 against 0, 2 and 5. Positions in
// the top row give false.
bool AutoGenerateLevel::CheckIsLock(int32_t currentPosition, const std::string& level) const {
    const int32_t d = Dimension;
    const int32_t u = currentPosition - d;
    // Setting bit 0x20 makes 'A' and 'a' equal, so an endpoint matches its own line. Indexes off
    // the board give 0.
    auto colour = [&](int32_t i) { return (i >= 0 && i < static_cast<int32_t>(level.size())) ? level[i] | 0x20 : 0; };
    if (d <= 0 || u < 0) return false;
    const int own = colour(u);
    // Equal row numbers keep the test from wrapping: with a side of 4, cells 3 and 4 are not
    // neighbours.
    if (u + 1 >= 0 && (u + 1) / d == u / d && colour(u + 1) == own) return false;
    if (u - 1 >= 0 && (u - 1) / d == u / d && colour(u - 1) == own) return false;
    return colour(u + d) != own;
}

void AutoGenerateLevel::WriteFile(int32_t levelnumber, const std::string& leveldata) {
    // After one failed write the run stops; the boards still found on the way are not written.
    if (writeFailed_) return;
    writeFailed_ = !Files::appendLines(Files::persistentDataPath() + kOutputFile,
                                       {"Level " + std::to_string(levelnumber) + " :", leveldata, ""});
}

void AutoGenerateLevel::StartGenerator() {
    // The flag stays set across the task's frames, so pressing the button again during a run does
    // nothing.
    if (running_) return;
    startTask(GenLevels());
}

Task AutoGenerateLevel::GenLevels() {
    running_ = true;
    boards_ = 0;
    // The pack check leaves the side at 7; the generator's boards are 4 x 4.
    Dimension = LinkBoardSearch::kSide;
    LinkBoardSearch search({[](int32_t depth, int32_t symbol) {
                                log::info("Place " + std::to_string(depth) + ":" + std::to_string(symbol));
                            },
                            [this](int32_t number, const std::string& board) {
                                // A slice can go on finding boards after a failed write. Returning
                                // here keeps boards_ at the number that failed, which the error
                                // message below names.
                                if (writeFailed_) return;
                                boards_ = number;
                                log::info("Good:" + board);
                                WriteFile(number, board);
                            }});
    // Cleared for each run, so a new start can write again after an earlier failure.
    writeFailed_ = false;
    const uint64_t slice = Engine::current().config().headless ? kTriesPerHeadlessFrame : kTriesPerFrame;
    while (!writeFailed_ && search.run(slice)) co_await nextFrame();
    if (writeFailed_) log::error("Generator stopped: board " + std::to_string(boards_) + " could not be written");
    // Reached after a failure as well as a full search, so the generator can be started again.
    running_ = false;
}
