#include "solver/PuzzleMap.h"

#include <algorithm>

namespace cw::levels {

int PuzzleMap::goalCount() const {
    return static_cast<int>(std::count(goal.begin(), goal.end(), 1));
}

bool PuzzleMap::isSolved() const {
    for (int b : boxes)
        if (!goal[b]) return false;
    return true;
}

std::vector<uint8_t> reachable(const PuzzleMap& map, int from, bool boxesBlock) {
    std::vector<uint8_t> seen(map.cellCount(), 0);
    std::vector<uint8_t> blocked(map.wall);
    if (boxesBlock)
        for (int b : map.boxes) blocked[b] = 1;
    if (from < 0 || from >= map.cellCount() || blocked[from]) return seen;
    std::vector<int> stack{from};
    seen[from] = 1;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        for (int d = 0; d < 4; ++d) {
            int n = c + map.offset(d);
            if (!seen[n] && !blocked[n]) {
                seen[n] = 1;
                stack.push_back(n);
            }
        }
    }
    return seen;
}

static bool fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

bool withinMapLimits(const std::vector<std::string>& rows, std::string* error) {
    std::size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.find_last_not_of(' ') + 1);  // npos + 1 is 0
    if (rows.size() <= std::size_t(kMaxMapSide) && width <= std::size_t(kMaxMapSide)) return true;
    if (error)
        *error = "the map is " + std::to_string(width) + " x " + std::to_string(rows.size()) +
                 " cells; the largest is " + std::to_string(kMaxMapSide) + " x " + std::to_string(kMaxMapSide);
    return false;
}

bool fromRows(const std::vector<std::string>& rows, PuzzleMap& map, std::string* error) {
    // The limits go first, so an oversized map is never laid out.
    if (!withinMapLimits(rows, error)) return false;
    return fromLayout(puzzle::LevelLayout::fromRows(rows), map, error);
}

bool fromLayout(const puzzle::LevelLayout& layout, PuzzleMap& map, std::string* error) {
    using puzzle::CellKind;
    if (!withinMapLimits(layout.rows, error)) return false;
    if (layout.height == 0 || layout.width == 0) return fail(error, "empty map");
    // One cell of outside space all round, so the worker's area can be tested for being closed.
    PuzzleMap m;
    m.width = layout.width + 2;
    m.height = layout.height + 2;
    m.wall.assign(m.cellCount(), 0);
    m.goal.assign(m.cellCount(), 0);
    std::vector<uint8_t> outside(m.cellCount(), 1);
    int workers = 0;
    for (int r = 0; r < layout.height; ++r) {
        for (int c = 0; c < layout.width; ++c) {
            const int cell = (r + 1) * m.width + (c + 1);
            const CellKind kind = layout.at(r, c);
            if (kind == CellKind::Other) continue;
            outside[cell] = 0;
            if (kind == CellKind::Wall) m.wall[cell] = 1;
            if (puzzle::holdsTarget(kind)) m.goal[cell] = 1;
            if (puzzle::holdsBox(kind)) m.boxes.push_back(cell);
            if (puzzle::holdsWorker(kind)) {
                m.worker = cell;
                ++workers;
            }
        }
    }
    if (workers != 1) return fail(error, workers == 0 ? "no worker in the map" : "more than one worker");
    // The worker's area: everything reachable through floor and boxes.
    std::vector<uint8_t> area(m.cellCount(), 0);
    std::vector<int> stack{m.worker};
    area[m.worker] = 1;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        int rr = c / m.width, cc = c % m.width;
        if (outside[c] || rr == 0 || cc == 0 || rr == m.height - 1 || cc == m.width - 1)
            return fail(error, "map is not closed by walls");
        for (int d = 0; d < 4; ++d) {
            int n = c + m.offset(d);
            if (!area[n] && !m.wall[n]) {
                area[n] = 1;
                stack.push_back(n);
            }
        }
    }
    std::vector<uint8_t> isBox(m.cellCount(), 0);
    for (int b : m.boxes) isBox[b] = 1;
    std::vector<int> boxes;
    int goals = 0;
    for (int c = 0; c < m.cellCount(); ++c) {
        if (area[c]) {
            goals += m.goal[c];
            if (isBox[c]) boxes.push_back(c);
            continue;
        }
        // A box the worker can never reach never moves: on a target it is finished and stands as a
        // wall; off one, or an empty target out of reach, leaves the level unfinishable.
        if (isBox[c] && !m.goal[c]) return fail(error, "box outside the worker's area");
        if (m.goal[c] && !isBox[c]) return fail(error, "target outside the worker's area");
        m.wall[c] = 1;
        m.goal[c] = 0;
    }
    m.boxes = boxes;
    if (boxes.empty()) return fail(error, "no box in the map");
    if (goals != static_cast<int>(boxes.size())) return fail(error, "boxes and targets differ in number");
    map = std::move(m);
    return true;
}

std::vector<std::string> toRows(const PuzzleMap& map) {
    std::vector<uint8_t> area = reachable(map, map.worker, false);
    std::vector<uint8_t> isBox(map.cellCount(), 0);
    for (int b : map.boxes) isBox[b] = 1;
    int top = map.height, bottom = -1, left = map.width, right = -1;
    std::vector<char> grid(map.cellCount(), ' ');
    for (int c = 0; c < map.cellCount(); ++c) {
        int r = map.row(c), col = map.col(c);
        if (area[c]) {
            char ch = ' ';
            if (c == map.worker)
                ch = map.goal[c] ? '+' : '@';
            else if (isBox[c])
                ch = map.goal[c] ? '*' : '$';
            else if (map.goal[c])
                ch = '.';
            grid[c] = ch;
            continue;
        }
        bool touches = false;
        for (int dr = -1; dr <= 1 && !touches; ++dr)
            for (int dc = -1; dc <= 1 && !touches; ++dc) {
                int nr = r + dr, nc = col + dc;
                if (nr >= 0 && nc >= 0 && nr < map.height && nc < map.width && area[nr * map.width + nc])
                    touches = true;
            }
        if (!touches) continue;
        grid[c] = '#';
        top = std::min(top, r);
        bottom = std::max(bottom, r);
        left = std::min(left, col);
        right = std::max(right, col);
    }
    std::vector<std::string> rows;
    for (int r = top; r <= bottom; ++r) {
        std::string line(grid.begin() + r * map.width + left, grid.begin() + r * map.width + right + 1);
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    return rows;
}

}  // namespace cw::levels
