/*
 * Checks a line-puzzle board given as text and counts the ways to solve it by backtracking.
 * solveLinePuzzle gives each letter a line index, fills the per-line vectors and cell colours of a
 * Search, and only then calls run(), because the constructor prepares just the neighbour table and
 * work space. From there dfs changes colour, head and done in place and takes each change back as
 * it returns, so no board is copied on the way. feasible and stop cut branches short, record
 * counts solutions, and the final status comes from that count and the stopped flag.
 */
#include "linepuzzle/LineSolver.h"

#include <array>
#include <cctype>
#include <vector>

#include "linepuzzle/LineBoard.h"

namespace cw::linepuzzle {

namespace {

constexpr int8_t kFree = -1;

// Depth-first search that grows each line from both of its ends. At every node it extends the end with
// the fewest ways on; every solution continues that end through exactly one of them, so each solution
// is found once. After every move the board is tested for regions no line can fill.
class Search {
  public:
    Search(int32_t d, const SolveOptions& options) : d_(d), n_(d * d), options_(options) {
        nbCount_.assign(static_cast<size_t>(n_), 0);
        nb_.assign(static_cast<size_t>(n_), {});
        // The range test drops cells above and below the board but is not enough alone: on a 4 x 4
        // board cells 3 and 4 differ by one yet lie on different rows, so cellsConnected is asked
        // as well.
        for (int32_t i = 0; i < n_; ++i)
            for (int32_t q : {i - d, i - 1, i + 1, i + d})
                if (q >= 0 && q < n_ && cellsConnected(i, q, d))
                    nb_[static_cast<size_t>(i)][nbCount_[static_cast<size_t>(i)]++] = q;
        comp_.assign(static_cast<size_t>(n_), -1);
        stack_.reserve(static_cast<size_t>(n_));
    }

    std::vector<int8_t> colour;                // per cell: kFree or the line's index
    std::vector<std::array<int32_t, 2>> head;  // per line: the two growing ends
    // True while the line's two ends are joined; the searches over open lines then skip it, and
    // its head entries keep their last values.
    std::vector<bool> done;
    std::vector<char> letters;  // per line
    // The original endpoints. head moves away from them during the search, so record needs these
    // to know which cells to write in upper case.
    std::vector<int32_t> endpointsA, endpointsB;

    SolveResult result;

    void run() { dfs(); }

  private:
    // Runs on entering a node and again before each move, so the same node count can come by
    // several times; askedAt_ limits options_.stop to one call per count, at 0, 4096, 8192 and so
    // on. Reaching maxSolutions returns true without setting stopped_, which lets the caller tell
    // a full count from a limit that ran out.
    bool stop() {
        if (result.solutions >= options_.maxSolutions || stopped_) return true;
        if (options_.nodeLimit && result.nodes >= options_.nodeLimit) return stopped_ = true;
        if (options_.stop && (result.nodes & 4095) == 0 && result.nodes != askedAt_) {
            askedAt_ = result.nodes;
            stopped_ = options_.stop();
        }
        return stopped_;
    }

  public:
    bool stopped() const { return stopped_; }

  private:
    bool stopped_ = false;
    uint64_t askedAt_ = ~0ull;

    bool adjacent(int32_t a, int32_t b) const { return cellsConnected(a, b, d_); }

    void record() {
        // Solutions are told apart by path, not by text. On a 3 x 3 board with A in two opposite
        // corners, the snake along the rows and the one along the columns both read "AaaaaaaaA"
        // but count as two.
        if (result.solutions == 0) {
            std::string s(static_cast<size_t>(n_), '#');
            // Indexing letters by colour requires that no cell is kFree, which dfs checks before
            // it calls record.
            for (int32_t i = 0; i < n_; ++i)
                s[static_cast<size_t>(i)] = static_cast<char>(
                    std::tolower(letters[static_cast<size_t>(colour[static_cast<size_t>(i)])]));
            for (size_t k = 0; k < letters.size(); ++k) {
                s[static_cast<size_t>(endpointsA[k])] = letters[k];
                s[static_cast<size_t>(endpointsB[k])] = letters[k];
            }
            result.solved = s;
        }
        ++result.solutions;
    }

    // Whether every open line can still join and every free cell can still be covered.
    bool feasible() {
        // These tests are necessary, not sufficient: false proves that no solution lies below this
        // node, true promises nothing.
        int32_t comps = 0;
        for (int32_t i = 0; i < n_; ++i) comp_[static_cast<size_t>(i)] = -1;
        for (int32_t i = 0; i < n_; ++i) {
            if (colour[static_cast<size_t>(i)] != kFree || comp_[static_cast<size_t>(i)] >= 0) continue;
            stack_.clear();
            stack_.push_back(i);
            comp_[static_cast<size_t>(i)] = comps;
            while (!stack_.empty()) {
                const int32_t c = stack_.back();
                stack_.pop_back();
                // A free cell needs two neighbours to pass through: free cells or open ends.
                int32_t free = 0;
                for (int32_t j = 0; j < nbCount_[static_cast<size_t>(c)]; ++j) {
                    const int32_t q = nb_[static_cast<size_t>(c)][j];
                    if (colour[static_cast<size_t>(q)] != kFree) continue;
                    ++free;
                    // Marking a cell when it is pushed, not when it is popped, puts it on the
                    // stack at most once, so the stack stays within its reserved n_ entries.
                    if (comp_[static_cast<size_t>(q)] < 0) {
                        comp_[static_cast<size_t>(q)] = comps;
                        stack_.push_back(q);
                    }
                }
                if (free < 2 && !deadEndServed(c, free)) return false;
            }
            ++comps;
        }
        // The rest of an open line runs through free cells only and so stays within one region. A
        // region is therefore usable only if some line has both ends beside it.
        usable_.assign(static_cast<size_t>(comps), false);
        for (size_t k = 0; k < head.size(); ++k) {
            if (done[k]) continue;
            const int32_t h0 = head[k][0], h1 = head[k][1];
            // Ends that already touch need no region, but the loops still run, since the line may
            // instead take a longer way and fill one.
            bool joinable = adjacent(h0, h1);
            for (int32_t j = 0; j < nbCount_[static_cast<size_t>(h0)]; ++j) {
                const int32_t a = nb_[static_cast<size_t>(h0)][j];
                if (colour[static_cast<size_t>(a)] != kFree) continue;
                const int32_t ca = comp_[static_cast<size_t>(a)];
                for (int32_t m = 0; m < nbCount_[static_cast<size_t>(h1)]; ++m) {
                    const int32_t b = nb_[static_cast<size_t>(h1)][m];
                    if (colour[static_cast<size_t>(b)] == kFree && comp_[static_cast<size_t>(b)] == ca) {
                        joinable = true;
                        usable_[static_cast<size_t>(ca)] = true;
                    }
                }
            }
            if (!joinable) return false;
        }
        for (int32_t c = 0; c < comps; ++c)
            if (!usable_[static_cast<size_t>(c)]) return false;
        return true;
    }

    // A free cell with fewer than two free neighbours must lie between open ends of one line.
    bool deadEndServed(int32_t c, int32_t free) const {
        // With one free neighbour a single open end is enough; with none, both ends of the same
        // line must touch the cell. Ends of different lines do not add up, because one line has to
        // enter and leave.
        for (size_t k = 0; k < head.size(); ++k) {
            if (done[k]) continue;
            const int32_t ends = (adjacent(c, head[k][0]) ? 1 : 0) + (adjacent(c, head[k][1]) ? 1 : 0);
            if (free + ends >= 2) return true;
        }
        return false;
    }

    void dfs() {
        if (stop()) return;
        ++result.nodes;
        // Five is above the four possible neighbours, so the first open end examined replaces it.
        // On a tie the earlier end stays.
        int bestLine = -1, bestEnd = 0, bestWays = 5;
        std::array<int32_t, 4> bestMoves{};
        bool open = false;
        for (size_t k = 0; k < head.size(); ++k) {
            if (done[k]) continue;
            open = true;
            for (int e = 0; e < 2; ++e) {
                const int32_t h = head[k][static_cast<size_t>(e)],
                              other = head[k][static_cast<size_t>(1 - e)];
                std::array<int32_t, 4> moves{};
                int ways = 0;
                for (int32_t j = 0; j < nbCount_[static_cast<size_t>(h)]; ++j) {
                    const int32_t q = nb_[static_cast<size_t>(h)][j];
                    if (colour[static_cast<size_t>(q)] == kFree || q == other)
                        moves[static_cast<size_t>(ways++)] = q;
                }
                // This end has no free cell and not its partner beside it, so its line can never
                // be finished from here.
                if (ways == 0) return;
                if (ways < bestWays) {
                    bestWays = ways;
                    bestLine = static_cast<int>(k);
                    bestEnd = e;
                    bestMoves = moves;
                }
            }
        }
        // Joining every line is not enough while a cell is free. A board of "#" alone arrives here
        // at its first node and ends as unsolvable.
        if (!open) {
            for (int32_t i = 0; i < n_; ++i)
                if (colour[static_cast<size_t>(i)] == kFree) return;
            record();
            return;
        }
        if (!feasible()) return;
        if (bestWays > 1) ++result.guesses;
        const size_t k = static_cast<size_t>(bestLine);
        const int32_t h = head[k][static_cast<size_t>(bestEnd)];
        // The moves listed above stay valid for the whole loop because each pass restores the
        // board before the next. Every level fills one free cell or joins one line, which bounds
        // the recursion depth.
        for (int w = 0; w < bestWays && !stop(); ++w) {
            const int32_t q = bestMoves[static_cast<size_t>(w)];
            if (q == head[k][static_cast<size_t>(1 - bestEnd)]) {
                done[k] = true;
                dfs();
                done[k] = false;
            } else {
                colour[static_cast<size_t>(q)] = static_cast<int8_t>(k);
                head[k][static_cast<size_t>(bestEnd)] = q;
                dfs();
                head[k][static_cast<size_t>(bestEnd)] = h;
                colour[static_cast<size_t>(q)] = kFree;
            }
        }
    }

    int32_t d_, n_;
    SolveOptions options_;
    std::vector<std::array<int32_t, 4>> nb_;
    std::vector<int32_t> nbCount_;
    std::vector<int32_t> comp_;
    std::vector<int32_t> stack_;
    std::vector<bool> usable_;
};

}  // namespace

const char* statusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Invalid:
            return "invalid";
        case SolveStatus::Unsolvable:
            return "unsolvable";
        case SolveStatus::Unique:
            return "unique";
        case SolveStatus::Multiple:
            return "not unique";
        case SolveStatus::Stopped:
            return "stopped";
    }
    return "?";
}

std::string puzzleOf(const std::string& solved) {
    std::string out = solved;
    for (char& c : out)
        if (std::islower(static_cast<unsigned char>(c))) c = '#';
    return out;
}

SolveResult solveLinePuzzle(const std::string& cells, const SolveOptions& options) {
    SolveResult invalid;
    const int32_t d = dimensionFor(cells.size());
    if (d < 2 || static_cast<size_t>(d * d) != cells.size()) {
        invalid.error = "the board is not square (" + std::to_string(cells.size()) + " cells)";
        return invalid;
    }
    if (d > 16) {
        invalid.error = "the board is " + std::to_string(d) + " x " + std::to_string(d) + " cells; the largest is 16 x 16";
        return invalid;
    }
    std::array<std::vector<int32_t>, 26> at;
    for (int32_t i = 0; i < d * d; ++i) {
        const char c = cells[static_cast<size_t>(i)];
        if (c >= 'A' && c <= 'Z')
            at[static_cast<size_t>(c - 'A')].push_back(i);
        else if (c != '#') {
            invalid.error = std::string("cell ") + std::to_string(i) + " holds '" + c + "'";
            return invalid;
        }
    }
    Search s(d, options);
    s.colour.assign(static_cast<size_t>(d * d), kFree);
    for (int letter = 0; letter < 26; ++letter) {
        const auto& cellsOf = at[static_cast<size_t>(letter)];
        if (cellsOf.empty()) continue;
        if (cellsOf.size() != 2) {
            invalid.error = std::string("letter ") + char('A' + letter) + " stands on " +
                            std::to_string(cellsOf.size()) + " cells";
            return invalid;
        }
        const int8_t k = static_cast<int8_t>(s.head.size());
        s.head.push_back({cellsOf[0], cellsOf[1]});
        s.done.push_back(false);
        s.letters.push_back(static_cast<char>('A' + letter));
        s.endpointsA.push_back(cellsOf[0]);
        s.endpointsB.push_back(cellsOf[1]);
        s.colour[static_cast<size_t>(cellsOf[0])] = k;
        s.colour[static_cast<size_t>(cellsOf[1])] = k;
    }
    s.run();
    SolveResult r = s.result;
    // The order of these tests matters. Enough solutions is a definite answer, so it comes first;
    // a search cut short cannot rule out further solutions, so Stopped precedes the last two and
    // may come with one solution already in the result.
    if (r.solutions >= options.maxSolutions && options.maxSolutions > 1)
        r.status = SolveStatus::Multiple;
    else if (s.stopped())
        r.status = SolveStatus::Stopped;
    else if (r.solutions == 0)
        r.status = SolveStatus::Unsolvable;
    else
        r.status = SolveStatus::Unique;
    return r;
}

}  // namespace cw::linepuzzle
