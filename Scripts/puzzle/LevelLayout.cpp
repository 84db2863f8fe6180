/*
 * Turns the rows of a level into a grid of cell kinds with world positions. `fromRows` does all
 * the work in one pass, and the queries afterwards only read its result. Size and origin must be
 * known before the pass, since the cell index needs the width and the wall extents need the
 * origin.
 */
#include "puzzle/LevelLayout.h"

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

LevelLayout LevelLayout::fromRows(std::vector<std::string> rows) {
    LevelLayout l;
    l.rows = std::move(rows);
    l.height = static_cast<int>(l.rows.size());
    for (const std::string& row : l.rows) l.width = std::max(l.width, static_cast<int>(row.size()));
    // A map 5 wide and 4 high gets origin (-3, 5): its columns lie at x -3, -1, 1, 3, 5 and its
    // rows at y 5, 3, 1, -1.
    l.originX = startPositionXFor(l.width);
    l.originY = startPositionZFor(l.height);
    // Filling with `Other` first pads short rows: "###" above "#" makes six cells, and the last
    // two are never written below.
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
            // The flag starts afresh with each row, so a second worker in the same row is kept in
            // `cells` but not in `workerCells`.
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
    // Checked before the casts, as a negative index would become a huge unsigned one. The column
    // test also stops a read from running on into the next row.
    if (row < 0 || col < 0 || row >= height || col >= width) return CellKind::Other;
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)];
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
