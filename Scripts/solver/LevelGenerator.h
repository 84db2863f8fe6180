#pragma once
// Level generator: random rooms, targets, a breadth-first search over pulls from the solved state
// for a start far from it, then the solver for the reference solution. Only node limits are used,
// so a seed always gives the same pack.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::levels {

struct PackProfile {
    std::string name;
    int firstLevel = 1;
    int minBoxes = 2, maxBoxes = 3;
    int minWidth = 5, maxWidth = 8;  // inner room size, walls excluded
    int minHeight = 4, maxHeight = 6;
    int minRects = 3, maxRects = 5;  // rectangles whose union is the room
    int minPushes = 8;
    int extraPulls = 0;             // random pulls after the breadth-first part, for many boxes
    double meanMoves = 47.0;        // the pack's aim for the mean reference length
    double poolFactor = 2.0;        // candidates kept per level shipped, for the length mix
    uint64_t solveNodes = 400'000;  // optimal search per candidate
};

// Profiles of the five packs "Entrance", "Easy", "Medium", "Hard", "Extreme"; null for another name.
const PackProfile* packProfile(const std::string& name);

struct GeneratorOptions {
    uint64_t reverseNodeLimit = 150'000;  // states of the pull search per candidate
    uint64_t solveNodeLimit = 0;          // optimal search per candidate; 0 takes the profile's
    uint64_t fallbackNodeLimit = 2'000'000;
    double poolFactor = 0;  // 0 takes the profile's
    int maxAttemptsPerLevel = 40;
    uint64_t finalSolveNodes = 0;  // a second, larger optimal search for the chosen levels not yet proven
    int jobs = 1;                  // threads trying candidates; the result does not depend on it
    std::function<void(const std::string&)> progress;
};

struct GeneratedLevel {
    PuzzleMap map;
    std::vector<std::string> rows;
    std::string title;
    std::string solution;
    int moves = 0;
    int pushes = 0;
    bool optimal = false;
    uint64_t seed = 0;
    std::string key;  // canonical key, for duplicates
};

// One candidate from its own seed; false when the room or the search gave nothing usable.
bool generateCandidate(const PackProfile& profile, uint64_t seed, const GeneratorOptions& options,
                       GeneratedLevel& out);

// `count` levels of the pack, unique up to symmetry, ordered by length.
std::vector<GeneratedLevel> generatePack(const PackProfile& profile, uint64_t seed, int count,
                                         const GeneratorOptions& options);

// The pack text: per level "Level n", a title, the map, an empty line, the author line, an empty line,
// the solution in lines of at most 70 letters and an empty line.
std::string writePackText(const PackProfile& profile, const std::vector<GeneratedLevel>& levels);

}  // namespace cw::levels
