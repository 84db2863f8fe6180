/*
 * Appends numbered level records to a text file; LevelCount holds the number the next record gets.
 */
#include "tools/SelectLevelbyRule.h"

#include "Files.h"
#include "Log.h"

using namespace cw;

void SelectLevelbyRule::onStart() {
    // Must run before the first SaveLevelData: the field starts at 0, which would head that record
    // "Level 0".
    LevelCount = 1;
    log::info("Done!!! Total Levels:" + std::to_string(LevelCount));
}

void SelectLevelbyRule::SaveLevelData(const std::string& subtitle, const std::string& leveldata,
                                      const std::string& hintdata, const std::string& solutiondata) {
    const std::string path = Files::persistentDataPath() + "/Levels_6x6_Entrance.txt";
    Files::appendLines(path, {"Level " + std::to_string(LevelCount) + " " + subtitle, leveldata, hintdata,
                              solutiondata, ""});
    ++LevelCount;
}
