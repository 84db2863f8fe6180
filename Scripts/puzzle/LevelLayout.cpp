/*
 * Turns a level's text rows into a grid of cell kinds and answers questions about it. The grid is
 * built in one pass that also gathers the wall extents and the worker's cells; the queries after
 * it read that grid and change nothing. The inside map is worked out on request and handed to the
 * caller, who passes it back in to test world points.
 */
#include "puzzle/LevelLayout.h"

#include <cmath>

#include <algorithm>

#include "puzzle/LevelText.h"

namespace cw::puzzle {

CellKind cellKindOf(char c) {
    switch (c) {
        case '#': return CellKind::Wall;
        case ' ': return CellKind::Floor;
        case '.': return CellKind::Target;
        case '$': return CellKind::Box;
        case '*': return CellKind::BoxOnTarget;
        case '@': return CellKind::Worker;
        case '+': return CellKind::WorkerOnTarget;
        default: return CellKind::Other;
    }
}

// The size has to be known first, since the origin and the cell index derive from it. A map 5 wide
// and 4 high gets originX 1 - 2 * 2 = -3 and originY 2 * 2 + 1 = 5, so its columns lie at x -3 to
// 5 and its rows at y 5 down to -1.
LevelLayout LevelLayout::fromRows(std::vector<std::string> rows) {
    LevelLayout l;
    l.rows = std::move(rows);
    l.height = static_cast<int>(l.rows.size());
    for (const std::string& row : l.rows) l.width = std::max(l.width, static_cast<int>(row.size()));
    l.originX = startPositionXFor(l.width);
    l.originY = startPositionZFor(l.height);
    // Filling with Other pads short rows: the loop below writes only the characters a row really
    // has.
    l.cells.assign(static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height), CellKind::Other);
    for (int r = 0; r < l.height; ++r) {
        const std::string& row = l.rows[static_cast<std::size_t>(r)];
        bool workerSeen = false;
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const CellKind kind = cellKindOf(row[static_cast<std::size_t>(c)]);
            l.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(l.width) + static_cast<std::size_t>(c)] =
                kind;
            if (kind == CellKind::Wall) {
                const auto x = static_cast<float>(l.worldX(c)), y = static_cast<float>(l.worldY(r));
                l.walls.minX = std::min(l.walls.minX, x);
                l.walls.maxX = std::max(l.walls.maxX, x);
                l.walls.minY = std::min(l.walls.minY, y);
                l.walls.maxY = std::max(l.walls.maxY, y);
            }
            if (holdsWorker(kind) && !workerSeen) {
                l.workerCells.push_back({r, c});
                workerSeen = true;
            }
        }
    }
    return l;
}

LevelLayout LevelLayout::of(const LevelBlock& block) {
    return fromRows(block.rows);
}

CellKind LevelLayout::at(int row, int col) const {
    if (row < 0 || col < 0 || row >= height || col >= width) return CellKind::Other;
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)];
}

std::vector<bool> LevelLayout::insideCells() const {
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The fill needs marks of its own: boxes and targets are set in inside beforehand, and testing
    // that instead would stop the spread at them.
    std::vector<bool> inside(n, false), reached(n, false);
    auto index = [this](int row, int col) { return static_cast<std::size_t>(row) * width + col; };
    // Boxes and targets are inside wherever they stand; the worker's room spreads from its cell.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            if (const CellKind k = at(row, col); holdsBox(k) || holdsTarget(k)) inside[index(row, col)] = true;
    std::vector<GridCell> open;
    if (hasWorker()) {
        open.push_back(worker());
        reached[index(worker().row, worker().col)] = true;
    }
    while (!open.empty()) {
        const GridCell c = open.back();
        open.pop_back();
        inside[index(c.row, c.col)] = true;
        const GridCell next[4] = {{c.row - 1, c.col}, {c.row + 1, c.col}, {c.row, c.col - 1}, {c.row, c.col + 1}};
        for (const GridCell& m : next) {
            if (m.row < 0 || m.row >= height || m.col < 0 || m.col >= width || reached[index(m.row, m.col)]) continue;
            const CellKind k = at(m.row, m.col);
            // Boxes do not block the spread, but Other does, which keeps it out of the padding of
            // short rows.
            if (k == CellKind::Wall || k == CellKind::Other) continue;
            // Marking on push, not on pop, keeps two neighbours from queueing the same cell twice.
            reached[index(m.row, m.col)] = true;
            open.push_back(m);
        }
    }
    return inside;
}

bool LevelLayout::insideAt(const std::vector<bool>& inside, float worldX, float worldY) const {
    // Inverts worldX and worldY, rounding to the nearest centre: with originX -3, x 0.4 gives 3.4
    // / 2 = 1.7, so column 2, whose centre is 1.
    const int col = static_cast<int>(std::lround((worldX - static_cast<float>(originX)) / 2));
    const int row = static_cast<int>(std::lround((static_cast<float>(originY) - worldY) / 2));
    if (row < 0 || row >= height || col < 0 || col >= width) return false;
    const std::size_t i = static_cast<std::size_t>(row) * width + col;
    return i < inside.size() && inside[i];
}

int LevelLayout::targetCount() const {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), holdsTarget));
}

int LevelLayout::boxCount() const {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), holdsBox));
}

int LevelLayout::wallCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), CellKind::Wall));
}

}  // namespace cw::puzzle
