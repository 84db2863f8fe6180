#pragma once
// The 4 x 4 three-colour board search of the link-level generator, as a resumable depth-first search:
// cells filled in index order, each trying "A", "a", "B", "b", "C", "c", pruned by the generator's
// partial tests. `run` goes on for a number of tries and can be called again, so a scene spreads the
// search over frames and a tool runs it to the end. Pure code.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cw::linepuzzle {

class LinkBoardSearch {
  public:
    static constexpr int32_t kSide = 4;
    static constexpr int32_t kCells = kSide * kSide;
    static constexpr std::array<const char*, 6> kSymbols = {"A", "a", "B", "b", "C", "c"};
    /// Depths that log each try ("Place k:" + symbol index).
    static constexpr int32_t kLoggedDepths = 9;

    struct Events {
        std::function<void(int32_t depth, int32_t symbol)> place;              // depths 1 to 9
        std::function<void(int32_t number, const std::string& board)> good;  // a valid full board
    };

    /// The whole search, or only the boards that start with the symbol indexes of `prefix` (a part of
    /// the search that runs on its own thread; the parts' boards in prefix order are the whole run's).
    explicit LinkBoardSearch(Events events, const std::vector<int8_t>& prefix = {});

    /// Goes on for at most `budget` tries (a try is one symbol at one depth); false once finished.
    bool run(uint64_t budget);
    bool finished() const { return done_; }
    int32_t goodBoards() const { return good_; }
    uint64_t tries() const { return tries_; }
    /// Full boards examined so far (tries at depth 16).
    uint64_t fullBoards() const { return full_; }

  private:
    struct Prefix {
        bool bad = false;          // a letter stood three times, or twice as neighbours
        std::array<int8_t, 3> count{};
        std::array<int8_t, 3> first{};
    };
    bool passes(int32_t depth);
    bool lockedAbove(int32_t cell) const;
    bool sidesCanCarryLine(int32_t cell, int32_t lastPlaced) const;
    void examineFullBoard();

    Events events_;
    std::array<int8_t, kCells> symbol_{};
    std::array<Prefix, kCells + 1> prefix_{};
    int32_t depth_ = 1;
    int32_t root_ = 1;  // the shallowest depth this search tries
    int32_t extraCutsFrom_ = 3;
    int32_t good_ = 0;
    uint64_t tries_ = 0, full_ = 0;
    bool done_ = false;
};

}  // namespace cw::linepuzzle

namespace cw::linepuzzle {

/// Every valid board of the whole search, in the search's order, found on `threads` threads at once.
/// `progress` (if set) hears the share done, 0 to 1, from the calling thread.
std::vector<std::string> allLinkBoards(unsigned threads, const std::function<void(double)>& progress = {});

}  // namespace cw::linepuzzle
