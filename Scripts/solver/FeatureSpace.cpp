/*
 * Ranks open search entries by what their positions look like. The packing order is worked out
 * once, at construction, by pulling boxes off the solved position. Each push then measures its
 * position against that order and files the entry twice, in the heap of its feature cell and in
 * one queue over all cells; pop alternates between the two. The scratch board is all zero between
 * calls, so one object serves one thread at a time.
 */
#include "solver/FeatureSpace.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "solver/WorkerArea.h"

namespace cw::levels {

namespace {

// Pull states one packing-order step may look at for one box.
constexpr size_t kPackingStates = 4000;

// Pulls that take the box at `box` off the targets, the other boxes of `boxAt` standing as walls and
// the worker starting in any area beside it; -1 when none do within kPackingStates states.
int pullsToLeave(const PuzzleMap& map, std::vector<uint8_t>& boxAt, int box) {
    struct State {
        int box, worker, pulls;
    };
    // A state is the box's cell in the high 32 bits and the worker area's key in the low 32, so
    // worker cells in one area count as one state.
    std::unordered_set<uint64_t> seen;
    AreaKeyWalk walk;
    uint64_t work = 0;
    std::vector<State> queue;
    // The box is off the board except during each walk, where it must block the worker; it is put
    // back before returning.
    boxAt[box] = 0;
    auto add = [&](int b, int worker, int pulls) {
        boxAt[b] = 1;
        const int key = walk.lowestCell(map, boxAt.data(), worker, work);
        boxAt[b] = 0;
        if (seen.insert(uint64_t(b) << 32 | uint32_t(key)).second) queue.push_back({b, worker, pulls});
    };
    for (int d = 0; d < 4; ++d) {
        const int c = box + map.offset(d);
        if (!map.wall[c] && !boxAt[c]) add(box, c, 0);
    }
    int found = -1;
    std::vector<std::pair<int, int>> pulls;
    // States come out in order of pulls, so the first way off the targets is also the shortest.
    for (size_t head = 0; head < queue.size() && found < 0 && queue.size() < kPackingStates; ++head) {
        const State s = queue[head];
        boxAt[s.box] = 1;
        walk.lowestCell(map, boxAt.data(), s.worker, work);
        boxAt[s.box] = 0;
        // The worker beside the box steps away from it, and the box follows.
        pulls.clear();
        for (int d = 0; d < 4 && found < 0; ++d) {
            const int c = s.box + map.offset(d), back = c + map.offset(d);
            if (map.wall[c] || !walk.reached(c) || map.wall[back] || boxAt[back]) continue;
            if (!map.goal[c]) found = s.pulls + 1;
            pulls.emplace_back(c, back);
        }
        // Added only after the loop over directions, since each add walks again and would
        // overwrite the area that loop reads.
        if (found < 0)
            for (auto [c, back] : pulls) add(c, back, s.pulls + 1);
    }
    boxAt[box] = 1;
    return found;
}

}  // namespace

std::vector<int> packingOrder(const PuzzleMap& map) {
    std::vector<uint8_t> boxAt(map.cellCount(), 0);
    std::vector<int> left;
    for (int c = 0; c < map.cellCount(); ++c)
        if (map.goal[c]) {
            boxAt[c] = 1;
            left.push_back(c);
        }
    std::vector<int> removed;
    while (!left.empty()) {
        int best = -1, bestPulls = std::numeric_limits<int>::max();
        for (size_t k = 0; k < left.size(); ++k) {
            const int pulls = pullsToLeave(map, boxAt, left[k]);
            // On a tie the lowest cell wins, as `left` stays in cell order.
            if (pulls >= 0 && pulls < bestPulls) {
                bestPulls = pulls;
                best = static_cast<int>(k);
            }
        }
        if (best < 0) break;
        boxAt[left[best]] = 0;
        removed.push_back(left[best]);
        left.erase(left.begin() + best);
    }
    std::vector<int> order = left;
    // Boxes removed as A, B, C are filled as C, B, A.
    order.insert(order.end(), removed.rbegin(), removed.rend());
    return order;
}

FeatureCells::FeatureCells(const PuzzleMap& map)
    : map_(map), order_(packingOrder(map)), boxAt_(map.cellCount(), 0), stamp_(map.cellCount(), 0) {}

PositionFeatures FeatureCells::featuresOf(const uint16_t* boxes, int n) {
    for (int i = 0; i < n; ++i) boxAt_[boxes[i]] = 1;
    PositionFeatures f;
    while (f.packed < static_cast<int>(order_.size()) && boxAt_[order_[f.packed]]) ++f.packed;
    int onTargets = 0;
    for (int i = 0; i < n; ++i) onTargets += map_.goal[boxes[i]];
    // With order A, B, C and boxes on A and C, packed is 1 and two stand on targets, which leaves
    // 1 out of plan.
    f.outOfPlan = onTargets - f.packed;
    // When the mark wraps to 0, old stamps could match again, so they are wiped and marking
    // restarts at 1.
    if (++mark_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        mark_ = 1;
    }
    for (int c = 0; c < map_.cellCount(); ++c) {
        if (map_.wall[c] || boxAt_[c] || stamp_[c] == mark_) continue;
        ++f.areas;
        flood_.assign(1, c);
        stamp_[c] = mark_;
        for (size_t head = 0; head < flood_.size(); ++head)
            for (int d = 0; d < 4; ++d) {
                const int nb = flood_[head] + map_.offset(d);
                if (map_.wall[nb] || boxAt_[nb] || stamp_[nb] == mark_) continue;
                stamp_[nb] = mark_;
                flood_.push_back(nb);
            }
    }
    for (int i = 0; i < n; ++i) boxAt_[boxes[i]] = 0;
    return f;
}

void FeatureCells::clear() {
    cells_.clear();
    cellIndex_.clear();
    next_ = size_ = 0;
    seq_ = 0;
    best_.clear();
}

void FeatureCells::push(const QueueEntry& e, const uint16_t* boxes, int n) {
    const PositionFeatures f = featuresOf(boxes, n);
    // Ten bits a feature, capped so that none spills into the next: packed 2, areas 3, outOfPlan 1
    // give 2100225.
    const uint32_t key = uint32_t(std::min(f.packed, 1023)) << 20 | uint32_t(std::min(f.areas, 1023)) << 10 |
                         uint32_t(std::min(f.outOfPlan, 1023));
    auto [it, added] = cellIndex_.try_emplace(key, static_cast<uint32_t>(cells_.size()));
    if (added) cells_.emplace_back();
    std::vector<Queued>& cell = cells_[it->second];
    cell.push_back({e, seq_++});
    std::push_heap(cell.begin(), cell.end(), Later{});
    ++size_;
    best_.push(e);
}

// At least one entry must be left, or the loop below finds nothing to return.
QueueEntry FeatureCells::pop() {
    bestTurn_ = !bestTurn_;
    if (!best_.empty() && (bestTurn_ || size_ == 0)) return best_.pop();
    for (;;) {
        // Emptied cells keep their index and are passed over; new ones join the round at its end.
        std::vector<Queued>& cell = cells_[next_++ % cells_.size()];
        if (cell.empty()) continue;
        std::pop_heap(cell.begin(), cell.end(), Later{});
        const QueueEntry e = cell.back().e;
        cell.pop_back();
        --size_;
        return e;
    }
}

}  // namespace cw::levels
