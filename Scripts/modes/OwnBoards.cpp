/*
 * Reads a text of solved boards, one per line, and sorts them into playable boards and records
 * left out with a reason. The constructor only splits and trims; the solving happens in step(),
 * one record at a time, so a caller can pause between records and call again to go on. Every
 * search draws on one shared node budget, and listed boards are remembered by their dots to catch
 * repeats. The result is complete once step() has returned true.
 */
#include "modes/OwnBoards.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"

namespace cw::modes {

namespace {

bool isSpace(char c) {
    // Compares plain characters, so neither the locale nor a negative char value matters.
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
    // Finds the largest side whose square fits: 10 characters give 3, and 9 is not 10, so the
    // record is refused.
    int side = 0;
    while ((side + 1) * (side + 1) <= static_cast<int>(record.size())) ++side;
    if (side < 2 || side > linepuzzle::kMaxLinkSide || side * side != static_cast<int>(record.size())) return {};
    for (char c : record)
        if (c != '#' && !std::isalpha(static_cast<unsigned char>(c))) return {};
    return linepuzzle::puzzleOf(record);
}

}  // namespace

OwnBoardsCheck::OwnBoardsCheck(const std::string& text, uint64_t nodeLimit, uint64_t budget)
    : nodeLimit_(nodeLimit), budget_(budget) {
    // Leaves no records to check, so step() returns true at once.
    if (text.size() > kMaxOwnBoardsFileBytes) {
        out_.tooLarge = true;
        return;
    }
    for (const std::string& raw : linepuzzle::splitPackLines(text)) {
        std::string line = trimmed(raw);
        if (line.empty()) continue;
        if (static_cast<int>(records_.size()) >= kMaxOwnRecords)
            ++out_.unreadRecords;
        else
            records_.push_back(std::move(line));
    }
}

bool OwnBoardsCheck::step(const std::function<bool()>& pause) {
    while (checked() < records()) {
        checkNext();
        // Counted after the check, so a reader on another thread sees finished records. The
        // relaxed order publishes nothing else: handing over the result needs its own
        // synchronization.
        checked_.fetch_add(1, std::memory_order_relaxed);
        // The pause is not asked after the last record, so false always means that work is left.
        if (checked() < records() && pause()) return false;
    }
    return true;
}

void OwnBoardsCheck::checkNext() {
    const int record = checked() + 1;
    const std::string puzzle = puzzleOfRecord(records_[static_cast<size_t>(record - 1)]);
    if (puzzle.empty()) {
        out_.leftOut.push_back({record, OwnBoardFault::NotABoard});
        return;
    }
    // Comes before the limit on boards, so a repeat beyond it is still reported as a repeat. Just
    // listed boards are remembered; a repeated unsolvable one is searched again.
    if (const auto it = seen_.find(puzzle); it != seen_.end()) {
        out_.leftOut.push_back({record, OwnBoardFault::Repeated, it->second});
        return;
    }
    if (static_cast<int>(out_.boards.size()) >= kMaxOwnBoards) {
        out_.leftOut.push_back({record, OwnBoardFault::TooMany});
        return;
    }
    if (budget_ == 0) {
        out_.leftOut.push_back({record, OwnBoardFault::TooHard});
        return;
    }
    linepuzzle::SolveOptions options;
    // Two solutions are enough to tell a unique board from an ambiguous one.
    options.maxSolutions = 2;
    // With 300,000 nodes left in the budget and a limit of 1,000,000, this search gets 300,000.
    options.nodeLimit = std::min(nodeLimit_, budget_);
    const linepuzzle::SolveResult r = linepuzzle::solveLinePuzzle(puzzle, options);
    // Charged whatever the outcome; the min keeps the unsigned budget from wrapping below zero.
    budget_ -= std::min(budget_, r.nodes);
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
            // Both dots of a line carry the same letter, so the set counts each line once.
            level.lines = static_cast<int>(letters.size());
            level.number = record;
            seen_.emplace(puzzle, record);
            out_.boards.push_back(std::move(level));
            return;
        }
        case linepuzzle::SolveStatus::Invalid: fault = OwnBoardFault::NotABoard; break;
        case linepuzzle::SolveStatus::Unsolvable: fault = OwnBoardFault::NoSolution; break;
        case linepuzzle::SolveStatus::Multiple: fault = OwnBoardFault::ManySolutions; break;
        case linepuzzle::SolveStatus::Stopped: fault = OwnBoardFault::TooHard; break;
    }
    out_.leftOut.push_back({record, fault});
}

OwnBoards readOwnBoards(const std::string& text, uint64_t nodeLimit, uint64_t budget) {
    OwnBoardsCheck check(text, nodeLimit, budget);
    check.step([] { return false; });
    return std::move(check.result());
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
