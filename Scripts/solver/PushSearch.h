#pragma once
// Pieces of the push searches' bookkeeping that the optimal and the greedy searches share: the open
// list, a child's box list and the move letters of a chain of pushes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels {

struct QueueEntry {
    int32_t f;
    int32_t g;
    uint32_t node;
};

// Open list over small integer costs: a stack per (f, g), lowest f first and, within it, highest g
// (the deepest states) first. Pushes and pops touch memory in order, unlike a binary heap.
class BucketQueue {
  public:
    void clear() {
        for (auto& row : buckets_)
            for (auto& b : row) b.clear();
        size_ = 0;
        minF_ = 0;
    }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    void push(const QueueEntry& e) {
        if (size_t(e.f) >= buckets_.size()) buckets_.resize(size_t(e.f) + 1);
        auto& row = buckets_[e.f];
        if (size_t(e.g) >= row.size()) row.resize(size_t(e.g) + 1);
        row[e.g].push_back(e.node);
        if (size_ == 0 || e.f < minF_) minF_ = e.f;
        ++size_;
    }
    QueueEntry pop() {
        for (;; ++minF_) {
            auto& row = buckets_[minF_];
            for (int g = static_cast<int>(row.size()) - 1; g >= 0; --g) {
                if (row[g].empty()) {
                    row.pop_back();  // keeps the scan from the top short
                    continue;
                }
                uint32_t node = row[g].back();
                row[g].pop_back();
                --size_;
                return {minF_, g, node};
            }
        }
    }

  private:
    std::vector<std::vector<std::vector<uint32_t>>> buckets_;
    size_t size_ = 0;
    int minF_ = 0;
};

// A search's stored states: per state its node, hash, boxes and their worker sides, with a hash
// table of `Slot`s kept at most half full and an open list of `openSize` entries beside them.
// `reserveStates` makes room for `more` states within `cap` bytes, or says there is none. Counted as
// held: the arrays at their capacity, the table (twice over when it is due to double) and the open
// list. The arrays grow together ahead of need, doubled when that fits beside the blocks they leave
// and else as far as it does; 0 means no cap.
template <typename Node, typename Slot>
bool reserveStates(uint64_t cap, size_t boxes, size_t more, std::vector<Node>& nodes, std::vector<uint64_t>& hashes,
                   std::vector<uint16_t>& pool, std::vector<uint8_t>& sides, const std::vector<Slot>& table,
                   size_t openSize) {
    if (cap == 0) return true;
    const size_t need = nodes.size() + more;
    const uint64_t perState = sizeof(Node) + sizeof(uint64_t) + 3 * uint64_t(boxes);
    uint64_t fixed = uint64_t(table.size()) * sizeof(Slot) + 2 * uint64_t(openSize + more) * sizeof(uint32_t);
    if (need * 2 > table.size()) fixed += 2 * uint64_t(table.size()) * sizeof(Slot);
    const uint64_t held = uint64_t(nodes.capacity()) * sizeof(Node) + hashes.capacity() * sizeof(uint64_t) +
                          pool.capacity() * sizeof(uint16_t) + sides.capacity();
    const bool fits = need <= nodes.capacity() && need <= hashes.capacity() && need * boxes <= pool.capacity() &&
                      need * boxes <= sides.capacity();
    if (fits) return held + fixed <= cap;
    if (held + fixed >= cap) return false;
    const uint64_t room = (cap - held - fixed) / perState;
    const uint64_t target = std::min<uint64_t>(std::max<uint64_t>(2 * uint64_t(nodes.capacity()), need), room);
    if (target < need) return false;
    nodes.reserve(target);
    hashes.reserve(target);
    pool.reserve(target * boxes);
    sides.reserve(target * boxes);
    return true;
}

// The sorted box list (with each box's worker region) of a child: the parent's `n` boxes with box
// `moved` taken out and `to` (region `toRegion`) put in its place in order.
inline void moveBoxSorted(const uint16_t* boxes, const uint8_t* regions, int n, int moved, int to, uint8_t toRegion,
                          uint16_t* next, uint8_t* nextRegions) {
    int k = 0;
    for (int j = 0; j < n; ++j)
        if (j != moved) {
            next[k] = boxes[j];
            nextRegions[k++] = regions[j];
        }
    next[n - 1] = static_cast<uint16_t>(to);
    nextRegions[n - 1] = toRegion;
    for (int j = n - 1; j > 0 && next[j] < next[j - 1]; --j) {
        std::swap(next[j], next[j - 1]);
        std::swap(nextRegions[j], nextRegions[j - 1]);
    }
}

// The move letters of a chain of pushes (box cell, direction) from the map's start: the worker's
// shortest walk to each push, then the push. False when a push or a walk is blocked.
bool movesOfPushes(const PuzzleMap& map, const std::vector<std::pair<int, int>>& pushes, std::string& text);

}  // namespace cw::levels
