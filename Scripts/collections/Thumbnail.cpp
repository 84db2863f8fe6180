/*
 * Turns a level's text rows into a square RGBA picture by painting solid squares into one pixel
 * buffer. The cell size comes from the larger map dimension and the margins from what is left
 * over. Each cell is then painted from back to front: a wall, or floor, target, box and worker.
 * Later squares overwrite earlier ones, so the order of the fills decides what is seen.
 */
#include "collections/Thumbnail.h"

#include <algorithm>

#include "puzzle/LevelLayout.h"

namespace cw::collections {

namespace {

constexpr uint32_t kWall = 0x5B4A3EFF, kWallEdge = 0x3E3129FF;
constexpr uint32_t kFloor = 0xE9DCC0FF;
constexpr uint32_t kTarget = 0xE0584BFF;
constexpr uint32_t kBox = 0xD89A3CFF, kBoxOnTarget = 0x6FB35AFF;
constexpr uint32_t kWorker = 0x3D7FD1FF;

}  // namespace

ThumbnailPixels drawThumbnail(const std::vector<std::string>& rows, int side) {
    using puzzle::CellKind;
    ThumbnailPixels out;
    out.side = std::max(1, side);
    out.rgba.assign(static_cast<std::size_t>(out.side) * out.side, 0);
    const puzzle::LevelLayout layout = puzzle::LevelLayout::fromRows(rows);
    // An empty map gives the clear square, and the division below never meets a zero.
    if (layout.width == 0 || layout.height == 0) return out;
    // For a side of 64 and a map 10 wide and 8 high, cell is 6, x0 is 2 and y0 is 8.
    const int cell = std::max(1, out.side / std::max(layout.width, layout.height));
    const int x0 = std::max(0, (out.side - cell * layout.width) / 2);
    const int y0 = std::max(0, (out.side - cell * layout.height) / 2);
    // Only the right and bottom need clipping, since x0 and y0 are never negative.
    auto fill = [&](int px, int py, int size, uint32_t colour) {
        for (int y = py; y < py + size && y < out.side; ++y)
            for (int x = px; x < px + size && x < out.side; ++x) out.rgba[static_cast<std::size_t>(y) * out.side + x] = colour;
    };
    // The floor under everything that stands inside the walls; the space outside stays clear, however
    // the file wrote it (space, "-" or "_").
    const std::vector<bool> inside = layout.insideCells();
    for (int r = 0; r < layout.height; ++r)
        for (int c = 0; c < layout.width; ++c) {
            const CellKind k = layout.at(r, c);
            if (k == CellKind::Other) continue;
            if (k != CellKind::Wall && !inside[static_cast<std::size_t>(r) * layout.width + c]) continue;
            const int px = x0 + c * cell, py = y0 + r * cell;
            if (k == CellKind::Wall) {
                fill(px, py, cell, kWallEdge);
                if (cell >= 3) fill(px, py, cell - 1, kWall);
                continue;
            }
            fill(px, py, cell, kFloor);
            const int inset = cell >= 4 ? cell / 6 + 1 : 0;
            if (puzzle::holdsTarget(k)) fill(px + cell / 3, py + cell / 3, std::max(1, cell - 2 * (cell / 3)), kTarget);
            // The box covers the whole target square, so a box on a target needs its own colour.
            if (puzzle::holdsBox(k))
                fill(px + inset, py + inset, cell - 2 * inset, k == CellKind::BoxOnTarget ? kBoxOnTarget : kBox);
            if (puzzle::holdsWorker(k)) fill(px + inset, py + inset, cell - 2 * inset, kWorker);
        }
    return out;
}

}  // namespace cw::collections
