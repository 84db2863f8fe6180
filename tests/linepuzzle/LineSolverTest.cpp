// Solver, generator, symmetries.
#include <gtest/gtest.h>

#include <set>

#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineGenerator.h"
#include "linepuzzle/LineSolver.h"

using namespace cw::linepuzzle;

// Checks the solver, the board generator and the symmetry helpers, mostly on boards small enough
// to work out by hand. The solver has to tell a single solution from several, from none and from
// malformed input. Generated boards go back through that solver, which must find exactly the
// solution the generator reported. The symmetry test then shows that turned, mirrored and
// relettered boards share one canonical key. In solved strings an upper-case letter is an endpoint
// and a lower-case one a path cell of the same line.
TEST(LineSolver, StatusOfBoards) {
    struct Case {
        const char* name;
        const char* cells;
        SolveStatus status;
        const char* solved;
    } cases[] = {
        {"unique",
         "A#A"
         "B#B"
         "C#C",
         SolveStatus::Unique,
         "AaA"
         "BbB"
         "CcC"},
        {"along one side, many ways",
         "A##A"
         "####"
         "####"
         "####",
         SolveStatus::Multiple, nullptr},
        {"crossing pairs",
         "A#B"
         "###"
         "B#A",
         SolveStatus::Unsolvable, ""},
        {"a path cell in the puzzle",
         "AaA"
         "B#B"
         "###",
         SolveStatus::Invalid, ""},
        {"letter three times",
         "A#A"
         "A##"
         "###",
         SolveStatus::Invalid, ""},
        {"not square", "A#A#B", SolveStatus::Invalid, ""},
    };
    // A null solved string skips the comparison, since with several solutions the test doesn't fix
    // which one is returned. An empty string is compared, so unsolvable and invalid boards must
    // return no solution.
    for (const auto& c : cases) {
        const SolveResult r = solveLinePuzzle(c.cells);
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.solved) {
            EXPECT_EQ(r.solved, c.solved) << c.name;
        }
        // Only malformed input carries an error text; a well-formed board without a solution does
        // not.
        EXPECT_EQ(r.status == SolveStatus::Invalid, !r.error.empty()) << c.name;
    }
}

// Parity rules out the first board: a path over all 9 cells takes 8 steps and so ends on the
// checkerboard colour it began on, but cells 0 and 5 have different colours.
TEST(LineSolver, CountsEveryPathNotJustEveryColouring) {
    // One line over a 2 x 3 board from corner to corner of the long side: only the snake.
    EXPECT_EQ(solveLinePuzzle("A##"
                              "##A"
                              "###")
                  .status,
              SolveStatus::Unsolvable);
    SolveOptions all;
    // The limit lies well above the expected 2, so the count is exact. Both snakes fill the board
    // with the same letters, so counting distinct solved strings would give 1.
    all.maxSolutions = 100;
    // A 3 x 3 board from one corner to the opposite one has two snakes.
    EXPECT_EQ(solveLinePuzzle("A##"
                              "###"
                              "##A",
                              all)
                  .solutions,
              2);
}

namespace {

// Every line cell has exactly its path neighbours in its colour; endpoints exactly one.
bool linesNeverTouchThemselves(const std::string& solved) {
    const int32_t d = dimensionFor(solved.size());
    for (int32_t i = 0; i < d * d; ++i) {
        int same = 0;
        // The candidates may lie off the board or across a row end, so the range check comes
        // before the string is indexed and cellsConnected drops the wrapped ones.
        for (int32_t q : {i - d, i - 1, i + 1, i + d})
            if (q >= 0 && q < d * d && cellsConnected(i, q, d) &&
                std::tolower(solved[static_cast<size_t>(q)]) == std::tolower(solved[static_cast<size_t>(i)]))
                ++same;
        // In "AaA" each endpoint sees one cell of its colour and the middle sees two. A path cell
        // with a third would mean that two stretches of the line lie side by side.
        if (same != (std::isupper(static_cast<unsigned char>(solved[static_cast<size_t>(i)])) ? 1 : 2))
            return false;
    }
    return true;
}

}  // namespace

TEST(LineGenerator, BoardsAreUniqueCoveredAndRepeatable) {
    for (auto [d, k] : {std::pair{5, 4}, std::pair{7, 6}, std::pair{9, 9}}) {
        GenerateOptions o;
        o.dimension = d;
        o.colours = k;
        o.seed = 42;
        const auto board = generateBoard(o);
        ASSERT_TRUE(board) << d;
        EXPECT_EQ(board->puzzle.size(), static_cast<size_t>(d * d));
        EXPECT_EQ(board->puzzle, puzzleOf(board->solved));
        EXPECT_TRUE(linesNeverTouchThemselves(board->solved)) << board->solved;
        EXPECT_EQ(trivialReason(board->solved), "");
        const SolveResult r = solveLinePuzzle(board->puzzle);
        EXPECT_EQ(r.status, SolveStatus::Unique);
        EXPECT_EQ(r.solved, board->solved);
        std::set<char> letters;
        for (char c : board->puzzle)
            if (c != '#') letters.insert(c);
        // Both endpoints of a colour fall into one set entry, so the set size is the number of
        // colours.
        EXPECT_EQ(letters.size(), static_cast<size_t>(k));
        EXPECT_EQ(generateBoard(o)->solved, board->solved) << "same seed, same board";
        o.seed = 43;
        EXPECT_NE(generateBoard(o)->solved, board->solved);
    }
}

TEST(LineGenerator, TrivialLines) {
    EXPECT_NE(trivialReason("AABbbBCcC"), "");  // A: neighbouring endpoints
    EXPECT_EQ(trivialReason("AaA"
                            "bbb"
                            "BbB"),
              "line A runs straight across the board");
    EXPECT_EQ(trivialReason("AaB"
                            "aab"
                            "AbB"),
              "");
}

TEST(LineSymmetry, EightTransformsShareOneKey) {
    // The 2 x 2 board ab, cd.
    EXPECT_EQ(transformBoard("abcd", 0), "abcd");
    EXPECT_EQ(transformBoard("abcd", 1), "cadb");  // a quarter turn clockwise
    EXPECT_EQ(transformBoard("abcd", 3), "bdac");  // a quarter turn counter-clockwise
    EXPECT_EQ(transformBoard("abcd", 4), "badc");  // mirror left to right
    const std::string board =
        "A#B##"
        "##C#A"
        "#B###"
        "C##D#"
        "###D#";
    std::set<std::string> images, keys;
    for (int t = 0; t < 8; ++t) {
        images.insert(transformBoard(board, t));
        keys.insert(canonicalKey(transformBoard(board, t)));
    }
    // Eight different images prove that the board has no symmetry of its own, so the single key
    // below really joins eight distinct strings.
    EXPECT_EQ(images.size(), 8u);
    EXPECT_EQ(keys.size(), 1u);
    std::string renamed = board;  // A and D swapped
    // Both replacements happen in one pass; two passes would turn every A into D and then all of
    // them back into A.
    for (char& c : renamed) c = c == 'A' ? 'D' : c == 'D' ? 'A' : c;
    EXPECT_EQ(canonicalKey(renamed), canonicalKey(board));
    // Only one D endpoint has moved, from column 3 to column 2 of the bottom row, and the key must
    // still tell the boards apart.
    EXPECT_NE(canonicalKey("A#B##"
                           "##C#A"
                           "#B###"
                           "C##D#"
                           "##D##"),
              canonicalKey(board));
}
