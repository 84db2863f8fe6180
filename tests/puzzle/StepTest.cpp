/*
 * Checks the two one-letter spellings of a step and the conversions between whole strings of them.
 * In a solution, case tells a walk from a push; in a history both are capitals, and a push uses
 * the letter after its walk's. So U is a push up in a solution but a walk up in a history.
 */
#include <gtest/gtest.h>

#include <string>

#include "puzzle/Step.h"

namespace {

using cw::puzzle::Direction;
using cw::puzzle::Step;

TEST(StepLetters, BothSpellingsOfEveryStep) {
    struct Case {
        Step step;
        char letter, history;
        // Rows grow downwards, so up is -1.
        int col, row;
    };
    const Case cases[] = {
        {{Direction::Up, false}, 'u', 'U', 0, -1},   {{Direction::Up, true}, 'U', 'V', 0, -1},
        {{Direction::Down, false}, 'd', 'D', 0, 1},  {{Direction::Down, true}, 'D', 'E', 0, 1},
        {{Direction::Left, false}, 'l', 'L', -1, 0}, {{Direction::Left, true}, 'L', 'M', -1, 0},
        {{Direction::Right, false}, 'r', 'R', 1, 0}, {{Direction::Right, true}, 'R', 'S', 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        EXPECT_EQ(cw::puzzle::letterOf(c.step), c.letter);
        EXPECT_EQ(cw::puzzle::historyLetterOf(c.step), c.history);
        EXPECT_EQ(cw::puzzle::stepOfLetter(c.letter), c.step);
        EXPECT_EQ(cw::puzzle::stepOfHistoryLetter(c.history), c.step);
        const auto o = cw::puzzle::offsetOf(c.step.direction);
        EXPECT_EQ(o.col, c.col);
        EXPECT_EQ(o.row, c.row);
        const auto back = cw::puzzle::offsetOf(cw::puzzle::opposite(c.step.direction));
        // A step and its opposite must cancel out to no movement.
        EXPECT_EQ(back.col, -c.col);
        EXPECT_EQ(back.row, -c.row);
    }
    // Neither spelling takes anything else; the history's push letters are no solution letters.
    for (char c : std::string("xX0 \n\0sm", 9)) {
        // The explicit length 9 keeps the null byte inside the string and takes in the terminator
        // too.
        EXPECT_FALSE(cw::puzzle::stepOfHistoryLetter(c)) << int(c);
        EXPECT_FALSE(cw::puzzle::stepOfLetter(c)) << int(c);
    }
    for (char c : std::string("SMVE")) EXPECT_FALSE(cw::puzzle::stepOfLetter(c)) << c;
}

TEST(StepLetters, AHistoryAndASolutionSpellEachOther) {
    // Three walks right and one push up.
    EXPECT_EQ(cw::puzzle::solutionOfHistory("RRRV"), "rrrU");
    EXPECT_EQ(cw::puzzle::historyOfSolution("rrrU"), "RRRV");
    EXPECT_EQ(cw::puzzle::solutionOfHistory(""), "");
    const std::string all = "udlrUDLR";
    // All eight letters go through: udlrUDLR becomes UDLRVEMS and must come back unchanged.
    EXPECT_EQ(cw::puzzle::solutionOfHistory(*cw::puzzle::historyOfSolution(all)), all);
    // One bad letter refuses the whole string; it is not skipped.
    EXPECT_FALSE(cw::puzzle::solutionOfHistory("RRxV")) << "a letter that is no history letter";
    EXPECT_FALSE(cw::puzzle::historyOfSolution("rr V")) << "a letter that is no solution letter";
}

}  // namespace
