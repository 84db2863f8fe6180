#include "modes/OwnBoards.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"

namespace cw::modes {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a])) ++a;
    while (b > a && isSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

/// The puzzle of a record (path cells back to "#"), or empty when it is no square board of letters
/// and "#" the readers take.
std::string puzzleOfRecord(const std::string& record) {
    int side = 0;
    while ((side + 1) * (side + 1) <= static_cast<int>(record.size())) ++side;
    if (side < 2 || side > linepuzzle::kMaxLinkSide || side * side != static_cast<int>(record.size())) return {};
    for (char c : record)
        if (c != '#' && !std::isalpha(static_cast<unsigned char>(c))) return {};
    return linepuzzle::puzzleOf(record);
}

}  // namespace

OwnBoards readOwnBoards(const std::string& text, uint64_t nodeLimit, uint64_t budget) {
    OwnBoards out;
    if (text.size() > kMaxOwnBoardsFileBytes) {
        out.tooLarge = true;
        return out;
    }
    std::map<std::string, int> seen;  // dots -> the record that listed them
    int record = 0;
    for (const std::string& raw : linepuzzle::splitPackLines(text)) {
        const std::string line = trimmed(raw);
        if (line.empty()) continue;
        if (++record > kMaxOwnRecords) {
            ++out.unreadRecords;
            continue;
        }
        const std::string puzzle = puzzleOfRecord(line);
        if (puzzle.empty()) {
            out.leftOut.push_back({record, OwnBoardFault::NotABoard});
            continue;
        }
        if (const auto it = seen.find(puzzle); it != seen.end()) {
            out.leftOut.push_back({record, OwnBoardFault::Repeated, it->second});
            continue;
        }
        if (static_cast<int>(out.boards.size()) >= kMaxOwnBoards) {
            out.leftOut.push_back({record, OwnBoardFault::TooMany});
            continue;
        }
        if (budget == 0) {
            out.leftOut.push_back({record, OwnBoardFault::TooHard});
            continue;
        }
        linepuzzle::SolveOptions options;
        options.maxSolutions = 2;
        options.nodeLimit = std::min(nodeLimit, budget);
        const linepuzzle::SolveResult r = linepuzzle::solveLinePuzzle(puzzle, options);
        budget -= std::min(budget, r.nodes);
        OwnBoardFault fault = OwnBoardFault::NotABoard;
        switch (r.status) {
            case linepuzzle::SolveStatus::Unique: {
                LineLevel level;
                level.puzzle = puzzle;
                level.solved = r.solved;
                level.dimension = linepuzzle::dimensionFor(puzzle.size());
                std::set<char> letters;
                for (char c : puzzle)
                    if (c != '#') letters.insert(c);
                level.lines = static_cast<int>(letters.size());
                level.number = record;
                seen.emplace(puzzle, record);
                out.boards.push_back(std::move(level));
                continue;
            }
            case linepuzzle::SolveStatus::Invalid: fault = OwnBoardFault::NotABoard; break;
            case linepuzzle::SolveStatus::Unsolvable: fault = OwnBoardFault::NoSolution; break;
            case linepuzzle::SolveStatus::Multiple: fault = OwnBoardFault::ManySolutions; break;
            case linepuzzle::SolveStatus::Stopped: fault = OwnBoardFault::TooHard; break;
        }
        out.leftOut.push_back({record, fault});
    }
    return out;
}

std::string describe(const OwnBoardLeftOut& out) {
    const std::string board = "board " + std::to_string(out.record);
    switch (out.fault) {
        case OwnBoardFault::NotABoard: return board + ": not a board (a square of letters, each dot letter twice)";
        case OwnBoardFault::NoSolution: return board + ": no solution";
        case OwnBoardFault::ManySolutions: return board + ": more than one solution";
        case OwnBoardFault::TooHard: return board + ": too hard to check";
        case OwnBoardFault::Repeated: return board + ": the same dots as board " + std::to_string(out.sameAs);
        case OwnBoardFault::TooMany:
            return board + ": past the first " + std::to_string(kMaxOwnBoards) + " boards";
    }
    return board;
}

}  // namespace cw::modes
