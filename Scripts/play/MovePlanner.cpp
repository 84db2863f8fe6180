/*
 * Plans moves on a `PlayGrid` without touching the scene. `walkPath` needs one breadth-first
 * search of the worker's cells. `pushPath` and `boxReach` run a cheapest-first search over pairs
 * of box cell and worker side, which calls the walk search again for the ways round the box.
 * `pushPath` then follows the stored parents back and spells the route as letters. `applyStep`
 * stands apart from the searches: it plays one step on the grid it is given and changes it only
 * when the step is legal.
 */
#include "play/MovePlanner.h"

#include <algorithm>
#include <queue>

namespace cw::play {

using puzzle::Direction;
using puzzle::opposite;

namespace {

// The order the searches try directions in; it settles which of several equal plans is made.
constexpr Direction kSearchOrder[4] = {Direction::Right, Direction::Left, Direction::Up, Direction::Down};
// Side numbers follow the search order: 0 right, 1 left, 2 up, 3 down. A drag state is box cell *
// 4 + side, so a box on cell 10 with the worker to its left is state 41.
constexpr Direction sideAt(int index) { return kSearchOrder[index]; }

/// Breadth-first search of the worker's cells, with one extra blocked cell (the box being dragged,
/// lifted off the grid). Reused between searches: a stamp marks the cells seen by the current search.
class WalkSearch {
  public:
    // The grid is held by reference and must outlive the search. One queue slot per cell is
    // enough, since a cell is queued at most once per run.
    explicit WalkSearch(const PlayGrid& grid)
        : grid_(grid), seen_(grid.wall.size(), 0), dist_(grid.wall.size(), 0), from_(grid.wall.size()),
          queue_(grid.wall.size(), 0) {}

    /// Searches from `start`; stops early once every cell of `goals` (up to 4, -1 for none) is found.
    void run(int start, int extraBlocked, const int* goals = nullptr, int goalCount = 0) {
        // A new stamp makes all earlier marks stale without clearing the arrays. The first run
        // uses 1, so the initial zeros count as unseen.
        ++stamp_;
        extra_ = extraBlocked;
        int head = 0, tail = 0;
        int left = 0;
        for (int g = 0; g < goalCount; ++g)
            if (goals[g] >= 0) ++left;
        // The start's direction is a filler: `path` stops after as many letters as the distance
        // and does not read it.
        mark(start, 0, Direction::Up);
        queue_[tail++] = start;
        while (head < tail) {
            const int c = queue_[head++];
            if (goals)
                for (int g = 0; g < goalCount; ++g)
                    if (goals[g] == c && --left == 0) return;
            for (Direction d : kSearchOrder) {
                const int n = grid_.neighbour(c, d);
                // The off-board test has to come first, because the other tests index by `n`.
                if (n < 0 || seen_[n] == stamp_ || grid_.blocked(n) || n == extra_) continue;
                mark(n, dist_[c] + 1, d);
                queue_[tail++] = n;
            }
        }
    }

    // Distances and directions of earlier runs stay in the arrays, so `distance` and `path` mean
    // something only for a cell that passes this test.
    bool reached(int cell) const { return cell >= 0 && seen_[cell] == stamp_; }
    int distance(int cell) const { return dist_[cell]; }

    /// Walk letters of the path found by the last search from its start to `cell` (which it reached).
    std::string path(int cell) const {
        std::string letters(static_cast<std::size_t>(dist_[cell]), ' ');
        // Letters are filled from the last to the first, stepping back against the direction each
        // cell was entered by.
        for (int i = dist_[cell] - 1; i >= 0; --i) {
            const Direction d = from_[cell];
            letters[static_cast<std::size_t>(i)] = puzzle::letterOf(d);
            cell = grid_.neighbour(cell, opposite(d));
        }
        return letters;
    }

  private:
    void mark(int cell, int distance, Direction direction) {
        seen_[cell] = stamp_;
        dist_[cell] = distance;
        from_[cell] = direction;
    }

    const PlayGrid& grid_;
    std::vector<uint32_t> seen_;
    std::vector<int> dist_;
    std::vector<Direction> from_;
    std::vector<int> queue_;
    uint32_t stamp_ = 0;
    int extra_ = -1;
};

// A drag state: the box on a cell and the worker on one of its four sides (the worker stands at
// neighbour(box, sideAt(side))). Cost is pushes first, then steps.
constexpr int64_t kPushWeight = int64_t(1) << 32;

// Dijkstra's search over the drag states. A cost is pushes * 2^32 plus all steps, so one push with
// 100 steps still beats two pushes with 3. `grid` supplies the worker's start and `lifted` the
// obstacles.
struct DragSearch {
    const PlayGrid& grid;
    int from;
    PlayGrid lifted;  // the grid without the dragged box
    std::vector<int64_t> cost;
    std::vector<int> parent;  // previous state, -1 for a first state
    std::vector<uint8_t> done;

    DragSearch(const PlayGrid& g, int f) : grid(g), from(f), lifted(g) {
        // The dragged box leaves its first cell, which must then be free to walk on and push onto.
        // Its current cell is passed to the walk search as the extra blocked one instead.
        lifted.box[static_cast<std::size_t>(from)] = 0;
        const std::size_t states = g.wall.size() * 4;
        cost.assign(states, INT64_MAX);
        parent.assign(states, -1);
        done.assign(states, 0);
    }

    /// Runs until the box stands on `to` (or everything is explored when `to` is -1); returns the final
    /// state or -1.
    int run(int to) {
        using Entry = std::pair<int64_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        WalkSearch walk(lifted);
        int sides[4];
        for (int s = 0; s < 4; ++s) sides[s] = lifted.neighbour(from, sideAt(s));
        // First states are the sides of the box the worker can walk to before any push; they have
        // no parent.
        walk.run(grid.worker, from, sides, 4);
        for (int s = 0; s < 4; ++s)
            if (walk.reached(sides[s])) relax(from * 4 + s, walk.distance(sides[s]), -1, open);

        while (!open.empty()) {
            const auto [c, state] = open.top();
            open.pop();
            // `relax` adds a new entry rather than changing the old one, so a state can come up
            // again at a higher cost.
            if (done[static_cast<std::size_t>(state)]) continue;
            done[static_cast<std::size_t>(state)] = 1;
            const int box = state / 4, side = state % 4;
            // States come out in order of cost, so the first one with the box on `to` is the
            // cheapest. A `to` of -1 matches none, and the search runs until the queue is empty.
            if (box == to) return state;

            // Walk round to the other sides.
            int others[4];
            for (int s = 0; s < 4; ++s) {
                const int n = lifted.neighbour(box, sideAt(s));
                // Settled sides are left out, as their cost can no longer fall.
                others[s] = (s == side || n < 0 || lifted.blocked(n) ||
                             done[static_cast<std::size_t>(box * 4 + s)])
                                ? -1
                                : n;
            }
            walk.run(lifted.neighbour(box, sideAt(side)), box, others, 4);
            for (int s = 0; s < 4; ++s)
                if (others[s] >= 0 && walk.reached(others[s]))
                    relax(box * 4 + s, c + walk.distance(others[s]), state, open);

            // Push away from the worker's side.
            const int ahead = lifted.neighbour(box, opposite(sideAt(side)));
            // After a push the worker stands on the box's old cell, which is the same side of the
            // box as before. State 41 (cell 10, worker left) becomes 45 (cell 11, worker left).
            // The added 1 counts the push as a step too.
            if (ahead >= 0 && !lifted.blocked(ahead)) relax(ahead * 4 + side, c + kPushWeight + 1, state, open);
        }
        return -1;
    }

    template <class Open>
    void relax(int state, int64_t c, int from_, Open& open) {
        // On equal cost the route found first is kept.
        if (c >= cost[static_cast<std::size_t>(state)]) return;
        cost[static_cast<std::size_t>(state)] = c;
        parent[static_cast<std::size_t>(state)] = from_;
        open.emplace(c, state);
    }

    // Only states are stored, so the walks between them are searched again here to get their
    // letters.
    PushPlan plan(int final) const {
        std::vector<int> chain;
        for (int s = final; s >= 0; s = parent[static_cast<std::size_t>(s)]) chain.push_back(s);
        std::reverse(chain.begin(), chain.end());
        PushPlan out;
        WalkSearch walk(lifted);
        // The first walk: from the worker to the first state's side, the box still on `from`.
        const int first = chain.front();
        const int firstCell = lifted.neighbour(from, sideAt(first % 4));
        walk.run(grid.worker, from, &firstCell, 1);
        out.letters = walk.path(firstCell);
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const int a = chain[i - 1], b = chain[i];
            // Two linked states with the same box cell are a walk round the box, such as 41 to 43;
            // a changed box cell is a single push.
            if (a / 4 == b / 4) {
                const int box = a / 4;
                const int goal = lifted.neighbour(box, sideAt(b % 4));
                walk.run(lifted.neighbour(box, sideAt(a % 4)), box, &goal, 1);
                out.letters += walk.path(goal);
            } else {
                out.letters += puzzle::letterOf(puzzle::Step{opposite(sideAt(a % 4)), true});
                ++out.pushes;
            }
        }
        return out;
    }
};

// Also demands a worker, since the drag search starts walking from its cell.
bool holdsBox(const PlayGrid& grid, int cell) {
    return cell >= 0 && cell < static_cast<int>(grid.box.size()) && grid.box[static_cast<std::size_t>(cell)] &&
           grid.worker >= 0;
}

}  // namespace

PlayGrid PlayGrid::fromRows(const std::vector<std::string>& rows) {
    return of(puzzle::LevelLayout::fromRows(rows));
}

PlayGrid PlayGrid::of(const puzzle::LevelLayout& layout) {
    PlayGrid g;
    g.width = layout.width;
    g.height = layout.height;
    const std::size_t n = layout.cells.size();
    g.wall.assign(n, 0);
    g.box.assign(n, 0);
    g.target.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const puzzle::CellKind kind = layout.cells[i];
        g.wall[i] = kind == puzzle::CellKind::Wall;
        g.box[i] = puzzle::holdsBox(kind);
        g.target[i] = puzzle::holdsTarget(kind);
    }
    if (layout.hasWorker()) g.worker = g.index(layout.worker().col, layout.worker().row);
    return g;
}

int PlayGrid::neighbour(int cell, Direction d) const {
    const puzzle::CellOffset step = puzzle::offsetOf(d);
    // Going through column and row stops a step from wrapping: on a board 5 wide, right of cell 4
    // is -1, not cell 5.
    const int c = col(cell) + step.col, r = row(cell) + step.row;
    return inside(c, r) ? index(c, r) : -1;
}

bool PlayGrid::solved() const {
    // Spare targets do not matter, and a board without boxes counts as solved.
    for (std::size_t i = 0; i < box.size(); ++i)
        if (box[i] && !target[i]) return false;
    return true;
}

std::optional<std::string> walkPath(const PlayGrid& grid, int cell) {
    if (grid.worker < 0 || cell < 0 || cell >= static_cast<int>(grid.wall.size()) || grid.blocked(cell))
        return std::nullopt;
    WalkSearch walk(grid);
    walk.run(grid.worker, -1, &cell, 1);
    if (!walk.reached(cell)) return std::nullopt;
    return walk.path(cell);
}

std::optional<PushPlan> pushPath(const PlayGrid& grid, int from, int to) {
    if (!holdsBox(grid, from) || to < 0 || to >= static_cast<int>(grid.wall.size())) return std::nullopt;
    // This must precede the blocked test, which would reject the box's own cell.
    if (from == to) return PushPlan{};
    if (grid.blocked(to)) return std::nullopt;
    DragSearch search(grid, from);
    const int final = search.run(to);
    if (final < 0) return std::nullopt;
    return search.plan(final);
}

std::vector<uint8_t> boxReach(const PlayGrid& grid, int from) {
    std::vector<uint8_t> reach(grid.wall.size(), 0);
    if (!holdsBox(grid, from)) return reach;
    DragSearch search(grid, from);
    search.run(-1);
    // Set by hand, because a box with no side the worker can reach yields no states at all.
    reach[static_cast<std::size_t>(from)] = 1;
    for (std::size_t s = 0; s < search.done.size(); ++s)
        if (search.done[s]) reach[s / 4] = 1;
    return reach;
}

bool applyLetter(PlayGrid& grid, char historyLetter) {
    const std::optional<puzzle::Step> step = puzzle::stepOfHistoryLetter(historyLetter);
    return step && applyStep(grid, *step);
}

bool applyStep(PlayGrid& grid, puzzle::Step step) {
    if (grid.worker < 0) return false;
    const Direction d = step.direction;
    const bool push = step.push;
    const int ahead = grid.neighbour(grid.worker, d);
    if (ahead < 0 || grid.wall[static_cast<std::size_t>(ahead)]) return false;
    if (!push) {
        if (grid.box[static_cast<std::size_t>(ahead)]) return false;
        grid.worker = ahead;
        return true;
    }
    const int beyond = grid.neighbour(ahead, d);
    // A push with no box ahead is refused, just as a walk into a box is above. All tests come
    // before the first write, so a refused step leaves the grid unchanged.
    if (!grid.box[static_cast<std::size_t>(ahead)] || beyond < 0 || grid.blocked(beyond)) return false;
    grid.box[static_cast<std::size_t>(ahead)] = 0;
    grid.box[static_cast<std::size_t>(beyond)] = 1;
    grid.worker = ahead;
    return true;
}

}  // namespace cw::play
