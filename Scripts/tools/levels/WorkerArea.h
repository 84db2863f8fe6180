#pragma once
// What the push searches that key states by the worker's area share: a child's area key worked out
// from its parent's area, and PI-corral pruning.
#include <cstdint>
#include <vector>

#include "tools/levels/PuzzleMap.h"

namespace cw::levels {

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
