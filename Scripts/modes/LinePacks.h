#pragma once
// The line mode's five packs ("LinePack5x5" to "LinePack9x9", 150 levels each), read once per run,
// and its sixth, "My boards": the endpoint editor's boards with one solution, read from the data folder.
#include <string>
#include <vector>

namespace cw::modes {

struct LineLevelRecord;
struct OwnBoards;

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

/// "My boards" as last read (nothing before the first `rereadOwnBoards`).
const OwnBoards& ownBoards();
/// Reads the editor's file in the data folder again; the boards are checked again only when its text
/// changed, and each board left out is logged once per change.
const OwnBoards& rereadOwnBoards();
/// The editor's file in the data folder.
std::string ownBoardsPath();

/// The record of a level of any pack, "My boards" too; unsolved when there is no such level.
LineLevelRecord lineRecord(const LineLevel& level, int pack);
LineLevelRecord lineRecord(int pack, int level);
/// The solved and perfect levels of a pack.
int linePackSolved(int pack);
int linePackPerfect(int pack);

}  // namespace cw::modes
