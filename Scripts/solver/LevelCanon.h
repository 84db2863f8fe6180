#pragma once
// Duplicate detection: a key that is equal for two maps exactly when one is the other turned,
// mirrored or moved, with the worker anywhere in the same walking area.
#include <string>

#include "solver/PuzzleMap.h"

namespace cw::levels {

std::string canonicalKey(const PuzzleMap& map);

// The map turned by `turns` quarter turns clockwise, mirrored left-right first when `mirror`.
PuzzleMap transformMap(const PuzzleMap& map, int turns, bool mirror);

}  // namespace cw::levels
