/*
 * Converts whole move strings between the two spellings, each letter passing through a `Step`.
 */
#include "puzzle/Step.h"

namespace cw::puzzle {

namespace {

template <class Read, class Write>
std::optional<std::string> respell(std::string_view letters, Read read, Write write) {
    std::string out;
    out.reserve(letters.size());
    for (char c : letters) {
        const std::optional<Step> step = read(c);
        // One unknown letter discards the whole result; empty input yields an empty string, not
        // nothing.
        if (!step) return std::nullopt;
        out.push_back(write(*step));
    }
    return out;
}

}  // namespace

std::optional<std::string> solutionOfHistory(std::string_view history) {
    // `letterOf` is overloaded, so `Write` could not be deduced from its bare name.
    return respell(history, stepOfHistoryLetter, [](Step s) { return letterOf(s); });
}

std::optional<std::string> historyOfSolution(std::string_view solution) {
    return respell(solution, stepOfLetter, historyLetterOf);
}

}  // namespace cw::puzzle
