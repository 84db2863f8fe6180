#pragma once
// The box puzzle's moves in one vocabulary: a direction, a step (a direction and whether it pushes a
// box) and the letters that spell them. Solutions, the solver's and the planner's output and every tool
// spell a step "u", "d", "l", "r" for a walk and "U", "D", "L", "R" for a push. The play scene's
// `StepsHistory` keeps its own spelling (walks "R", "L", "U", "D", pushes "S", "M", "V", "E"); the
// two meet only through the functions here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw::puzzle {

/// The four directions, in the order the solver indexes its cell offsets.
enum class Direction : uint8_t { Up, Down, Left, Right };

inline constexpr std::array<Direction, 4> kDirections = {Direction::Up, Direction::Down, Direction::Left,
                                                         Direction::Right};

constexpr int indexOf(Direction d) { return static_cast<int>(d); }
constexpr Direction directionAt(int index) { return static_cast<Direction>(index & 3); }

constexpr Direction opposite(Direction d) {
    switch (d) {
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
        case Direction::Left: return Direction::Right;
        case Direction::Right: break;
    }
    return Direction::Left;
}

/// One cell's move on the map's grid: rows count downward, as in the map text.
struct CellOffset {
    int col = 0;
    int row = 0;
};

constexpr CellOffset offsetOf(Direction d) {
    switch (d) {
        case Direction::Up: return {0, -1};
        case Direction::Down: return {0, 1};
        case Direction::Left: return {-1, 0};
        case Direction::Right: break;
    }
    return {1, 0};
}

/// One step of the worker: a walk, or a push of the box ahead.
struct Step {
    Direction direction = Direction::Up;
    bool push = false;
    bool operator==(const Step&) const = default;
};

/// The walk letters "u", "d", "l", "r", one per direction in `Direction` order.
inline constexpr std::array<char, 4> kWalkLetters = {'u', 'd', 'l', 'r'};

/// "u" "d" "l" "r" for a walk, "U" "D" "L" "R" for a push.
constexpr char letterOf(Step s) {
    const char walk = kWalkLetters[static_cast<std::size_t>(indexOf(s.direction))];
    return s.push ? static_cast<char>(walk - 'a' + 'A') : walk;
}
constexpr char letterOf(Direction d) { return letterOf(Step{d, false}); }

/// The step a solution letter spells; nothing for any other character.
constexpr std::optional<Step> stepOfLetter(char c) {
    for (Direction d : kDirections) {
        if (c == letterOf(Step{d, false})) return Step{d, false};
        if (c == letterOf(Step{d, true})) return Step{d, true};
    }
    return std::nullopt;
}

/// `StepsHistory`'s letter of a step: walks "R" "L" "U" "D", pushes "S" "M" "V" "E".
constexpr char historyLetterOf(Step s) {
    constexpr char kWalk[4] = {'U', 'D', 'L', 'R'};
    constexpr char kPush[4] = {'V', 'E', 'M', 'S'};
    const auto i = static_cast<std::size_t>(indexOf(s.direction));
    return s.push ? kPush[i] : kWalk[i];
}

/// The step a history letter records; nothing for any other character.
constexpr std::optional<Step> stepOfHistoryLetter(char c) {
    for (Direction d : kDirections) {
        if (c == historyLetterOf(Step{d, false})) return Step{d, false};
        if (c == historyLetterOf(Step{d, true})) return Step{d, true};
    }
    return std::nullopt;
}

/// A history spelled as a solution ("RRRV" gives "rrrU"); nothing when a letter is no history letter.
std::optional<std::string> solutionOfHistory(std::string_view history);
/// A solution spelled as a history ("rrrU" gives "RRRV"); nothing when a letter is no solution letter.
std::optional<std::string> historyOfSolution(std::string_view solution);

}  // namespace cw::puzzle
