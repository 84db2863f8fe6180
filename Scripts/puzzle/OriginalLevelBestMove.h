#pragma once
// The built-in reference move counts (`OriginalLevelBestMove2`), generated at build time from the pack
// texts: entry level - 1 is the length of that level's solution, 0 for a level without a block.
#include <array>
#include <cstdint>

#include "puzzle/LevelText.h"

namespace cw::puzzle {

const std::array<int32_t, kLevelCount>& originalLevelBestMoveTable();

}  // namespace cw::puzzle
