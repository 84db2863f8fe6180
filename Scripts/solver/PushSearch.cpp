/*
 * Replays a chain of pushes on a private copy of the box positions, checking each one and filling
 * in the walks between them by breadth-first search. Box positions and the worker's cell carry
 * over from push to push, so the order of the chain matters.
 */
#include "solver/PushSearch.h"

#include <cctype>

namespace cw::levels {

bool movesOfPushes(const PuzzleMap& map, const std::vector<std::pair<int, int>>& pushes, std::string& text) {
    std::vector<uint8_t> box(map.cellCount(), 0);
    for (int b : map.boxes) box[b] = 1;
    int worker = map.worker;
    std::vector<int> parent(map.cellCount());
    std::vector<int> queue;
    text.clear();
    for (auto [b, d] : pushes) {
        const int behind = b - map.offset(d), to = b + map.offset(d);
        // The worker must stand behind the box, so that cell has to be free as well as the one
        // ahead.
        if (!box[b] || map.wall[to] || box[to] || map.wall[behind] || box[behind]) return false;
        std::fill(parent.begin(), parent.end(), -1);
        queue.assign(1, worker);
        // The start is its own parent, which marks it as visited; -1 means not reached yet.
        parent[worker] = worker;
        for (size_t head = 0; head < queue.size() && parent[behind] < 0; ++head) {
            const int c = queue[head];
            for (int dir = 0; dir < 4; ++dir) {
                const int nb = c + map.offset(dir);
                if (parent[nb] >= 0 || map.wall[nb] || box[nb]) continue;
                parent[nb] = c;
                queue.push_back(nb);
            }
        }
        if (parent[behind] < 0) return false;
        std::string path;
        // Parents lead from the goal back to the worker, so the letters come out reversed and are
        // appended backwards.
        for (int c = behind; c != worker; c = parent[c]) {
            const int p = parent[c];
            for (int dir = 0; dir < 4; ++dir)
                if (p + map.offset(dir) == c) path.push_back(puzzle::letterOf(puzzle::directionAt(dir)));
        }
        text.append(path.rbegin(), path.rend());
        text.push_back(puzzle::letterOf(puzzle::Step{puzzle::directionAt(d), true}));
        box[b] = 0;
        box[to] = 1;
        // After a push the worker stands where the box was.
        worker = b;
    }
    return true;
}

}  // namespace cw::levels
