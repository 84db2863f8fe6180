#pragma once
// The assignment method behind both searches' lower bounds, kept in one place so the optimal and the
// greedy searches bound a position the same way.
#include <vector>

namespace cw::levels {

// Minimum-cost perfect matching (Hungarian method, O(n^3)); rows are boxes, columns their
// destinations, `cost` row-major n x n. The potentials stay after a solve, so a matching whose one
// row changed is found again in O(n^2).
class Matching {
  public:
    int solve(const std::vector<int>& cost, int n);
    // The matching after the costs of row `row` (0-based) changed, from the optimal matching and
    // potentials this object holds for the costs before the change: only that row is matched again.
    int rematchRow(int row, const std::vector<int>& cost, int n);
    // Takes over another matching's result and potentials (to rematch a row of it).
    void copyMatch(const Matching& from, int n);

  private:
    void augmentRow(int row, const std::vector<int>& cost, int n);
    int total(const std::vector<int>& cost, int n) const;

    std::vector<int> u_, v_, p_, way_, minv_;
    std::vector<char> used_;
};

}  // namespace cw::levels
