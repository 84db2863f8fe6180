#include "linepuzzle/PipeLinePaths.h"

namespace cw::linepuzzle {

bool pipeCellsConnected(int32_t v1, int32_t v2, int32_t d) {
    if (v2 < 0 || v2 > d * d - 1) return false;
    if (v1 / d == v2 / d) return v1 - v2 == 1 || v2 - v1 == 1;
    const int32_t rows = v1 / d - v2 / d;
    return (rows == 1 || rows == -1) && v1 % d == v2 % d;
}

namespace {

struct Search {
    int32_t d;
    int32_t maxLines;
    const std::function<void(const std::string&)>& write;
    std::string board;
    int32_t lines = 0;

    // `number` is the code of the path's last cell `p`. The board is changed in place and put back
    // after each branch; that visits the same boards in the same order as copying it per branch.
    void next(int32_t p, int32_t number) {
        if (number == d * d + 57) return;
        const int32_t candidates[4] = {p + 1, p - 1, p + d, p - d};
        for (int32_t q : candidates) {
            if (lines >= maxLines) return;
            if (!pipeCellsConnected(p, q, d) || board[q] != '#') continue;
            board[q] = static_cast<char>(number + 1);
            if (number > (d - 2) * (d - 2) + 65) {
                write(board);
                ++lines;
            }
            next(q, number + 1);
            board[q] = '#';
        }
    }
};

}  // namespace

int32_t pipeLinePaths(int32_t start, const PipeLineLimits& limits, const std::function<void(const std::string&)>& write) {
    const int32_t d = limits.dimension;
    if (d < 1 || start < 0 || start >= d * d) return 0;
    Search s{d, limits.maxLines, write, std::string(static_cast<size_t>(d * d), '#')};
    s.board[start] = 'A';
    s.next(start, 65);
    return s.lines;
}

}  // namespace cw::linepuzzle
