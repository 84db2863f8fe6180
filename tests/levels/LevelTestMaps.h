#pragma once
// The solver tests' shared maps: rows of level text read into a map (a row that does not read fails
// the test at once), and a large fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels::test {

inline PuzzleMap parse(const std::vector<std::string>& rows) {
    PuzzleMap map;
    std::string error;
    EXPECT_TRUE(fromRows(rows, map, &error)) << error;
    return map;
}

// 60 boxes and 60 targets scattered over an open room (worker in the corner): every node of a search
// is costly, so a stop that is not polled often shows at once.
inline PuzzleMap crowdedRoom() {
    std::vector<std::string> rows(22, std::string(32, ' '));
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 32; ++c)
            if (r == 0 || c == 0 || r == 21 || c == 31) rows[r][c] = '#';
    int placed = 0;
    for (int r = 2; r < 20 && placed < 120; r += 2)
        for (int c = 2 + (r / 2) % 2; c < 30 && placed < 120; c += 2, ++placed) rows[r][c] = placed % 2 ? '.' : '$';
    rows[1][1] = '@';
    return parse(rows);
}

// Exhaustive search over (worker, boxes) without any pruning: walks and pushes cost 1 each for moves,
// pushes cost 1 and walks 0 for pushes (0-1 breadth-first). -1 when no solution exists.
inline int bruteForce(const PuzzleMap& map, bool pushesOnly) {
    using State = std::pair<int, std::vector<int>>;
    std::map<State, int> best;
    std::deque<State> queue;
    State start{map.worker, map.boxes};
    best[start] = 0;
    queue.push_back(start);
    while (!queue.empty()) {
        State s = queue.front();
        queue.pop_front();
        int g = best[s];
        bool solved = true;
        for (int b : s.second) solved = solved && map.goal[b];
        if (solved && !pushesOnly) return g;
        if (solved) return g;  // 0-1 order pops states by cost too
        for (int d = 0; d < 4; ++d) {
            int ahead = s.first + map.offset(d);
            if (map.wall[ahead]) continue;
            State next{ahead, s.second};
            int cost = pushesOnly ? 0 : 1;
            auto it = std::find(next.second.begin(), next.second.end(), ahead);
            if (it != next.second.end()) {
                int beyond = ahead + map.offset(d);
                if (map.wall[beyond] || std::count(next.second.begin(), next.second.end(), beyond)) continue;
                *it = beyond;
                std::sort(next.second.begin(), next.second.end());
                cost = 1;
            }
            auto found = best.find(next);
            if (found != best.end() && found->second <= g + cost) continue;
            best[next] = g + cost;
            if (cost == 0)
                queue.push_front(next);
            else
                queue.push_back(next);
        }
    }
    return -1;
}

// A closed board of `side` x `side` inner cells with a few walls, `boxes` boxes and as many targets
// and the worker on free cells; false when it does not read as a level.
inline bool randomBoard(std::mt19937& rng, int side, int boxes, PuzzleMap& map) {
    std::vector<std::string> rows(side + 2, std::string(side + 2, '#'));
    std::vector<std::pair<int, int>> free;
    for (int r = 1; r <= side; ++r)
        for (int c = 1; c <= side; ++c) {
            if (rng() % 9 == 0) continue;
            rows[r][c] = ' ';
            free.emplace_back(r, c);
        }
    if (free.size() < size_t(2 * boxes + 1)) return false;
    std::shuffle(free.begin(), free.end(), rng);
    for (int k = 0; k < boxes; ++k) {
        rows[free[k].first][free[k].second] = '$';
        char& t = rows[free[boxes + k].first][free[boxes + k].second];
        t = '.';
    }
    // A box may also start on a target.
    if (rng() % 3 == 0) rows[free[0].first][free[0].second] = '*', rows[free[boxes].first][free[boxes].second] = ' ';
    rows[free[2 * boxes].first][free[2 * boxes].second] = '@';
    return fromRows(rows, map);
}

}  // namespace cw::levels::test
