/*
 * Finds a cheapest pairing of rows and columns by adding one row at a time to a matching that is
 * already optimal for the rows before it. Rows and columns count from 1 in p_, u_ and v_, and 0
 * stands for "none". solve builds everything from scratch, while rematchRow needs the potentials
 * left by an earlier solve or taken over through copyMatch.
 */
#include "solver/Matching.h"

#include <algorithm>
#include <limits>

namespace cw::levels {

// One row's pass: matches row `row` (1-based) into the matching of the other rows along a shortest
// augmenting path, keeping the potentials feasible.
void Matching::augmentRow(int row, const std::vector<int>& cost, int n) {
    const int inf = std::numeric_limits<int>::max() / 4;
    // Column 0 is a dummy that holds the row being placed, so the search can start from it like
    // from a matched column.
    p_[0] = row;
    int j0 = 0;
    minv_.assign(n + 1, inf);
    used_.assign(n + 1, 0);
    do {
        used_[j0] = 1;
        int i0 = p_[j0], delta = inf, j1 = 0;
        for (int j = 1; j <= n; ++j) {
            if (used_[j]) continue;
            int cur = cost[(i0 - 1) * n + (j - 1)] - u_[i0] - v_[j];
            if (cur < minv_[j]) {
                minv_[j] = cur;
                way_[j] = j0;
            }
            if (minv_[j] < delta) {
                delta = minv_[j];
                j1 = j;
            }
        }
        // Shifting by delta makes the edge to j1 tight while edges already matched stay tight.
        for (int j = 0; j <= n; ++j) {
            if (used_[j]) {
                u_[p_[j]] += delta;
                v_[j] -= delta;
            } else {
                minv_[j] -= delta;
            }
        }
        j0 = j1;
    } while (p_[j0] != 0);
    // Walks back along way_, moving each row one column on, until the dummy column is reached.
    do {
        int j1 = way_[j0];
        p_[j0] = p_[j1];
        j0 = j1;
    } while (j0);
}

int Matching::total(const std::vector<int>& cost, int n) const {
    int sum = 0;
    for (int j = 1; j <= n; ++j) sum += cost[(p_[j] - 1) * n + (j - 1)];
    return sum;
}

// With rows {4, 1} and {2, 0}, row 1 first takes column 2, then row 2 takes column 1, for a total
// of 3 instead of 4.
int Matching::solve(const std::vector<int>& cost, int n) {
    u_.assign(n + 1, 0);
    v_.assign(n + 1, 0);
    p_.assign(n + 1, 0);
    way_.assign(n + 1, 0);
    for (int i = 1; i <= n; ++i) augmentRow(i, cost, n);
    return total(cost, n);
}

int Matching::rematchRow(int row, const std::vector<int>& cost, int n) {
    const int r = row + 1;
    // Frees the row's old column, the one gap the new path can end in.
    for (int j = 1; j <= n; ++j)
        if (p_[j] == r) p_[j] = 0;
    // The lowest reduced cost of the new row is zero, so every potential stays feasible.
    int low = std::numeric_limits<int>::max();
    for (int j = 1; j <= n; ++j) low = std::min(low, cost[row * n + (j - 1)] - v_[j]);
    u_[r] = low;
    augmentRow(r, cost, n);
    return total(cost, n);
}

void Matching::copyMatch(const Matching& from, int n) {
    u_ = from.u_;
    v_ = from.v_;
    p_ = from.p_;
    // Only the size matters here, since augmentRow writes an entry before following it.
    way_.assign(n + 1, 0);
}

}  // namespace cw::levels
