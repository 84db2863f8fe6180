/*
 * Generates line puzzles whose solution fills the board and is unique, and gathers them into
 * packs. generateBoard draws a covering of the grid by lines, rejects plain ones, derives a puzzle
 * and keeps it only if the solver finds that same covering as the one solution. generatePack and
 * generateModePack call it with running seeds, drop boards that match under turning, mirroring or
 * renaming of letters, sort the rest by solving effort and pick a spread. A board's randomness
 * flows from its seed through one state variable, so the order of draws is part of the result.
 */
#include "linepuzzle/LineGenerator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"

namespace cw::linepuzzle {

namespace {

// splitmix64: small, fast and the same on every platform.
uint64_t nextRandom(uint64_t& state) {
    // The state is changed in place, so an extra or missing draw anywhere changes what the same
    // seed gives from there on.
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int32_t below(uint64_t& state, int32_t n) {
    // Gives 0 to n - 1; n must be above zero, as the remainder by 0 is undefined. The callers draw
    // from non-empty lists or pass a fixed 3.
    return static_cast<int32_t>(nextRandom(state) % static_cast<uint64_t>(n));
}

// Fisher-Yates from the back: position i - 1 swaps with one of 0 to i - 1, itself included. The
// order follows from nextRandom alone, whereas std::shuffle may differ between standard libraries.
template <class T>
void shuffle(std::vector<T>& v, uint64_t& state) {
    for (size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[static_cast<size_t>(below(state, static_cast<int32_t>(i)))]);
}

// Reshaping moves tried each time no two lines can join.
constexpr int kReshapesWhenStuck = 64;

}  // namespace

// Returns the solved board as text, line ends in upper case and inner cells in lower case, or
// nothing when the lines get stuck or one stays too short. A path lists its cells from end to end;
// an empty path marks a line that was absorbed by another.
std::optional<std::string> randomCovering(int32_t d, int32_t colours, int32_t minLineCells, uint64_t& state) {
    const int32_t n = d * d;
    // Every cell starts as a line of its own; lines join end to end while no line touches itself.
    std::vector<std::vector<int32_t>> paths(static_cast<size_t>(n));
    // owner[c] is the index of the path holding cell c. Joins and reshapes must update both tables
    // together, since joinable and isEnd go from one to the other.
    std::vector<int32_t> owner(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        paths[static_cast<size_t>(i)] = {i};
        owner[static_cast<size_t>(i)] = i;
    }
    int32_t count = n;
    auto neighbours = [&](int32_t c) {
        std::array<int32_t, 4> out{};
        int k = 0;
        // Consecutive numbers need not be neighbours: on side 5, cells 4 and 5 lie in different
        // rows, which is why cellsConnected is asked as well.
        for (int32_t q : {c - d, c - 1, c + 1, c + d})
            if (q >= 0 && q < n && cellsConnected(c, q, d)) out[static_cast<size_t>(k++)] = q;
        return std::pair{out, k};
    };
    // Joining P at its end u to Q at its end v keeps both untouched when no other cell pair of P and Q
    // are neighbours.
    auto joinable = [&](int32_t p, int32_t u, int32_t q, int32_t v) {
        for (int32_t x : paths[static_cast<size_t>(p)]) {
            auto [nb, k] = neighbours(x);
            for (int j = 0; j < k; ++j) {
                const int32_t y = nb[static_cast<size_t>(j)];
                // Only the contact between u and v is allowed. On side 3, {0, 1} and {3, 4} cannot
                // join at 1 and 4, because 0 and 3 also touch and the new line would run beside
                // itself.
                if (owner[static_cast<size_t>(y)] == q && !(x == u && y == v)) return false;
            }
        }
        return true;
    };
    // A line of one cell has the same front and back, so its cell counts as an end.
    auto isEnd = [&](int32_t c) {
        const auto& path = paths[static_cast<size_t>(owner[static_cast<size_t>(c)])];
        return path.front() == c || path.back() == c;
    };
    std::vector<int32_t> order;
    // Each pass joins two lines or gives up, so side 5 with 5 colours takes 25 - 5 = 20 joins.
    while (count > colours) {
        // Mostly grow one of the shortest lines, so no single cell is left over; sometimes any line.
        std::vector<int32_t> live;
        size_t shortest = static_cast<size_t>(n) + 1;
        for (int32_t i = 0; i < n; ++i)
            if (!paths[static_cast<size_t>(i)].empty()) {
                live.push_back(i);
                shortest = std::min(shortest, paths[static_cast<size_t>(i)].size());
            }
        std::vector<int32_t> pick;
        // A 1 or 2 restricts the choice to the shortest lines; a 0 opens it to all live ones.
        if (below(state, 3) != 0) {
            for (int32_t i : live)
                if (paths[static_cast<size_t>(i)].size() == shortest) pick.push_back(i);
        } else {
            pick = live;
        }
        // Takes the list by value because it is shuffled, while live is used again in its own
        // order. It tries both ends of each listed line against each neighbour, so false means
        // that no join exists for them.
        auto tryJoin = [&](std::vector<int32_t> from) {
            shuffle(from, state);
            for (int32_t p : from) {
                std::vector<int32_t> ends = {paths[static_cast<size_t>(p)].front(),
                                             paths[static_cast<size_t>(p)].back()};
                shuffle(ends, state);
                for (int32_t u : ends) {
                    auto [nb, k] = neighbours(u);
                    order.assign(nb.begin(), nb.begin() + k);
                    shuffle(order, state);
                    for (int32_t v : order) {
                        const int32_t q = owner[static_cast<size_t>(v)];
                        if (q == p || !isEnd(v) || !joinable(p, u, q, v)) continue;
                        auto& a = paths[static_cast<size_t>(p)];
                        auto b = std::move(paths[static_cast<size_t>(q)]);
                        // A moved-from vector has no guaranteed content, and the empty path is
                        // what keeps line q out of live on the next pass.
                        paths[static_cast<size_t>(q)].clear();
                        // Both are turned so that u ends a and v begins b: {2, 1} and {4, 3}
                        // joined at 2 and 3 become {1, 2} and {3, 4}, then {1, 2, 3, 4}.
                        if (a.back() != u) std::reverse(a.begin(), a.end());
                        if (b.front() != v) std::reverse(b.begin(), b.end());
                        for (int32_t c : b) owner[static_cast<size_t>(c)] = p;
                        a.insert(a.end(), b.begin(), b.end());
                        --count;
                        return true;
                    }
                }
            }
            return false;
        };
        // With no join left, an end cell passes from one line to the neighbouring end of another, which
        // reshapes both and often opens a join again.
        auto reshape = [&] {
            struct Move {
                int32_t p, u, q, v;
            };
            std::vector<Move> moves;
            for (int32_t p : live)
                for (int32_t u :
                     {paths[static_cast<size_t>(p)].front(), paths[static_cast<size_t>(p)].back()}) {
                    auto [nb, k] = neighbours(u);
                    for (int j = 0; j < k; ++j) {
                        const int32_t v = nb[static_cast<size_t>(j)];
                        const int32_t q = owner[static_cast<size_t>(v)];
                        // The giving line needs two cells so that it never empties; count and live
                        // therefore stay valid through a reshape.
                        if (q == p || !isEnd(v) || paths[static_cast<size_t>(q)].size() < 2) continue;
                        auto [vn, vk] = neighbours(v);
                        bool touches = false;
                        for (int m = 0; m < vk; ++m) {
                            const int32_t y = vn[static_cast<size_t>(m)];
                            // v may touch p only at u, or the longer line would run beside itself.
                            // Line q just loses a cell and can gain no contact.
                            touches = touches || (owner[static_cast<size_t>(y)] == p && y != u);
                        }
                        if (!touches) moves.push_back({p, u, q, v});
                    }
                }
            if (moves.empty()) return false;
            const Move m = moves[static_cast<size_t>(below(state, static_cast<int32_t>(moves.size())))];
            auto& from = paths[static_cast<size_t>(m.q)];
            if (from.front() == m.v)
                from.erase(from.begin());
            else
                from.pop_back();
            auto& to = paths[static_cast<size_t>(m.p)];
            if (to.back() != m.u) std::reverse(to.begin(), to.end());
            to.push_back(m.v);
            owner[static_cast<size_t>(m.v)] = m.p;
            return true;
        };
        // When pick already holds all live lines, a second try over live could find nothing more.
        bool joined = tryJoin(pick) || (pick.size() != live.size() && tryJoin(live));
        // A reshape moves a cell without lowering count, so the rounds need a bound; when they run
        // out without a join, the covering is given up.
        for (int round = 0; !joined && round < kReshapesWhenStuck; ++round)
            joined = reshape() && tryJoin(live);
        if (!joined) return std::nullopt;
    }
    std::vector<int32_t> lines;
    for (int32_t i = 0; i < n; ++i)
        if (!paths[static_cast<size_t>(i)].empty()) {
            // At least 2 even if the option asks for less, as one cell cannot show two endpoints.
            if (static_cast<int32_t>(paths[static_cast<size_t>(i)].size()) < std::max(minLineCells, 2))
                return std::nullopt;
            lines.push_back(i);
        }
    // Letters in a random order, so the colours vary from board to board.
    std::vector<char> letters;
    for (int32_t k = 0; k < colours; ++k) letters.push_back(static_cast<char>('A' + k));
    shuffle(letters, state);
    std::string solved(static_cast<size_t>(n), '#');
    for (size_t k = 0; k < lines.size(); ++k) {
        const auto& path = paths[static_cast<size_t>(lines[k])];
        // Lower case goes on the whole path first, then the two ends are overwritten: four cells
        // of B read BbbB along the line.
        for (int32_t c : path) solved[static_cast<size_t>(c)] = static_cast<char>(std::tolower(letters[k]));
        solved[static_cast<size_t>(path.front())] = letters[k];
        solved[static_cast<size_t>(path.back())] = letters[k];
    }
    return solved;
}

// An empty result means that no line is trivial. Cells are grouped by letter without regard to
// case, so ends and inner cells count together.
std::string trivialReason(const std::string& solved) {
    const int32_t d = dimensionFor(solved.size());
    std::array<std::vector<int32_t>, 26> cellsOf;
    for (int32_t i = 0; i < d * d; ++i) {
        const unsigned char c = static_cast<unsigned char>(solved[static_cast<size_t>(i)]);
        if (std::isalpha(c)) cellsOf[static_cast<size_t>(std::tolower(c) - 'a')].push_back(i);
    }
    for (int k = 0; k < 26; ++k) {
        const auto& cells = cellsOf[static_cast<size_t>(k)];
        if (cells.empty()) continue;
        const std::string letter(1, static_cast<char>('A' + k));
        if (cells.size() == 2) return "line " + letter + " joins two neighbouring endpoints";
        bool oneRow = true, oneColumn = true;
        for (int32_t c : cells) {
            oneRow = oneRow && c / d == cells.front() / d;
            oneColumn = oneColumn && c % d == cells.front() % d;
        }
        // On side 5, cells 10 to 14 all give row 2, and five of them fill it. A straight line of
        // four cells is still accepted.
        if ((oneRow || oneColumn) && static_cast<int32_t>(cells.size()) == d)
            return "line " + letter + " runs straight across the board";
    }
    return "";
}

// t from 0 to 7 gives the eight symmetries of the square. On side 3 the top left cell goes to the
// top right for t = 1; for t = 5 it is mirrored there first and the turn takes it to the bottom
// right.
std::string transformBoard(const std::string& cells, int t) {
    const int32_t d = dimensionFor(cells.size());
    std::string out(static_cast<size_t>(d * d), '#');
    for (int32_t r = 0; r < d; ++r)
        for (int32_t c = 0; c < d; ++c) {
            int32_t rr = r, cc = c;
            if (t >= 4) cc = d - 1 - cc;  // mirror first, then turn
            for (int k = 0; k < t % 4; ++k) {
                const int32_t nr = cc, nc = d - 1 - rr;  // a quarter turn clockwise
                rr = nr;
                cc = nc;
            }
            out[static_cast<size_t>(rr * d + cc)] = cells[static_cast<size_t>(r * d + c)];
        }
    return out;
}

std::string canonicalKey(const std::string& cells) {
    std::string best;
    for (int t = 0; t < 8; ++t) {
        std::string s = transformBoard(cells, t);
        // Letters renamed in the order they first appear.
        std::array<char, 26> name{};
        // Names start over for each of the eight views, since turning can change which letter
        // comes first. Case is kept: if C appears first, C and c become A and a.
        char next = 'A';
        for (char& c : s) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (!std::isalpha(u)) continue;
            const size_t k = static_cast<size_t>(std::tolower(u) - 'a');
            if (!name[k]) name[k] = next++;
            c = std::isupper(u) ? name[k] : static_cast<char>(std::tolower(name[k]));
        }
        // The smallest of the eight texts stands for all of them, so two boards that differ only
        // by turn, mirror or choice of letters give equal keys.
        if (best.empty() || s < best) best = s;
    }
    return best;
}

std::optional<GeneratedBoard> generateBoard(const GenerateOptions& options) {
    const int32_t d = options.dimension;
    // Each colour needs two cells at least, so side 3 allows up to 4 colours: 4 * 2 is within 9, 5
    // * 2 is not.
    if (d < 3 || d > 16 || options.colours < 1 || options.colours > 16 || options.colours * 2 > d * d)
        return std::nullopt;
    // Seeded once, before the loop: each attempt draws on from where the last one stopped, while
    // the seed still settles the whole sequence.
    uint64_t state = options.seed * 0x2545F4914F6CDD1DULL + 0x1234567ULL;
    for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
        auto solved = randomCovering(d, options.colours, options.minLineCells, state);
        if (!solved || !trivialReason(*solved).empty()) continue;
        const std::string puzzle = puzzleOf(*solved);
        SolveOptions so;
        // A second solution is enough to show that a board is ambiguous, so there is no need to
        // look for more.
        so.maxSolutions = 2;
        so.nodeLimit = options.solverNodeLimit;
        const SolveResult r = solveLinePuzzle(puzzle, so);
        // A search that ends without establishing a single solution counts as a failed attempt,
        // just like an ambiguous board.
        if (r.status != SolveStatus::Unique || r.solved != *solved) continue;
        GeneratedBoard g;
        g.puzzle = puzzle;
        g.solved = *solved;
        g.attempts = attempt;
        g.nodes = r.nodes;
        g.guesses = r.guesses;
        return g;
    }
    return std::nullopt;
}

}  // namespace cw::linepuzzle

namespace cw::linepuzzle {

// The tiers climb from side 5 to side 9, and generatePack emits them in this order, so the levels
// of the pack grow with them.
std::vector<PackTier> linkLevelsPlan() {
    return {{5, 4, 5}, {5, 5, 5}, {6, 5, 5}, {6, 6, 5}, {7, 6, 5}, {7, 7, 5},
            {8, 7, 5}, {8, 8, 5}, {9, 8, 4}, {9, 9, 4}, {9, 10, 2}};
}

std::vector<GeneratedBoard> generatePack(const PackOptions& options) {
    std::vector<GeneratedBoard> out;
    std::vector<std::string> keys;
    uint64_t running = 0;
    for (const PackTier& tier : options.tiers) {
        std::vector<GeneratedBoard> pool;
        const int wanted = tier.count * std::max(1, options.candidatesPerLevel);
        int failures = 0;
        while (static_cast<int>(pool.size()) < wanted) {
            GenerateOptions g;
            g.dimension = tier.dimension;
            g.colours = tier.colours;
            // running goes up for failures and duplicates too and is not reset between tiers, so a
            // failed seed is not tried again.
            g.seed = options.seed * 1000003ULL + running++;
            g.maxAttempts = options.maxAttempts;
            auto board = generateBoard(g);
            if (!board) {
                // The 21st failure within one tier gives up the whole pack, not just the tier.
                // Duplicates do not count as failures.
                if (++failures > 20) return {};
                continue;
            }
            const std::string key = canonicalKey(board->puzzle);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            keys.push_back(key);
            pool.push_back(std::move(*board));
        }
        // Stable, so boards with equal guesses keep the order they were made in and the same
        // options give the same pack.
        std::stable_sort(pool.begin(), pool.end(), [](const GeneratedBoard& a, const GeneratedBoard& b) {
            return a.guesses < b.guesses;
        });
        // Keep boards spread over the pool's difficulty: every candidatesPerLevel-th, easiest first.
        const int step = std::max(1, options.candidatesPerLevel);
        // With 5 levels and 4 candidates each, the picks are 2, 6, 10, 14 and 18 out of 20, so the
        // index stays inside the pool.
        for (int i = 0; i < tier.count; ++i) out.push_back(pool[static_cast<size_t>(i * step + step / 2)]);
    }
    return out;
}

}  // namespace cw::linepuzzle

namespace cw::linepuzzle {

// Sides outside 5 to 9 get an empty list; passed on as the colours option, it makes
// generateModePack return an empty pack.
std::vector<int32_t> modePackColours(int32_t dimension) {
    switch (dimension) {
        case 5: return {4, 5};
        case 6: return {5, 6};
        case 7: return {6, 7};
        case 8: return {7, 8};
        case 9: return {8, 9};
        default: return {};
    }
}

// Guesses weigh most, then nodes; the puzzle text settles the rest, so std::sort, which is not
// stable, still gives one fixed order for distinct puzzles.
bool easierThan(const GeneratedBoard& a, const GeneratedBoard& b) {
    if (a.guesses != b.guesses) return a.guesses < b.guesses;
    if (a.nodes != b.nodes) return a.nodes < b.nodes;
    return a.puzzle < b.puzzle;
}

namespace {

/// `n` items spread evenly over `from`, in their order.
std::vector<GeneratedBoard> spread(const std::vector<GeneratedBoard>& from, size_t n) {
    std::vector<GeneratedBoard> out;
    if (from.empty() || n == 0) return out;
    // Ten items and n = 4 give 0, 2, 5 and 7. With fewer items than n some would repeat (three
    // items, n = 5: 0, 0, 1, 1, 2), so the calls below pass at least n.
    for (size_t i = 0; i < n; ++i) out.push_back(from[std::min(from.size() - 1, i * from.size() / n)]);
    return out;
}

}  // namespace

ModePack generateModePack(const ModePackOptions& options) {
    ModePack pack;
    if (options.colours.empty() || options.count <= 0) return pack;
    // Excluded boards must come as canonicalKey texts, as packKeys makes them; starting the set
    // with them makes an excluded board look like a duplicate.
    std::set<std::string> keys(options.exclude.begin(), options.exclude.end());
    std::vector<GeneratedBoard> pool;
    const size_t wanted = static_cast<size_t>(options.count) * static_cast<size_t>(std::max(1, options.candidatesPerLevel));
    int failures = 0;
    for (uint64_t running = 0; pool.size() < wanted; ++running) {
        GenerateOptions g;
        g.dimension = options.dimension;
        // The colour counts take turns: {4, 5} asks for 4, 5, 4 and so on. Failures and duplicates
        // use up a turn, so the pool need not hold equal shares.
        g.colours = options.colours[running % options.colours.size()];
        g.seed = options.seed * 1000003ULL + running;
        g.maxAttempts = options.maxAttempts;
        auto board = generateBoard(g);
        if (!board) {
            // The 51st failure returns an empty pack, without the boards found so far.
            if (++failures > 50) return {};
            continue;
        }
        if (!keys.insert(canonicalKey(board->puzzle)).second) continue;
        pool.push_back(std::move(*board));
    }
    std::sort(pool.begin(), pool.end(), easierThan);
    pack.candidates = static_cast<int>(pool.size());
    std::vector<GeneratedBoard> forced, guessing;
    // The pool is sorted by now, so both parts stay in order from easy to hard; the picks below
    // rely on that.
    for (const GeneratedBoard& b : pool) (b.guesses == 0 ? forced : guessing).push_back(b);
    pack.withGuesses = static_cast<int>(guessing.size());

    const size_t count = static_cast<size_t>(options.count);
    const size_t easy = std::min(count, static_cast<size_t>(std::max(0, options.easyCount)));
    const size_t rest = count - easy;
    // The first levels from the easy end (forced moves alone where there are enough such boards).
    std::vector<GeneratedBoard> chosen;
    const std::vector<GeneratedBoard>& easyFrom = forced.size() >= easy ? forced : pool;
    // Up to twice as many boards as needed come from the easy end, and spread thins them out: for
    // 10 levels, places 0, 2, 4 and on to 18 of the first 20.
    std::vector<GeneratedBoard> easySet(easyFrom.begin(), easyFrom.begin() + static_cast<long>(std::min(easyFrom.size(), easy * 2)));
    chosen = spread(easySet, easy);
    // When the easy levels came from the whole pool, some of them may need guesses, so guessing
    // can hold boards that are already chosen.
    auto taken = [&](const GeneratedBoard& b) {
        return std::any_of(chosen.begin(), chosen.end(), [&](const GeneratedBoard& c) { return c.puzzle == b.puzzle; });
    };
    std::vector<GeneratedBoard> left;
    for (const GeneratedBoard& b : guessing)
        if (!taken(b)) left.push_back(b);
    if (left.size() >= rest) {
        for (GeneratedBoard& b : spread(left, rest)) chosen.push_back(std::move(b));
    } else {
        for (GeneratedBoard& b : left) chosen.push_back(std::move(b));
        // Too few need a guess: the hardest of the others fill the pack.
        for (auto it = forced.rbegin(); it != forced.rend() && chosen.size() < count; ++it)
            if (!taken(*it)) chosen.push_back(*it);
    }
    if (chosen.size() < count) return {};
    // The groups were added one after another and the fill runs from hard to easy, so the final
    // level order has to be made here.
    std::sort(chosen.begin(), chosen.end(), easierThan);
    pack.boards = std::move(chosen);
    return pack;
}

}  // namespace cw::linepuzzle

namespace cw::linepuzzle {

std::vector<std::string> packKeys(const std::string& packText) {
    std::vector<std::string> keys;
    const std::vector<std::string> lines = cw::puzzle::splitLines(packText);
    for (int32_t n : linkLevelNumbers(lines)) {
        const LinkLevelBlock block = readLinkLevel(lines, n);
        // The keys have the form that generateModePack compares with; an incomplete block gives
        // none, so its board is not excluded.
        if (block.complete) keys.push_back(canonicalKey(block.cells));
    }
    return keys;
}

// Levels are numbered from 1 in the order given, so the order of the boards becomes the order of
// the levels.
std::string packText(const std::vector<GeneratedBoard>& boards) {
    std::string text;
    for (size_t i = 0; i < boards.size(); ++i)
        text += formatLinkBlock(static_cast<int32_t>(i + 1), boards[i].puzzle, boards[i].solved);
    return text;
}

}  // namespace cw::linepuzzle
