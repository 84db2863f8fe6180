#pragma once
// Writes chosen grid levels as five-line records to "/Levels_6x6_Entrance.txt" in the app's data
// directory, numbering them from 1 in every run.
#include <cstdint>
#include <string>

#include "Object.h"

class SelectLevelbyRule : public cw::ComponentOf<SelectLevelbyRule> {
  public:
    int32_t LevelCount = 0;

    /// Numbers from 1 and logs the count.
    void onStart() override;

    /// Appends "Level " + `LevelCount` + " " + `subtitle`, the level, hint and solution lines and an
    /// empty line; the next record gets the next number.
    void SaveLevelData(const std::string& subtitle, const std::string& leveldata, const std::string& hintdata,
                       const std::string& solutiondata);
};
