#pragma once
// Line-puzzle generator: random boards covered by lines that never touch themselves, kept when the
// solver finds exactly one solution and no line is trivial. A seed always gives the same board. Also the
// eight symmetries of a square board and a key that is equal for boards that are the same up to them
// (and up to the naming of the letters). Pure code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw::linepuzzle {

struct GenerateOptions {
    int32_t dimension = 5;  // board side D (3 to 16)
    int32_t colours = 4;    // number of lines (at most 16, "A" to "P")
    uint64_t seed = 1;
    int maxAttempts = 5000;                // random coverings tried before giving up
    int32_t minLineCells = 3;              // shortest line, endpoints included; 3 keeps endpoints apart
    uint64_t solverNodeLimit = 2'000'000;  // per uniqueness check; a board that needs more is skipped
};

struct GeneratedBoard {
    std::string puzzle;    // "#" and the endpoints
    std::string solved;    // every cell a letter, path cells in lower case
    int attempts = 0;      // coverings tried, this one included
    uint64_t nodes = 0;    // solver nodes of the uniqueness check
    uint64_t guesses = 0;  // solver nodes with more than one way on: a measure of difficulty
};

/// One good board for the options, or none within `maxAttempts`.
std::optional<GeneratedBoard> generateBoard(const GenerateOptions& options);

/// A random covering of the board by `colours` lines that never touch themselves (each line cell has
/// exactly its path neighbours in its colour), as a solved board; none when the attempt got stuck.
/// `state` is the random generator's state, advanced by the call.
std::optional<std::string> randomCovering(int32_t dimension, int32_t colours, int32_t minLineCells,
                                          uint64_t& state);

/// Why a solved board is trivial ("" when it is not): a line of two cells (adjacent endpoints) or a
/// straight line across the whole board.
std::string trivialReason(const std::string& solved);

/// Symmetry `t` (0 to 7) of a square board: 0 identity, 1-3 quarter turns clockwise, 4 mirror left to
/// right, 5-7 the mirror turned.
std::string transformBoard(const std::string& cells, int t);

/// Equal for two boards that are the same up to rotation, mirror and renaming of the letters.
std::string canonicalKey(const std::string& cells);

}  // namespace cw::linepuzzle

namespace cw::linepuzzle {

/// A run of levels of one size and line count within a pack.
struct PackTier {
    int32_t dimension = 5;
    int32_t colours = 4;
    int32_t count = 1;
};

struct PackOptions {
    std::vector<PackTier> tiers;
    uint64_t seed = 1;
    int candidatesPerLevel = 3;  // boards made per level shipped; each tier keeps its easiest ones
    int maxAttempts = 20000;     // per board
};

/// Boards for every tier in order, none the same as another up to symmetry; within a tier ordered
/// by the solver's guesses (easiest first), so difficulty rises through the pack. Board i of a tier
/// comes from seed `options.seed` * 1000003 + running number, so a seed always gives the same pack.
/// Empty when a tier cannot be filled.
std::vector<GeneratedBoard> generatePack(const PackOptions& options);

/// The 50 levels of "LinkLevels": 5 x 5 for levels 1-10, then 6 x 6, 7 x 7, 8 x 8 and 9 x 9 for ten
/// levels each, with 4 lines at first and 10 on the last boards.
std::vector<PackTier> linkLevelsPlan();

}  // namespace cw::linepuzzle

namespace cw::linepuzzle {

/// A pack of the line mode: one board size, a mix of line counts, boards kept by how hard the solver
/// finds them.
struct ModePackOptions {
    int32_t dimension = 5;
    std::vector<int32_t> colours;          // line counts the candidates take in turn
    int32_t count = 150;
    int32_t easyCount = 10;                // the first levels, which may be solved by forced moves alone
    uint64_t seed = 1;
    int candidatesPerLevel = 10;           // boards made per level shipped
    int maxAttempts = 20000;               // per board
    std::vector<std::string> exclude;      // canonical keys no board may have (other packs)
};

struct ModePack {
    std::vector<GeneratedBoard> boards;    // in the order of the pack, easiest first
    int withGuesses = 0;                   // candidates the solver could not finish by forced moves alone
    int candidates = 0;
};

/// The line counts of the line mode's pack of board side `dimension` (5 to 9); empty for other sides.
std::vector<int32_t> modePackColours(int32_t dimension);

/// The line mode's measure of difficulty: the solver's guesses, then its nodes.
bool easierThan(const GeneratedBoard& a, const GeneratedBoard& b);

/// Makes the candidates (board i from seed `seed` * 1000003 + i, line counts in turn), drops those
/// equal up to symmetry to an excluded key or to an earlier candidate, and picks `count` of them:
/// `easyCount` from the easy end, the rest spread over the candidates that need a guess (filled with
/// the hardest of the others when there are too few), all ordered by `easierThan`. Empty when the
/// candidates cannot be made.
ModePack generateModePack(const ModePackOptions& options);

/// The canonical keys of every complete level of a pack text in the form of "LinkLevels".
std::vector<std::string> packKeys(const std::string& packText);
/// A pack's text: its boards as blocks numbered from 1.
std::string packText(const std::vector<GeneratedBoard>& boards);

}  // namespace cw::linepuzzle
