#include "solver/LevelSolver.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <new>
#include <queue>
#include <random>

#include "solver/BidirectionalSearch.h"
#include "solver/BoxSides.h"
#include "solver/Matching.h"
#include "solver/PushSearch.h"
#include "solver/WorkerArea.h"

namespace cw::levels {

namespace {

// The dead-pair table takes live cells squared times floor cells bits; larger levels go without it.
constexpr int kPairLiveLimit = 256;
constexpr size_t kPairBitLimit = size_t(1) << 25;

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

struct Node {
    uint32_t parent;
    int32_t g;
    uint16_t worker;   // where the worker stands after the push that made this state
    uint16_t key;      // worker cell in the state key: exact, or the lowest cell of its area
    uint16_t pushBox;  // the pushed box's cell before the push
    uint8_t pushDir;
    uint8_t closed;  // kExpanded, kDominated or 0
};

// A node's `closed`: expanded, or standing for a state that another state of the same boxes reaches
// by walking at no more cost (see Search::dominate); such a node opens again at a lower cost.
constexpr uint8_t kExpanded = 1, kDominated = 2;

// Work units between two polls of the stop function: a few milliseconds of search.
constexpr uint64_t kPollWork = 1u << 20;
// Work units between two polls of a run's pause: a small part of a millisecond.
constexpr uint64_t kPauseWork = 1u << 14;

class Search {
  public:
    explicit Search(const PuzzleMap& map) : map_(map) {
        n_ = static_cast<int>(map_.boxes.size());
        const int cells = map_.cellCount();
        for (int c = 0; c < cells; ++c)
            if (map_.goal[c]) targets_.push_back(c);
        sideComp_ = boxSides(map_);
        dist_.reserve(targets_.size());
        for (int t : targets_) dist_.push_back(sideDistancesTo(map_, sideComp_, t, false));
        dead_ = unreachableCells(cells, dist_);
        computePairs();
        std::mt19937_64 rng(0x5eed5eedULL);
        zBox_.resize(cells);
        zWorker_.resize(cells);
        zBound_.resize(size_t(cells) * 4);
        for (auto& z : zBox_) z = rng();
        for (auto& z : zWorker_) z = rng();
        for (auto& z : zBound_) z = rng();
        boxAt_.assign(cells, 0);
        stamp_.assign(cells, 0);
        walkDist_.assign(cells, 0);
        cost_.assign(size_t(n_) * n_, 0);
    }

    const std::vector<uint8_t>& dead() const { return dead_; }

    void startComps(const uint16_t* boxes, uint8_t* comps, int worker) {
        for (int i = 0; i < n_; ++i) comps[i] = workerSide(map_, sideComp_, boxes[i], worker);
    }

    // The bound depends on the boxes and the worker's side of each; states share it through a cache
    // keyed by a hash of both.
    int cachedBound(const uint16_t* boxes, const uint8_t* comps, uint64_t boundHash, int movedRow = -1,
                    int movedCell = 0, int movedComp = 0) {
        if (bounds_.empty()) bounds_.assign(1u << 20, BoundEntry{});
        size_t slot = boundHash & (bounds_.size() - 1);
        uint64_t tag = boundHash | 1;
        if (bounds_[slot].key == tag) return bounds_[slot].value;
        int h = movedRow >= 0 && matchable() ? childBound(movedRow, movedCell, movedComp) : lowerBound(boxes, comps);
        bounds_[slot] = {tag, h};
        return h;
    }

    uint64_t boundHashOf(const uint16_t* boxes, const uint8_t* comps) const {
        uint64_t h = 0;
        for (int i = 0; i < n_; ++i) h ^= zBound_[size_t(boxes[i]) * 4 + comps[i]];
        return h;
    }

    // Pushes still needed: a minimum-cost matching of boxes to targets by the push distance of each box
    // from the worker's side of it. With very many boxes the matching's cubic cost would swamp the
    // search, so each box then counts its nearest target only (weaker, still a lower bound).
    int lowerBound(const uint16_t* boxes, const uint8_t* comps) {
        return matchedDistance(dist_, boxes, comps, n_, cost_, match_, work_);
    }

    bool matchable() const { return n_ <= kMatchingLimit && static_cast<int>(dist_.size()) == n_; }

    // The bound of a child of the state being expanded whose box `row` moved to `cell` with the
    // worker on side `comp`: the parent's matching, matched again for that box only.
    int childBound(int row, int cell, int comp) { return childBounds_.child(dist_, row, cell, comp, work_); }

    // The pushed box at `cell` (already in boxAt_) is frozen and its group holds a box off its target.
    bool freezeDeadlock(int cell) { return freeze_.deadlock(boxAt_.data(), cell); }

    void setBoxes(const uint16_t* boxes, uint8_t value) {
        for (int i = 0; i < n_; ++i) boxAt_[boxes[i]] = value;
    }

    SolveResult run(Metric metric, bool exactWorker, int weight, uint64_t nodeLimit, uint64_t maxStored,
                    uint64_t maxBytes, const std::function<bool()>& stop, bool& exhausted) {
        begin(metric, exactWorker, weight, nodeLimit, maxStored, maxBytes, stop);
        resume({});
        exhausted = run_.exhausted;
        return run_.result;
    }

    // A run in slices: `begin` sets it up, each `resume` searches until `pause` (polled between two
    // nodes, every kPauseWork) says so or the run ends (true; the result in `ended`). The pauses take
    // no part in the search, so a run in slices ends as the same run whole.
    void begin(Metric metric, bool exactWorker, int weight, uint64_t nodeLimit, uint64_t maxStored,
               uint64_t maxBytes, std::function<bool()> stop) {
        run_ = RunState{};
        run_.metric = metric;
        run_.exactWorker = exactWorker;
        run_.weight = weight;
        run_.nodeLimit = nodeLimit;
        run_.maxStored = maxStored;
        run_.maxBytes = maxBytes;
        run_.stop = std::move(stop);
        run_.ended = setUp();
    }

    bool resume(const std::function<bool()>& pause) {
        if (!run_.ended) run_.ended = search(pause);
        return run_.ended;
    }

    // The ended run's result and whether it searched every state it could reach.
    const SolveResult& ended(bool& exhausted) const {
        exhausted = run_.exhausted;
        return run_.result;
    }

  private:
    // What a run keeps between its slices.
    struct RunState {
        Metric metric = Metric::Moves;
        bool exactWorker = true;
        int weight = 1;
        uint64_t nodeLimit = 0, maxStored = 0, maxBytes = 0;
        std::function<bool()> stop;
        SolveResult result;
        bool exhausted = false, ended = true;
        bool corrals = false;
        std::vector<uint16_t> boxes, next;
        std::vector<uint8_t> comps, nextComp;
        uint64_t expanded = 0;
        bool cutByBound = false;
        int reached = 0;  // f of the last state taken: every cheaper state is expanded
        bool full = false;  // the state table is at its cap
    };

    // The run's first state; true when that already ends it.
    bool setUp() {
        const Metric metric = run_.metric;
        const bool exactWorker = run_.exactWorker;
        const int weight = run_.weight;
        SolveResult& result = run_.result;
        bool& exhausted = run_.exhausted;
        states_.reset(n_, 1u << 16, zBox_.data(), zWorker_.data());
        std::fill(boxAt_.begin(), boxAt_.end(), 0);
        BucketQueue& open = open_;
        open.clear();
        // Only where states are told apart by the worker's area and pushes are counted: there a
        // PI-corral's pushes can always be made first (see WorkerAreas::pickCorral).
        run_.corrals = corralPruning_ && metric == Metric::Pushes && !exactWorker;

        std::vector<uint16_t> start(map_.boxes.begin(), map_.boxes.end());
        std::vector<uint8_t> startComp(n_);
        startComps(start.data(), startComp.data(), map_.worker);
        int h0 = lowerBound(start.data(), startComp.data());
        if (h0 < 0) {
            exhausted = true;
            result.status = SolveStatus::Unsolvable;
            return true;
        }
        for (int b : map_.boxes)
            if (dead_[b] && !map_.goal[b]) {
                exhausted = true;
                result.status = SolveStatus::Unsolvable;
                return true;
            }
        setBoxes(start.data(), 1);
        int key0 = exactWorker ? map_.worker : areaKey(map_.worker);
        setBoxes(start.data(), 0);
        states_.insert(start.data(), startComp.data(),
                       Node{States::kNone, 0, static_cast<uint16_t>(map_.worker), static_cast<uint16_t>(key0), 0, 0, 0},
               states_.hashOf(start.data(), key0));
        open.push({weight * h0, 0, 0});
        run_.boxes.resize(n_);
        run_.next.resize(n_);
        run_.comps.resize(n_);
        run_.nextComp.resize(n_);
        nextPause_ = work_;
        return false;
    }

    // The run's loop, from where the last slice left it; true when the run has ended.
    bool search(const std::function<bool()>& pause) {
        const Metric metric = run_.metric;
        const bool exactWorker = run_.exactWorker;
        const int weight = run_.weight;
        const uint64_t nodeLimit = run_.nodeLimit, maxStored = run_.maxStored, maxBytes = run_.maxBytes;
        const std::function<bool()>& stop = run_.stop;
        const bool corrals = run_.corrals;
        SolveResult& result = run_.result;
        bool& exhausted = run_.exhausted;
        BucketQueue& open = open_;
        std::vector<uint16_t>&boxes = run_.boxes, &next = run_.next;
        std::vector<uint8_t>&comps = run_.comps, &nextComp = run_.nextComp;
        uint64_t& expanded = run_.expanded;
        bool& cutByBound = run_.cutByBound;
        int& reached = run_.reached;
        bool& full = run_.full;
        auto giveUp = [&] {
            result.nodes = expanded;
            result.memoryFull = full;
            if (weight == 1) result.lowerBound = reached;
            return true;
        };
        while (!open.empty()) {
            if (pause && work_ >= nextPause_) {
                nextPause_ = work_ + kPauseWork;
                if (pause()) return false;
            }
            QueueEntry e = open.pop();
            reached = e.f;
            if (states_.node(e.node).closed || states_.node(e.node).g != e.g) continue;
            // Room for the children first: it may move the node arrays.
            full = states_.size() >= maxStored || !states_.reserve(maxBytes, 4 * size_t(n_), open.size());
            Node& node = states_.node(e.node);
            node.closed = kExpanded;
            if ((nodeLimit && expanded >= nodeLimit) || full || pollStop(stop)) return giveUp();
            ++expanded;
            std::copy_n(states_.boxes(e.node), n_, boxes.begin());
            std::copy_n(states_.sides(e.node), n_, comps.begin());
            bool solved = true;
            for (int i = 0; i < n_ && solved; ++i) solved = map_.goal[boxes[i]];
            if (solved) {
                result.nodes = expanded;
                finish(e.node, result);
                return true;
            }
            const int g = node.g;
            const int worker = node.worker;
            const uint64_t parentBoxHash = states_.boxHash(boxes.data());
            const uint64_t parentBoundHash = boundHashOf(boxes.data(), comps.data());
            childBounds_.setParent(boxes.data(), comps.data(), n_);
            setBoxes(boxes.data(), 1);
            walk(worker);
            if (exactWorker && dominate(boxes.data(), parentBoxHash, g, worker)) {
                setBoxes(boxes.data(), 0);
                continue;
            }
            if (!exactWorker) areas_.setParent(boxAt_.data(), stamp_.data(), stampValue_, bfs_);
            const bool corral = corrals && areas_.pickCorral(boxes.data(), n_, dead_.data());
            // First every child's hashes, with their table slots fetched ahead, then the lookups:
            // the search waits on memory far more than it computes.
            children_.clear();
            childBoxes_.clear();
            childComps_.clear();
            for (int i = 0; i < n_; ++i) {
                const int b = boxes[i];
                if (corral && !areas_.inCorral(b)) continue;
                for (int d = 0; d < 4; ++d) {
                    const int off = map_.offset(d);
                    const int behind = b - off, to = b + off;
                    if (stamp_[behind] != stampValue_ || map_.wall[to] || boxAt_[to] || dead_[to]) continue;
                    if (pollStop(stop)) {
                        setBoxes(boxes.data(), 0);
                        return giveUp();
                    }
                    boxAt_[b] = 0;
                    boxAt_[to] = 1;
                    bool deadlock = freezeDeadlock(to) || deadPairWith(to, b, boxes.data(), i);
                    int key = 0;
                    if (!deadlock) key = exactWorker ? b : areas_.childKey(b, to);
                    boxAt_[to] = 0;
                    boxAt_[b] = 1;
                    if (deadlock) continue;
                    const uint8_t toComp = sideComp_[size_t(to) * 4 + (d ^ 1)];
                    moveBoxSorted(boxes.data(), comps.data(), n_, i, to, toComp, next.data(), nextComp.data());
                    const uint64_t boxHash = parentBoxHash ^ zBox_[b] ^ zBox_[to];
                    if (pathWords_ > 0 && !nearPath(next.data())) continue;
                    Child c;
                    c.boundHash = parentBoundHash ^ zBound_[size_t(b) * 4 + comps[i]] ^ zBound_[size_t(to) * 4 + toComp];
                    c.hash = boxHash ^ zWorker_[key];
                    c.box = static_cast<uint16_t>(b);
                    c.key = static_cast<uint16_t>(key);
                    c.dir = static_cast<uint8_t>(d);
                    c.cost = metric == Metric::Moves ? walkDist_[behind] + 1 : 1;
                    c.row = static_cast<uint8_t>(i);
                    c.to = static_cast<uint16_t>(to);
                    c.toComp = toComp;
                    prefetchSlots(c.hash, c.boundHash);
                    children_.push_back(c);
                    childBoxes_.insert(childBoxes_.end(), next.begin(), next.end());
                    childComps_.insert(childComps_.end(), nextComp.begin(), nextComp.end());
                }
            }
            setBoxes(boxes.data(), 0);
            work_ += areas_.takeWork();
            for (const Child& c : children_) states_.prefetchFound(c.hash);
            for (size_t ci = 0; ci < children_.size(); ++ci) {
                const Child& c = children_[ci];
                const uint16_t* cb = &childBoxes_[ci * n_];
                const uint8_t* cc = &childComps_[ci * n_];
                const int h = cachedBound(cb, cc, c.boundHash, c.row, c.to, c.toComp);
                if (h < 0) continue;
                const int ng = g + c.cost;
                if (upperBound_ > 0 && ng + h > upperBound_) {
                    cutByBound = true;
                    continue;
                }
                uint32_t found = states_.find(cb, c.key, c.hash);
                Node child{e.node, ng, c.box, c.key, c.box, c.dir, 0};
                if (found != States::kNone) {
                    Node& old = states_.node(found);
                    if (old.closed == kExpanded || old.g <= ng) continue;
                    old = child;
                    open.push({ng + weight * h, ng, found});
                } else {
                    uint32_t idx = states_.insert(cb, cc, child, c.hash);
                    open.push({ng + weight * h, ng, idx});
                }
            }
        }
        result.nodes = expanded;
        // With solutions over the bound cut off, an empty queue proves only that none costs at most
        // the bound (and nothing at all in a greedy search or one held near a path).
        if (cutByBound) {
            if (weight == 1 && pathWords_ == 0) result.lowerBound = upperBound_ + 1;
            return true;
        }
        exhausted = true;
        result.status = SolveStatus::Unsolvable;
        return true;
    }

  public:

    // Limits the search to box positions that differ from one on `path` (box lists) in at most `differ`
    // (0 to 3) boxes; an empty path lifts the limit.
    void limitToVicinity(const std::vector<std::vector<uint16_t>>& path, int differ = 2) {
        pathWords_ = static_cast<int>((path.size() + 63) / 64);
        onPath_.assign(size_t(map_.cellCount()) * pathWords_, 0);
        pathUsed_.assign(pathWords_, 0);
        for (size_t k = 0; k < path.size(); ++k) {
            pathUsed_[k / 64] |= uint64_t(1) << (k % 64);
            for (uint16_t b : path[k]) onPath_[size_t(b) * pathWords_ + k / 64] |= uint64_t(1) << (k % 64);
        }
        differ_ = std::clamp(differ, 0, 3);
    }

    // Costs above `bound` are not searched (0: no bound): a solution known to cost `bound` caps the
    // search, so it keeps only what can still match or beat it.
    void setUpperBound(int bound) { upperBound_ = bound; }

    void setCorralPruning(bool on) { corralPruning_ = on; }

    // Hands the state table's memory back, so a search that follows can have its whole cap.
    void releaseStates() {
        states_.release();
        open_ = BucketQueue();
    }

  private:
    struct Child {
        uint64_t hash, boundHash;
        int32_t cost;
        uint16_t box, key, to;
        uint8_t dir, row, toComp;
    };

    void prefetchSlots(uint64_t hash, uint64_t boundHash) const {
        states_.prefetch(hash);
        if (!bounds_.empty()) __builtin_prefetch(&bounds_[boundHash & (bounds_.size() - 1)]);
    }

    // Whether `boxes` shares all but `differ_` boxes with a position on the path. One bit per path
    // position; per box a bit-sliced counter of the positions that lack it (0 to 3, then "more").
    bool nearPath(const uint16_t* boxes) {
        work_ += uint64_t(n_) * pathWords_;
        for (int w = 0; w < pathWords_; ++w) {
            uint64_t low = 0, high = 0, more = 0;
            for (int i = 0; i < n_; ++i) {
                const uint64_t missing = ~onPath_[size_t(boxes[i]) * pathWords_ + w];
                const uint64_t carry = low & missing;
                low ^= missing;
                more |= high & carry;
                high ^= carry;
            }
            uint64_t near = pathUsed_[w] & ~more;
            if (differ_ < 3) near &= ~(low & high);
            if (differ_ < 2) near &= ~high;
            if (differ_ < 1) near &= ~low;
            if (near) return true;
        }
        return false;
    }

    // The level's dead box pairs: every position of two boxes, with the worker's region, from which
    // the two alone can never both reach targets, found by pulls back from every pair of targets.
    // Other boxes only hinder, so a dead pair is a certain deadlock in any position that holds it.
    void computePairs() {
        const int cells = map_.cellCount();
        liveIndex_.assign(cells, -1);
        floorIndex_.assign(cells, -1);
        int live = 0, floor = 0;
        for (int c = 0; c < cells; ++c) {
            if (map_.wall[c]) continue;
            floorIndex_[c] = floor++;
            if (!dead_[c]) liveIndex_[c] = live++;
        }
        live_ = live;
        floor_ = floor;
        if (n_ < 2 || live > kPairLiveLimit || size_t(live) * live * floor > kPairBitLimit) return;
        pairBits_.assign((size_t(live) * live * floor + 63) / 64, 0);
        std::vector<uint32_t> seen(cells, 0);
        uint32_t mark = 0;
        std::vector<int> region;
        struct State {
            uint16_t a, b, worker;
        };
        std::vector<State> queue;
        for (int t1 : targets_)
            for (int t2 : targets_)
                if (t1 < t2)
                    for (int w = 0; w < cells; ++w)
                        if (!map_.wall[w] && w != t1 && w != t2)
                            queue.push_back({uint16_t(t1), uint16_t(t2), uint16_t(w)});
        for (size_t head = 0; head < queue.size(); ++head) {
            const State st = queue[head];
            if (pairBit(st.a, st.b, st.worker)) continue;
            ++mark;
            region.assign(1, st.worker);
            seen[st.worker] = mark;
            for (size_t r = 0; r < region.size(); ++r) {
                int c = region[r];
                for (int d = 0; d < 4; ++d) {
                    int nb = c + map_.offset(d);
                    if (map_.wall[nb] || nb == st.a || nb == st.b || seen[nb] == mark) continue;
                    seen[nb] = mark;
                    region.push_back(nb);
                }
            }
            for (int c : region) setPairBit(st.a, st.b, c);
            // Pulls: the worker at `c` steps back from a box beside it, and the box follows to `c`.
            for (int c : region)
                for (int d = 0; d < 4; ++d) {
                    const int box = c + map_.offset(d), back = c - map_.offset(d);
                    if (box != st.a && box != st.b) continue;
                    if (map_.wall[back] || back == st.a || back == st.b || liveIndex_[c] < 0) continue;
                    const int other = box == st.a ? st.b : st.a;
                    if (!pairBit(std::min(c, other), std::max(c, other), back))
                        queue.push_back({uint16_t(std::min(c, other)), uint16_t(std::max(c, other)), uint16_t(back)});
                }
        }
    }

    size_t pairIndex(int a, int b, int worker) const {
        return (size_t(liveIndex_[a]) * live_ + liveIndex_[b]) * floor_ + floorIndex_[worker];
    }
    bool pairBit(int a, int b, int worker) const {
        size_t i = pairIndex(a, b, worker);
        return (pairBits_[i >> 6] >> (i & 63)) & 1;
    }
    void setPairBit(int a, int b, int worker) {
        size_t i = pairIndex(a, b, worker);
        pairBits_[i >> 6] |= uint64_t(1) << (i & 63);
        i = pairIndex(b, a, worker);
        pairBits_[i >> 6] |= uint64_t(1) << (i & 63);
    }

  public:
    // Boxes at `a` and `b` with the worker at `worker` form a dead pair.
    bool deadPair(int a, int b, int worker) const {
        if (pairBits_.empty()) return false;
        if (liveIndex_[a] < 0 || liveIndex_[b] < 0) return true;
        return !pairBit(a, b, worker);
    }
    bool hasPairTable() const { return !pairBits_.empty(); }

  private:
    // The box just pushed to `to` (the worker now at `worker`) and any other box of `boxes` (all but
    // index `skip`) form a dead pair.
    bool deadPairWith(int to, int worker, const uint16_t* boxes, int skip) {
        if (pairBits_.empty()) return false;
        work_ += n_;
        for (int j = 0; j < n_; ++j)
            if (j != skip && deadPair(to, boxes[j], worker)) return true;
        return false;
    }

    bool pollStop(const std::function<bool()>& stop) {
        if (!stop || work_ < nextPoll_) return false;
        nextPoll_ = work_ + kPollWork;
        return stop();
    }

    // Breadth-first walk of the worker around the boxes in boxAt_.
    void walk(int from) {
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
        work_ += bfs_.size() * 4;
    }

    // Lowest cell of the worker's area, with boxAt_ set.
    int areaKey(int from) { return keyWalk_.lowestCell(map_, boxAt_.data(), from, work_); }

    // With the worker's walk from `worker` (boxes in boxAt_) just made: every stored state of the same
    // boxes with the worker where a push leaves it (beside a box) and a cost of at least `g` plus the
    // walk there is dominated, since each of its pushes is a push of this state at no more cost. Its
    // node is set aside (kDominated, the cost by way of this state) until a cheaper way reaches it.
    // True when this state is itself dominated by one expanded before (stored after that one's
    // expansion, so not marked then): its pushes are all made already.
    bool dominate(const uint16_t* boxes, uint64_t boxHash, int g, int worker) {
        bool covered = false;
        for (int i = 0; i < n_; ++i)
            for (int d = 0; d < 4; ++d) {
                const int c = boxes[i] - map_.offset(d);
                if (c == worker || stamp_[c] != stampValue_) continue;
                states_.prefetch(boxHash ^ zWorker_[c]);
            }
        for (int i = 0; i < n_; ++i)
            for (int d = 0; d < 4; ++d) {
                const int c = boxes[i] - map_.offset(d);
                if (c != worker && stamp_[c] == stampValue_) states_.prefetchFound(boxHash ^ zWorker_[c]);
            }
        for (int i = 0; i < n_; ++i)
            for (int d = 0; d < 4; ++d) {
                const int c = boxes[i] - map_.offset(d);
                if (c == worker || stamp_[c] != stampValue_) continue;
                const uint32_t found = states_.find(boxes, c, boxHash ^ zWorker_[c]);
                if (found == States::kNone) continue;
                Node& other = states_.node(found);
                const int via = g + walkDist_[c];
                if (other.closed == kExpanded) {
                    covered = covered || other.g + walkDist_[c] <= g;
                    continue;
                }
                if (other.g < via) continue;
                other.closed = kDominated;
                other.g = via;
            }
        work_ += uint64_t(n_) * 8;
        return covered;
    }

    // Rebuilds the move letters along the chain of pushes ending at `goalNode`.
    void finish(uint32_t goalNode, SolveResult& result) {
        std::vector<std::pair<int, int>> pushes;
        for (uint32_t i = goalNode; states_.node(i).parent != States::kNone; i = states_.node(i).parent)
            pushes.emplace_back(states_.node(i).pushBox, states_.node(i).pushDir);
        std::reverse(pushes.begin(), pushes.end());
        std::string text;
        if (!movesOfPushes(map_, pushes, text)) return;  // a chain of the search always replays
        result.status = SolveStatus::Solved;
        result.solution = text;
        result.moves = static_cast<int>(text.size());
        result.pushes = static_cast<int>(pushes.size());
    }

    const PuzzleMap& map_;
    int n_ = 0;
    std::vector<int> targets_;
    std::vector<uint8_t> sideComp_;
    std::vector<std::vector<uint16_t>> dist_;  // per target, per cell * 4 + worker region
    std::vector<uint8_t> dead_;
    std::vector<uint64_t> zBox_, zWorker_, zBound_;
    std::vector<uint8_t> boxAt_;
    FreezeTest freeze_{map_, dead_};
    std::vector<uint32_t> stamp_;
    uint32_t stampValue_ = 0;
    std::vector<int> walkDist_, bfs_;
    AreaKeyWalk keyWalk_;
    std::vector<int> cost_;
    Matching match_;             // the bound's matching
    ChildBounds childBounds_;  // the expanded state's, for its children
    using States = StateTable<Node>;
    States states_;
    // The bound cache: key and value side by side, so a lookup touches one cache line.
    struct BoundEntry {
        uint64_t key = 0;
        int32_t value = 0;
    };
    std::vector<BoundEntry> bounds_;
    uint64_t work_ = 0, nextPoll_ = 0, nextPause_ = 0;
    RunState run_;
    std::vector<uint64_t> onPath_;    // per cell: the path positions with a box there, one bit each
    std::vector<uint64_t> pathUsed_;  // the bits that stand for a path position
    int pathWords_ = 0, differ_ = 2;
    std::vector<int> liveIndex_, floorIndex_;
    int live_ = 0, floor_ = 0;
    std::vector<uint64_t> pairBits_;  // bit set: the pair can still be solved
    int upperBound_ = 0;
    bool corralPruning_ = true;
    WorkerAreas areas_{map_};
    BucketQueue open_;
    std::vector<Child> children_;
    std::vector<uint16_t> childBoxes_;
    std::vector<uint8_t> childComps_;
};

}  // namespace

std::string solverRefusal(const PuzzleMap& map) {
    const long long cells = static_cast<long long>(map.width) * map.height;
    if (map.width < 3 || map.height < 3) return "map too small";
    if (cells > kMaxSolverCells)
        return "map of " + std::to_string(map.width) + " x " + std::to_string(map.height) +
               " cells is over the solver's " + std::to_string(kMaxSolverCells) + " cells";
    if (map.wall.size() != size_t(cells) || map.goal.size() != size_t(cells)) return "map arrays do not match its size";
    for (int c = 0; c < map.cellCount(); ++c) {
        const int r = map.row(c), col = map.col(c);
        if ((r == 0 || col == 0 || r == map.height - 1 || col == map.width - 1) && !map.wall[c])
            return "map is not closed by walls";
    }
    if (map.worker < 0 || map.worker >= map.cellCount() || map.wall[map.worker]) return "no worker on the floor";
    if (map.boxes.empty()) return "no box in the map";
    std::vector<uint8_t> isBox(map.cellCount(), 0);
    for (int b : map.boxes) {
        if (b < 0 || b >= map.cellCount() || map.wall[b] || isBox[b] || b == map.worker)
            return "a box stands on a wall, the worker or another box";
        isBox[b] = 1;
    }
    if (map.goalCount() != static_cast<int>(map.boxes.size()))
        return std::to_string(map.boxes.size()) + " boxes but " + std::to_string(map.goalCount()) + " targets";
    std::vector<uint8_t> area = reachable(map, map.worker, false);
    for (int c = 0; c < map.cellCount(); ++c)
        if ((map.goal[c] || isBox[c]) && !area[c]) return "a box or target lies outside the worker's area";
    return {};
}

// The solve's phases: the optimal search, then the greedy one from both ends (or by pulls), then the
// greedy one by pushes alone, each given what the one before it left.
struct SteppedSolve::Impl {
    Impl(const PuzzleMap& sorted, const SolveOptions& options) : map(sorted), options(options), search(map) {
        search.setUpperBound(options.upperBound);
        search.setCorralPruning(options.corralPruning);
        search.begin(options.metric, options.metric == Metric::Moves, 1, options.nodeLimit, options.maxStoredNodes,
                     options.maxStateBytes, [this] {
                         return (this->options.stopOptimal && this->options.stopOptimal()) ||
                                (this->options.stopAll && this->options.stopAll());
                     });
    }

    bool stoppedAll() const { return options.stopAll && options.stopAll(); }

    // The greedy search by pushes alone (or moves), after whatever ran before it.
    void beginForward() {
        search.begin(options.fallbackMetric, options.fallbackMetric == Metric::Moves,
                     std::max(1, options.fallbackWeight), forwardLimit, options.maxStoredNodes,
                     options.maxStateBytes, options.stopAll);
        phase = Phase::Forward;
    }

    // A greedy result as the whole solve's: nodes over every search, the optimal search's bound.
    SolveResult greedyResult(SolveResult greedy) const {
        greedy.nodes += first;
        greedy.lowerBound = proven;
        greedy.memoryFull = greedy.memoryFull || best.memoryFull;
        return greedy;
    }

    // Searches on; true once `result` holds the solve's result.
    bool advance(const std::function<bool()>& pause) {
        bool exhausted = false;
        for (;;) switch (phase) {
                case Phase::Optimal: {
                    if (!search.resume(pause)) return false;
                    best = search.ended(exhausted);
                    if (best.status == SolveStatus::Solved) {
                        best.optimal = true;
                        best.lowerBound = options.metric == Metric::Moves ? best.moves : best.pushes;
                    }
                    if (best.status != SolveStatus::GaveUp || options.fallbackNodeLimit == 0 || stoppedAll()) {
                        result = best;
                        return true;
                    }
                    proven = best.lowerBound;
                    // Greedy pass: weighted bound.
                    first = best.nodes;
                    search.setUpperBound(0);
                    forwardLimit = options.fallbackNodeLimit;
                    if (options.fallbackMetric == Metric::Moves || options.fallback == SolveOptions::Fallback::Forward) {
                        beginForward();
                        break;
                    }
                    handOver = options.fallback == SolveOptions::Fallback::Bidirectional &&
                               options.bothEndsNodeLimit > 0 && options.bothEndsNodeLimit < options.fallbackNodeLimit;
                    const uint64_t limit = handOver ? options.bothEndsNodeLimit : options.fallbackNodeLimit;
                    GreedyLimits limits{limit == ~0ULL ? 0 : limit, options.maxStoredNodes,
                                        std::max(1, options.fallbackWeight), options.stopAll, options.corralPruning,
                                        options.maxStateBytes, options.goalRoomMacros, options.tunnelMacros,
                                        options.featureCells};
                    search.releaseStates();
                    greedy = std::make_unique<GreedySearch>(map, limits,
                                                            options.fallback == SolveOptions::Fallback::Pulls
                                                                ? GreedySearch::Mode::PullsOnly
                                                                : GreedySearch::Mode::Both);
                    phase = Phase::Greedy;
                    break;
                }
                case Phase::Greedy: {
                    if (!greedy->resume(pause)) return false;
                    SolveResult both = greedyResult(greedy->result());
                    greedy.reset();
                    if (!handOver || both.status != SolveStatus::GaveUp || stoppedAll()) {
                        result = both;
                        return true;
                    }
                    first = both.nodes;
                    if (forwardLimit != ~0ULL) forwardLimit -= options.bothEndsNodeLimit;
                    beginForward();
                    break;
                }
                case Phase::Forward:
                    if (!search.resume(pause)) return false;
                    result = greedyResult(search.ended(exhausted));
                    return true;
            }
    }

    enum class Phase { Optimal, Greedy, Forward };
    PuzzleMap map;
    SolveOptions options;
    Search search;
    Phase phase = Phase::Optimal;
    SolveResult best, result;
    int proven = 0;
    uint64_t first = 0, forwardLimit = 0;
    bool handOver = false;
    std::unique_ptr<GreedySearch> greedy;
};

namespace {

SolveResult outOfMemory() {
    SolveResult full;
    full.memoryFull = true;
    return full;
}

}  // namespace

SteppedSolve::SteppedSolve(const PuzzleMap& map, const SolveOptions& options) {
    if (std::string refusal = solverRefusal(map); !refusal.empty()) {
        result_.status = SolveStatus::Refused;
        result_.refusal = refusal;
        return;
    }
    PuzzleMap sorted = map;
    std::sort(sorted.boxes.begin(), sorted.boxes.end());
    // The caps keep the tables within bounds; a machine that has less to give still gets a verdict.
    try {
        impl_ = std::make_unique<Impl>(sorted, options);
    } catch (const std::bad_alloc&) {
        result_ = outOfMemory();
    }
}

SteppedSolve::~SteppedSolve() = default;

bool SteppedSolve::step(const std::function<bool()>& pause) {
    if (!impl_) return true;
    try {
        if (!impl_->advance(pause)) return false;
        result_ = std::move(impl_->result);
    } catch (const std::bad_alloc&) {
        result_ = outOfMemory();
    }
    impl_.reset();
    return true;
}

SolveResult solveLevel(const PuzzleMap& map, const SolveOptions& options) {
    SteppedSolve solve(map, options);
    solve.step({});
    return solve.result();
}

// Two boxes off the path first, three when that gains nothing; in each a greedy pass first (it finds a
// shorter solution soon when there is one, but may miss one), then a complete one. Back to the first
// after every gain.
struct SteppedOptimise::Impl {
    Impl(const PuzzleMap& map, const SolveOptions& options, SolveResult start)
        : map(map), options(options), search(this->map), best(std::move(start)),
          widest(std::min(3, static_cast<int>(map.boxes.size()) - 1)) {}

    // The next search around the current solution: the box positions after every push of it, and only
    // what beats it kept.
    void beginSearch() {
        std::vector<std::vector<uint16_t>> path;
        std::vector<uint16_t> boxes(map.boxes.begin(), map.boxes.end());
        path.push_back(boxes);
        int worker = map.worker;
        for (char ch : best.solution) {
            const puzzle::Step step = puzzle::stepOfLetter(ch).value_or(puzzle::Step{});
            const int dir = puzzle::indexOf(step.direction);
            worker += map.offset(dir);
            if (!step.push) continue;
            std::replace(boxes.begin(), boxes.end(), static_cast<uint16_t>(worker),
                         static_cast<uint16_t>(worker + map.offset(dir)));
            std::vector<uint16_t> sorted = boxes;
            std::sort(sorted.begin(), sorted.end());
            path.push_back(sorted);
        }
        search.limitToVicinity(path, differ);
        search.setUpperBound(best.moves - 1);
        search.begin(Metric::Moves, true, weight, options.nodeLimit, options.maxStoredNodes, options.maxStateBytes,
                     options.stopAll);
        running = true;
    }

    // Searches on; true once `best` is the result.
    bool advance(const std::function<bool()>& pause) {
        for (;;) {
            if (!running) beginSearch();
            if (!search.resume(pause)) return false;
            running = false;
            bool exhausted = false;
            const SolveResult& r = search.ended(exhausted);
            best.nodes += r.nodes;
            best.memoryFull = best.memoryFull || r.memoryFull;
            if (r.status != SolveStatus::Solved || r.moves >= best.moves) {
                const bool stopped = (options.stopAll && options.stopAll()) ||
                                     (options.nodeLimit && r.nodes >= options.nodeLimit);
                if (stopped || (differ >= widest && weight == 1)) return true;
                if (weight > 1) {
                    weight = 1;
                } else {
                    ++differ;
                    weight = 2;
                }
                continue;
            }
            differ = 2;
            weight = 2;
            best.solution = r.solution;
            best.moves = r.moves;
            best.pushes = r.pushes;
        }
    }

    PuzzleMap map;
    SolveOptions options;
    Search search;
    SolveResult best;
    int widest;
    int differ = 2, weight = 2;
    bool running = false;
};

SteppedOptimise::SteppedOptimise(const PuzzleMap& map, const std::string& solution, const SolveOptions& options) {
    bool solved = false;
    if (!solverRefusal(map).empty() || !replaySolution(map, solution, &solved, &result_.pushes) || !solved) return;
    result_.status = SolveStatus::Solved;
    result_.solution = solution;
    result_.moves = static_cast<int>(solution.size());
    // Two free boxes of two: the whole space, the optimal search's job.
    if (map.boxes.size() < 3) return;
    impl_ = std::make_unique<Impl>(map, options, result_);
}

SteppedOptimise::~SteppedOptimise() = default;

bool SteppedOptimise::step(const std::function<bool()>& pause) {
    if (!impl_) return true;
    try {
        if (!impl_->advance(pause)) return false;
    } catch (const std::bad_alloc&) {
        impl_->best.memoryFull = true;
    }
    result_ = std::move(impl_->best);
    impl_.reset();
    return true;
}

SolveResult optimiseSolution(const PuzzleMap& map, const std::string& solution, const SolveOptions& options) {
    SteppedOptimise optimise(map, solution, options);
    optimise.step({});
    return optimise.result();
}

std::vector<uint8_t> deadSquares(const PuzzleMap& map) {
    return Search(map).dead();
}

std::vector<int> nearestTargetPushes(const PuzzleMap& map) {
    std::vector<int> targets;
    auto dist = targetDistances(map, targets);
    std::vector<int> out(map.cellCount(), -1);
    for (int c = 0; c < map.cellCount(); ++c)
        for (const auto& d : dist)
            if (d[c] != kFar && (out[c] < 0 || d[c] < out[c])) out[c] = d[c];
    return out;
}

bool isFreezeDeadlock(const PuzzleMap& map, int cell) {
    Search search(map);
    std::vector<uint16_t> boxes(map.boxes.begin(), map.boxes.end());
    search.setBoxes(boxes.data(), 1);
    return search.freezeDeadlock(cell);
}

int matchingLowerBound(const PuzzleMap& map) {
    Search search(map);
    std::vector<uint16_t> boxes(map.boxes.begin(), map.boxes.end());
    std::vector<uint8_t> comps(boxes.size());
    search.startComps(boxes.data(), comps.data(), map.worker);
    return search.lowerBound(boxes.data(), comps.data());
}

struct DeadlockTable::Impl {
    explicit Impl(const PuzzleMap& level) : map(level), search(map) {}
    PuzzleMap map;
    Search search;
};

DeadlockTable::DeadlockTable(const PuzzleMap& level) {
    if (solverRefusal(level).empty()) impl_ = std::make_unique<Impl>(level);
}

DeadlockTable::~DeadlockTable() = default;

bool DeadlockTable::deadSquare(int cell) const {
    return impl_ && cell >= 0 && cell < impl_->map.cellCount() && impl_->search.dead()[cell] &&
           !impl_->map.goal[cell];
}

bool DeadlockTable::deadPair(int a, int b, int worker) const {
    return impl_ && impl_->search.hasPairTable() && impl_->search.deadPair(a, b, worker);
}

std::vector<int> DeadlockTable::deadBoxes(const PuzzleMap& position) const {
    std::vector<int> out;
    if (!impl_ || position.width != impl_->map.width || position.height != impl_->map.height) return out;
    std::vector<uint16_t> boxes;
    for (int b : position.boxes)
        if (b >= 0 && b < position.cellCount() && !impl_->map.wall[b]) boxes.push_back(static_cast<uint16_t>(b));
    if (boxes.size() != impl_->map.boxes.size()) return out;  // another level's position
    Search& search = impl_->search;
    std::vector<uint8_t> marked(position.cellCount(), 0);
    search.setBoxes(boxes.data(), 1);
    for (uint16_t b : boxes) {
        if (impl_->map.goal[b]) continue;
        if (search.dead()[b] || search.freezeDeadlock(b)) marked[b] = 1;
    }
    search.setBoxes(boxes.data(), 0);
    const int worker = position.worker;
    if (search.hasPairTable() && worker >= 0 && worker < position.cellCount() && !impl_->map.wall[worker])
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                // A box dead on its own says nothing of the box beside it.
                if (!marked[boxes[i]] && !marked[boxes[j]] && search.deadPair(boxes[i], boxes[j], worker)) {
                    marked[boxes[i]] = !impl_->map.goal[boxes[i]] || marked[boxes[i]];
                    marked[boxes[j]] = !impl_->map.goal[boxes[j]] || marked[boxes[j]];
                }
    for (int c = 0; c < position.cellCount(); ++c)
        if (marked[c]) out.push_back(c);
    return out;
}

// Nodes the hint's search from both ends may take before the pushes-only search gets the rest.
constexpr uint64_t kHintBothEndsNodes = 40'000;

// The play scene's search shares the game's memory: half a GiB at most.
constexpr uint64_t kHintStateBytes = uint64_t(1) << 29;

HintSearch::HintSearch(const PuzzleMap& position, std::function<bool()> stopOptimal, std::function<bool()> stopAll,
                       SolveOptions::Fallback fallback, std::function<bool()> stopLonger)
    : position_(position), stopLonger_(std::move(stopLonger)) {
    if (position.isSolved()) {
        hint_.status = SolveStatus::Solved;
        hint_.shortest = true;
        return;
    }
    SolveOptions options;
    options.metric = Metric::Moves;
    options.stopOptimal = std::move(stopOptimal);
    options.stopAll = std::move(stopAll);
    options.fallbackNodeLimit = ~0ULL;
    // States told apart by the worker's area, not cell: the greedy search then settles far more
    // positions in the time left than one that counts moves.
    options.fallbackMetric = Metric::Pushes;
    options.fallback = fallback;
    options.maxStoredNodes = 8'000'000;
    options.maxStateBytes = kHintStateBytes;
    // The search from both ends settles nearly every position within a few thousand nodes; where it
    // does not, the pushes-only search gets the rest of the time.
    options.bothEndsNodeLimit = kHintBothEndsNodes;
    solve_ = std::make_unique<SteppedSolve>(position, options);
}

bool HintSearch::step(const std::function<bool()>& pause) {
    if (!solve_) return true;
    if (!solve_->step(pause)) return false;
    const SolveResult r = solve_->result();
    solve_.reset();
    if (r.status == SolveStatus::GaveUp && stopLonger_ && !carryingOn()) {
        // The first search ran out: the solving mode alone carries on, as the tools run it. It settles
        // larger levels the first one's node limits cut short, given a few seconds.
        SolveOptions options;
        options.stopOptimal = [] { return true; };
        options.stopAll = stopLonger_;
        options.fallbackNodeLimit = ~0ULL;
        options.maxStateBytes = kHintStateBytes;
        solve_ = std::make_unique<SteppedSolve>(position_, options);
        longer_.store(true, std::memory_order_relaxed);
        return step(pause);
    }
    hint_.status = r.status;
    if (r.status != SolveStatus::Solved) return true;
    hint_.shortest = r.optimal;
    int worker = position_.worker;
    for (char ch : r.solution) {
        const puzzle::Step step = puzzle::stepOfLetter(ch).value_or(puzzle::Step{});
        const int dir = puzzle::indexOf(step.direction);
        if (step.push) {
            hint_.box = worker + position_.offset(dir);
            hint_.dir = dir;
            return true;
        }
        hint_.walk.push_back(ch);
        worker += position_.offset(dir);
    }
    hint_.status = SolveStatus::GaveUp;  // a solution without a push cannot happen off the solved position
    return true;
}

Hint findHint(const PuzzleMap& position, const std::function<bool()>& stopOptimal,
              const std::function<bool()>& stopAll, SolveOptions::Fallback fallback,
              std::function<bool()> stopLonger) {
    HintSearch search(position, stopOptimal, stopAll, fallback, std::move(stopLonger));
    search.step({});
    return search.hint();
}

bool replaySolution(const PuzzleMap& map, const std::string& solution, bool* solved, int* pushes) {
    std::vector<uint8_t> box(map.cellCount(), 0);
    for (int b : map.boxes) box[b] = 1;
    int worker = map.worker;
    int pushCount = 0;
    auto blocked = [&](int c) { return c < 0 || c >= map.cellCount() || map.wall[c]; };
    bool ok = true;
    for (char ch : solution) {
        const std::optional<puzzle::Step> step = puzzle::stepOfLetter(ch);
        if (!step) {
            ok = false;
            break;
        }
        const int dir = puzzle::indexOf(step->direction);
        const bool push = step->push;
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
