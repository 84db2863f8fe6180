#pragma once
// Goal rooms: floor behind a single entrance cell that holds targets and, at the start, neither a box
// nor the worker. Boxes reach such a room's targets only through its entrance, so a fill order worked
// out once (backward from the filled room) can take every box that is pushed in straight to its target:
// the greedy searches use it as a macro move.
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels {

struct GoalRoom {
    int entrance = -1;  // the cell whose wall-up cuts the room off
    int inDir = -1;     // the push from the entrance into the room (index of a puzzle::Direction)
    std::vector<int> cells;  // the room's floor, ascending (the entrance not among them)
    std::vector<int> order;  // its targets in the order they are filled
    // Per step k: the pushes (box cell, direction) that bring a box from the entrance, the worker just
    // outside it, to order[k] with the targets before it filled.
    std::vector<std::vector<std::pair<int, int>>> fill;
};

// Every goal room of `map` with at least two targets, at most 400 cells and a fill order, rooms apart
// from each other.
std::vector<GoalRoom> findGoalRooms(const PuzzleMap& map);

}  // namespace cw::levels
