#pragma once
// The line mode's five packs ("LinePack5x5" to "LinePack9x9", 150 levels each), read once per run.
#include <string>
#include <vector>

namespace cw::modes {

/// One level of a pack: its cells ("#" and the endpoints, row-major) and the solved board.
struct LineLevel {
    std::string puzzle;
    std::string solved;
    int dimension = 0;
    int lines = 0;  // endpoint pairs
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
/// Level `level` (0 to 149) of a pack, or null.
const LineLevel* lineLevel(int pack, int level);

}  // namespace cw::modes
