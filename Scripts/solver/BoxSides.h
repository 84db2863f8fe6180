#pragma once
// What the optimal and the greedy searches know of a lone box: the regions of the floor around it
// that the worker can stand in, push (and pull) distances that heed them, the lower bound built
// on those, and the freeze test. One copy, so both searches prune and bound alike.
#include <cstdint>
#include <vector>

#include "solver/Matching.h"
#include "solver/PuzzleMap.h"

namespace cw::levels {

// A distance table entry for a (cell, side) no box reaches.
inline constexpr uint16_t kFar = 0xFFFF;
// A side of a box that is a wall.
inline constexpr uint8_t kNoSide = 0xFF;
// Matching cost of a box that cannot reach a destination: large enough to mark the sum unmatched.
inline constexpr int kNoMatch = 1'000'000;
// Floor cells above which the worker's sides around a box are not told apart (the table costs a walk
// of the floor per cell).
inline constexpr int kSideLimit = 2500;
// Boxes above which the bound sums nearest distances instead of matching (the matching is cubic).
inline constexpr int kMatchingLimit = 40;

// Per floor cell * 4 + direction: which of the regions that a box at the cell splits the rest of the
// floor into lies on that side (0-3; kNoSide for a wall). The worker can walk between two sides only
// when they share a region. Maps over kSideLimit floor cells get region 0 on every side.
std::vector<uint8_t> boxSides(const PuzzleMap& map);

// Per (cell * 4 + region): the pushes that bring a lone box from there to `cell`, or with `pulls` the
// pulls; kFar when none do. Found backwards from `cell` over the reversed moves.
std::vector<uint16_t> sideDistancesTo(const PuzzleMap& map, const std::vector<uint8_t>& sides, int cell,
                                      bool pulls);

// Cells from which no table of `tables` (as sideDistancesTo gives) has a finite distance.
std::vector<uint8_t> unreachableCells(int cellCount, const std::vector<std::vector<uint16_t>>& tables);

// The worker's region around a lone box at `box` when the worker stands at `worker`.
uint8_t workerSide(const PuzzleMap& map, const std::vector<uint8_t>& sides, int box, int worker);

// Row-major n x n costs of matching the boxes (each with its worker region) to the destinations of
// `tables`; kNoMatch where a box cannot reach one.
inline void fillMatchCosts(const std::vector<std::vector<uint16_t>>& tables, const uint16_t* boxes,
                           const uint8_t* regions, int n, std::vector<int>& cost) {
    for (int i = 0; i < n; ++i)
        for (int t = 0; t < n; ++t) {
            const uint16_t d = tables[t][size_t(boxes[i]) * 4 + regions[i]];
            cost[i * n + t] = d == kFar ? kNoMatch : d;
        }
}

// Pushes (or pulls) still needed by `boxes` to reach the destinations of `tables`: a minimum-cost
// matching, or with over kMatchingLimit boxes (or unequal counts) the sum of each box's nearest
// destination (weaker, still a lower bound). -1 when a box reaches none. Adds its steps to `work`.
int matchedDistance(const std::vector<std::vector<uint16_t>>& tables, const uint16_t* boxes,
                    const uint8_t* regions, int n, std::vector<int>& cost, Matching& matching, uint64_t& work);

// The bound of the positions one push away from a parent: the parent's matching solved once (at the
// first child asked for), then per child only the moved box's row matched again, O(n^2) rather than
// O(n^3). For as many boxes as destinations, at most kMatchingLimit of them.
class ChildBounds {
  public:
    void setParent(const uint16_t* boxes, const uint8_t* regions, int n) {
        boxes_.assign(boxes, boxes + n);
        regions_.assign(regions, regions + n);
        matched_ = false;
    }

    // The bound, by `tables` (as matchedDistance takes them), of the parent with its box `row` at
    // `cell`, the worker in region `region` of it; -1 when there is no matching.
    int child(const std::vector<std::vector<uint16_t>>& tables, int row, int cell, int region, uint64_t& work) {
        const int n = static_cast<int>(boxes_.size());
        if (!matched_) {
            parentCost_.resize(size_t(n) * n);
            fillMatchCosts(tables, boxes_.data(), regions_.data(), n, parentCost_);
            parentMatch_.solve(parentCost_, n);
            work += uint64_t(n) * n * n;
            matched_ = true;
        }
        cost_ = parentCost_;
        for (int t = 0; t < n; ++t) {
            const uint16_t d = tables[t][size_t(cell) * 4 + region];
            cost_[size_t(row) * n + t] = d == kFar ? kNoMatch : d;
        }
        match_.copyMatch(parentMatch_, n);
        work += uint64_t(n) * n;
        const int h = match_.rematchRow(row, cost_, n);
        return h >= kNoMatch ? -1 : h;
    }

  private:
    std::vector<uint16_t> boxes_;
    std::vector<uint8_t> regions_;
    std::vector<int> cost_, parentCost_;
    Matching match_, parentMatch_;
    bool matched_ = false;
};

// The freeze test: whether a box can move along neither axis, through walls, cells no box may stand
// on (`dead`) or other boxes frozen in turn, with a box off its target in the frozen group.
class FreezeTest {
  public:
    FreezeTest(const PuzzleMap& map, const std::vector<uint8_t>& dead)
        : map_(map), dead_(dead), blockMark_(map.cellCount(), 0) {}

    // The box at `cell` with the boxes of `boxAt` (which holds it).
    bool deadlock(const uint8_t* boxAt, int cell) {
        boxAt_ = boxAt;
        frozen_.clear();
        if (!frozen(cell)) return false;
        for (int c : frozen_)
            if (!map_.goal[c]) return true;
        return false;
    }

  private:
    bool blocks(int c) const { return map_.wall[c] || blockMark_[c]; }

    bool blockedAxis(int c, int firstDir) {
        const int a = c + map_.offset(firstDir), b = c + map_.offset(firstDir + 1);
        if (blocks(a) || blocks(b)) return true;
        if (dead_[a] && dead_[b]) return true;
        if (boxAt_[a] && frozen(a)) return true;
        if (boxAt_[b] && frozen(b)) return true;
        return false;
    }

    // The box at `c` can move along neither axis; the boxes it leans on are listed in frozen_.
    bool frozen(int c) {
        const size_t mark = frozen_.size();
        blockMark_[c] = 1;
        const bool result = blockedAxis(c, 0) && blockedAxis(c, 2);
        blockMark_[c] = 0;
        if (result)
            frozen_.push_back(c);
        else
            frozen_.resize(mark);
        return result;
    }

    const PuzzleMap& map_;
    const std::vector<uint8_t>& dead_;
    const uint8_t* boxAt_ = nullptr;
    std::vector<uint8_t> blockMark_;
    std::vector<int> frozen_;
};

}  // namespace cw::levels
