#pragma once
// A box-puzzle position on a rectangular grid, with no engine in it: the solver, the generator and
// the level tools share it.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/LevelLayout.h"
#include "puzzle/Step.h"

namespace cw::levels {

// Directions are indexed in `puzzle::Direction` order (up, down, left, right) and spelled by its
// letters (`puzzle::letterOf`).

struct PuzzleMap {
    int width = 0;
    int height = 0;
    // One entry per cell, row-major. A cell is a wall when `wall` is set; every other cell is floor
    // (cells outside the worker's area are turned into walls by `fromRows`).
    std::vector<uint8_t> wall;
    std::vector<uint8_t> goal;
    std::vector<int> boxes;  // cell indices, ascending
    int worker = -1;

    int cellCount() const { return width * height; }
    int offset(int dir) const { return dir == 0 ? -width : dir == 1 ? width : dir == 2 ? -1 : 1; }
    int row(int cell) const { return cell / width; }
    int col(int cell) const { return cell % width; }
    int goalCount() const;
    bool isSolved() const;
    bool operator==(const PuzzleMap& other) const = default;
};

// The largest map the play scene and the solver take, in cells each way.
inline constexpr int kMaxMapSide = 100;

// True for a map of at most kMaxMapSide x kMaxMapSide cells (trailing spaces do not count); false and
// one line naming the size otherwise.
bool withinMapLimits(const std::vector<std::string>& rows, std::string* error = nullptr);

// One reason a map is not a playable level: its row and column (0-based; -1 for the whole map) and
// one line saying what is wrong.
enum class MapFaultKind {
    TooLarge,         // `first` x `second` cells (width, height), over kMaxMapSide either way
    Empty,
    NoBox,
    BoxesAndTargets,  // `first` boxes, `second` targets
    NoWorker,
    ExtraWorker,
    NotClosed,
    BoxOutside,       // a box off target out of the worker's reach
    TargetOutside,    // an empty target out of the worker's reach
};
struct MapFault {
    int row = -1;
    int col = -1;
    std::string text;  // in English, for the log and the tools
    MapFaultKind kind = MapFaultKind::Empty;
    int first = 0, second = 0;
};

// Every reason the layout is not a playable level, one per fault: the size, no worker or more than
// one, an opening in the walls (at its topmost cell), a box or target the worker cannot reach, no box,
// boxes and targets that differ in number. Empty for a playable map.
std::vector<MapFault> mapFaults(const puzzle::LevelLayout& layout);

// Builds a map from rows of "#", " ", "$", ".", "*", "@", "+" (any other character is outside space).
// Cells that the worker cannot reach, even through boxes, become walls, and so do boxes walled in on
// their targets there. Returns false and fills `error` when the map is larger than kMaxMapSide either
// way, there is no single worker, no box, a box off target or an empty target outside the worker's
// area, or boxes and targets differ in number.
bool fromRows(const std::vector<std::string>& rows, PuzzleMap& map, std::string* error = nullptr);
// The same from a level's layout: "Other" cells are outside space.
bool fromLayout(const puzzle::LevelLayout& layout, PuzzleMap& map, std::string* error = nullptr);

// Writes the map back as rows: walls that touch the worker's area (including diagonally) stay "#",
// everything else outside it becomes a space; trailing spaces, empty rows and empty columns are
// dropped, so every row ends with "#".
std::vector<std::string> toRows(const PuzzleMap& map);

// Cells the worker can reach from `from` without passing walls; boxes block when `boxesBlock`.
std::vector<uint8_t> reachable(const PuzzleMap& map, int from, bool boxesBlock);

}  // namespace cw::levels
