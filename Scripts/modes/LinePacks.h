#pragma once
// The line mode's five packs ("LinePack5x5" to "LinePack9x9", 150 levels each), read once per run,
// and its sixth, "My boards": the endpoint editor's boards with one solution, read from the data folder.
#include <memory>
#include <string>
#include <vector>

#include "work/OffFrame.h"

namespace cw::modes {

struct LineLevelRecord;
struct OwnBoards;
class OwnBoardsCheck;

/// One level of a pack: its cells ("#" and the endpoints, row-major) and the solved board.
struct LineLevel {
    std::string puzzle;
    std::string solved;
    int dimension = 0;
    int lines = 0;  // endpoint pairs
    int number = 0;  // the number shown: the level's in its pack, an own board's record in its file
};

/// Board side of pack 0 to 4 (5 to 9).
inline int linePackSide(int pack) {
    return 5 + pack;
}
/// "LinePack5x5" ... "LinePack9x9".
std::string linePackResource(int pack);
/// The levels of pack 0 to 4, read from its resource on first use; empty when it cannot be read
/// (logged once) or the pack is out of range.
const std::vector<LineLevel>& linePack(int pack);
/// Level `level` of a pack (0 to 149 of the five, 0 to `linePackSize` - 1 of "My boards"), or null.
const LineLevel* lineLevel(int pack, int level);
/// The levels of a pack: 150 for the five, the listed boards of "My boards".
int linePackSize(int pack);

/// "My boards" as last checked: nothing before the first check has ended, nor while a check runs.
const OwnBoards& ownBoards();

/// Keeps "My boards" up to date with the editor's file. The file is read at once; its boards are checked
/// off the frame (`work/OffFrame.h`), and only when its text differs from the last checked one. Each
/// board left out is logged once per change. Destroying the reader cancels its check, and the next
/// reader checks the file again.
class OwnBoardsReader {
  public:
    OwnBoardsReader();
    ~OwnBoardsReader();
    /// A copy (of a component cloned from its template) starts without a check.
    OwnBoardsReader(const OwnBoardsReader&) : OwnBoardsReader() {}
    OwnBoardsReader& operator=(const OwnBoardsReader&) = delete;

    /// Reads the file again and starts a check at `where` when its text changed (a check of an older
    /// text is dropped); `frameSlice` bounds a slice's seconds on the frames. True when one starts.
    bool reread(work::Where where, std::function<double()> frameSlice = {});
    /// Main thread, each frame: moves the check on; true in the call where it ends.
    bool poll();
    bool checking() const { return job_ != nullptr; }
    /// The records of the file being checked, and those checked so far.
    int records() const;
    int checked() const;

  private:
    std::unique_ptr<work::Job> job_;
    std::shared_ptr<OwnBoardsCheck> check_;
    std::string text_;  // the text being checked
};
/// The editor's file in the data folder.
std::string ownBoardsPath();

/// The record of a level of any pack, "My boards" too; unsolved when there is no such level.
LineLevelRecord lineRecord(const LineLevel& level, int pack);
LineLevelRecord lineRecord(int pack, int level);
/// The solved and perfect levels of a pack.
int linePackSolved(int pack);
int linePackPerfect(int pack);

}  // namespace cw::modes
