#include "solver/BidirectionalSearch.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "solver/BoxSides.h"
#include "solver/DeadPatterns.h"
#include "solver/FeatureSpace.h"
#include "solver/GoalRoom.h"
#include "solver/Matching.h"
#include "solver/PushSearch.h"
#include "solver/SubsetDeadlock.h"
#include "solver/WorkerArea.h"

namespace cw::levels {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
// Expansions of one direction before the other takes its turn and the stop function is polled.
constexpr uint64_t kSlice = 64;
// Work units (cells walked, matching steps) after which a turn ends early: a few milliseconds.
constexpr uint64_t kSliceWork = 1u << 20;
// Work units between two polls of a pause: a small part of a millisecond.
constexpr uint64_t kPauseWork = 1u << 14;
// Corrals of at most this many boxes get the subset test, with this many states at most.
constexpr int kCorralTestBoxes = 8;
constexpr int kCorralTestStates = 64;

// What both directions share: the level, its distance tables and the hash keys. Distances count the
// pushes (or pulls) of a lone box at a cell with the worker in one of the regions the box splits the
// floor into, so a box the worker cannot get behind is not counted as close.
struct Level {
    explicit Level(const PuzzleMap& m) : map(m), n(static_cast<int>(m.boxes.size())), deadlocks(m) {
        const int cells = map.cellCount();
        start.assign(map.boxes.begin(), map.boxes.end());
        std::sort(start.begin(), start.end());
        for (int c = 0; c < cells; ++c)
            if (map.goal[c]) targets.push_back(static_cast<uint16_t>(c));
        sideComp = boxSides(map);
        toTarget.resize(targets.size());
        for (size_t t = 0; t < targets.size(); ++t) toTarget[t] = sideDistancesTo(map, sideComp, targets[t], false);
        fromStart.resize(start.size());
        for (size_t s = 0; s < start.size(); ++s) fromStart[s] = sideDistancesTo(map, sideComp, start[s], true);
        deadForward = unreachableCells(cells, toTarget);
        deadBackward = unreachableCells(cells, fromStart);
        std::mt19937_64 rng(0xb1d1ec7ULL);
        zBox.resize(cells);
        zKey.resize(cells);
        for (auto& z : zBox) z = rng();
        for (auto& z : zKey) z = rng();
        rooms = findGoalRooms(map);
        roomOf.assign(cells, -1);
        entranceOf.assign(cells, -1);
        for (size_t r = 0; r < rooms.size(); ++r) {
            for (int c : rooms[r].cells) roomOf[c] = static_cast<int16_t>(r);
            entranceOf[rooms[r].entrance] = static_cast<int16_t>(r);
            firstMacro.push_back(macroCount);
            macroCount += static_cast<int>(rooms[r].order.size());
        }
        // Macro moves are named in a node's push direction byte, above the four directions.
        if (macroCount > 255 - 4) rooms.clear();
    }

    // The pushes of macro `id`: a box taken from a room's entrance to its next target.
    const std::vector<std::pair<int, int>>& macroPushes(int id) const {
        size_t r = 0;
        while (r + 1 < rooms.size() && firstMacro[r + 1] <= id) ++r;
        return rooms[r].fill[size_t(id - firstMacro[r])];
    }

    uint8_t side(int cell, int dir) const { return sideComp[size_t(cell) * 4 + dir]; }

    const PuzzleMap& map;
    int n;
    std::vector<uint16_t> start;
    std::vector<uint16_t> targets;
    std::vector<uint8_t> sideComp;
    std::vector<std::vector<uint16_t>> toTarget;   // per target: pushes from (cell, region) to it
    std::vector<std::vector<uint16_t>> fromStart;  // per start box: pulls from (cell, region) to it
    std::vector<uint8_t> deadForward;              // no target reachable by pushes
    std::vector<uint8_t> deadBackward;             // no start box reachable by pulls
    std::vector<uint64_t> zBox, zKey;
    DeadlockTable deadlocks;
    std::vector<GoalRoom> rooms;
    std::vector<int16_t> roomOf, entranceOf;  // per cell: the room it lies in, the room it leads into
    std::vector<int> firstMacro;              // per room: the id of its first fill step
    int macroCount = 0;
};

struct Node {
    uint32_t parent;
    int32_t g;
    uint16_t key;      // lowest cell of the worker's area
    uint16_t pushBox;  // the push, read forwards, that joins this state and its parent
    uint8_t pushDir;
    uint8_t closed;
    uint8_t run = 1;  // pushes of the box along pushDir in this step (more than one: a tunnel)
};

// One direction of the search: pushes from the start, or pulls from the solved position.
class Half {
  public:
    Half(const Level& level, bool pulls, int weight)
        : level_(level), map_(level.map), pulls_(pulls), weight_(weight) {
        const int cells = map_.cellCount();
        boxAt_.assign(cells, 0);
        states_.reset(level.n, 1u << 12, level.zBox.data(), level.zKey.data());
        cost_.assign(size_t(level.n) * level.n, 0);
    }

    // The state of `boxes` (sorted) with the worker at `worker`, as a root.
    void addRoot(const uint16_t* boxes, int worker) {
        setBoxes(boxes, 1);
        const int key = areaKey(worker);
        setBoxes(boxes, 0);
        const uint64_t hash = states_.hashOf(boxes, key);
        if (find(boxes, key, hash) != kNone) return;
        std::vector<uint8_t> comps(level_.n);
        for (int i = 0; i < level_.n; ++i) comps[i] = workerSide(map_, level_.sideComp, boxes[i], worker);
        const int h = bound(boxes, comps.data());
        if (h < 0) return;
        const uint32_t idx = states_.insert(boxes, comps.data(), Node{kNone, 0, uint16_t(key), 0, 0, 0}, hash);
        pushOpen({weight_ * h, 0, idx}, boxes);
    }

    enum class Step { Going, Met, Exhausted, Full, Paused };

    // Pushes only: generate only one PI-corral's pushes when there is one; with `deadlocks` also drop
    // a state whose corral's boxes cannot be brought home even with every other box gone.
    void setCorralPruning(bool on, bool deadlocks = true) {
        corralPruning_ = on;
        corralTest_ = deadlocks;
    }
    // Pushes only: a box pushed from a goal room's entrance into it goes straight to the room's next
    // target, and the boxes a room holds in its fill order stay where they are. It can cut off a
    // solution that parks a box in a room, so with it the half running dry proves nothing.
    void setGoalRoomMacros(bool on) { macros_ = on && !pulls_ && !level_.rooms.empty(); }
    // Whether a macro, or a push it stands for left out, has shaped the search so far.
    bool usesMacros() const { return macroUsed_; }
    // Pushes only: the open list runs over feature cells (see FeatureSpace.h) instead of by bound alone.
    void setFeatureCells(bool on) {
        if (on && !pulls_) cells_ = std::make_unique<FeatureCells>(map_);
    }
    // Pushes only: a box pushed into a one-wide tunnel, the worker in it behind the box, is pushed on
    // to the tunnel's end in one step. Like the room macro it can cut off a solution.
    void setTunnelMacros(bool on) { tunnels_ = on && !pulls_; }

    // Expands up to `count` states, fewer when they cost over kSliceWork; stops early when a new
    // state is one of `other`'s (Met: `mine` and `theirs` name it in each). `pause`, polled between
    // two states every kPauseWork, cuts the turn short (Paused): the next call goes on with that turn,
    // whatever its `count`, so the turns are the same with pauses as without.
    Step expand(uint64_t count, const Half& other, uint64_t maxStored, uint32_t& mine, uint32_t& theirs,
                const std::function<bool()>& pause = {}) {
        const int n = level_.n;
        std::vector<uint16_t> boxes(n), next(n);
        std::vector<uint8_t> comps(n), nextComps(n);
        if (!inTurn_) {
            turnLeft_ = count;
            turnEnd_ = work_ + kSliceWork;
        }
        inTurn_ = false;
        for (; turnLeft_ > 0 && work_ < turnEnd_; --turnLeft_) {
            if (pause && work_ >= nextPause_) {
                nextPause_ = work_ + kPauseWork;
                if (pause()) {
                    inTurn_ = true;
                    return Step::Paused;
                }
            }
            if (openSize() == 0) return Step::Exhausted;
            if (states_.size() >= maxStored ||
                !states_.reserve(byteCap_, 4 * size_t(n) + level_.rooms.size(), openSize()))
                return Step::Full;
            const uint32_t at = cells_ ? cells_->pop().node : open_.pop().node;
            Node& expanding = states_.node(at);
            if (expanding.closed) continue;
            expanding.closed = 1;
            ++expanded_;
            std::copy_n(states_.boxes(at), n, boxes.begin());
            std::copy_n(states_.sides(at), n, comps.begin());
            childBounds_.setParent(boxes.data(), comps.data(), n);
            const int g = expanding.g;
            const int atKey = expanding.key;
            const uint64_t boxHash = states_.boxHash(boxes.data());
            setBoxes(boxes.data(), 1);
            walk(atKey);
            bool corral = false;
            if (!pulls_) {
                areas_.setParent(boxAt_.data(), reachWalk_.stamps(), reachWalk_.mark(), reachWalk_.cells());
                corral = corralPruning_ && areas_.pickCorral(boxes.data(), n, level_.deadForward.data());
                if (corral && corralTest_ && deadCorral(boxes.data(), atKey)) {
                    setBoxes(boxes.data(), 0);
                    continue;
                }
            }
            if (macros_) packedCounts(boxes.data());
            for (int i = 0; i < n; ++i) {
                const int b = boxes[i];
                if (corral && !areas_.inCorral(b)) continue;
                if (macros_ && level_.roomOf[b] >= 0 && packed_[level_.roomOf[b]] >= 0) {
                    macroUsed_ = true;
                    continue;
                }
                if (macros_ && level_.entranceOf[b] >= 0) {
                    const int r = level_.entranceOf[b];
                    const GoalRoom& room = level_.rooms[r];
                    const int k = packed_[r];
                    if (k >= 0 && size_t(k) < room.order.size() && reachWalk_.reached(b - map_.offset(room.inDir))) {
                        if (macroChild(boxes.data(), comps.data(), i, r, k, at, g, boxHash, other, mine, theirs))
                            return Step::Met;
                        if (states_.size() >= maxStored) break;
                    }
                }
                for (int d = 0; d < 4; ++d) {
                    if (macros_ && level_.entranceOf[b] >= 0 && d == level_.rooms[level_.entranceOf[b]].inDir &&
                        packed_[level_.entranceOf[b]] >= 0) {
                        macroUsed_ = true;
                        continue;  // the macro above stands for this push
                    }
                    const int off = map_.offset(d);
                    int to, worker, pushBox, pushDir, toComp, run = 1;
                    if (!pulls_) {
                        // Push: the worker behind the box, the box one cell on.
                        if (!reachWalk_.reached(b - off)) continue;
                        to = b + off;
                        if (map_.wall[to] || boxAt_[to] || level_.deadForward[to]) continue;
                        worker = b;
                        // In a one-wide tunnel the box goes on to its end.
                        while (tunnels_ && run < 255 && tunnelStep(worker, to, d)) {
                            worker = to;
                            to += off;
                            ++run;
                            macroUsed_ = true;
                        }
                        toComp = level_.side(to, d ^ 1);
                        pushBox = b;
                        pushDir = d;
                    } else {
                        // Pull: the worker beside the box steps away from it, the box follows.
                        to = b + off;
                        worker = b + 2 * off;
                        if (map_.wall[to] || !reachWalk_.reached(to)) continue;
                        if (map_.wall[worker] || boxAt_[worker] || level_.deadBackward[to]) continue;
                        toComp = level_.side(to, d);
                        pushBox = to;
                        pushDir = d ^ 1;
                    }
                    boxAt_[b] = 0;
                    boxAt_[to] = 1;
                    const bool deadlock =
                        !pulls_ && (freeze_.deadlock(boxAt_.data(), to) || deadPairWith(to, worker, boxes.data(), i) ||
                                    patterns_.deadlock(boxAt_.data(), to));
                    const int key = deadlock      ? 0
                                    : pulls_ || run > 1 ? areaKey(worker)
                                                        : areas_.childKey(b, to);
                    boxAt_[to] = 0;
                    boxAt_[b] = 1;
                    if (deadlock) continue;
                    moveBoxSorted(boxes.data(), comps.data(), n, i, to, static_cast<uint8_t>(toComp), next.data(),
                                  nextComps.data());
                    const uint64_t hash = boxHash ^ level_.zBox[b] ^ level_.zBox[to] ^ level_.zKey[key];
                    const int ng = g + run;
                    const Node child{at, ng, uint16_t(key), uint16_t(pushBox), uint8_t(pushDir), 0, uint8_t(run)};
                    const uint32_t found = states_.find(next.data(), key, hash);
                    if (found != kNone) {
                        Node& old = states_.node(found);
                        if (old.closed || old.g <= ng) continue;
                        old = child;
                        pushOpen({ng + weight_ * childBound(i, to, toComp, next.data(), nextComps.data()), ng, found},
                                 next.data());
                        continue;
                    }
                    const int h = childBound(i, to, toComp, next.data(), nextComps.data());
                    if (h < 0) continue;
                    const uint32_t idx = states_.insert(next.data(), nextComps.data(), child, hash);
                    const uint32_t there = other.find(next.data(), key, hash);
                    if (there != kNone) {
                        setBoxes(boxes.data(), 0);
                        mine = idx;
                        theirs = there;
                        return Step::Met;
                    }
                    pushOpen({ng + weight_ * h, ng, idx}, next.data());
                }
            }
            setBoxes(boxes.data(), 0);
            work_ += areas_.takeWork();
        }
        return Step::Going;
    }

    uint32_t find(const uint16_t* boxes, int key, uint64_t hash) const { return states_.find(boxes, key, hash); }

    // Forward pushes along the chain from `idx` to its root, in the chain's order (a macro's pushes
    // last to first).
    std::vector<std::pair<int, int>> chain(uint32_t idx) const {
        std::vector<std::pair<int, int>> out;
        for (uint32_t i = idx; states_.node(i).parent != kNone; i = states_.node(i).parent) {
            const Node& node = states_.node(i);
            if (node.pushDir < 4) {
                const int off = map_.offset(node.pushDir);
                for (int k = node.run - 1; k >= 0; --k) out.emplace_back(node.pushBox + k * off, node.pushDir);
                continue;
            }
            const auto& pushes = level_.macroPushes(node.pushDir - 4);
            out.insert(out.end(), pushes.rbegin(), pushes.rend());
        }
        return out;
    }

    uint64_t expanded() const { return expanded_; }

    // The state table's bytes may reach `bytes` (0: no cap of its own).
    void setByteCap(uint64_t bytes) { byteCap_ = bytes; }
    size_t stored() const { return states_.size(); }

  private:
    void setBoxes(const uint16_t* boxes, uint8_t value) {
        for (int i = 0; i < level_.n; ++i) boxAt_[boxes[i]] = value;
    }

    size_t openSize() const { return cells_ ? cells_->size() : open_.size(); }
    // `e` names a state with the boxes `boxes`.
    void pushOpen(const QueueEntry& e, const uint16_t* boxes) {
        if (cells_)
            cells_->push(e, boxes, level_.n);
        else
            open_.push(e);
    }

    // The picked corral's boxes, alone on the map with the worker in its area, can never all reach
    // targets.
    bool deadCorral(const uint16_t* boxes, int worker) {
        corralBoxes_.clear();
        for (int i = 0; i < level_.n; ++i)
            if (areas_.inCorral(boxes[i])) corralBoxes_.push_back(boxes[i]);
        if (corralBoxes_.empty() || int(corralBoxes_.size()) > kCorralTestBoxes || int(corralBoxes_.size()) == level_.n)
            return false;
        const bool dead = subsets_.dead(corralBoxes_, worker, kCorralTestStates);
        work_ += subsets_.takeWork();
        return dead;
    }

    // Whether the box just pushed from `worker` to `box` along `dir` goes on at once: both stand in a
    // one-wide tunnel across the push (walls on both sides), the box off any target and outside any
    // goal room and its entrance, and the cell ahead takes it.
    bool tunnelStep(int worker, int box, int dir) const {
        const int side = map_.offset(dir < 2 ? 2 : 0), ahead = box + map_.offset(dir);
        if (map_.goal[box] || level_.roomOf[box] >= 0 || level_.entranceOf[box] >= 0) return false;
        if (!map_.wall[box + side] || !map_.wall[box - side] || !map_.wall[worker + side] || !map_.wall[worker - side])
            return false;
        return !map_.wall[ahead] && !boxAt_[ahead] && !level_.deadForward[ahead];
    }

    // Per room: how many of its targets hold boxes when they fill the start of its order and no other
    // cell of it holds one; -1 otherwise (the room is then searched push by push).
    void packedCounts(const uint16_t* boxes) {
        const auto& rooms = level_.rooms;
        packed_.assign(rooms.size(), 0);
        for (int i = 0; i < level_.n; ++i)
            if (level_.roomOf[boxes[i]] >= 0) ++packed_[level_.roomOf[boxes[i]]];
        for (size_t r = 0; r < rooms.size(); ++r)
            for (int k = 0; k < packed_[r] && packed_[r] >= 0; ++k)
                if (!boxAt_[rooms[r].order[k]]) packed_[r] = -1;
    }

    // The child of the expanded state (`boxes`, with boxAt_ set) whose box `row`, at room `r`'s
    // entrance, is taken to the room's target `k`. True when the child is a state of `other`.
    bool macroChild(const uint16_t* boxes, const uint8_t* comps, int row, int r, int k, uint32_t at, int g,
                    uint64_t boxHash, const Half& other, uint32_t& mine, uint32_t& theirs) {
        const int n = level_.n;
        const GoalRoom& room = level_.rooms[r];
        const auto& pushes = room.fill[k];
        const int b = boxes[row], to = room.order[k];
        const int worker = pushes.back().first, lastDir = pushes.back().second;
        boxAt_[b] = 0;
        boxAt_[to] = 1;
        const int key = areaKey(worker);
        boxAt_[to] = 0;
        boxAt_[b] = 1;
        macroNext_.resize(n);
        macroComps_.resize(n);
        moveBoxSorted(boxes, comps, n, row, to, level_.side(to, lastDir ^ 1), macroNext_.data(), macroComps_.data());
        const uint64_t hash = boxHash ^ level_.zBox[b] ^ level_.zBox[to] ^ level_.zKey[key];
        const int ng = g + static_cast<int>(pushes.size());
        const Node child{at, ng, uint16_t(key), uint16_t(b), uint8_t(4 + level_.firstMacro[r] + k), 0};
        const uint32_t found = states_.find(macroNext_.data(), key, hash);
        if (found != kNone) {
            Node& old = states_.node(found);
            if (old.closed || old.g <= ng) return false;
            old = child;
            pushOpen({ng + weight_ * childBound(row, to, level_.side(to, lastDir ^ 1), macroNext_.data(),
                                                 macroComps_.data()),
                      ng, found},
                     macroNext_.data());
            return false;
        }
        const int h = childBound(row, to, level_.side(to, lastDir ^ 1), macroNext_.data(), macroComps_.data());
        if (h < 0) return false;
        const uint32_t idx = states_.insert(macroNext_.data(), macroComps_.data(), child, hash);
        const uint32_t there = other.find(macroNext_.data(), key, hash);
        if (there != kNone) {
            setBoxes(boxes, 0);
            mine = idx;
            theirs = there;
            return true;
        }
        pushOpen({ng + weight_ * h, ng, idx}, macroNext_.data());
        return false;
    }

    // Pushes (or pulls) still needed: a minimum-cost matching of the boxes to the targets (or to the
    // start's boxes); -1 when there is none.
    // The bound of the expanded state's child (`boxes`, `comps`) whose box `row` went to `cell`, the
    // worker in region `region` of it.
    int childBound(int row, int cell, int region, const uint16_t* boxes, const uint8_t* comps) {
        const auto& tables = pulls_ ? level_.fromStart : level_.toTarget;
        if (level_.n > kMatchingLimit || static_cast<int>(tables.size()) != level_.n) return bound(boxes, comps);
        return childBounds_.child(tables, row, cell, region, work_);
    }

    int bound(const uint16_t* boxes, const uint8_t* comps) {
        return matchedDistance(pulls_ ? level_.fromStart : level_.toTarget, boxes, comps, level_.n, cost_, matcher_,
                               work_);
    }

    // The box just pushed to `to` (the worker at `worker`) and another box (all of `boxes` but index
    // `skip`) form a dead pair.
    bool deadPairWith(int to, int worker, const uint16_t* boxes, int skip) const {
        for (int j = 0; j < level_.n; ++j)
            if (j != skip && level_.deadlocks.deadPair(to, boxes[j], worker)) return true;
        return false;
    }

    void walk(int from) { reachWalk_.lowestCell(map_, boxAt_.data(), from, work_); }

    // Lowest cell of the worker's area, with boxAt_ set.
    int areaKey(int from) { return keyWalk_.lowestCell(map_, boxAt_.data(), from, work_); }


    const Level& level_;
    const PuzzleMap& map_;
    const bool pulls_;
    const int weight_;
    std::vector<uint8_t> boxAt_;
    FreezeTest freeze_{map_, level_.deadForward};
    PatternDeadlock patterns_{map_, level_.deadForward};
    AreaKeyWalk reachWalk_, keyWalk_;  // the expanded state's walk; area keys of its children
    WorkerAreas areas_{map_};
    bool corralPruning_ = true;
    bool corralTest_ = true;
    SubsetDeadlock subsets_{map_, level_.deadForward};
    std::vector<int> corralBoxes_;
    bool macros_ = false;
    bool tunnels_ = false;
    bool macroUsed_ = false;
    std::vector<int> packed_;
    std::vector<uint16_t> macroNext_;
    std::vector<uint8_t> macroComps_;
    std::vector<int> cost_;
    Matching matcher_;
    ChildBounds childBounds_;  // the expanded state's, for its children
    StateTable<Node> states_;
    BucketQueue open_;
    std::unique_ptr<FeatureCells> cells_;  // in place of open_ when set
    uint64_t expanded_ = 0;
    uint64_t work_ = 0;
    // A turn a pause cut short: what is left of its count and where its work ends.
    bool inTurn_ = false;
    uint64_t turnLeft_ = 0, turnEnd_ = 0, nextPause_ = 0;
    uint64_t byteCap_ = 0;
};

using Mode = GreedySearch::Mode;

}  // namespace

// The search's state between its slices: both halves, whose turn it is and how the last turn ended.
struct GreedySearch::Impl {
    Impl(const PuzzleMap& input, const GreedyLimits& limits, Mode mode)
        : limits(limits), mode(mode), map(input), level(sortedBoxes(map)), weight(std::max(1, limits.weight)),
          forward(level, false, weight), backward(level, true, weight) {}

    static const PuzzleMap& sortedBoxes(PuzzleMap& map) {
        std::sort(map.boxes.begin(), map.boxes.end());
        return map;
    }

    GreedyLimits limits;
    Mode mode;
    PuzzleMap map;
    Level level;
    int weight;
    Half forward, backward;
    uint64_t maxEach = 1;
    uint32_t mine = kNone, theirs = kNone;
    bool fromForward = true;
    bool forwardDry = false;  // the pushes half ran dry under macros: the pulls go on alone
    bool forwardTurn = true;
    bool midTurn = false;  // a pause cut the last turn short
    Half::Step step = Half::Step::Going;
    SolveResult result;
};

GreedySearch::GreedySearch(const PuzzleMap& input, const GreedyLimits& limits, Mode mode) {
    if (std::string refusal = solverRefusal(input); !refusal.empty()) {
        result_.status = SolveStatus::Refused;
        result_.refusal = refusal;
        return;
    }
    impl_ = std::make_unique<Impl>(input, limits, mode);
    Impl& s = *impl_;
    const PuzzleMap& map = s.map;
    if (map.isSolved()) {
        result_.status = SolveStatus::Solved;
        impl_.reset();
        return;
    }
    const Level& level = s.level;
    Half &forward = s.forward, &backward = s.backward;
    forward.setCorralPruning(limits.corralPruning);
    forward.setGoalRoomMacros(limits.goalRoomMacros);
    forward.setTunnelMacros(limits.tunnelMacros);
    forward.setFeatureCells(limits.featureCells);
    forward.addRoot(level.start.data(), map.worker);
    // The solved position, the worker in each area beside a box (where the last push leaves it).
    {
        std::vector<uint8_t> boxAt(map.cellCount(), 0), seen(map.cellCount(), 0);
        for (uint16_t t : level.targets) boxAt[t] = 1;
        for (uint16_t t : level.targets)
            for (int d = 0; d < 4; ++d) {
                const int c = t + map.offset(d);
                if (map.wall[c] || boxAt[c] || seen[c]) continue;
                std::vector<int> queue{c};
                seen[c] = 1;
                for (size_t head = 0; head < queue.size(); ++head)
                    for (int e = 0; e < 4; ++e) {
                        const int nb = queue[head] + map.offset(e);
                        if (map.wall[nb] || boxAt[nb] || seen[nb]) continue;
                        seen[nb] = 1;
                        queue.push_back(nb);
                    }
                backward.addRoot(level.targets.data(), c);
            }
    }
    const uint64_t halves = mode == Mode::Both ? 2 : 1;
    s.maxEach = std::max<uint64_t>(1, limits.maxStoredNodes / halves);
    // Each half counts its own bytes, so the cap holds without a guess at how full its arrays are.
    forward.setByteCap(std::max<uint64_t>(1, limits.maxStateBytes / halves));
    backward.setByteCap(std::max<uint64_t>(1, limits.maxStateBytes / halves));
    s.forwardTurn = mode != Mode::PullsOnly;
}

GreedySearch::~GreedySearch() = default;

bool GreedySearch::resume(const std::function<bool()>& pause) {
    if (!impl_) return true;
    Impl& s = *impl_;
    const GreedyLimits& limits = s.limits;
    const Mode mode = s.mode;
    Half &forward = s.forward, &backward = s.backward;
    uint32_t &mine = s.mine, &theirs = s.theirs;
    bool& fromForward = s.fromForward;
    bool& forwardDry = s.forwardDry;
    bool& forwardTurn = s.forwardTurn;
    Half::Step& step = s.step;
    for (bool first = true;; first = false) {
        // A turn a pause cut short goes on where it stopped, as if there had been no pause.
        uint64_t slice = 0;
        if (!(first && s.midTurn)) {
            if (!first) forwardTurn = mode == Mode::Both && !forwardDry ? !forwardTurn : forwardTurn;
            const uint64_t done = forward.expanded() + backward.expanded();
            if (limits.nodeLimit && done >= limits.nodeLimit) break;
            if (limits.stop && limits.stop()) break;
            slice = kSlice;
            if (limits.nodeLimit) slice = std::min(slice, limits.nodeLimit - done);
        }
        Half& side = forwardTurn ? forward : backward;
        step = side.expand(slice, forwardTurn ? backward : forward, s.maxEach, mine, theirs, pause);
        s.midTurn = step == Half::Step::Paused;
        if (s.midTurn) return false;
        if (step == Half::Step::Going) continue;
        if (step == Half::Step::Exhausted && forwardTurn && forward.usesMacros()) {
            if (mode != Mode::Both) break;
            forwardDry = true;
            forwardTurn = false;  // the pulls from here on
            continue;
        }
        fromForward = forwardTurn;
        break;
    }
    result_ = finish();
    impl_.reset();
    return true;
}

SolveResult GreedySearch::finish() const {
    const Impl& s = *impl_;
    const PuzzleMap& map = s.map;
    const Half &forward = s.forward, &backward = s.backward;
    const Half::Step step = s.step;
    const bool fromForward = s.fromForward;
    const uint32_t mine = s.mine, theirs = s.theirs;
    SolveResult result;
    result.nodes = forward.expanded() + backward.expanded();
    result.memoryFull = step == Half::Step::Full;
    if (step == Half::Step::Exhausted && !(fromForward && forward.usesMacros())) {
        result.status = SolveStatus::Unsolvable;
        return result;
    }
    if (step != Half::Step::Met) return result;
    const uint32_t f = fromForward ? mine : theirs, b = fromForward ? theirs : mine;
    std::vector<std::pair<int, int>> pushes = forward.chain(f);
    std::reverse(pushes.begin(), pushes.end());
    for (const auto& p : backward.chain(b)) pushes.push_back(p);
    std::string text;
    bool solved = false;
    int pushCount = 0;
    // The joined chain is replayed before it is handed out: a fault here must not pass as a solution.
    if (!movesOfPushes(map, pushes, text) || !replaySolution(map, text, &solved, &pushCount) || !solved)
        return result;
    result.status = SolveStatus::Solved;
    result.solution = text;
    result.moves = static_cast<int>(text.size());
    result.pushes = pushCount;
    return result;
}

namespace {

SolveResult search(const PuzzleMap& map, const GreedyLimits& limits, Mode mode) {
    GreedySearch search(map, limits, mode);
    search.resume({});
    return search.result();
}

}  // namespace

SolveResult solveByPulls(const PuzzleMap& map, const GreedyLimits& limits) {
    return search(map, limits, Mode::PullsOnly);
}

SolveResult solveBidirectional(const PuzzleMap& map, const GreedyLimits& limits) {
    return search(map, limits, Mode::Both);
}

SolveResult solveByPushesGreedy(const PuzzleMap& map, const GreedyLimits& limits) {
    return search(map, limits, Mode::PushesOnly);
}

}  // namespace cw::levels
