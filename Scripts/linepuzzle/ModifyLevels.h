#pragma once
// Developer tool of the line puzzle: counts the lines of the 120 levels of "ChromarunLevels9x9" when its
// scene starts and writes them as one line to "/ChromarunLevelLineData.txt"; offers the board transforms
// and the solved-board check to whoever calls them.
#include <cstdint>
#include <string>
#include <vector>

#include "Object.h"
#include "linepuzzle/SolvedBoardCheck.h"

class ModifyLevels : public cw::ComponentOf<ModifyLevels>, public cw::linepuzzle::SolvedBoardCheck {
  public:
    static constexpr int32_t kPackLevels = 120;
    static constexpr const char* kPackName = "ChromarunLevels9x9";
    static constexpr const char* kOutputFile = "/ChromarunLevelLineData.txt";

    std::vector<std::string> leveldatabyline;
    std::vector<std::string> currentLeveldatabyline;
    std::string CurrentLevelData;

    void onStart() override;

    int32_t CheckColorNumbers(const std::string& level) const;
    /// Appends the line; false (and one error line) when it could not be written.
    bool WriteFile(const std::string& leveldata);
    std::string FlipV(const std::string& leveldatav);
    std::string FlipH(const std::string& leveldata);
    std::string reserveString(const std::string& originalString) const;
    std::string RotateLeft(const std::string& leveldata);
    std::string RotateRight(const std::string& leveldata);
    std::string splitByLine(const std::string& leveldata);

  private:
    /// Cuts a board into its rows (`currentLeveldatabyline`, `Dimension`); false, with one log line,
    /// when its length is not a square, and the transform then returns the board unchanged.
    bool takeRows(const std::string& board, const char* operation);
};
