#pragma once
// Moves as a player pastes them: the solution letters of Step.h ("u" "d" "l" "r", upper case for
// pushes) with white space and line breaks anywhere between them.
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Step.h"

namespace cw::puzzle {

/// A text read as moves: the steps in order, and where the first character that is neither a solution
/// letter nor white space stands (npos when there is none; the steps stop there).
struct MovesRead {
    std::vector<Step> steps;
    std::size_t badAt = std::string::npos;
};

inline MovesRead readMovesText(std::string_view text) {
    MovesRead r;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const std::optional<Step> step = stepOfLetter(c);
        if (!step) {
            r.badAt = i;
            break;
        }
        r.steps.push_back(*step);
    }
    return r;
}

}  // namespace cw::puzzle
