#include "solver/GoalRoom.h"

#include <algorithm>

namespace cw::levels {

namespace {

// Rooms over this many cells get no fill order: each step's search costs the room's cells squared.
constexpr size_t kRoomCellLimit = 400;

// The fewest pushes that bring a lone box from `from` (the worker at `worker`) to `to`, the box and
// the worker kept to `allowed` cells and blocked by `filled`; empty when none do.
std::vector<std::pair<int, int>> pushPath(const PuzzleMap& map, const std::vector<uint8_t>& allowed,
                                          const std::vector<uint8_t>& filled, int from, int worker, int to) {
    std::vector<int> index(map.cellCount(), -1), cellOf;
    for (int c = 0; c < map.cellCount(); ++c)
        if (allowed[c] && !filled[c]) {
            index[c] = static_cast<int>(cellOf.size());
            cellOf.push_back(c);
        }
    const int n = static_cast<int>(cellOf.size());
    // States: box index * n + worker index. Walks cost nothing, so a breadth-first search over pushes
    // with the worker's reach flooded at each state.
    std::vector<int> parent(size_t(n) * n, -2), queue, reached;
    std::vector<int> seen(n, -1);
    const int first = index[from] * n + index[worker];
    parent[first] = -1;
    queue.push_back(first);
    for (size_t head = 0; head < queue.size(); ++head) {
        const int state = queue[head];
        const int box = cellOf[state / n], at = state % n;
        if (box == to) {
            std::vector<std::pair<int, int>> out;
            for (int s = state; parent[s] >= 0; s = parent[s]) {
                const int before = cellOf[parent[s] / n], after = cellOf[s / n];
                int dir = 0;
                while (before + map.offset(dir) != after) ++dir;
                out.emplace_back(before, dir);
            }
            std::reverse(out.begin(), out.end());
            return out;
        }
        reached.assign(1, at);
        seen[at] = static_cast<int>(head);
        for (size_t h = 0; h < reached.size(); ++h)
            for (int d = 0; d < 4; ++d) {
                const int nb = index[cellOf[reached[h]] + map.offset(d)];
                if (nb < 0 || seen[nb] == static_cast<int>(head) || cellOf[nb] == box) continue;
                seen[nb] = static_cast<int>(head);
                reached.push_back(nb);
            }
        for (int w : reached)
            for (int d = 0; d < 4; ++d) {
                if (cellOf[w] + map.offset(d) != box) continue;
                const int ahead = index[box + map.offset(d)];
                if (ahead < 0) continue;
                const int next = ahead * n + index[box];
                if (parent[next] != -2) continue;
                parent[next] = state;
                queue.push_back(next);
            }
    }
    return {};
}

}  // namespace

std::vector<GoalRoom> findGoalRooms(const PuzzleMap& map) {
    const int cells = map.cellCount();
    std::vector<uint8_t> isBox(cells, 0);
    for (int b : map.boxes) isBox[b] = 1;
    std::vector<GoalRoom> found;
    std::vector<int> seen(cells, -1), stack;
    for (int e = 0; e < cells; ++e) {
        if (map.wall[e] || map.goal[e] || isBox[e] || e == map.worker) continue;
        // The floor the worker reaches round the boxes' cells with `e` walled up.
        std::fill(seen.begin(), seen.end(), -1);
        stack.assign(1, map.worker);
        seen[map.worker] = 0;
        seen[e] = 0;
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            for (int d = 0; d < 4; ++d) {
                const int n = c + map.offset(d);
                if (seen[n] >= 0 || map.wall[n]) continue;
                seen[n] = 0;
                stack.push_back(n);
            }
        }
        // Each part cut off beside `e`: a room when it holds two targets or more and no box, and
        // touches `e` through one cell straight across from floor on the worker's side.
        for (int d = 0; d < 4; ++d) {
            const int inner = e + map.offset(d), outer = e - map.offset(d);
            if (map.wall[inner] || seen[inner] >= 0 || map.wall[outer] || seen[outer] < 0) continue;
            GoalRoom room;
            room.entrance = e;
            room.inDir = d;
            bool hasBox = false;
            int targets = 0, touches = 0;
            stack.assign(1, inner);
            seen[inner] = 1;
            while (!stack.empty()) {
                const int c = stack.back();
                stack.pop_back();
                room.cells.push_back(c);
                hasBox = hasBox || isBox[c];
                targets += map.goal[c];
                for (int k = 0; k < 4; ++k) {
                    const int n = c + map.offset(k);
                    if (n == e) ++touches;
                    if (seen[n] >= 0 || map.wall[n]) continue;
                    seen[n] = 1;
                    stack.push_back(n);
                }
            }
            if (hasBox || targets < 2 || touches != 1 || room.cells.size() > kRoomCellLimit) continue;
            std::sort(room.cells.begin(), room.cells.end());
            found.push_back(std::move(room));
        }
    }
    // Nested rooms (entrances one behind another along a corridor): the innermost is kept.
    std::sort(found.begin(), found.end(), [](const GoalRoom& a, const GoalRoom& b) {
        return a.cells.size() != b.cells.size() ? a.cells.size() < b.cells.size() : a.entrance < b.entrance;
    });
    std::vector<GoalRoom> rooms;
    std::vector<uint8_t> taken(cells, 0);
    for (GoalRoom& room : found) {
        bool apart = !taken[room.entrance];
        for (int c : room.cells) apart = apart && !taken[c];
        if (!apart) continue;
        // The fill order, backward: the target filled last is one a box can still reach with every
        // other target filled; taking it out only frees the others, so any such pick leads through.
        std::vector<uint8_t> allowed(cells, 0), filled(cells, 0);
        for (int c : room.cells) allowed[c] = 1;
        allowed[room.entrance] = 1;
        const int outside = room.entrance - map.offset(room.inDir);
        allowed[outside] = 1;
        std::vector<int> left;
        for (int c : room.cells)
            if (map.goal[c]) {
                left.push_back(c);
                filled[c] = 1;
            }
        std::vector<int> order;
        std::vector<std::vector<std::pair<int, int>>> fill;
        while (!left.empty()) {
            bool picked = false;
            for (size_t i = 0; i < left.size() && !picked; ++i) {
                filled[left[i]] = 0;
                auto path = pushPath(map, allowed, filled, room.entrance, outside, left[i]);
                if (path.empty()) {
                    filled[left[i]] = 1;
                    continue;
                }
                order.push_back(left[i]);
                fill.push_back(std::move(path));
                left.erase(left.begin() + long(i));
                picked = true;
            }
            if (!picked) break;
        }
        if (!left.empty()) continue;
        std::reverse(order.begin(), order.end());
        std::reverse(fill.begin(), fill.end());
        room.order = std::move(order);
        room.fill = std::move(fill);
        taken[room.entrance] = 1;
        for (int c : room.cells) taken[c] = 1;
        rooms.push_back(std::move(room));
    }
    return rooms;
}

}  // namespace cw::levels
