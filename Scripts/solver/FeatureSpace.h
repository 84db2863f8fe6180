#pragma once
// Feature space for the solving mode's pushes half. Every position falls in a cell of it: how many
// targets are filled in the packing order (worked out backward from the solved position), into how
// many areas the boxes cut the free floor, and how many boxes stand on targets out of that order. The
// open list over it takes its positions from the cells in turn, one from each, and within a cell the
// one with the least pushes-plus-weighted-bound: a run of positions that look alike cannot take all
// the search's time, and a cell that gets further in the packing order is worked on at once. Every
// other position it hands out is instead the best by that bound over all cells, so a level the bound
// alone leads well through keeps most of that speed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "solver/PushSearch.h"
#include "solver/PuzzleMap.h"

namespace cw::levels {

// Targets in the order they are best filled: backward from the solved position, the box that the
// fewest pulls take off the targets (the others standing) comes out first, and is filled last.
// Targets no box leaves that way (within a small search each) come first, in cell order.
std::vector<int> packingOrder(const PuzzleMap& map);

struct PositionFeatures {
    int packed = 0;     // the packing order's start that holds boxes
    int areas = 0;      // areas of free floor
    int outOfPlan = 0;  // boxes on targets past that start
};

class FeatureCells {
  public:
    explicit FeatureCells(const PuzzleMap& map);

    // The features of the position with these `n` boxes.
    PositionFeatures featuresOf(const uint16_t* boxes, int n);

    void clear();
    bool empty() const { return size() == 0; }
    size_t size() const { return size_ + best_.size(); }
    // Files `e` (its node holding the boxes `boxes`) under its position's cell.
    void push(const QueueEntry& e, const uint16_t* boxes, int n);
    // In turns: the best entry of all, and the best of the next cell in turn that holds any. An entry
    // is handed out twice, once each way: the search skips a state it has expanded.
    QueueEntry pop();

  private:
    const PuzzleMap& map_;
    std::vector<int> order_;
    std::vector<uint8_t> boxAt_;
    std::vector<uint32_t> stamp_;
    uint32_t mark_ = 0;
    std::vector<int> flood_;
    // Per cell a heap in the order of a BucketQueue (lowest f, then highest g, then the latest in):
    // a bucket array each would cost memory per cell for every f and g it has seen.
    struct Queued {
        QueueEntry e;
        uint64_t seq;
    };
    struct Later {
        bool operator()(const Queued& a, const Queued& b) const {
            return a.e.f != b.e.f ? a.e.f > b.e.f : a.e.g != b.e.g ? a.e.g < b.e.g : a.seq < b.seq;
        }
    };
    std::vector<std::vector<Queued>> cells_;
    uint64_t seq_ = 0;
    // Every entry once more, by bound alone.
    BucketQueue best_;
    bool bestTurn_ = false;
    std::unordered_map<uint32_t, uint32_t> cellIndex_;
    size_t next_ = 0, size_ = 0;
};

}  // namespace cw::levels
