/*
 * Labels the floor regions around a lone box, then measures box distances over (cell, region)
 * states, since the worker's region decides which moves are open. The labels come first: the
 * distance tables are searched over them, and dead cells and the matching bound are read from
 * those tables. All share the index `cell * 4 + region`, so labels and tables must come from the
 * same map. Nothing is kept between calls; `matchedDistance` works in buffers its caller passes
 * in.
 */
#include "solver/BoxSides.h"

#include <algorithm>

namespace cw::levels {

// Floods the floor with the cell blocked, once per side not yet labelled. With open sides 0, 2 and
// 3, where 0 and 3 connect around the cell, the labels are 0, 1 and 0. The flood reads neighbours
// without a range check, so the map's rim must be wall.
std::vector<uint8_t> boxSides(const PuzzleMap& map) {
    const int cells = map.cellCount();
    std::vector<uint8_t> sides(size_t(cells) * 4, kNoSide);
    int floorCells = 0;
    for (int c = 0; c < cells; ++c) floorCells += !map.wall[c];
    const bool split = floorCells <= kSideLimit;
    std::vector<uint32_t> seen(cells, 0);
    uint32_t mark = 0;
    std::vector<int> queue;
    for (int c = 0; c < cells; ++c) {
        if (map.wall[c]) continue;
        uint8_t next = 0;
        for (int s = 0; s < 4; ++s) {
            const int side = c + map.offset(s);
            if (side < 0 || side >= cells || map.wall[side] || sides[size_t(c) * 4 + s] != kNoSide) continue;
            if (!split) {
                sides[size_t(c) * 4 + s] = 0;
                continue;
            }
            const uint8_t comp = next++;
            // A new mark per flood makes older entries in `seen` stale without clearing the array.
            ++mark;
            queue.assign(1, side);
            seen[side] = mark;
            for (size_t head = 0; head < queue.size(); ++head)
                for (int d = 0; d < 4; ++d) {
                    const int nb = queue[head] + map.offset(d);
                    if (nb == c || map.wall[nb] || seen[nb] == mark) continue;
                    seen[nb] = mark;
                    queue.push_back(nb);
                }
            // Open sides before `s` have their label already; had one been joined to this region,
            // its flood would have labelled `s` too.
            for (int t = s; t < 4; ++t) {
                const int other = c + map.offset(t);
                if (!map.wall[other] && seen[other] == mark) sides[size_t(c) * 4 + t] = comp;
            }
        }
    }
    return sides;
}

std::vector<uint16_t> sideDistancesTo(const PuzzleMap& map, const std::vector<uint8_t>& sides, int cell,
                                      bool pulls) {
    auto side = [&](int c, int dir) { return sides[size_t(c) * 4 + dir]; };
    std::vector<uint16_t> d(size_t(map.cellCount()) * 4, kFar);
    std::vector<int> queue;
    for (int k = 0; k < 4; ++k) {
        const uint8_t comp = side(cell, k);
        // Sides sharing a region are one state, queued once. The worker may end in any region, so
        // each starts at 0.
        if (comp == kNoSide || d[size_t(cell) * 4 + comp] == 0) continue;
        d[size_t(cell) * 4 + comp] = 0;
        queue.push_back(cell * 4 + comp);
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int node = queue[head];
        const int to = node / 4, comp = node % 4;
        for (int dir = 0; dir < 4; ++dir) {
            // The box came to `to` by a move in `dir` from `from`.
            const int off = map.offset(dir);
            const int from = to - off;
            if (map.wall[from]) continue;
            int prev;
            if (!pulls) {
                // Pushed: the worker behind `from`, then standing at `from`, side dir ^ 1 of `to`.
                if (map.wall[from - off] || side(to, dir ^ 1) != comp) continue;
                // Directions pair as 0/1 and 2/3, so `dir ^ 1` is the opposite one.
                prev = from * 4 + side(from, dir ^ 1);
            } else {
                // Pulled: the worker stood at `to` and stepped on to `to + off`, side dir of `to`.
                if (map.wall[to + off] || side(to, dir) != comp) continue;
                prev = from * 4 + side(from, dir);
            }
            // Every move costs 1 and the queue is first in, first out, so the first distance found
            // is the shortest.
            if (d[prev] != kFar) continue;
            d[prev] = static_cast<uint16_t>(d[node] + 1);
            queue.push_back(prev);
        }
    }
    return d;
}

// Walls stay marked, as their entries are never finite; with no tables every cell is marked.
std::vector<uint8_t> unreachableCells(int cellCount, const std::vector<std::vector<uint16_t>>& tables) {
    std::vector<uint8_t> dead(cellCount, 1);
    for (int c = 0; c < cellCount; ++c)
        for (const auto& t : tables)
            for (int k = 0; k < 4 && dead[c]; ++k)
                if (t[size_t(c) * 4 + k] != kFar) dead[c] = 0;
    return dead;
}

uint8_t workerSide(const PuzzleMap& map, const std::vector<uint8_t>& sides, int box, int worker) {
    std::vector<uint8_t> seen(map.cellCount(), 0);
    std::vector<int> queue{worker};
    seen[worker] = 1;
    for (size_t head = 0; head < queue.size(); ++head)
        for (int d = 0; d < 4; ++d) {
            const int nb = queue[head] + map.offset(d);
            // Stepping in `d` onto the box means the worker stood on its opposite side. Only walls
            // and this box block the walk; if it never reaches the box, the result is 0.
            if (nb == box && sides[size_t(box) * 4 + (d ^ 1)] != kNoSide) return sides[size_t(box) * 4 + (d ^ 1)];
            if (seen[nb] || map.wall[nb] || nb == box) continue;
            seen[nb] = 1;
            queue.push_back(nb);
        }
    return 0;
}

// `cost` must already hold n * n entries when matching is used. Two boxes that reach only the same
// one of two destinations give -1 there, while the nearest-distance sum counts that destination
// twice.
int matchedDistance(const std::vector<std::vector<uint16_t>>& tables, const uint16_t* boxes,
                    const uint8_t* regions, int n, std::vector<int>& cost, Matching& matching, uint64_t& work) {
    const int nt = static_cast<int>(tables.size());
    if (n > kMatchingLimit || nt != n) {
        int total = 0;
        for (int i = 0; i < n; ++i) {
            int best = kFar;
            for (int t = 0; t < nt; ++t) best = std::min<int>(best, tables[t][size_t(boxes[i]) * 4 + regions[i]]);
            if (best == kFar) return -1;
            total += best;
        }
        work += uint64_t(n) * nt;
        return total;
    }
    fillMatchCosts(tables, boxes, regions, n, cost);
    work += uint64_t(n) * n * n;
    // A single unreachable pair adds 1,000,000, so the total alone shows that no full matching
    // exists.
    const int h = matching.solve(cost, n);
    return h >= kNoMatch ? -1 : h;
}

}  // namespace cw::levels
