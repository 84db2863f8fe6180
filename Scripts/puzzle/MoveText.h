#pragma once
// The genre's move notation: "u" "d" "l" "r" for steps, "U" "D" "L" "R" for pushes. The play history
// writes walks "R" "L" "U" "D" and pushes "S" "M" "V" "E"; these turn one into the other. Directions
// are numbered as in play: 0 right, 1 left, 2 up, 3 down.
#include <string>
#include <string_view>

namespace cw::puzzle {

/// The notation letter of a history letter; 0 for anything else.
inline char moveLetterOf(char historyLetter) {
    switch (historyLetter) {
        case 'R': return 'r';
        case 'L': return 'l';
        case 'U': return 'u';
        case 'D': return 'd';
        case 'S': return 'R';
        case 'M': return 'L';
        case 'V': return 'U';
        case 'E': return 'D';
        default: return 0;
    }
}

/// The history as notation text; letters that are no move are left out.
inline std::string movesText(std::string_view history) {
    std::string out;
    out.reserve(history.size());
    for (char c : history)
        if (char m = moveLetterOf(c)) out.push_back(m);
    return out;
}

/// The direction of a notation letter, either case; -1 for anything else.
inline int directionOfMove(char letter) {
    switch (letter) {
        case 'r': case 'R': return 0;
        case 'l': case 'L': return 1;
        case 'u': case 'U': return 2;
        case 'd': case 'D': return 3;
        default: return -1;
    }
}

/// A text read as moves: the directions in order ('0' to '3'), and where the first character that is
/// neither a move letter nor white space stands (npos when there is none; the directions stop there).
struct MovesRead {
    std::string directions;
    std::size_t badAt = std::string::npos;
};

inline MovesRead readMovesText(std::string_view text) {
    MovesRead r;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const int d = directionOfMove(c);
        if (d < 0) {
            r.badAt = i;
            break;
        }
        r.directions.push_back(static_cast<char>('0' + d));
    }
    return r;
}

/// Whether a text reads as moves and nothing else (at least one letter; white space between).
inline bool isMovesText(std::string_view text) {
    const MovesRead r = readMovesText(text);
    return r.badAt == std::string::npos && !r.directions.empty();
}

}  // namespace cw::puzzle
