#pragma once
// One level's map as a plain value: what stands on every cell, where the cells lie in the world, the
// walls' extents and the worker's start cell. Built once from the reader's rows; the play scene, the
// thumbnail capture, the move planner, the solver and the level tools all read it. No engine in it.
#include <cstdint>
#include <string>
#include <vector>

namespace cw::puzzle {

struct LevelBlock;

/// What a map character stands for. `Other` is any character that is not a map symbol, and the
/// space past the end of a short row: nothing is built there.
enum class CellKind : uint8_t { Other, Floor, Wall, Target, Box, BoxOnTarget, Worker, WorkerOnTarget };

/// "#" wall, " " floor, "$" box, "." target, "*" box on a target, "@" worker, "+" worker on a target.
CellKind cellKindOf(char c);

inline bool holdsBox(CellKind k) {
    return k == CellKind::Box || k == CellKind::BoxOnTarget;
}
inline bool holdsTarget(CellKind k) {
    return k == CellKind::Target || k == CellKind::BoxOnTarget || k == CellKind::WorkerOnTarget;
}
inline bool holdsWorker(CellKind k) {
    return k == CellKind::Worker || k == CellKind::WorkerOnTarget;
}

/// A cell by row (0 at the top) and column (0 at the left).
struct GridCell {
    int row = -1;
    int col = -1;
    bool operator==(const GridCell&) const = default;
};

/// The smallest and greatest wall centres in world units. They start at 0, so they always include
/// the origin, whichever side of it the walls lie.
struct WallExtents {
    float minX = 0, maxX = 0;
    float minY = 0, maxY = 0;
    bool operator==(const WallExtents&) const = default;
};

struct LevelLayout {
    std::vector<std::string> rows;  // the map rows, one cell per byte
    int width = 0;                  // longest row, in cells
    int height = 0;                 // number of rows
    int originX = 1;                // world x of column 0
    int originY = 1;                // world y of row 0
    std::vector<CellKind> cells;    // row-major, width x height
    WallExtents walls;
    /// The first worker character of every row that holds one, top row first. The start cell is the
    /// last of them, as the reader places the worker row by row.
    std::vector<GridCell> workerCells;

    /// Each byte of a row is one cell; rows are taken as they are.
    static LevelLayout fromRows(std::vector<std::string> rows);
    static LevelLayout of(const LevelBlock& block);

    /// The cell's kind; `Other` off the map and past the end of a short row.
    CellKind at(int row, int col) const;
    /// World centre of a column and of a row: cells are 2 units, rows run toward -y.
    int worldX(int col) const { return originX + 2 * col; }
    int worldY(int row) const { return originY - 2 * row; }
    bool hasWorker() const { return !workerCells.empty(); }
    /// The worker's start cell; (-1, -1) without a worker.
    GridCell worker() const { return hasWorker() ? workerCells.back() : GridCell{}; }
    /// Cells that hold a target, a box, a wall.
    int targetCount() const;
    /// The level's inside, row-major (width x height): the cells the worker reaches from its start
    /// through anything but walls, and every cell holding a box or a target. The floor is drawn
    /// there and the ground everywhere else.
    std::vector<bool> insideCells() const;
    /// Whether the world point lies in an inside cell of `inside` (from `insideCells`).
    bool insideAt(const std::vector<bool>& inside, float worldX, float worldY) const;
    int boxCount() const;
    int wallCount() const;
};

/// World x of column 0 and world y of row 0 for a grid size; both are odd, and centre the grid.
inline int startPositionXFor(int dimensionX) {
    return 1 - 2 * (dimensionX / 2);
}
inline int startPositionZFor(int dimensionZ) {
    return 2 * (dimensionZ / 2) + 1;
}

}  // namespace cw::puzzle
