/*
 * Solves box-pushing levels by a best-first search whose states are the box cells plus a key for
 * the worker, and whose steps are single pushes. The estimate for a state is the cheapest
 * assignment of boxes to targets by push distance; pushes onto dead cells or into frozen groups
 * are dropped. solveLevel first searches with the plain estimate for a shortest solution and, if
 * that gives up, searches again with a weighted one. The other functions expose the search's tests
 * by themselves, and replaySolution checks a move text without the search.
 */
#include "tools/levels/LevelSolver.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <queue>
#include <random>

namespace cw::levels {

namespace {

// Marks a cell from which a box cannot be pushed to the target at all.
constexpr uint16_t kFar = 0xFFFF;
// Cost of an impossible pairing. It must exceed the sum of all real distances, so that a total at
// or above it shows that at least one box was left without a reachable target.
constexpr int kNoMatch = 1'000'000;

// Push distance from every cell to every target, other boxes ignored: the box moves from c to c+d
// when both c-d (for the worker) and c+d are floor.
std::vector<std::vector<uint16_t>> targetDistances(const PuzzleMap& map, std::vector<int>& targets) {
    targets.clear();
    for (int c = 0; c < map.cellCount(); ++c)
        if (map.goal[c]) targets.push_back(c);
    std::vector<std::vector<uint16_t>> dist(targets.size(), std::vector<uint16_t>(map.cellCount(), kFar));
    std::vector<int> queue;
    for (size_t t = 0; t < targets.size(); ++t) {
        auto& d = dist[t];
        queue.assign(1, targets[t]);
        d[targets[t]] = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            int q = queue[head];
            for (int dir = 0; dir < 4; ++dir) {
                int off = map.offset(dir);
                // Undoes a push: the box now at q came from one cell back, with the worker two
                // cells back. In a corridor of cells 1 to 5 with the target at 5, cells 4, 3 and 2
                // get 1, 2 and 3, while cell 1 stays kFar because the worker would have to stand
                // in the wall at 0.
                int from = q - off, worker = q - 2 * off;
                if (from < 0 || worker < 0 || from >= map.cellCount() || worker >= map.cellCount()) continue;
                if (map.wall[from] || map.wall[worker] || d[from] != kFar) continue;
                d[from] = static_cast<uint16_t>(d[q] + 1);
                queue.push_back(from);
            }
        }
    }
    return dist;
}

// Minimum-cost perfect matching (Hungarian method, O(n^3)); rows are boxes, columns targets.
int hungarian(const std::vector<int>& cost, int n, std::vector<int>& u, std::vector<int>& v,
              std::vector<int>& p, std::vector<int>& way, std::vector<int>& minv, std::vector<char>& used) {
    const int inf = std::numeric_limits<int>::max() / 4;
    u.assign(n + 1, 0);
    v.assign(n + 1, 0);
    p.assign(n + 1, 0);
    way.assign(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        // Column 0 is a dummy that holds the row being added. p[j] is the row matched to column j,
        // 0 if it is free, and u and v are the row and column potentials.
        p[0] = i;
        int j0 = 0;
        minv.assign(n + 1, inf);
        used.assign(n + 1, 0);
        do {
            used[j0] = 1;
            int i0 = p[j0], delta = inf, j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j]) continue;
                int cur = cost[(i0 - 1) * n + (j - 1)] - u[i0] - v[j];
                if (cur < minv[j]) {
                    minv[j] = cur;
                    way[j] = j0;
                }
                if (minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            // Shifting the potentials by delta keeps reduced costs from going negative and makes
            // the one for column j1 zero, so the path can go on through it.
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        // Walks the path back to the dummy column, passing each row on to the next column; this is
        // where earlier pairs change.
        do {
            int j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0);
    }
    int total = 0;
    for (int j = 1; j <= n; ++j) total += cost[(p[j] - 1) * n + (j - 1)];
    return total;
}

// One stored state, reached by one push. The start has parent 0xFFFFFFFF, and its push fields mean
// nothing. The worker's walks are not stored; finish() works them out again.
struct Node {
    uint32_t parent;
    int32_t g;
    uint16_t worker;   // where the worker stands after the push that made this state
    uint16_t keyCell;  // worker cell in the state key: exact, or the lowest cell of its area
    uint16_t pushBox;  // the pushed box's cell before the push
    uint8_t pushDir;
    uint8_t closed;
};

struct QueueEntry {
    int32_t f;
    int32_t g;
    uint32_t node;
    // The priority queue pops its largest entry, so the comparison on f is reversed. On equal f
    // the larger g wins: at f 12, an entry with g 9 comes before one with g 5, being further
    // along.
    bool operator<(const QueueEntry& o) const { return f != o.f ? f > o.f : g < o.g; }
};

// Holds the tables for one map and the buffers that runs reuse. It keeps only a reference, so the
// map must outlive it. The map needs walls around the area the worker and boxes can reach, because
// the walks do not check cell ranges, and as many targets as boxes, because the matching is
// square.
class Search {
  public:
    explicit Search(const PuzzleMap& map) : map_(map) {
        dist_ = targetDistances(map_, targets_);
        n_ = static_cast<int>(map_.boxes.size());
        // Every cell starts dead and becomes live if some target can be reached from it, so walls
        // count as dead too.
        dead_.assign(map_.cellCount(), 1);
        for (int c = 0; c < map_.cellCount(); ++c)
            for (const auto& d : dist_)
                if (d[c] != kFar) dead_[c] = 0;
        // The fixed seed gives a map the same hash keys in every run.
        std::mt19937_64 rng(0x5eed5eedULL);
        zBox_.resize(map_.cellCount());
        zWorker_.resize(map_.cellCount());
        for (auto& z : zBox_) z = rng();
        for (auto& z : zWorker_) z = rng();
        boxAt_.assign(map_.cellCount(), 0);
        blockMark_.assign(map_.cellCount(), 0);
        stamp_.assign(map_.cellCount(), 0);
        walkDist_.assign(map_.cellCount(), 0);
        cost_.assign(n_ * n_, 0);
    }

    const std::vector<uint8_t>& dead() const { return dead_; }

    // The bound depends on the boxes only; states that differ in the worker share it through a cache
    // keyed by the boxes' hash.
    int cachedBound(const uint16_t* boxes, uint64_t boxHash) {
        // Allocated on first use, since the callers that want only a single test never get here.
        if (boundKeys_.empty()) {
            boundKeys_.assign(1u << 20, 0);
            boundValues_.assign(1u << 20, 0);
        }
        size_t slot = boxHash & (boundKeys_.size() - 1);
        // The set low bit keeps a tag from equalling 0, the mark of an empty slot. Nothing is lost
        // by it, as that bit is also part of the slot number: hashes 6 and 7 share tag 7 but lie
        // in slots 6 and 7.
        uint64_t tag = boxHash | 1;
        if (boundKeys_[slot] == tag) return boundValues_[slot];
        int h = lowerBound(boxes);
        boundKeys_[slot] = tag;
        boundValues_[slot] = h;
        return h;
    }

    int lowerBound(const uint16_t* boxes) {
        for (int i = 0; i < n_; ++i)
            for (int t = 0; t < n_; ++t) {
                uint16_t d = dist_[t][boxes[i]];
                cost_[i * n_ + t] = d == kFar ? kNoMatch : d;
            }
        int h = hungarian(cost_, n_, hu_, hv_, hp_, hway_, hminv_, hused_);
        // -1 says that no assignment gives every box a target it can reach, so the state cannot be
        // solved.
        return h >= kNoMatch ? -1 : h;
    }

    // The pushed box at `cell` (already in boxAt_) is frozen and its group holds a box off target.
    bool freezeDeadlock(int cell) {
        frozenList_.clear();
        if (!frozen(cell)) return false;
        // A frozen group that stands wholly on targets is no deadlock, as none of its boxes has to
        // move again.
        for (int c : frozenList_)
            if (!map_.goal[c]) return true;
        return false;
    }

    void setBoxes(const uint16_t* boxes, uint8_t value) {
        for (int i = 0; i < n_; ++i) boxAt_[boxes[i]] = value;
    }

    // With weight 1 the first solved state popped has the least cost; a larger weight gives that
    // up for speed. A nodeLimit of 0 means no limit. On a limit or a stop the status keeps its
    // default and `exhausted` stays false. `exhausted` is set when the start is ruled out or the
    // queue runs empty.
    SolveResult run(Metric metric, bool exactWorker, int weight, uint64_t nodeLimit, uint64_t maxStored,
                    const std::function<bool()>& stop, bool& exhausted) {
        SolveResult result;
        exhausted = false;
        nodes_.clear();
        pool_.clear();
        hashes_.clear();
        table_.assign(1u << 16, 0);
        std::priority_queue<QueueEntry> open;

        std::vector<uint16_t> start(map_.boxes.begin(), map_.boxes.end());
        int h0 = lowerBound(start.data());
        if (h0 < 0) {
            exhausted = true;
            result.status = SolveStatus::Unsolvable;
            return result;
        }
        for (int b : map_.boxes)
            if (dead_[b] && !map_.goal[b]) {
                exhausted = true;
                result.status = SolveStatus::Unsolvable;
                return result;
            }
        // areaKey reads boxAt_, so the boxes are put in just for this call. Outside an expansion
        // boxAt_ must be all zero.
        setBoxes(start.data(), 1);
        int key0 = exactWorker ? map_.worker : areaKey(map_.worker);
        setBoxes(start.data(), 0);
        insert(start.data(),
               Node{0xFFFFFFFFu, 0, static_cast<uint16_t>(map_.worker), static_cast<uint16_t>(key0), 0, 0, 0},
               hashOf(start.data(), key0));
        open.push({weight * h0, 0, 0});

        std::vector<uint16_t> boxes(n_), next(n_);
        uint64_t expanded = 0;
        while (!open.empty()) {
            QueueEntry e = open.top();
            open.pop();
            Node& node = nodes_[e.node];
            // A cheaper way to a state queues it again and leaves the old entry behind. If a node
            // was queued with g 9 and later improved to 7, the entry with 9 no longer matches and
            // is skipped.
            if (node.closed || node.g != e.g) continue;
            node.closed = 1;
            // The stop function is asked before the first expansion and then once every 1024, to
            // keep its cost low.
            if ((nodeLimit && expanded >= nodeLimit) || nodes_.size() >= maxStored ||
                ((expanded & 1023) == 0 && stop && stop())) {
                result.nodes = expanded;
                return result;
            }
            ++expanded;
            std::copy_n(&pool_[size_t(e.node) * n_], n_, boxes.begin());
            // Tested when the state is popped, not when it is found: a cheaper way to a solved
            // state may still be waiting in the queue.
            bool solved = true;
            for (int i = 0; i < n_ && solved; ++i) solved = map_.goal[boxes[i]];
            if (solved) {
                result.nodes = expanded;
                finish(e.node, result);
                return result;
            }
            // Copied out because insert() below can grow nodes_, after which the reference `node`
            // is no longer valid.
            const int g = node.g;
            const int worker = node.worker;
            // XOR with the same worker key takes it out again and leaves the hash of the boxes
            // alone; each push then needs only two more XORs, one for the cell left and one for
            // the cell entered.
            const uint64_t parentBoxHash = hashes_[e.node] ^ zWorker_[node.keyCell];
            setBoxes(boxes.data(), 1);
            walk(worker);
            for (int i = 0; i < n_; ++i) {
                const int b = boxes[i];
                for (int d = 0; d < 4; ++d) {
                    const int off = map_.offset(d);
                    const int behind = b - off, to = b + off;
                    // The stamp of this walk shows that the worker can get behind the box.
                    if (stamp_[behind] != stampValue_ || map_.wall[to] || boxAt_[to] || dead_[to]) continue;
                    // The push is made on the board for the freeze test and the area key, then
                    // undone at once, because the remaining pushes start from the parent's layout.
                    boxAt_[b] = 0;
                    boxAt_[to] = 1;
                    bool deadlock = freezeDeadlock(to);
                    int key = 0;
                    // After the push the worker stands on the box's old cell. Counting moves needs
                    // that exact cell; counting pushes does not, so all states with the worker in
                    // the same area become one.
                    if (!deadlock) key = exactWorker ? b : areaKey(b);
                    boxAt_[to] = 0;
                    boxAt_[b] = 1;
                    if (deadlock) continue;
                    // Keep the box list sorted.
                    int k = 0;
                    for (int j = 0; j < n_; ++j)
                        if (j != i) next[k++] = boxes[j];
                    // Pushing 20 to 30 in {20, 25, 50} gives {25, 50, 30} here, and the swaps turn
                    // it into {25, 30, 50}. find() compares lists cell by cell, so one layout must
                    // have one order; map.boxes has to be ascending from the start for this to
                    // hold.
                    next[n_ - 1] = static_cast<uint16_t>(to);
                    for (int j = n_ - 1; j > 0 && next[j] < next[j - 1]; --j) std::swap(next[j], next[j - 1]);
                    const uint64_t boxHash = parentBoxHash ^ zBox_[b] ^ zBox_[to];
                    const int h = cachedBound(next.data(), boxHash);
                    if (h < 0) continue;
                    // With the pushing cell 4 steps away, this costs 5 in moves but 1 in pushes.
                    const int cost = metric == Metric::Moves ? walkDist_[behind] + 1 : 1;
                    const int ng = g + cost;
                    const uint64_t hash = boxHash ^ zWorker_[key];
                    uint32_t found = find(next.data(), key, hash);
                    Node child{e.node,
                               ng,
                               static_cast<uint16_t>(b),
                               static_cast<uint16_t>(key),
                               static_cast<uint16_t>(b),
                               static_cast<uint8_t>(d),
                               0};
                    if (found != 0xFFFFFFFFu) {
                        Node& old = nodes_[found];
                        // A closed state is not opened again. With weight 1 this loses nothing,
                        // because a push costs at least 1 and lowers the bound by at most 1.
                        if (old.closed || old.g <= ng) continue;
                        old = child;
                        open.push({ng + weight * h, ng, found});
                    } else {
                        uint32_t idx = insert(next.data(), child, hash);
                        open.push({ng + weight * h, ng, idx});
                    }
                }
            }
            setBoxes(boxes.data(), 0);
        }
        exhausted = true;
        result.nodes = expanded;
        result.status = SolveStatus::Unsolvable;
        return result;
    }

  private:
    bool blocks(int c) const { return map_.wall[c] || blockMark_[c]; }

    // Directions firstDir and firstDir + 1 must be the two opposite ends of one axis, which is why
    // frozen() passes 0 and 2. The axis is blocked by a wall on either side, by dead cells on both
    // sides, or by a neighbouring box that is itself frozen.
    bool blockedAxis(int c, int firstDir) {
        int a = c + map_.offset(firstDir), b = c + map_.offset(firstDir + 1);
        if (blocks(a) || blocks(b)) return true;
        if (dead_[a] && dead_[b]) return true;
        if (boxAt_[a] && frozen(a)) return true;
        if (boxAt_[b] && frozen(b)) return true;
        return false;
    }

    bool frozen(int c) {
        size_t mark = frozenList_.size();
        // While its neighbours are examined, this box counts as a wall; without the mark, two
        // adjacent boxes would ask about each other without end. Two boxes side by side along a
        // wall come out frozen this way: each is held by the wall on one axis and by the other box
        // on the other.
        blockMark_[c] = 1;
        bool result = blockedAxis(c, 0) && blockedAxis(c, 2);
        blockMark_[c] = 0;
        if (result)
            frozenList_.push_back(c);
        else
            frozenList_.resize(mark);
        return result;
    }

    // Breadth-first walk of the worker around the boxes in boxAt_.
    void walk(int from) {
        // A new stamp value makes all old marks stale without clearing the array. When the counter
        // wraps to 0, old stamps could match again, so they are cleared and counting restarts at
        // 1.
        if (++stampValue_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            stampValue_ = 1;
        }
        bfs_.assign(1, from);
        stamp_[from] = stampValue_;
        walkDist_[from] = 0;
        for (size_t head = 0; head < bfs_.size(); ++head) {
            int c = bfs_[head];
            for (int d = 0; d < 4; ++d) {
                int nb = c + map_.offset(d);
                if (stamp_[nb] == stampValue_ || map_.wall[nb] || boxAt_[nb]) continue;
                stamp_[nb] = stampValue_;
                walkDist_[nb] = walkDist_[c] + 1;
                bfs_.push_back(nb);
            }
        }
    }

    // Lowest cell of the worker's area, with boxAt_ set.
    int areaKey(int from) {
        // The caller's walk() stamps are still in use, so this pass keeps stamps of its own.
        ++areaStampValue_;
        // The size differs on the first call only, as the array starts empty; the other case is
        // the counter wrapping.
        if (areaStamp_.size() != stamp_.size() || areaStampValue_ == 0) {
            areaStamp_.assign(stamp_.size(), 0);
            areaStampValue_ = 1;
        }
        areaBfs_.assign(1, from);
        areaStamp_[from] = areaStampValue_;
        int low = from;
        for (size_t head = 0; head < areaBfs_.size(); ++head) {
            int c = areaBfs_[head];
            for (int d = 0; d < 4; ++d) {
                int nb = c + map_.offset(d);
                if (areaStamp_[nb] == areaStampValue_ || map_.wall[nb] || boxAt_[nb]) continue;
                areaStamp_[nb] = areaStampValue_;
                low = std::min(low, nb);
                areaBfs_.push_back(nb);
            }
        }
        return low;
    }

    uint64_t hashOf(const uint16_t* boxes, int key) const {
        // XOR does not depend on order, so the hash can be updated push by push without regard to
        // the list's sorting.
        uint64_t h = zWorker_[key];
        for (int i = 0; i < n_; ++i) h ^= zBox_[boxes[i]];
        return h;
    }

    // Table slots hold the node index + 1 in the low half and the hash's high half above it, so most
    // mismatches are rejected without touching the node arrays.
    uint32_t find(const uint16_t* boxes, int key, uint64_t hash) const {
        size_t mask = table_.size() - 1;
        const uint64_t tag = hash >> 32;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            uint64_t v = table_[slot];
            // An empty slot ends the probe. insert() keeps the table at most half full, so there
            // is one to find.
            if (!v) return 0xFFFFFFFFu;
            if ((v >> 32) != tag) continue;
            uint32_t idx = static_cast<uint32_t>(v) - 1;
            if (hashes_[idx] == hash && nodes_[idx].keyCell == key &&
                std::equal(boxes, boxes + n_, &pool_[size_t(idx) * n_]))
                return idx;
        }
    }

    uint32_t insert(const uint16_t* boxes, const Node& node, uint64_t hash) {
        uint32_t idx = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(node);
        hashes_.push_back(hash);
        pool_.insert(pool_.end(), boxes, boxes + n_);
        // Node 32,769 is the first to pass half of the initial 65,536 slots; the table doubles and
        // every node, the new one included, is placed again. Doubling keeps the size a power of
        // two, which the slot mask relies on.
        if (nodes_.size() * 2 > table_.size()) {
            table_.assign(table_.size() * 2, 0);
            for (uint32_t i = 0; i < nodes_.size(); ++i) place(i);
        } else {
            place(idx);
        }
        return idx;
    }

    void place(uint32_t idx) {
        size_t mask = table_.size() - 1;
        size_t slot = hashes_[idx] & mask;
        while (table_[slot]) slot = (slot + 1) & mask;
        // The index is stored plus 1 so that node 0 does not look like an empty slot.
        table_[slot] = ((hashes_[idx] >> 32) << 32) | (idx + 1);
    }

    // Rebuilds the move letters along the chain of pushes ending at `goalNode`.
    void finish(uint32_t goalNode, SolveResult& result) {
        // The parent links run from the goal to the start, so the pushes are collected backwards
        // and then reversed.
        std::vector<std::pair<int, int>> pushes;
        for (uint32_t i = goalNode; nodes_[i].parent != 0xFFFFFFFFu; i = nodes_[i].parent)
            pushes.emplace_back(nodes_[i].pushBox, nodes_[i].pushDir);
        std::reverse(pushes.begin(), pushes.end());
        std::vector<uint8_t> box(map_.cellCount(), 0);
        for (int b : map_.boxes) box[b] = 1;
        int worker = map_.worker;
        std::string text;
        std::vector<int> parent(map_.cellCount());
        for (auto [b, d] : pushes) {
            int behind = b - map_.offset(d);
            std::fill(parent.begin(), parent.end(), -1);
            std::vector<int> queue{worker};
            // The start is its own parent, which marks it as visited. The search ends once the
            // cell behind the box has been reached.
            parent[worker] = worker;
            for (size_t head = 0; head < queue.size() && parent[behind] < 0; ++head) {
                int c = queue[head];
                for (int dir = 0; dir < 4; ++dir) {
                    int nb = c + map_.offset(dir);
                    if (parent[nb] >= 0 || map_.wall[nb] || box[nb]) continue;
                    parent[nb] = c;
                    queue.push_back(nb);
                }
            }
            std::string path;
            // Traces the walk back from the pushing cell; it adds nothing if the worker already
            // stands there.
            for (int c = behind; c != worker; c = parent[c]) {
                int p = parent[c];
                for (int dir = 0; dir < 4; ++dir)
                    if (p + map_.offset(dir) == c) path.push_back(kMoveLetters[dir]);
            }
            std::reverse(path.begin(), path.end());
            text += path;
            // Walking letters stay lower case and pushes are upper case, so two steps and a push
            // count as 3 moves and 1 push.
            text.push_back(static_cast<char>(std::toupper(kMoveLetters[d])));
            box[b] = 0;
            box[b + map_.offset(d)] = 1;
            worker = b;
        }
        result.status = SolveStatus::Solved;
        result.solution = text;
        result.moves = static_cast<int>(text.size());
        result.pushes = static_cast<int>(pushes.size());
    }

    const PuzzleMap& map_;
    int n_ = 0;
    std::vector<int> targets_;
    std::vector<std::vector<uint16_t>> dist_;
    std::vector<uint8_t> dead_;
    std::vector<uint64_t> zBox_, zWorker_;
    // blockMark_ is set only inside frozen() and is zero again when it returns.
    std::vector<uint8_t> boxAt_, blockMark_;
    std::vector<int> frozenList_;
    std::vector<uint32_t> stamp_, areaStamp_;
    uint32_t stampValue_ = 0, areaStampValue_ = 0;
    std::vector<int> walkDist_, bfs_, areaBfs_;
    std::vector<int> cost_, hu_, hv_, hp_, hway_, hminv_;
    std::vector<char> hused_;
    std::vector<Node> nodes_;
    // Box lists of all nodes end to end: node i owns the n_ cells from i * n_ on. nodes_, hashes_
    // and pool_ grow together and share the index.
    std::vector<uint16_t> pool_;
    std::vector<uint64_t> hashes_;
    std::vector<uint64_t> table_;
    std::vector<uint64_t> boundKeys_;
    std::vector<int> boundValues_;
};

}  // namespace

SolveResult solveLevel(const PuzzleMap& map, const SolveOptions& options) {
    Search search(map);
    bool exhausted = false;
    // Weight 1, with the worker's exact cell in the key only when moves are counted. Either stop
    // function ends this pass.
    SolveResult best = search.run(
        options.metric, options.metric == Metric::Moves, 1, options.nodeLimit, options.maxStoredNodes,
        [&] {
            return (options.stopOptimal && options.stopOptimal()) || (options.stopAll && options.stopAll());
        },
        exhausted);
    if (best.status == SolveStatus::Solved) best.optimal = true;
    // An exhausted search has proved there is no solution, so the second pass runs only after
    // giving up, and only if it has a node limit of its own.
    if (best.status != SolveStatus::GaveUp || options.fallbackNodeLimit == 0) return best;
    if (options.stopAll && options.stopAll()) return best;
    // Greedy pass: weighted bound.
    uint64_t first = best.nodes;
    const bool byMoves = options.fallbackMetric == Metric::Moves;
    SolveResult greedy =
        search.run(options.fallbackMetric, byMoves, std::max(1, options.fallbackWeight),
                   options.fallbackNodeLimit, options.maxStoredNodes, options.stopAll, exhausted);
    // Reports the work of both passes together.
    greedy.nodes += first;
    return greedy;
}

std::vector<uint8_t> deadSquares(const PuzzleMap& map) {
    return Search(map).dead();
}

// Takes the smallest push distance over all targets for each cell; -1 means that no target can be
// reached from there.
std::vector<int> nearestTargetPushes(const PuzzleMap& map) {
    std::vector<int> targets;
    auto dist = targetDistances(map, targets);
    std::vector<int> out(map.cellCount(), -1);
    for (int c = 0; c < map.cellCount(); ++c)
        for (const auto& d : dist)
            if (d[c] != kFar && (out[c] < 0 || d[c] < out[c])) out[c] = d[c];
    return out;
}

// Tests the map's boxes as they stand; `cell` should be the cell of one of them.
bool isFreezeDeadlock(const PuzzleMap& map, int cell) {
    Search search(map);
    std::vector<uint16_t> boxes(map.boxes.begin(), map.boxes.end());
    search.setBoxes(boxes.data(), 1);
    return search.freezeDeadlock(cell);
}

int matchingLowerBound(const PuzzleMap& map) {
    Search search(map);
    std::vector<uint16_t> boxes(map.boxes.begin(), map.boxes.end());
    return search.lowerBound(boxes.data());
}

// Plays the text strictly: an upper-case letter must push a box and a lower-case one must not. At
// the first break of this, an unknown letter or a blocked cell, it stops and returns false. Either
// output may be null. `pushes` then counts those made before the stop, and `solved` needs both a
// valid text and every box on a target.
bool replaySolution(const PuzzleMap& map, const std::string& solution, bool* solved, int* pushes) {
    std::vector<uint8_t> box(map.cellCount(), 0);
    for (int b : map.boxes) box[b] = 1;
    int worker = map.worker;
    int pushCount = 0;
    auto blocked = [&](int c) { return c < 0 || c >= map.cellCount() || map.wall[c]; };
    bool ok = true;
    for (char ch : solution) {
        int dir = -1;
        for (int d = 0; d < 4; ++d)
            if (std::tolower(static_cast<unsigned char>(ch)) == kMoveLetters[d]) dir = d;
        if (dir < 0) {
            ok = false;
            break;
        }
        bool push = std::isupper(static_cast<unsigned char>(ch));
        int ahead = worker + map.offset(dir);
        if (blocked(ahead)) {
            ok = false;
            break;
        }
        if (box[ahead]) {
            int beyond = ahead + map.offset(dir);
            if (!push || blocked(beyond) || box[beyond]) {
                ok = false;
                break;
            }
            box[ahead] = 0;
            box[beyond] = 1;
            ++pushCount;
        } else if (push) {
            ok = false;
            break;
        }
        worker = ahead;
    }
    if (solved) {
        bool all = ok;
        for (int c = 0; c < map.cellCount() && all; ++c)
            if (box[c] && !map.goal[c]) all = false;
        *solved = all;
    }
    if (pushes) *pushes = pushCount;
    return ok;
}

}  // namespace cw::levels
