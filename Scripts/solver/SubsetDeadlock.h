#pragma once
// A deadlock test for a few boxes at once: with every other box taken off the map, a small search
// tries to bring just those boxes onto targets. Other boxes only ever stand in the way (a solution of
// the whole position, with their pushes read as walks, solves the smaller one), so when even that
// search runs dry the position can never be solved. The greedy searches ask it of the boxes of the
// PI-corral they pick: a corral that cannot be cleared.
#include <cstdint>
#include <unordered_map>
#include <string>
#include <vector>

#include "solver/PuzzleMap.h"
#include "solver/WorkerArea.h"

namespace cw::levels {

class SubsetDeadlock {
  public:
    // `dead`: cells from which a lone box reaches no target.
    SubsetDeadlock(const PuzzleMap& level, const std::vector<uint8_t>& dead);

    // True when the boxes at `cells` with the worker at `worker`, alone on the map, can never all
    // stand on targets: their search ran out of states within `limit` expansions. False when it found
    // a way or reached the limit. Verdicts are remembered, so asking again costs a lookup.
    bool dead(const std::vector<int>& cells, int worker, int limit);

    // Cells looked at since the last call, for the callers' stop polls.
    uint64_t takeWork() {
        const uint64_t w = work_;
        work_ = 0;
        return w;
    }

  private:
    std::u16string keyOf(const std::vector<uint16_t>& boxes, int area) const;

    const PuzzleMap& map_;
    const std::vector<uint8_t>& dead_;
    std::vector<uint8_t> boxAt_;
    AreaKeyWalk walk_, childWalk_;
    std::unordered_map<std::u16string, bool> verdicts_;
    uint64_t work_ = 0;
};

}  // namespace cw::levels
