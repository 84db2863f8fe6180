#pragma once
// A table of small dead patterns: 4 x 4 windows of walls, floor, dead squares, targets and boxes
// whose boxes can never all stand on targets, whatever lies around the window. Each window's verdict
// comes from an exhaustive search on a tiny board, the window in an open floor ring, where a box that
// leaves the window counts as placed and is taken off, the worker may start anywhere, the window's
// targets take boxes and no box may stand on a dead square. That board is kinder than any real one
// (walls and boxes round the window only hinder, a box outside may stand on a target), so a window
// dead there is dead everywhere. Three by three windows add nothing to the freeze test; four by four
// ones catch boxes that can still move but never get out.
// Verdicts are worked out at the first use of each window and kept for the whole process, shared by
// every search and thread.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels {

// What a window cell holds. DeadFloor: floor from which a box reaches no target.
enum class PatternCell : uint8_t { Floor, FloorTarget, DeadFloor, Box, BoxOnTarget, Wall };

inline constexpr int kPatternSide = 4;
using PatternWindow = std::array<PatternCell, kPatternSide * kPatternSide>;  // row by row

// Whether the window's boxes can never all stand on targets. A search that runs over its state cap
// says alive.
bool deadPattern(const PatternWindow& window);

// The window of `map` whose top-left cell is (`row`, `col`), boxes from `boxAt` and dead squares
// from `dead` (one entry per cell each); cells off the map read as walls.
PatternWindow windowAt(const PuzzleMap& map, const uint8_t* boxAt, const uint8_t* dead, int row, int col);

// The table as one search asks it, after each push: whether a window holding the pushed box is dead.
// Only windows with two boxes or more, one of them off target, and a wall or dead square are looked
// at, and only round a box against a wall or dead square with another box beside it (diagonals
// count); verdicts it has asked for are kept near at hand. On most levels the freeze test and the
// dead pairs already catch what the windows would, and the windows cost time: after a trial of
// 20 000 checks that found less than one dead position in 500, it answers no at once.
class PatternDeadlock {
  public:
    // `dead`: cells from which a lone box reaches no target; kept by reference and first read at the
    // first `deadlock`.
    PatternDeadlock(const PuzzleMap& map, const std::vector<uint8_t>& dead);
    bool deadlock(const uint8_t* boxAt, int cell);

  private:
    bool windowDead(const uint8_t* boxAt, int row, int col);
    void findFixed();

    const PuzzleMap& map_;
    const std::vector<uint8_t>& dead_;
    std::vector<uint8_t> fixed_;  // per top-left cell: the window holds a wall or dead square
    std::vector<uint8_t> kinds_;  // per cell its PatternCell with no box on it
    uint64_t checks_ = 0, hits_ = 0;
    std::vector<uint64_t> cacheCode_;
    std::vector<uint8_t> cacheDead_;
};

}  // namespace cw::levels
