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

/// The tile standing at (x, y), active or not, or nullptr.
template <class T, class At>
T* tileStandingAt(int width, int height, const At& at, int x, int y) {
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (T* tile = at(i, j); tile && standsAt(*tile, x, y)) return tile;
    return nullptr;
}

/// Whether every tile stands at its home place.
template <class T, class At>
bool allHome(int width, int height, const At& at) {
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (T* tile = at(i, j); tile && !standsAt(*tile, i, j)) return false;
    return true;
}

/// Shuffles by `slides` random legal slides of tiles into the empty slot (never straight back), so the
/// arrangement can always be solved; slides on while it is still solved. `pick(n)` gives a whole
/// number in [0, n). The empty slot must be on the board.
template <class T, class At, class Pick>
void shuffleBySlides(int width, int height, const At& at, T* slot, int slides, Pick&& pick) {
    if (!slot || width * height < 2) return;
    static constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
    int back = -1;
    for (int done = 0; done < slides || allHome<T>(width, height, at); ++done) {
        const int x = static_cast<int>(std::lround(slot->GridLocation.x));
        const int y = static_cast<int>(std::lround(slot->GridLocation.y));
        int options[4], count = 0;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kDx[d], ny = y + kDy[d];
            if (nx < 0 || nx >= width || ny < 0 || ny >= height || d == back) continue;
            options[count++] = d;
        }
        if (count == 0) {
            back = -1;
            continue;
        }
        const int d = options[pick(count)];
        T* tile = tileStandingAt<T>(width, height, at, x + kDx[d], y + kDy[d]);
        if (!tile) return;
        swapPlaces(*tile, *slot);
        back = d ^ 1;  // the opposite direction
    }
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
