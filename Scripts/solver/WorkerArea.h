#pragma once
// What the push searches that key states by the worker's area share: a child's area key worked out
// from its parent's area, and PI-corral pruning.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels {

// A walk of the worker round the boxes set in `boxAt`: the cells it reaches and the lowest of them
// (the key of a state told apart by the worker's area). Each walk keeps stamps of its own, so a walk
// its caller is still reading stays valid while another runs.
class AreaKeyWalk {
  public:
    // Adds the cells it looks at to `work`.
    int lowestCell(const PuzzleMap& map, const uint8_t* boxAt, int from, uint64_t& work) {
        if (++mark_ == 0 || stamp_.size() != size_t(map.cellCount())) {
            stamp_.assign(map.cellCount(), 0);
            mark_ = 1;
        }
        cells_.assign(1, from);
        stamp_[from] = mark_;
        int low = from;
        for (size_t head = 0; head < cells_.size(); ++head) {
            const int c = cells_[head];
            for (int d = 0; d < 4; ++d) {
                const int nb = c + map.offset(d);
                if (stamp_[nb] == mark_ || map.wall[nb] || boxAt[nb]) continue;
                stamp_[nb] = mark_;
                low = std::min(low, nb);
                cells_.push_back(nb);
            }
        }
        work += cells_.size() * 4;
        return low;
    }

    // The last walk: whether it reached `cell`, its stamps and mark, the cells in the order reached.
    bool reached(int cell) const { return stamp_[cell] == mark_; }
    const uint32_t* stamps() const { return stamp_.data(); }
    uint32_t mark() const { return mark_; }
    const std::vector<int>& cells() const { return cells_; }

  private:
    std::vector<uint32_t> stamp_;
    uint32_t mark_ = 0;
    std::vector<int> cells_;
};

class WorkerAreas {
  public:
    explicit WorkerAreas(const PuzzleMap& map);

    // The state being expanded, as its search holds it: the boxes set in `boxAt` (the search moves a
    // pushed box there for each child), the worker's area as the cells `reach[c] == mark`, listed in
    // `cells`. The pointers stay the search's; call again for every state.
    void setParent(const uint8_t* boxAt, const uint32_t* reach, uint32_t mark, const std::vector<int>& cells);

    // Lowest cell of the worker's area after the push of the box at `box` to `to` (the worker then at
    // `box`), with boxAt already holding the child's boxes; the same cell a full walk gives.
    int childKey(int box, int to);

    // PI-corral pruning for a search that counts pushes and keys states by the worker's area. Picks
    // the PI-corral with the fewest pushes among the parent's corrals (`boxes`, sorted, `n` of them;
    // `dead` marks the cells no box may be pushed to). False when there is none; else only pushes of
    // boxes with inCorral(cell) are needed, and none at all means the state is dead.
    bool pickCorral(const uint16_t* boxes, int n, const uint8_t* dead);
    bool inCorral(int cell) const { return corralMark_[cell] == corralMarkValue_; }

    // Cells looked at since the last call, for the callers' stop polls.
    uint64_t takeWork() {
        const uint64_t w = work_;
        work_ = 0;
        return w;
    }

  private:
    void nextWalkStamp();
    int fullKey(int from);
    bool ringJoined(int c) const;
    bool inArea(int c) const { return reach_[c] == reachMark_; }
    bool freeCell(int c) const { return !map_.wall[c] && !boxAt_[c]; }

    const PuzzleMap& map_;
    int floorCells_ = 0;
    const uint8_t* boxAt_ = nullptr;
    const uint32_t* reach_ = nullptr;
    uint32_t reachMark_ = 0;
    const std::vector<int>* area_ = nullptr;
    int areaLow_[2] = {0, 0};
    uint64_t work_ = 0;
    AreaKeyWalk keyWalk_;
    std::vector<uint32_t> walkStamp_;
    uint32_t walkStampValue_ = 0;
    std::vector<int> walkCells_;
    std::vector<uint32_t> regionStamp_, corralMark_, boxMark_;
    std::vector<int> regionOf_, regionFirstBox_, regionBoxList_, regionCells_;
    std::vector<uint8_t> regionGoal_, inCorral_;
    std::vector<int> corralRegions_, corralBoxes_, bestCorralBoxes_, mergeRegions_;
    uint32_t regionStampValue_ = 0, corralMarkValue_ = 0, boxMarkValue_ = 0;
};

}  // namespace cw::levels
