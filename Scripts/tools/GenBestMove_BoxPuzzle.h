#pragma once
// Reports the reference move count of every "Extreme" level (601 to 750) as one comma-separated log
// line, read from the pack text the way the play scene reads a level.
#include <cstdint>
#include <string>
#include <vector>

#include "Object.h"
#include "puzzle/LevelText.h"

class GenBestMove_BoxPuzzle : public cw::ComponentOf<GenBestMove_BoxPuzzle> {
  public:
    static constexpr int kFirstLevel = 601;
    static constexpr int kLastLevel = cw::puzzle::kLevelCount;

    std::vector<std::string> leveldatabyline;
    std::string CurrentLevelSolution;
    int32_t CurrentLevelBestMove = 0;
    std::string CurrentLevelAuthor;
    std::string AllBestMove;

    /// The whole run: one count per level, each followed by ",", logged once.
    void onStart() override;
};
