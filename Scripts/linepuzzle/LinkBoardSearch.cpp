#include "linepuzzle/LinkBoardSearch.h"

#include "linepuzzle/SolvedBoardCheck.h"
#include "work/OffFrame.h"

#include <algorithm>

namespace cw::linepuzzle {

namespace {
constexpr int32_t D = LinkBoardSearch::kSide;

bool neighbours(int32_t a, int32_t b) {
    if (a / D == b / D) return a - b == 1 || b - a == 1;
    const int32_t rows = a / D - b / D;
    return (rows == 1 || rows == -1) && a % D == b % D;
}
}  // namespace

// The cell above the one just placed is locked when none of its right, left and lower neighbours has
// its colour: its line can no longer go on.
bool LinkBoardSearch::lockedAbove(int32_t cell) const {
    const int32_t u = cell - D;
    const int colour = symbol_[u] / 2;
    if (u + 1 >= 0 && (u + 1) / D == u / D && symbol_[u + 1] / 2 == colour) return false;
    if (u - 1 >= 0 && (u - 1) / D == u / D && symbol_[u - 1] / 2 == colour) return false;
    return symbol_[u + D] / 2 != colour;
}

bool LinkBoardSearch::passes(int32_t depth) {
    // The endpoint test runs on the whole prefix; a fault in it never goes away, so it is kept per depth.
    const int32_t cell = depth - 1;
    Prefix p = prefix_[depth - 1];
    const int s = symbol_[cell];
    if (s % 2 == 0) {
        const int letter = s / 2;
        if (p.count[letter] == 2 || (p.count[letter] == 1 && neighbours(p.first[letter], cell))) p.bad = true;
        if (p.count[letter] == 0) p.first[letter] = static_cast<int8_t>(cell);
        if (p.count[letter] < 3) ++p.count[letter];
    }
    prefix_[depth] = p;
    if (depth <= 2) return true;
    if (p.bad) return false;
    if (depth >= 11 && p.count[0] + p.count[1] + p.count[2] < depth - 10) return false;
    if (depth >= 5 && lockedAbove(cell)) return false;
    // Where no try is logged the search may cut more, as long as no valid board is lost: each letter
    // needs its two endpoints in the cells left, and a cell needs a side of its own colour (an endpoint)
    // or two (a path cell, which a walk passes through), counting sides not placed yet as possible.
    if (depth >= extraCutsFrom_) {
        int missing = 0;
        for (int n : p.count) missing += n < 2 ? 2 - n : 0;
        if (missing > kCells - depth) return false;
        if (cell >= D && !sidesCanCarryLine(cell - D, cell)) return false;
        if (cell % D != 0 && !sidesCanCarryLine(cell - 1, cell)) return false;
        if (!sidesCanCarryLine(cell, cell)) return false;
    }
    return true;
}

bool LinkBoardSearch::sidesCanCarryLine(int32_t u, int32_t last) const {
    const int colour = symbol_[u] / 2;
    int possible = 0;
    auto side = [&](int32_t v) { possible += v > last || symbol_[v] / 2 == colour; };
    if (u % D != D - 1) side(u + 1);
    if (u % D != 0) side(u - 1);
    if (u >= D) side(u - D);
    if (u + D < kCells) side(u + D);
    return possible >= (symbol_[u] % 2 == 0 ? 1 : 2);
}

void LinkBoardSearch::examineFullBoard() {
    ++full_;
    const Prefix& p = prefix_[kCells - 1];
    const int last = symbol_[kCells - 1];
    std::array<int8_t, 3> count = p.count;
    if (last % 2 == 0) ++count[last / 2];
    if (count[0] != 2 || count[1] != 2 || count[2] != 2) return;
    for (int32_t u = 0; u < kCells; ++u)
        if (!sidesCanCarryLine(u, kCells - 1)) return;
    std::string board(kCells, ' ');
    for (int32_t i = 0; i < kCells; ++i) board[i] = kSymbols[symbol_[i]][0];
    SolvedBoardCheck check;
    if (!check.CheckIsGoodLevel(board)) return;
    ++good_;
    if (events_.good) events_.good(good_, board);
}

LinkBoardSearch::LinkBoardSearch(Events events, const std::vector<int8_t>& prefix) : events_(std::move(events)) {
    // The logged depths keep exactly the tries of the plain search.
    extraCutsFrom_ = events_.place ? kLoggedDepths + 1 : 3;
    for (size_t i = 0; i < prefix.size() && i + 1 < static_cast<size_t>(kCells); ++i) {
        symbol_[i] = prefix[i];
        if (!passes(static_cast<int32_t>(i + 1))) done_ = true;
        depth_ = root_ = static_cast<int32_t>(i + 2);
    }
}

bool LinkBoardSearch::run(uint64_t budget) {
    while (!done_ && budget-- > 0) {
        int8_t& s = symbol_[depth_ - 1];
        if (s == static_cast<int8_t>(kSymbols.size())) {
            if (depth_ == root_) {
                done_ = true;
                break;
            }
            s = 0;
            --depth_;
            ++symbol_[depth_ - 1];
            continue;
        }
        ++tries_;
        if (depth_ <= kLoggedDepths && events_.place) events_.place(depth_, s);
        if (depth_ == kCells) {
            examineFullBoard();
            ++s;
        } else if (passes(depth_)) {
            ++depth_;
        } else {
            ++s;
        }
    }
    return !done_;
}

std::vector<std::string> allLinkBoards(unsigned threads, const std::function<void(double)>& progress) {
    // The search splits into one part per choice of the first three cells.
    constexpr int kPrefixCells = 3;
    constexpr int kParts = 6 * 6 * 6;
    std::vector<std::vector<std::string>> found(kParts);
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable partDone;
    int finished = 0;
    auto work = [&] {
        for (int part; (part = next.fetch_add(1)) < kParts;) {
            std::vector<int8_t> prefix(kPrefixCells);
            for (int i = kPrefixCells - 1, rest = part; i >= 0; --i, rest /= 6) prefix[i] = static_cast<int8_t>(rest % 6);
            LinkBoardSearch search({{}, [&](int32_t, const std::string& board) { found[part].push_back(board); }},
                                   prefix);
            while (search.run(uint64_t(1) << 32)) {
            }
            {
                std::lock_guard lock(mutex);
                ++finished;
            }
            partDone.notify_one();
        }
    };
    threads = std::max(1u, std::min(threads, 256u));
    // With progress to tell, the calling thread waits for each finished part and every worker
    // searches; without, the calling thread is one of the workers.
    const unsigned pooled = progress && threads > 1 ? threads : threads - 1;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < pooled; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads than asked: the rest of the work waits for those there are
        }
    }
    if (progress && !pool.empty()) {
        std::unique_lock lock(mutex);
        int told = -1;
        while (finished < kParts) {
            if (finished != told) {
                told = finished;
                const double share = static_cast<double>(finished) / kParts;
                lock.unlock();
                progress(share);
                lock.lock();
            }
            partDone.wait(lock, [&] { return finished != told; });
        }
    }
    work();  // whatever no worker took (all of it without a pool)
    for (auto& t : pool) t.join();
    if (progress) progress(1.0);
    std::vector<std::string> all;
    for (auto& part : found) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace cw::linepuzzle
