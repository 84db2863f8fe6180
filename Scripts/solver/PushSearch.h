#pragma once
// Pieces of the push searches' bookkeeping that the optimal and the greedy searches share: the open
// list, the state table, a child's box list and the move letters of a chain of pushes.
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

// A search's stored states: per state its node, boxes and their worker sides, found again through an
// open-addressed hash table kept at most three quarters full. A state's hash is the Zobrist hash of
// its boxes and worker key; a slot holds the node index + 1 in its low half and the hash's high half
// above it, so most mismatches are rejected without touching the node arrays, and the hash itself is
// worked out again where needed instead of kept. A state's worker sides follow from its boxes and
// worker, so they take no part in the comparison. `Node` names the worker's part of the state in its
// field `key`.
template <typename Node>
class StateTable {
  public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Empties the table for states of `boxes` boxes, with `slots` (a power of two) to begin with,
    // hashed by the per-cell keys `zBox` and `zKey` (kept by pointer).
    void reset(int boxes, size_t slots, const uint64_t* zBox, const uint64_t* zKey) {
        n_ = boxes;
        zBox_ = zBox;
        zKey_ = zKey;
        nodes_.clear();
        pool_.clear();
        sides_.clear();
        table_.assign(slots, 0);
    }

    // Hands the memory back, so a search that follows can have its whole cap.
    void release() {
        std::vector<Node>().swap(nodes_);
        std::vector<uint16_t>().swap(pool_);
        std::vector<uint8_t>().swap(sides_);
        std::vector<uint64_t>().swap(table_);
    }

    size_t size() const { return nodes_.size(); }
    Node& node(uint32_t i) { return nodes_[i]; }
    const Node& node(uint32_t i) const { return nodes_[i]; }
    // The hash of the boxes alone, and of a state.
    uint64_t boxHash(const uint16_t* boxes) const {
        uint64_t h = 0;
        for (int i = 0; i < n_; ++i) h ^= zBox_[boxes[i]];
        return h;
    }
    uint64_t hashOf(const uint16_t* boxes, int key) const { return boxHash(boxes) ^ zKey_[key]; }
    const uint16_t* boxes(uint32_t i) const { return &pool_[size_t(i) * n_]; }
    const uint8_t* sides(uint32_t i) const { return &sides_[size_t(i) * n_]; }

    void prefetch(uint64_t hash) const {
        if (!table_.empty()) __builtin_prefetch(&table_[hash & (table_.size() - 1)]);
    }

    // Fetches ahead the node and boxes that a lookup of `hash` meets first, once its slot is at hand.
    void prefetchFound(uint64_t hash) const {
        if (table_.empty()) return;
        const uint64_t v = table_[hash & (table_.size() - 1)];
        if (!v || (v >> 32) != (hash >> 32)) return;
        const uint32_t idx = static_cast<uint32_t>(v) - 1;
        __builtin_prefetch(&nodes_[idx]);
        __builtin_prefetch(boxes(idx));
    }

    // The state with these boxes (sorted) and worker key, or kNone.
    uint32_t find(const uint16_t* boxes, int key, uint64_t hash) const {
        const size_t mask = table_.size() - 1;
        const uint64_t tag = hash >> 32;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint64_t v = table_[slot];
            if (!v) return kNone;
            if ((v >> 32) != tag) continue;
            const uint32_t idx = static_cast<uint32_t>(v) - 1;
            if (nodes_[idx].key == key && std::equal(boxes, boxes + n_, this->boxes(idx)))
                return idx;
        }
    }

    // Stores a state not yet in the table (`hash` is its `hashOf`); returns its index.
    uint32_t insert(const uint16_t* boxes, const uint8_t* sides, const Node& node, uint64_t hash) {
        const uint32_t idx = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(node);
        pool_.insert(pool_.end(), boxes, boxes + n_);
        sides_.insert(sides_.end(), sides, sides + n_);
        if (dueToGrow(nodes_.size(), table_.size())) {
            table_.assign(table_.size() * 2, 0);
            for (uint32_t i = 0; i < nodes_.size(); ++i) place(i, hashOf(this->boxes(i), nodes_[i].key));
        } else {
            place(idx, hash);
        }
        return idx;
    }

    // Makes room for `more` states within `cap` bytes (0: no cap), or says there is none. Counted as
    // held: the arrays at their capacity, the table (twice over when it is due to double) and an open
    // list of `openSize` entries. The arrays grow together ahead of need, doubled when that fits
    // beside the blocks they leave and else as far as it does.
    bool reserve(uint64_t cap, size_t more, size_t openSize) {
        if (cap == 0) return true;
        const size_t boxes = size_t(n_);
        const size_t need = nodes_.size() + more;
        const uint64_t perState = sizeof(Node) + 3 * uint64_t(boxes);
        uint64_t fixed =
            uint64_t(table_.size()) * sizeof(uint64_t) + 2 * uint64_t(openSize + more) * sizeof(uint32_t);
        if (dueToGrow(need, table_.size())) fixed += 2 * uint64_t(table_.size()) * sizeof(uint64_t);
        const uint64_t held = uint64_t(nodes_.capacity()) * sizeof(Node) + pool_.capacity() * sizeof(uint16_t) +
                              sides_.capacity();
        const bool fits =
            need <= nodes_.capacity() && need * boxes <= pool_.capacity() && need * boxes <= sides_.capacity();
        if (fits) return held + fixed <= cap;
        if (held + fixed >= cap) return false;
        const uint64_t room = (cap - held - fixed) / perState;
        const uint64_t target = std::min<uint64_t>(std::max<uint64_t>(2 * uint64_t(nodes_.capacity()), need), room);
        if (target < need) return false;
        nodes_.reserve(target);
        pool_.reserve(target * boxes);
        sides_.reserve(target * boxes);
        return true;
    }

  private:
    static bool dueToGrow(size_t states, size_t slots) { return states * 4 > slots * 3; }

    void place(uint32_t idx, uint64_t hash) {
        const size_t mask = table_.size() - 1;
        size_t slot = hash & mask;
        while (table_[slot]) slot = (slot + 1) & mask;
        table_[slot] = ((hash >> 32) << 32) | (idx + 1);
    }

    int n_ = 0;
    const uint64_t* zBox_ = nullptr;
    const uint64_t* zKey_ = nullptr;
    std::vector<Node> nodes_;
    std::vector<uint16_t> pool_;   // boxes, n_ a state
    std::vector<uint8_t> sides_;   // the worker's region around each box
    std::vector<uint64_t> table_;
};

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
