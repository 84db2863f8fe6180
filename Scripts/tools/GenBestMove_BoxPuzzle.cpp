/*
 * Looks up each level by number and takes the length of its solution text as the move count.
 */
#include "tools/GenBestMove_BoxPuzzle.h"

#include "Log.h"
#include "Resources.h"
#include "puzzle/LevelText.h"

using namespace cw;

void GenBestMove_BoxPuzzle::onStart() {
    leveldatabyline = puzzle::splitLines(Resources::loadText("Extreme").value_or(""));
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        // Cleared before each read, so a level that is not found adds "0," and entry k still
        // belongs to level 600 + k.
        CurrentLevelBestMove = 0;
        CurrentLevelSolution.clear();
        puzzle::LevelBlock block = puzzle::readLevelBlock(leveldatabyline, n);
        if (block.found) {
            CurrentLevelSolution = std::move(block.solution);
            CurrentLevelAuthor = std::move(block.author);
            CurrentLevelBestMove = static_cast<int32_t>(CurrentLevelSolution.size());
        }
        AllBestMove += std::to_string(CurrentLevelBestMove) + ",";
    }
    log::info(AllBestMove);
}
