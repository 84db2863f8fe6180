#include "solver/DeadPatterns.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace cw::levels {

namespace {

// The tiny board: the window two cells in from the edge, a floor ring round it, walls round that.
constexpr int kW = kPatternSide;
constexpr int kBoard = kW + 4;
constexpr int kCells = kBoard * kBoard;
constexpr int kWindow = kW * kW;
constexpr int kOffsets[4] = {-kBoard, kBoard, -1, 1};
// States one verdict may look at; past it the window counts as alive.
constexpr size_t kStateCap = 2'000;

int boardCell(int i) { return (2 + i / kW) * kBoard + 2 + i % kW; }

// Index of a board cell in the window, or -1 outside it.
int windowIndex(int cell) {
    const int r = cell / kBoard - 2, c = cell % kBoard - 2;
    return r >= 0 && r < kW && c >= 0 && c < kW ? r * kW + c : -1;
}

uint64_t codeOf(const PatternWindow& w) {
    uint64_t code = 0;
    for (PatternCell k : w) code = code << 3 | static_cast<uint64_t>(k);
    return code;
}

bool isBox(PatternCell k) { return k == PatternCell::Box || k == PatternCell::BoxOnTarget; }

// Verdicts by window code, in shards so that threads seldom wait on one another.
struct VerdictShard {
    std::mutex lock;
    std::unordered_map<uint64_t, bool> dead;
};
constexpr int kShards = 16;
VerdictShard* verdictShards() {
    static VerdictShard shards[kShards];
    return shards;
}

// The board as bits, cell r * 8 + c: the border is wall, so shifts that wrap round a row end on it.
uint64_t bitOf(int cell) { return uint64_t(1) << cell; }

uint64_t boardOfMask(unsigned mask) {
    uint64_t out = 0;
    for (int r = 0; r < kW; ++r) out |= uint64_t((mask >> (r * kW)) & 0xF) << ((2 + r) * kBoard + 2);
    return out;
}

// The worker's area from the cells of `seed` over `free`.
uint64_t floodBits(uint64_t seed, uint64_t free) {
    uint64_t area = seed & free;
    for (;;) {
        const uint64_t grown = (area | area << kBoard | area >> kBoard | area << 1 | area >> 1) & free;
        if (grown == area) return area;
        area = grown;
    }
}

// Exhaustive search over (boxes left in the window, the worker's area) from every worker start, depth
// first so that a way out turns up soon.
bool searchDead(const PatternWindow& w) {
    static_assert(kCells == 64, "the board is one 64-bit word");
    uint64_t walls = 0, noBox = 0;
    for (int c = 0; c < kCells; ++c) {
        const int r = c / kBoard, col = c % kBoard;
        if (r == 0 || col == 0 || r == kBoard - 1 || col == kBoard - 1) walls |= bitOf(c);
    }
    unsigned boxes = 0, targets = 0;
    for (int i = 0; i < kWindow; ++i) {
        if (w[i] == PatternCell::Wall) walls |= bitOf(boardCell(i));
        if (w[i] == PatternCell::DeadFloor) noBox |= bitOf(boardCell(i));
        if (isBox(w[i])) boxes |= 1u << i;
        if (w[i] == PatternCell::FloorTarget || w[i] == PatternCell::BoxOnTarget) targets |= 1u << i;
    }
    // Seen states, cleared after use through the list of those set.
    thread_local std::vector<uint8_t> seen(size_t(1) << kWindow << 6, 0);
    std::vector<uint32_t> touched;
    struct State {
        unsigned mask;
        uint64_t area;
    };
    std::vector<State> stack;
    auto add = [&](unsigned mask, uint64_t area) {
        const uint32_t id = mask << 6 | uint32_t(__builtin_ctzll(area));
        if (seen[id]) return;
        seen[id] = 1;
        touched.push_back(id);
        stack.push_back({mask, area});
    };
    // One start in each area of the floor.
    const uint64_t startFree = ~walls & ~boardOfMask(boxes);
    for (uint64_t left = startFree; left;) {
        const uint64_t area = floodBits(left & -left, startFree);
        add(boxes, area);
        left &= ~area;
    }
    bool dead = true;
    while (!stack.empty()) {
        const State s = stack.back();
        stack.pop_back();
        if ((s.mask & ~targets) == 0 || touched.size() > kStateCap) {
            dead = false;
            break;
        }
        const uint64_t boxBits = boardOfMask(s.mask);
        for (int i = 0; i < kWindow; ++i) {
            if (!(s.mask >> i & 1)) continue;
            const int b = boardCell(i);
            for (int off : kOffsets) {
                const int to = b + off;
                if (!(s.area & bitOf(b - off)) || ((walls | noBox | boxBits) & bitOf(to))) continue;
                const int ti = windowIndex(to);
                // A box pushed out of the window is placed, and off the board.
                const unsigned next = (s.mask & ~(1u << i)) | (ti >= 0 ? 1u << ti : 0u);
                add(next, floodBits(bitOf(b), ~walls & ~boardOfMask(next)));
            }
        }
    }
    for (uint32_t id : touched) seen[id] = 0;
    return dead;
}

}  // namespace

bool deadPattern(const PatternWindow& window) {
    const uint64_t code = codeOf(window);
    VerdictShard& shard = verdictShards()[(code ^ code >> 17 ^ code >> 31) % kShards];
    {
        std::lock_guard<std::mutex> hold(shard.lock);
        if (auto it = shard.dead.find(code); it != shard.dead.end()) return it->second;
    }
    const bool dead = searchDead(window);
    std::lock_guard<std::mutex> hold(shard.lock);
    shard.dead.emplace(code, dead);
    return dead;
}

PatternWindow windowAt(const PuzzleMap& map, const uint8_t* boxAt, const uint8_t* dead, int row, int col) {
    PatternWindow w;
    for (int i = 0; i < kWindow; ++i) {
        const int r = row + i / kW, c = col + i % kW;
        if (r < 0 || c < 0 || r >= map.height || c >= map.width) {
            w[i] = PatternCell::Wall;
            continue;
        }
        const int cell = r * map.width + c;
        if (map.wall[cell])
            w[i] = PatternCell::Wall;
        else if (boxAt[cell])
            w[i] = map.goal[cell] ? PatternCell::BoxOnTarget : PatternCell::Box;
        else if (map.goal[cell])
            w[i] = PatternCell::FloorTarget;
        else
            w[i] = dead[cell] ? PatternCell::DeadFloor : PatternCell::Floor;
    }
    return w;
}

namespace {
constexpr size_t kLocalCache = size_t(1) << 16;
// Checks after which the windows must have found one dead position in kLeastHitsPer to be kept on.
constexpr uint64_t kTrialChecks = 20'000;
constexpr uint64_t kLeastHitsPer = 500;
}  // namespace

PatternDeadlock::PatternDeadlock(const PuzzleMap& map, const std::vector<uint8_t>& dead)
    : map_(map), dead_(dead), cacheCode_(kLocalCache, ~uint64_t(0)), cacheDead_(kLocalCache, 0) {}

// At the first push, so that the owner may fill `dead_` after this is made.
void PatternDeadlock::findFixed() {
    const PuzzleMap& map = map_;
    fixed_.assign(map.cellCount(), 0);
    kinds_.assign(map.cellCount(), 0);
    for (int c = 0; c < map.cellCount(); ++c)
        kinds_[c] = static_cast<uint8_t>(map.wall[c]   ? PatternCell::Wall
                                         : map.goal[c] ? PatternCell::FloorTarget
                                         : dead_[c]    ? PatternCell::DeadFloor
                                                       : PatternCell::Floor);
    // Windows have their corner on the map; one that runs off its bottom or right edge reads walls there.
    for (int r = 0; r < map.height; ++r)
        for (int c = 0; c < map.width; ++c) {
            bool any = false;
            for (int i = 0; i < kWindow && !any; ++i) {
                const int rr = r + i / kW, cc = c + i % kW;
                if (rr >= map.height || cc >= map.width) {
                    any = true;
                    continue;
                }
                const int cell = rr * map.width + cc;
                any = map.wall[cell] || (dead_[cell] && !map.goal[cell]);
            }
            fixed_[size_t(r) * map.width + c] = any;
        }
}

bool PatternDeadlock::deadlock(const uint8_t* boxAt, int cell) {
    if (fixed_.empty()) findFixed();
    // A box that can be pushed on along both axes, or with no box beside it, is left alone: dead
    // windows beyond the freeze test hold boxes against walls or dead squares next to each other.
    bool blocked = false, neighbour = false;
    for (int d = 0; d < 4 && !blocked; ++d) blocked = kinds_[cell + map_.offset(d)] == uint8_t(PatternCell::Wall) ||
                                                   kinds_[cell + map_.offset(d)] == uint8_t(PatternCell::DeadFloor);
    if (!blocked) return false;
    for (int dr = -1; dr <= 1 && !neighbour; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr || dc) && boxAt[cell + dr * map_.width + dc]) neighbour = true;
    if (!neighbour) return false;
    // A level where the windows have found next to nothing in a fair trial is searched without them.
    if (checks_ >= kTrialChecks && hits_ * kLeastHitsPer < checks_) return false;
    ++checks_;
    const int row = map_.row(cell), col = map_.col(cell);
    for (int r = std::max(0, row - kW + 1); r <= row; ++r)
        for (int c = std::max(0, col - kW + 1); c <= col; ++c)
            if (fixed_[size_t(r) * map_.width + c] && windowDead(boxAt, r, c)) {
                ++hits_;
                return true;
            }
    return false;
}

bool PatternDeadlock::windowDead(const uint8_t* boxAt, int row, int col) {
    // The code straight from the cells' kinds (a box adds Box, or BoxOnTarget on a target); the
    // window itself only on a miss.
    uint64_t code = 0;
    int boxes = 0, off = 0;
    for (int i = 0; i < kWindow; ++i) {
        const int r = row + i / kW, c = col + i % kW;
        uint64_t kind = static_cast<uint64_t>(PatternCell::Wall);
        if (r < map_.height && c < map_.width) {
            const int cell = r * map_.width + c;
            kind = kinds_[cell];
            if (boxAt[cell] && kind != static_cast<uint64_t>(PatternCell::Wall)) {
                ++boxes;
                const bool target = map_.goal[cell];
                off += !target;
                kind = static_cast<uint64_t>(target ? PatternCell::BoxOnTarget : PatternCell::Box);
            }
        }
        code = code << 3 | kind;
    }
    if (boxes < 2 || off == 0) return false;
    const size_t slot = (code * 0x9E3779B97F4A7C15ULL) >> 48;
    if (cacheCode_[slot] == code) return cacheDead_[slot];
    const bool dead = deadPattern(windowAt(map_, boxAt, dead_.data(), row, col));
    cacheCode_[slot] = code;
    cacheDead_[slot] = dead;
    return dead;
}

}  // namespace cw::levels
