/*
 * Searches depth first over the pushes of a few boxes and remembers whether they can all reach
 * targets. A state is the sorted box cells plus the lowest cell of the worker's area, so positions
 * that differ only by walking count as one. The calls share `boxAt_`, which must be all zero
 * between uses, so every step that marks boxes there clears them again.
 */
#include "solver/SubsetDeadlock.h"

#include <algorithm>
#include <unordered_set>

namespace cw::levels {

namespace {
// Remembered verdicts above this many are dropped all at once, so memory stays small.
constexpr size_t kVerdictLimit = 1 << 16;
}  // namespace

SubsetDeadlock::SubsetDeadlock(const PuzzleMap& level, const std::vector<uint8_t>& dead)
    : map_(level), dead_(dead), boxAt_(level.cellCount(), 0) {}

// Boxes at 12 and 15 with lowest area cell 7 give the key 12, 15, 7. Indices on a map within
// kMaxMapSide stay below 10,000, so each fits one 16-bit unit.
std::u16string SubsetDeadlock::keyOf(const std::vector<uint16_t>& boxes, int area) const {
    std::u16string key(boxes.begin(), boxes.end());
    key.push_back(static_cast<char16_t>(area));
    return key;
}

bool SubsetDeadlock::dead(const std::vector<int>& cells, int worker, int limit) {
    std::vector<uint16_t> start(cells.begin(), cells.end());
    std::sort(start.begin(), start.end());
    for (uint16_t b : start) boxAt_[b] = 1;
    const int startArea = walk_.lowestCell(map_, boxAt_.data(), worker, work_);
    for (uint16_t b : start) boxAt_[b] = 0;
    const std::u16string startKey = keyOf(start, startArea);
    if (auto it = verdicts_.find(startKey); it != verdicts_.end()) return it->second;

    const size_t n = start.size();
    bool home = true;
    for (uint16_t b : start) home = home && map_.goal[b];
    if (home) return false;
    std::unordered_set<std::u16string> seen{startKey};
    std::vector<std::u16string> open{startKey};  // depth first: the states are few or it gives up
    bool solved = false;
    int expanded = 0;
    std::vector<uint16_t> boxes(n);
    while (!open.empty() && !solved && expanded < limit) {
        const std::u16string state = std::move(open.back());
        open.pop_back();
        ++expanded;
        std::copy_n(state.begin(), n, boxes.begin());
        for (uint16_t b : boxes) boxAt_[b] = 1;
        // Any cell of the area gives the same walk, so the stored lowest one stands in for the
        // worker.
        walk_.lowestCell(map_, boxAt_.data(), state[n], work_);
        for (size_t i = 0; i < n && !solved; ++i) {
            const int b = boxes[i];
            for (int d = 0; d < 4 && !solved; ++d) {
                const int off = map_.offset(d);
                const int to = b + off;
                // The worker pushes from the cell opposite `to`, so it must be able to reach that
                // one.
                if (!walk_.reached(b - off) || map_.wall[to] || boxAt_[to] || dead_[to]) continue;
                boxAt_[b] = 0;
                boxAt_[to] = 1;
                // The worker ends where the box stood. A separate walk keeps `walk_` valid for the
                // pushes still to try.
                const int area = childWalk_.lowestCell(map_, boxAt_.data(), b, work_);
                boxAt_[to] = 0;
                boxAt_[b] = 1;
                std::vector<uint16_t> next = boxes;
                next[i] = static_cast<uint16_t>(to);
                // Sorting gives the same set of cells one key, whichever box moved.
                std::sort(next.begin(), next.end());
                bool home = true;
                for (uint16_t c : next) home = home && map_.goal[c];
                if (home) {
                    solved = true;
                    break;
                }
                std::u16string key = keyOf(next, area);
                if (seen.insert(key).second) open.push_back(std::move(key));
            }
        }
        for (uint16_t b : boxes) boxAt_[b] = 0;
    }
    // Only an emptied stack proves a deadlock: with a limit of 1, a start without a legal push is
    // still dead.
    const bool isDead = !solved && open.empty();
    if (verdicts_.size() >= kVerdictLimit) verdicts_.clear();
    verdicts_.emplace(startKey, isDead);
    return isDead;
}

}  // namespace cw::levels
