/*
 * Turns rows of characters or a parsed layout into a map whose playable area is closed by walls,
 * and writes such a map back as rows. fromRows checks the size and passes the parsed layout to
 * fromLayout, which refuses it with the first fault from mapFaults. Both lay the level out through
 * frame, so they number its cells alike. In an accepted map, cells out of the worker's reach have
 * become walls, and the remaining boxes are sorted and equal the remaining targets in number.
 */
#include "solver/PuzzleMap.h"

#include <algorithm>

namespace cw::levels {

int PuzzleMap::goalCount() const {
    return static_cast<int>(std::count(goal.begin(), goal.end(), 1));
}

// A map without boxes counts as solved.
bool PuzzleMap::isSolved() const {
    for (int b : boxes)
        if (!goal[b]) return false;
    return true;
}

// Flood fill from `from`, giving 1 for each cell reached. With boxesBlock false it passes through
// boxes, which gives the whole area the worker could ever enter rather than where it can walk now.
std::vector<uint8_t> reachable(const PuzzleMap& map, int from, bool boxesBlock) {
    std::vector<uint8_t> seen(map.cellCount(), 0);
    std::vector<uint8_t> blocked(map.wall);
    if (boxesBlock)
        for (int b : map.boxes) blocked[b] = 1;
    // A start off the map or on a blocked cell reaches nothing, not even itself.
    if (from < 0 || from >= map.cellCount() || blocked[from]) return seen;
    std::vector<int> stack{from};
    seen[from] = 1;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        for (int d = 0; d < 4; ++d) {
            // The neighbour is not checked against the map's edges, so the filled area must be
            // enclosed by walls.
            int n = c + map.offset(d);
            if (!seen[n] && !blocked[n]) {
                seen[n] = 1;
                stack.push_back(n);
            }
        }
    }
    return seen;
}

// Lets a caller report and return in one statement; a null `error` just drops the text.
static bool fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

bool withinMapLimits(const std::vector<std::string>& rows, std::string* error) {
    std::size_t width = 0;
    // Trailing spaces don't count towards the width, so "###  " is 3 wide and a row of spaces is 0
    // wide.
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

namespace {

// The layout in a map with one cell of outside space all round, so the worker's area can be tested
// for being closed; `outside` marks cells that are not part of the map.
struct Framed {
    PuzzleMap map;
    std::vector<uint8_t> outside;
    std::vector<int> workers;  // every worker cell, in reading order
};

// Lays the level out without judging it: several workers, or none, are recorded for mapFaults to
// report, and m.worker ends up as the last one found.
Framed frame(const puzzle::LevelLayout& layout) {
    using puzzle::CellKind;
    Framed f;
    PuzzleMap& m = f.map;
    m.width = layout.width + 2;
    m.height = layout.height + 2;
    m.wall.assign(m.cellCount(), 0);
    m.goal.assign(m.cellCount(), 0);
    f.outside.assign(m.cellCount(), 1);
    for (int r = 0; r < layout.height; ++r) {
        for (int c = 0; c < layout.width; ++c) {
            // Shifts by the one-cell frame: in a layout 5 wide the map is 7 wide, and the top left
            // cell (0, 0) becomes cell 8.
            const int cell = (r + 1) * m.width + (c + 1);
            const CellKind kind = layout.at(r, c);
            // Such a cell keeps its `outside` mark, so the worker's area leaks if it gets there.
            if (kind == CellKind::Other) continue;
            f.outside[cell] = 0;
            if (kind == CellKind::Wall) m.wall[cell] = 1;
            if (puzzle::holdsTarget(kind)) m.goal[cell] = 1;
            if (puzzle::holdsBox(kind)) m.boxes.push_back(cell);
            if (puzzle::holdsWorker(kind)) {
                m.worker = cell;
                f.workers.push_back(cell);
            }
        }
    }
    return f;
}

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Lists what makes a level unplayable; an empty list means it can be used. Checks that would make
// no sense after an earlier failure are skipped by returning early. Faults tied to no particular
// cell carry -1, -1 as their position.
std::vector<MapFault> mapFaults(const puzzle::LevelLayout& layout) {
    std::vector<MapFault> faults;
    std::string error;
    // Checked before frame, so no map is allocated for an oversized layout.
    if (!withinMapLimits(layout.rows, &error)) {
        std::size_t width = 0;
        for (const auto& r : layout.rows) width = std::max(width, r.find_last_not_of(' ') + 1);
        return {{-1, -1, error, MapFaultKind::TooLarge, static_cast<int>(width), static_cast<int>(layout.rows.size())}};
    }
    if (layout.height == 0 || layout.width == 0) return {{-1, -1, "empty map", MapFaultKind::Empty}};
    const Framed f = frame(layout);
    const PuzzleMap& m = f.map;
    // Rows and columns of the layout; the frame adds one cell each way.
    auto at = [&](int cell, std::string text, MapFaultKind kind) {
        return MapFault{m.row(cell) - 1, m.col(cell) - 1, std::move(text), kind};
    };
    const std::size_t goals = static_cast<std::size_t>(m.goalCount());
    // Having no boxes is reported alone, without the mismatch. 3 boxes and 2 targets give "boxes
    // and targets differ in number (3 boxes, 2 targets)".
    auto countFaults = [&](std::size_t boxes, std::size_t targets) {
        if (boxes == 0)
            faults.push_back({-1, -1, "no box in the map", MapFaultKind::NoBox});
        else if (targets != boxes)
            faults.push_back({-1, -1, "boxes and targets differ in number (" + plural(boxes, "box", "boxes") + ", " +
                                          plural(targets, "target", "targets") + ")",
                              MapFaultKind::BoxesAndTargets, static_cast<int>(boxes), static_cast<int>(targets)});
    };
    // Without exactly one worker there is no single area to test, so all boxes and targets are
    // counted instead. Each worker after the first in reading order gets its own fault.
    if (f.workers.size() != 1) {
        if (f.workers.empty()) faults.push_back({-1, -1, "no worker in the map", MapFaultKind::NoWorker});
        for (std::size_t i = 1; i < f.workers.size(); ++i)
            faults.push_back(at(f.workers[i], "more than one worker", MapFaultKind::ExtraWorker));
        countFaults(m.boxes.size(), goals);
        return faults;
    }
    // The worker's area: everything reachable through floor and boxes. It leaks where it meets outside
    // space or the frame; the topmost such cell is named.
    std::vector<uint8_t> area(m.cellCount(), 0);
    std::vector<int> stack{m.worker};
    area[m.worker] = 1;
    int leak = -1;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        const int rr = m.row(c), cc = m.col(c);
        // A leaking cell is not expanded, which also keeps the neighbour lookups below from
        // running off the grid.
        if (f.outside[c] || rr == 0 || cc == 0 || rr == m.height - 1 || cc == m.width - 1) {
            // Cells are numbered row by row, so the smallest number is the topmost leak, and the
            // leftmost in that row.
            if (leak < 0 || c < leak) leak = c;
            continue;
        }
        for (int d = 0; d < 4; ++d) {
            const int n = c + m.offset(d);
            if (!area[n] && !m.wall[n]) {
                area[n] = 1;
                stack.push_back(n);
            }
        }
    }
    if (leak >= 0) {
        // The cell just inside the map next to the opening is the one a designer looks for.
        faults.push_back({std::clamp(m.row(leak) - 1, 0, layout.height - 1), std::clamp(m.col(leak) - 1, 0, layout.width - 1),
                          "map is not closed by walls", MapFaultKind::NotClosed});
        countFaults(m.boxes.size(), goals);
        return faults;
    }
    // A box the worker can never reach never moves: on a target it is finished and stands as a wall;
    // off one, or an empty target out of reach, leaves the level unfinishable.
    std::vector<uint8_t> isBox(m.cellCount(), 0);
    for (int b : m.boxes) isBox[b] = 1;
    std::size_t boxesInArea = 0, goalsInArea = 0;
    // A box already on its target outside the area is neither a fault nor counted, so only the
    // area's own boxes and targets must match.
    for (int c = 0; c < m.cellCount(); ++c) {
        if (area[c]) {
            boxesInArea += isBox[c];
            goalsInArea += m.goal[c];
            continue;
        }
        if (isBox[c] && !m.goal[c]) faults.push_back(at(c, "box outside the worker's area", MapFaultKind::BoxOutside));
        if (m.goal[c] && !isBox[c])
            faults.push_back(at(c, "target outside the worker's area", MapFaultKind::TargetOutside));
    }
    countFaults(boxesInArea, goalsInArea);
    return faults;
}

// Writes `map` only on success; after a fault it is left as it was.
bool fromLayout(const puzzle::LevelLayout& layout, PuzzleMap& map, std::string* error) {
    const std::vector<MapFault> faults = mapFaults(layout);
    if (!faults.empty()) return fail(error, faults.front().text.c_str());
    Framed f = frame(layout);
    PuzzleMap& m = f.map;
    // Cells outside the worker's area become walls, boxes walled in on their targets with them.
    const std::vector<uint8_t> area = reachable(m, m.worker, false);
    for (int c = 0; c < m.cellCount(); ++c) {
        if (area[c]) continue;
        m.wall[c] = 1;
        m.goal[c] = 0;
    }
    // Boxes outside the area now stand on wall cells, so they must leave the list too.
    std::vector<int> boxes;
    for (int b : m.boxes)
        if (area[b]) boxes.push_back(b);
    // Keeps the list in ascending cell order whatever was dropped.
    std::sort(boxes.begin(), boxes.end());
    m.boxes = std::move(boxes);
    map = std::move(m);
    return true;
}

// Draws only the worker's area and the walls around it, cropped to fit, so walls and sealed-off
// parts that don't touch the area disappear.
std::vector<std::string> toRows(const PuzzleMap& map) {
    std::vector<uint8_t> area = reachable(map, map.worker, false);
    std::vector<uint8_t> isBox(map.cellCount(), 0);
    for (int b : map.boxes) isBox[b] = 1;
    // Starts with inverted bounds; if the worker's cell is a wall nothing is drawn, top stays
    // below bottom, and the result is empty.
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
        // Diagonal neighbours count as well, otherwise the corners of a room would be left open in
        // the drawing.
        for (int dr = -1; dr <= 1 && !touches; ++dr)
            for (int dc = -1; dc <= 1 && !touches; ++dc) {
                int nr = r + dr, nc = col + dc;
                if (nr >= 0 && nc >= 0 && nr < map.height && nc < map.width && area[nr * map.width + nc])
                    touches = true;
            }
        if (!touches) continue;
        grid[c] = '#';
        // Walls alone set the bounds, since they surround the whole area.
        top = std::min(top, r);
        bottom = std::max(bottom, r);
        left = std::min(left, col);
        right = std::max(right, col);
    }
    std::vector<std::string> rows;
    for (int r = top; r <= bottom; ++r) {
        std::string line(grid.begin() + r * map.width + left, grid.begin() + r * map.width + right + 1);
        // Drops trailing spaces, while leading ones stay so the columns line up.
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    return rows;
}

}  // namespace cw::levels
