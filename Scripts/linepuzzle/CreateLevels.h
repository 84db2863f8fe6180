#pragma once
// The line-puzzle player's controller: reads the chosen level of "LinkLevels", builds its cells, fits
// the camera, turns the first touch into the press, move and release steps of the drawing rules, keeps
// the labels and offers next, previous and restart.
#include <cstdint>
#include <string>
#include <vector>

#include "linepuzzle/LineBoardControl.h"

/// The board, drag, label and template fields of the Part are `LineBoardControl`'s, declared once for
/// the player and the editors; these are the player's own.
class CreateLevels : public cw::ComponentOf<CreateLevels, cw::linepuzzle::LineBoardControl> {
  public:
    /// The player plays levels 1 to this.
    static constexpr int32_t kLastLevel = 50;

    cw::Ref<cw::UIText> Titletext, Dimensiontext;
    static cw::Ref<CreateLevels> control;
    std::vector<std::string> leveldatabyline;
    std::vector<std::string> currentLeveldatabyline;
    std::string CurrentLevelData;
    std::string CurrentLevelValues;
    std::string CurrentLevelSolution;

    // ---- the level and the board ----
    void CreateLevel();
    /// Whether `CreateLevel` built a board (the start-up goes on only then).
    bool levelRead() const { return levelRead_; }
    void checkLevelCompleted() override;

    // ---- level operations ----
    void NextLevel();
    void PreviousLevel();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

  private:
    int32_t levelNumber();

    bool levelRead_ = false;
};
