/*
 * Turns and mirrors maps, and reduces a map to a text key that its eight symmetric forms share.
 * Both public functions move cells through transformPoint, so they agree on what a turn is. The
 * key builder draws the walkable part of the map in each orientation, cropped to its bounding box,
 * and keeps the smallest string.
 */
#include "solver/LevelCanon.h"

#include <algorithm>
#include <climits>

namespace cw::levels {

namespace {

// Position of (r, c) of an h x w grid after the mirror and the turns.
void transformPoint(int r, int c, int h, int w, int turns, bool mirror, int& outR, int& outC) {
    if (mirror) c = w - 1 - c;
    for (int t = 0; t < turns; ++t) {
        // In a 2 x 3 grid one turn takes the corner (0, 0) to (0, 1), the top right of the 3 x 2
        // result. Height and width swap each time because the next turn needs the new height.
        int nr = c, nc = h - 1 - r;
        r = nr;
        c = nc;
        std::swap(h, w);
    }
    outR = r;
    outC = c;
}

}  // namespace

PuzzleMap transformMap(const PuzzleMap& map, int turns, bool mirror) {
    PuzzleMap out;
    bool swap = turns % 2 == 1;
    out.width = swap ? map.height : map.width;
    out.height = swap ? map.width : map.height;
    out.wall.assign(out.cellCount(), 0);
    out.goal.assign(out.cellCount(), 0);
    auto to = [&](int cell) {
        int r, c;
        transformPoint(map.row(cell), map.col(cell), map.height, map.width, turns, mirror, r, c);
        return r * out.width + c;
    };
    for (int cell = 0; cell < map.cellCount(); ++cell) {
        out.wall[to(cell)] = map.wall[cell];
        out.goal[to(cell)] = map.goal[cell];
    }
    for (int b : map.boxes) out.boxes.push_back(to(b));
    std::sort(out.boxes.begin(), out.boxes.end());
    out.worker = to(map.worker);
    return out;
}

std::string canonicalKey(const PuzzleMap& map) {
    // Two floods from the worker: area passes through boxes and bounds the drawing, region stops
    // at them and gives the cells where the worker may stand. Floor outside area stays '#' in the
    // key.
    std::vector<uint8_t> area = reachable(map, map.worker, false);
    std::vector<uint8_t> region = reachable(map, map.worker, true);
    std::vector<uint8_t> box(map.cellCount(), 0);
    for (int b : map.boxes) box[b] = 1;
    std::string best;
    for (int mirror = 0; mirror < 2; ++mirror) {
        for (int turns = 0; turns < 4; ++turns) {
            int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
            std::vector<std::pair<int, int>> where(map.cellCount(), {-1, -1});
            for (int cell = 0; cell < map.cellCount(); ++cell) {
                if (!area[cell]) continue;
                int r, c;
                transformPoint(map.row(cell), map.col(cell), map.height, map.width, turns, mirror != 0, r, c);
                where[cell] = {r, c};
                top = std::min(top, r);
                left = std::min(left, c);
                bottom = std::max(bottom, r);
                right = std::max(right, c);
            }
            int gh = bottom - top + 1, gw = right - left + 1;
            std::string grid(static_cast<size_t>(gh * gw), '#');
            int workerAt = INT_MAX;
            for (int cell = 0; cell < map.cellCount(); ++cell) {
                if (!area[cell]) continue;
                int at = (where[cell].first - top) * gw + (where[cell].second - left);
                grid[at] = box[cell] ? (map.goal[cell] ? '*' : '$') : (map.goal[cell] ? '.' : ' ');
                if (region[cell]) workerAt = std::min(workerAt, at);
            }
            // The lowest region cell of this orientation stands for all worker positions. No box
            // is there, so the cell holds '.' or ' '.
            grid[workerAt] = grid[workerAt] == '.' ? '+' : '@';
            std::string key = std::to_string(gh) + "x" + std::to_string(gw) + ":" + grid;
            if (best.empty() || key < best) best = key;
        }
    }
    return best;
}

}  // namespace cw::levels
