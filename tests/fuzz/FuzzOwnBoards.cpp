// The "My boards" reader: any bytes read to listed boards with exactly one solution and left-out
// records with their place, never more than the bounds allow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "linepuzzle/LineSolver.h"
#include "modes/OwnBoards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cw::modes;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A small search budget keeps each input quick; a board past it is left out as too hard.
    const OwnBoards read = readOwnBoards(text, 20000);
    if (read.boards.size() > static_cast<size_t>(kMaxOwnBoards)) std::abort();
    int last = 0;
    for (const LineLevel& l : read.boards) {
        if (!isOwnBoardKey(l.puzzle) || l.number <= last || l.solved.size() != l.puzzle.size()) std::abort();
        if (cw::linepuzzle::puzzleOf(l.solved) != l.puzzle) std::abort();
        last = l.number;
    }
    for (const OwnBoardLeftOut& o : read.leftOut)
        if (o.record < 1 || o.record > kMaxOwnRecords || describe(o).empty()) std::abort();
    return 0;
}
