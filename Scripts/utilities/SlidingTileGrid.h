#pragma once
// The grid rules of the sliding tile puzzle, over any tile type that has `GridLocation` (a 2-vector,
// the current place) and `Active` (false for the empty slot). Tiles are reached by home place through
// `at(column, row)`. Pure code: the board component and the tests share it.
#include <cmath>

#include "Math.h"

namespace cw::slidingtiles {

/// Home position of place (i, j) in the board's local space: tiles (10 + S) / width apart across and
/// (10 + S) / height apart in depth, centred on the board, in single precision.
inline Vec3 homePosition(int i, int j, int width, int height, float separation) {
    const float sx = 1.0f / static_cast<float>(width), sz = 1.0f / static_cast<float>(height);
    const float x = ((static_cast<float>(i) + 0.5f) * sx - (static_cast<float>(width) / 2.0f) * sx) *
                    (10.0f + separation);
    const float z = ((static_cast<float>(j) + 0.5f) * sz - (static_cast<float>(height) * 0.5f) * sz) *
                    (10.0f + separation);
    return {x, 0.0f, z};
}

/// Whether a tile stands at place (x, y).
template <class T>
bool standsAt(const T& tile, int x, int y) {
    const Vec2 d = tile.GridLocation - Vec2(static_cast<float>(x), static_cast<float>(y));
    return glm::dot(d, d) < 1e-10f;
}

/// The empty slot standing at (x, y), scanning rows from the top down and columns from the left; or
/// `thisTile` when it stands elsewhere.
template <class T, class At>
T* emptySlotAt(int width, int height, const At& at, int x, int y, T* thisTile) {
    for (int j = height - 1; j >= 0; --j)
        for (int i = 0; i < width; ++i)
            if (T* tile = at(i, j); tile && !tile->Active && standsAt(*tile, x, y)) return tile;
    return thisTile;
}

/// The empty slot at the place (x + dx, y + dy) when that place is on the board, else `thisTile`.
template <class T, class At>
T* emptySlotBeside(int width, int height, const At& at, int x, int y, int dx, int dy, T* thisTile) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || nx >= width || ny < 0 || ny >= height) return thisTile;
    return emptySlotAt(width, height, at, nx, ny, thisTile);
}

/// Swaps the current places of a tile and the empty slot it slides into.
template <class T>
void swapPlaces(T& tile, T& slot) {
    const Vec2 old = tile.GridLocation;
    tile.GridLocation = slot.GridLocation;
    slot.GridLocation = old;
}

/// Place (column, row) of a row-major index, counting at most `height` rows.
inline Vec2 convertIndexToGrid(int index, int width, int height) {
    int r = 0;
    for (int k = 0; k < height; ++k) {
        if (index < width) break;
        index -= width;
        ++r;
    }
    return {static_cast<float>(index), static_cast<float>(r)};
}

}  // namespace cw::slidingtiles
