/*
 * Builds level packs from a seed: carve a room, place a cluster of targets, search backward by
 * pulls for a distant start, solve it forward and keep the candidate if the solution replays.
 * generateCandidate runs that chain once and returns false at the first stage that fails.
 * generatePack runs it on worker threads, drops duplicates, may search again for better solutions,
 * and picks levels whose mean length comes near the profile's aim. The random choices come from
 * Rng objects seeded from the caller's seed, so adding, removing or reordering a draw changes the
 * levels a seed gives. writePackText turns the chosen levels into text.
 */
#include "solver/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "solver/LevelCanon.h"
#include "solver/LevelSolver.h"
#include "work/OffFrame.h"

namespace cw::levels {

namespace {

// SplitMix64: a small generator whose sequence is the same on every platform and library.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both ends are included, so range(3, 6) takes next() modulo 4 and adds 3. It needs lo <= hi;
    // with hi = lo - 1 the divisor would be zero.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
};

uint64_t mixSeed(uint64_t a, uint64_t b) {
    Rng r(a * 0x100000001B3ULL ^ (b + 0x632BE59BD9B4E019ULL));
    r.next();
    return r.next();
}

// Values follow the field order of PackProfile. The largest inner size, 21 by 11 in Extreme,
// becomes 23 by 13 with its walls, which are the limits generateCandidate puts on the finished
// rows; a larger room could be rejected there.
const PackProfile kProfiles[] = {
    {"Entrance", 1, 2, 3, 8, 12, 6, 9, 5, 9, 8, 0, 47.0, 3.5, 400'000},
    {"Easy", 151, 3, 4, 9, 13, 6, 10, 6, 10, 10, 0, 58.0, 2.5, 400'000},
    {"Medium", 301, 4, 5, 10, 15, 7, 11, 7, 11, 14, 0, 84.0, 3.5, 400'000},
    {"Hard", 451, 5, 6, 11, 16, 7, 11, 8, 12, 16, 30, 89.0, 3.0, 600'000},
    {"Extreme", 601, 7, 9, 14, 21, 9, 11, 10, 16, 14, 100, 145.0, 2.5, 1'000'000},
};

// Floods the floor from its first open cell and compares the count with the floorCount the caller
// expects. Neighbours are read without a bounds check, which holds only while the outer ring of
// the grid is wall; makeRoom leaves that ring uncarved.
bool connected(const std::vector<uint8_t>& wall, int width, int cells, int floorCount) {
    int start = -1;
    for (int c = 0; c < cells && start < 0; ++c)
        if (!wall[c]) start = c;
    if (start < 0) return false;
    std::vector<uint8_t> seen(cells, 0);
    std::vector<int> stack{start};
    seen[start] = 1;
    int count = 1;
    const int offs[4] = {-width, width, -1, 1};
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        for (int o : offs) {
            int n = c + o;
            if (!wall[n] && !seen[n]) {
                seen[n] = 1;
                ++count;
                stack.push_back(n);
            }
        }
    }
    return count == floorCount;
}

// A room: the union of random rectangles that touch each other, with a few single pillars.
bool makeRoom(const PackProfile& p, Rng& rng, PuzzleMap& room) {
    int w = rng.range(p.minWidth, p.maxWidth), h = rng.range(p.minHeight, p.maxHeight);
    room = PuzzleMap{};
    room.width = w + 2;
    room.height = h + 2;
    room.wall.assign(room.cellCount(), 1);
    room.goal.assign(room.cellCount(), 0);
    auto inner = [&](int r, int c) { return r >= 1 && c >= 1 && r <= h && c <= w; };
    int rects = rng.range(p.minRects, p.maxRects);
    int carved = 0;
    for (int k = 0; k < rects; ++k) {
        for (int attempt = 0; attempt < 60; ++attempt) {
            int rw = rng.range(1, std::min(4, w)), rh = rng.range(1, std::min(4, h));
            if (rw == 1 && rh == 1) continue;
            int r0 = rng.range(1, h - rh + 1), c0 = rng.range(1, w - rw + 1);
            // The first rectangle may lie anywhere; each later one must overlap the carved floor
            // or share a side with it. The ring around it is scanned without its four corners,
            // since diagonal contact would give the worker no way across.
            bool touches = carved == 0;
            for (int r = r0 - 1; r <= r0 + rh && !touches; ++r)
                for (int c = c0 - 1; c <= c0 + rw && !touches; ++c) {
                    bool edge = (r == r0 - 1 || r == r0 + rh) && (c == c0 - 1 || c == c0 + rw);
                    if (!edge && inner(r, c) && !room.wall[r * room.width + c]) touches = true;
                }
            if (!touches) continue;
            for (int r = r0; r < r0 + rh; ++r)
                for (int c = c0; c < c0 + rw; ++c)
                    if (room.wall[r * room.width + c]) {
                        room.wall[r * room.width + c] = 0;
                        ++carved;
                    }
            break;
        }
    }
    // With 40 carved cells this gives 2 to 7 tries. A try that hits a wall is lost, and a pillar
    // that would split the floor is taken back, so fewer may stand.
    int pillars = rng.range(carved / 16, 2 + carved / 8);
    for (int k = 0; k < pillars; ++k) {
        int r = rng.range(1, h), c = rng.range(1, w);
        int cell = r * room.width + c;
        if (room.wall[cell]) continue;
        room.wall[cell] = 1;
        if (connected(room.wall, room.width, room.cellCount(), carved - 1))
            --carved;
        else
            room.wall[cell] = 0;
    }
    return carved >= 10;
}

// Breadth-first search over pulls from the solved position. Every state found carries its exact
// distance in pushes to a solved position; the deepest ones are the candidates for the start.
class PullSearch {
  public:
    // Keeps a reference to the room, which must outlive the search and stay unchanged. The hash
    // numbers come from a fixed seed; they only speed up the lookup, since add compares keys and
    // boxes in full.
    PullSearch(const PuzzleMap& room, const std::vector<int>& targets) : room_(room), targets_(targets) {
        n_ = static_cast<int>(targets.size());
        boxAt_.assign(room.cellCount(), 0);
        stamp_.assign(room.cellCount(), 0);
        Rng z(0xC0FFEE);
        zBox_.resize(room.cellCount());
        zKey_.resize(room.cellCount());
        for (auto& v : zBox_) v = z.next();
        for (auto& v : zKey_) v = z.next();
    }

    // Runs up to `limit` states; returns the depth reached.
    int run(uint64_t limit) {
        // Call it once per object: the table is emptied here but the state arrays are not. The
        // table size must stay a power of two because slots are found with a mask.
        table_.assign(1u << 16, 0);
        std::vector<uint16_t> boxes(targets_.begin(), targets_.end());
        setBoxes(boxes.data(), 1);
        // After the last push the worker may be in any of the areas that the boxes on the targets
        // leave, so each area gives one state of depth 0.
        std::vector<uint8_t> done(room_.cellCount(), 0);
        for (int c = 0; c < room_.cellCount(); ++c) {
            if (room_.wall[c] || boxAt_[c] || done[c]) continue;
            int key = area(c);
            for (int x : area_) done[x] = 1;
            add(boxes.data(), key, 0);
        }
        setBoxes(boxes.data(), 0);
        std::vector<uint16_t> next(n_);
        // keys_ serves as the queue, so depths never decrease along it and the last entry is the
        // deepest. The limit is tested before a state is expanded, so the final count can pass it
        // by one state's pulls.
        for (size_t i = 0; i < keys_.size() && keys_.size() < limit; ++i) {
            std::copy_n(&pool_[i * n_], n_, boxes.begin());
            setBoxes(boxes.data(), 1);
            area(keys_[i]);
            std::vector<int> reach(area_);
            uint32_t s = stampValue_;
            for (int j = 0; j < n_; ++j) {
                int b = boxes[j];
                for (int d = 0; d < 4; ++d) {
                    int off = room_.offset(d);
                    int w = b + off, w2 = w + off;
                    // A pull needs the worker on w beside the box and w2 behind him free: he steps
                    // to w2 and the box follows to w. The stamp test also rules out walls and
                    // boxes on w, because area never marks them.
                    if (stamp_[w] != s || room_.wall[w2] || boxAt_[w2]) continue;
                    boxAt_[b] = 0;
                    boxAt_[w] = 1;
                    // The flood must see the box at its new place, so boxAt_ is changed for the
                    // call and put back for the next direction.
                    int key = areaKeyOnly(w2);
                    boxAt_[w] = 0;
                    boxAt_[b] = 1;
                    int k = 0;
                    for (int q = 0; q < n_; ++q)
                        if (q != j) next[k++] = boxes[q];
                    next[n_ - 1] = static_cast<uint16_t>(w);
                    // Boxes are kept ascending so that equal positions compare equal. Pulling box
                    // 20 of {12, 20, 33} to 10 gives {12, 33, 10}, and the swaps turn it into {10,
                    // 12, 33}.
                    for (int q = n_ - 1; q > 0 && next[q] < next[q - 1]; --q) std::swap(next[q], next[q - 1]);
                    add(next.data(), key, depth_[i] + 1);
                }
            }
            setBoxes(boxes.data(), 0);
            // Keep walk stamps valid for the next state.
        }
        return depth_.empty() ? 0 : depth_.back();
    }

    size_t size() const { return keys_.size(); }
    int depth(size_t i) const { return depth_[i]; }
    int key(size_t i) const { return keys_[i]; }
    std::vector<int> boxes(size_t i) const { return {pool_.begin() + i * n_, pool_.begin() + (i + 1) * n_}; }

    // Cells of the worker's area around the boxes of state i.
    std::vector<int> region(size_t i) {
        // boxAt_ is all zero between calls: whoever sets boxes clears them again, or later floods
        // would stop at stale ones.
        std::vector<uint16_t> b(pool_.begin() + i * n_, pool_.begin() + (i + 1) * n_);
        setBoxes(b.data(), 1);
        area(keys_[i]);
        setBoxes(b.data(), 0);
        return area_;
    }

  private:
    void setBoxes(const uint16_t* b, uint8_t v) {
        for (int i = 0; i < n_; ++i) boxAt_[b[i]] = v;
    }

    // Floods the cells the worker can walk to without pushing and returns the lowest, which names
    // the whole area whatever cell the flood began at. A cell counts as visited when its stamp
    // equals the current value, so the stamps are cleared only when the counter wraps to 0. area_
    // is queue and result at once.
    int area(int from) {
        if (++stampValue_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            stampValue_ = 1;
        }
        area_.assign(1, from);
        stamp_[from] = stampValue_;
        int low = from;
        for (size_t h = 0; h < area_.size(); ++h) {
            int c = area_[h];
            for (int d = 0; d < 4; ++d) {
                int nb = c + room_.offset(d);
                if (stamp_[nb] == stampValue_ || room_.wall[nb] || boxAt_[nb]) continue;
                stamp_[nb] = stampValue_;
                low = std::min(low, nb);
                area_.push_back(nb);
            }
        }
        return low;
    }

    // The same flood with its own stamps and queue. run calls it while it still reads the marks
    // area left for the current state, so sharing them would spoil the test for the remaining
    // pulls.
    int areaKeyOnly(int from) {
        if (seen2_.size() != stamp_.size()) seen2_.assign(stamp_.size(), 0);
        if (++stamp2_ == 0) {
            std::fill(seen2_.begin(), seen2_.end(), 0);
            stamp2_ = 1;
        }
        bfs2_.assign(1, from);
        seen2_[from] = stamp2_;
        int low = from;
        for (size_t h = 0; h < bfs2_.size(); ++h) {
            int c = bfs2_[h];
            for (int d = 0; d < 4; ++d) {
                int nb = c + room_.offset(d);
                if (seen2_[nb] == stamp2_ || room_.wall[nb] || boxAt_[nb]) continue;
                seen2_[nb] = stamp2_;
                low = std::min(low, nb);
                bfs2_.push_back(nb);
            }
        }
        return low;
    }

    // Stores the state unless it is known already. Because the search goes level by level, the
    // copy kept is the one with the fewest pulls. Slots hold the state index plus one, leaving 0
    // for empty; probing ends at an empty slot, which exists because the table doubles once it is
    // more than half full.
    void add(const uint16_t* b, int key, int depth) {
        uint64_t h = zKey_[key];
        for (int i = 0; i < n_; ++i) h ^= zBox_[b[i]];
        size_t mask = table_.size() - 1;
        for (size_t slot = h & mask;; slot = (slot + 1) & mask) {
            uint32_t v = table_[slot];
            if (!v) break;
            uint32_t idx = v - 1;
            if (hashes_[idx] == h && keys_[idx] == key && std::equal(b, b + n_, &pool_[size_t(idx) * n_]))
                return;
        }
        uint32_t idx = static_cast<uint32_t>(keys_.size());
        keys_.push_back(key);
        depth_.push_back(depth);
        hashes_.push_back(h);
        pool_.insert(pool_.end(), b, b + n_);
        if (keys_.size() * 2 > table_.size()) {
            table_.assign(table_.size() * 2, 0);
            for (uint32_t i = 0; i < keys_.size(); ++i) place(i);
        } else {
            place(idx);
        }
    }

    void place(uint32_t idx) {
        size_t mask = table_.size() - 1;
        size_t slot = hashes_[idx] & mask;
        while (table_[slot]) slot = (slot + 1) & mask;
        table_[slot] = idx + 1;
    }

    const PuzzleMap& room_;
    std::vector<int> targets_;
    int n_ = 0;
    std::vector<uint8_t> boxAt_;
    std::vector<uint32_t> stamp_, seen2_;
    uint32_t stampValue_ = 0, stamp2_ = 0;
    std::vector<int> area_, bfs2_;
    std::vector<uint64_t> zBox_, zKey_, hashes_;
    std::vector<uint32_t> table_;
    std::vector<int> keys_, depth_;
    // Box cells of the states end to end, n_ per state, so state i begins at i * n_. 16 bits limit
    // cell numbers to 65535.
    std::vector<uint16_t> pool_;
};

const char* const kFirstWords[] = {
    "Amber",   "Quiet", "Hidden",  "Copper", "Silver",  "Narrow", "Windy",   "Sunny",    "Misty",   "Golden",
    "Crooked", "Dusty", "Frozen",  "Hollow", "Lonely",  "Marble", "Mossy",   "Northern", "Old",     "Painted",
    "Rusty",   "Salty", "Shady",   "Stone",  "Twisted", "Velvet", "Wooden",  "Cobalt",   "Crimson", "Emerald",
    "Ivory",   "Jade",  "Lantern", "Maple",  "Pebble",  "Ruby",   "Saffron", "Timber",   "Willow",  "Cedar"};
const char* const kSecondWords[] = {
    "Court",    "Yard", "Cellar",  "Harbor",   "Alley",  "Garden",    "Depot",  "Attic",
    "Corner",   "Dock", "Gallery", "Hall",     "Lane",   "Loft",      "Market", "Mill",
    "Passage",  "Pier", "Quarry",  "Square",   "Store",  "Tower",     "Vault",  "Wharf",
    "Workshop", "Barn", "Chapel",  "Cloister", "Forge",  "Granary",   "Keep",   "Lodge",
    "Maze",     "Nook", "Porch",   "Terrace",  "Tunnel", "Warehouse", "Well",   "Crossing"};

// Random pulls from the current position, preferring those that take a box away from the targets.
// Every pull undoes a legal push, so the position stays solvable.
// Returns the number of pulls made.
int scramble(PuzzleMap& map, int pulls, Rng& rng) {
    std::vector<int> far = nearestTargetPushes(map);
    std::vector<uint8_t> box(map.cellCount(), 0);
    for (int b : map.boxes) box[b] = 1;
    struct Pull {
        int box, dir, weight;
    };
    int step = 0;
    for (; step < pulls; ++step) {
        std::vector<uint8_t> area = reachable(map, map.worker, true);
        std::vector<Pull> options;
        int total = 0;
        for (int b : map.boxes)
            for (int d = 0; d < 4; ++d) {
                int off = map.offset(d), w = b + off, w2 = w + off;
                if (!area[w] || map.wall[w2] || box[w2]) continue;
                // A pull that raises the box's far value is four times as likely as one that keeps
                // it, and twelve times as likely as one that lowers it. With weights 12, 3, 1 a
                // roll of 13 leaves 1 after the first option and takes the second.
                int weight = far[w] > far[b] ? 12 : far[w] == far[b] ? 3 : 1;
                options.push_back({b, d, weight});
                total += weight;
            }
        if (options.empty()) break;
        int roll = rng.range(0, total - 1);
        size_t k = 0;
        while (roll >= options[k].weight) roll -= options[k++].weight;
        int b = options[k].box, off = map.offset(options[k].dir);
        box[b] = 0;
        box[b + off] = 1;
        map.worker = b + 2 * off;
        *std::find(map.boxes.begin(), map.boxes.end(), b) = b + off;
    }
    std::sort(map.boxes.begin(), map.boxes.end());
    return step;
}

}  // namespace

const PackProfile* packProfile(const std::string& name) {
    for (const auto& p : kProfiles)
        if (p.name == name) return &p;
    return nullptr;
}

bool generateCandidate(const PackProfile& profile, uint64_t seed, const GeneratorOptions& options,
                       GeneratedLevel& out) {
    Rng rng(seed);
    PuzzleMap room;
    if (!makeRoom(profile, rng, room)) return false;
    int boxes = rng.range(profile.minBoxes, profile.maxBoxes);
    std::vector<int> floor;
    for (int c = 0; c < room.cellCount(); ++c)
        if (!room.wall[c]) floor.push_back(c);
    if (static_cast<int>(floor.size()) < boxes * 3 + 4) return false;
    // Targets grow as one cluster from a random cell, which makes the boxes wait for each other.
    std::vector<int> targets{floor[rng.range(0, static_cast<int>(floor.size()) - 1)]};
    while (static_cast<int>(targets.size()) < boxes) {
        std::vector<int> border;
        for (int t : targets)
            for (int d = 0; d < 4; ++d) {
                int n = t + room.offset(d);
                if (!room.wall[n] && std::find(targets.begin(), targets.end(), n) == targets.end() &&
                    std::find(border.begin(), border.end(), n) == border.end())
                    border.push_back(n);
            }
        if (border.empty()) return false;
        targets.push_back(border[rng.range(0, static_cast<int>(border.size()) - 1)]);
    }
    std::sort(targets.begin(), targets.end());
    for (int t : targets) room.goal[t] = 1;

    PullSearch pulls(room, targets);
    int deepest = pulls.run(options.reverseNodeLimit);
    // With extra pulls the final push count is checked on the solution instead.
    if (deepest < (profile.extraPulls > 0 ? profile.minPushes / 2 : profile.minPushes)) return false;
    // Among the deepest states, one at random; the deepest often allow no further pull, so extra pulls
    // start from a state a little shallower that does.
    std::vector<size_t> deep;
    const int floorDepth = profile.extraPulls > 0 ? std::max(1, deepest - 3) : deepest;
    // Depths do not decrease with the index, so walking back from the end can stop at the first
    // state that is too shallow.
    for (size_t i = pulls.size(); i-- > 0 && pulls.depth(i) >= floorDepth;) deep.push_back(i);
    PuzzleMap map = room;
    // Each attempt starts again from a searched state, overwriting boxes and worker. If none of
    // the twelve gets half of the extra pulls, the last one goes on to the checks below.
    for (int attempt = 0; attempt < 12; ++attempt) {
        size_t pick = deep[rng.range(0, static_cast<int>(deep.size()) - 1)];
        std::vector<int> region = pulls.region(pick);
        std::sort(region.begin(), region.end());
        map.boxes = pulls.boxes(pick);
        map.worker = region[rng.range(0, static_cast<int>(region.size()) - 1)];
        if (profile.extraPulls == 0 || scramble(map, profile.extraPulls, rng) >= profile.extraPulls / 2)
            break;
    }
    // Random pulls can lead the boxes back onto the targets.
    if (map.isSolved()) return false;

    SolveOptions so;
    so.nodeLimit = options.solveNodeLimit ? options.solveNodeLimit : profile.solveNodes;
    so.fallbackNodeLimit = options.fallbackNodeLimit;
    so.fallbackWeight = 5;  // greedier and faster; the second search improves the levels chosen
    // Pushes only and no corral pruning: the packs were generated so, and the same seeds keep giving
    // the same levels.
    so.fallback = SolveOptions::Fallback::Forward;
    so.corralPruning = false;
    SolveResult r = solveLevel(map, so);
    if (r.status != SolveStatus::Solved || r.pushes < profile.minPushes) return false;

    // Rows as shipped, and the map read back from them so that cells match the text.
    std::vector<std::string> rows = toRows(map);
    if (rows.size() > 13) return false;
    for (const auto& row : rows)
        if (row.size() > 23) return false;
    PuzzleMap shipped;
    if (!fromRows(rows, shipped)) return false;
    bool solved = false;
    if (!replaySolution(shipped, r.solution, &solved) || !solved) return false;

    out.map = shipped;
    out.rows = rows;
    out.solution = r.solution;
    out.moves = r.moves;
    out.pushes = r.pushes;
    out.optimal = r.optimal;
    out.seed = seed;
    out.key = canonicalKey(shipped);
    return true;
}

std::vector<GeneratedLevel> generatePack(const PackProfile& profile, uint64_t seed, int count,
                                         const GeneratorOptions& options) {
    std::vector<GeneratedLevel> pool;
    std::set<std::string> keys;
    const double factor = options.poolFactor > 0 ? options.poolFactor : profile.poolFactor;
    // For 150 levels and a factor of 3.5 the aim is 525 candidates; a factor below 1 still asks
    // for count.
    const int wanted = std::max(count, static_cast<int>(std::ceil(count * factor)));
    const long maxAttempts = static_cast<long>(wanted) * options.maxAttemptsPerLevel;
    // Attempts run in batches on `jobs` threads; their results are taken in attempt order, so the pack
    // is the same for any number of threads.
    const int jobs = std::clamp(options.jobs, 1, work::kMaxJobs);
    // When the system refuses threads the work goes on with those that started; said once.
    bool told = false;
    auto tellFewerThreads = [&](int ran) {
        if (ran >= jobs || told) return;
        told = true;
        if (options.progress)
            options.progress(profile.name + ": only " + std::to_string(ran) + " of " + std::to_string(jobs) +
                             " threads could be started; going on with those");
    };
    const long batch = jobs * 4L;
    for (long first = 0; static_cast<int>(pool.size()) < wanted && first < maxAttempts; first += batch) {
        // One slot per attempt, allocated before the threads start, so no two tasks write to the
        // same element. The flags are char because vector<bool> packs its bits into shared words.
        std::vector<GeneratedLevel> results(static_cast<size_t>(batch));
        std::vector<char> ok(static_cast<size_t>(batch), 0);
        tellFewerThreads(work::parallelFor(static_cast<size_t>(batch), jobs, [&](size_t k) {
            uint64_t s = mixSeed(seed, static_cast<uint64_t>(first + static_cast<long>(k)) * 8 +
                                           static_cast<uint64_t>(profile.firstLevel));
            ok[k] = generateCandidate(profile, s, options, results[k]);
        }));
        for (long k = 0; k < batch && static_cast<int>(pool.size()) < wanted; ++k) {
            // The ok test comes first, so a failed attempt never puts its key in the set. A level
            // equal to an earlier one up to symmetry is dropped.
            if (!ok[k] || !keys.insert(results[k].key).second) continue;
            pool.push_back(std::move(results[k]));
        }
        if (options.progress)
            options.progress(profile.name + ": " + std::to_string(pool.size()) + "/" +
                             std::to_string(wanted) + " candidates after " + std::to_string(first + batch) +
                             " attempts");
    }
    // A second, larger search for the candidates not proven optimal: first optimal, then a weighted
    // search on moves, keeping whichever solution is shorter.
    if (options.finalSolveNodes > 0) {
        std::vector<size_t> open;
        for (size_t i = 0; i < pool.size(); ++i)
            if (!pool[i].optimal) open.push_back(i);
        tellFewerThreads(work::parallelFor(open.size(), jobs, [&](size_t k) {
            GeneratedLevel& level = pool[open[k]];
            SolveOptions so;
            so.nodeLimit = options.finalSolveNodes;
            so.fallbackNodeLimit = options.finalSolveNodes;
            so.fallbackMetric = Metric::Moves;
            so.fallbackWeight = 2;
            SolveResult r = solveLevel(level.map, so);
            // A result marked optimal is taken without comparing moves, so that the level counts
            // as proven below; any other must be strictly shorter. Map, rows and key stay as they
            // are, so duplicates remain excluded.
            if (r.status == SolveStatus::Solved && (r.optimal || r.moves < level.moves)) {
                level.solution = r.solution;
                level.moves = r.moves;
                level.pushes = r.pushes;
                level.optimal = r.optimal;
            }
        }));
        if (options.progress)
            options.progress(profile.name + ": second search over " + std::to_string(open.size()) +
                             " candidates done");
    }
    // Keys are unique in the pool, so comparing them settles ties in moves and the order does not
    // depend on how the sort treats equal elements.
    std::sort(pool.begin(), pool.end(), [](const GeneratedLevel& a, const GeneratedLevel& b) {
        return a.moves != b.moves ? a.moves < b.moves : a.key < b.key;
    });
    // Proven-optimal candidates alone serve when their longest ones still reach the aimed mean.
    {
        std::vector<GeneratedLevel> proven;
        for (const auto& level : pool)
            if (level.optimal) proven.push_back(level);
        double top = 0;
        // The list is ascending in moves, so its last count entries are the longest: 200 proven
        // for 150 levels are summed from index 50. If even these miss the aim, the whole pool
        // stays in play.
        for (size_t i = proven.size() >= static_cast<size_t>(count) ? proven.size() - count : 0;
             i < proven.size(); ++i)
            top += proven[i].moves;
        if (proven.size() >= static_cast<size_t>(count) && top / count >= profile.meanMoves)
            pool = std::move(proven);
    }
    std::vector<GeneratedLevel> chosen;
    if (static_cast<int>(pool.size()) <= count) {
        chosen = pool;
    } else {
        // Ranks spread over the pool by (k + 0.5) / count raised to a power, the power chosen so the mean
        // length meets the pack's aim as closely as the pool allows.
        auto pickRanks = [&](double power) {
            std::vector<size_t> ranks;
            size_t last = 0;
            for (int k = 0; k < count; ++k) {
                // A power above 1 draws the ranks toward the short levels, one below 1 toward the
                // long ones. For 2 levels from 10, power 1 gives ranks 2 and 7, and power 2 gives
                // 0 and 5.
                double q = std::pow((k + 0.5) / count, power);
                size_t r = static_cast<size_t>(q * static_cast<double>(pool.size()));
                // Rounding can make ranks coincide. The first bound keeps them strictly rising,
                // the second leaves enough places for those still to come; it never undoes the
                // first, because the previous rank was held at least one place lower.
                r = std::max(r, k == 0 ? size_t(0) : last + 1);
                r = std::min(r, pool.size() - static_cast<size_t>(count - k));
                ranks.push_back(r);
                last = r;
            }
            return ranks;
        };
        auto meanOf = [&](const std::vector<size_t>& ranks) {
            double sum = 0;
            for (size_t r : ranks) sum += pool[r].moves;
            return sum / static_cast<double>(ranks.size());
        };
        // Bisection on a logarithmic scale: the first midpoint is sqrt(0.25 * 4) = 1, the even
        // spread. A mean that is too high calls for a larger power, so lo moves up.
        double lo = 0.25, hi = 4.0;
        for (int it = 0; it < 40; ++it) {
            double mid = std::sqrt(lo * hi);
            if (meanOf(pickRanks(mid)) > profile.meanMoves)
                lo = mid;
            else
                hi = mid;
        }
        // The mean changes in jumps, so the two ends may still give different means; the closer
        // one wins, hi on a tie.
        double m1 = meanOf(pickRanks(lo)), m2 = meanOf(pickRanks(hi));
        double power = std::abs(m1 - profile.meanMoves) < std::abs(m2 - profile.meanMoves) ? lo : hi;
        for (size_t r : pickRanks(power)) chosen.push_back(pool[r]);
    }
    Rng names(mixSeed(seed, 0xA11CE));
    std::set<std::string> used;
    for (auto& level : chosen) {
        std::string title;
        // Draws again while the title is taken. The 40 by 40 words give 1600 titles; once all are
        // used a repeat is accepted, or the loop would never end.
        do {
            title = std::string(kFirstWords[names.next() % std::size(kFirstWords)]) + " " +
                    kSecondWords[names.next() % std::size(kSecondWords)];
        } while (!used.insert(title).second &&
                 used.size() < std::size(kFirstWords) * std::size(kSecondWords));
        level.title = title;
    }
    return chosen;
}

std::string writePackText(const PackProfile& profile, const std::vector<GeneratedLevel>& levels) {
    std::string text;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        text += "Level " + std::to_string(profile.firstLevel + static_cast<int>(i)) + "\n";
        text += level.title + "\n";
        for (const auto& row : level.rows) text += row + "\n";
        text += "\nAuthor: Cratewise generator\n\n";
        // substr stops at the end of the string: 150 letters give lines of 70, 70 and 10.
        for (size_t p = 0; p < level.solution.size(); p += 70) text += level.solution.substr(p, 70) + "\n";
        text += "\n";
    }
    return text;
}

}  // namespace cw::levels
