#pragma once
// Developer tool of the line puzzle: checks the solved boards of "LinkLevels7x7" when its scene starts,
// and generates every valid 4 x 4 three-colour board into "/LinkLevels5x5New.txt" on demand.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Object.h"
#include "Task.h"
#include "linepuzzle/SolvedBoardCheck.h"

namespace cw::linepuzzle {
class LinkBoardSearch;
}

class AutoGenerateLevel : public cw::ComponentOf<AutoGenerateLevel>, public cw::linepuzzle::SolvedBoardCheck {
  public:
    static constexpr int32_t kPackLevels = 120;
    static constexpr const char* kPackName = "LinkLevels7x7";
    static constexpr const char* kOutputFile = "/LinkLevels5x5New.txt";

    std::vector<std::string> leveldatabyline;
    std::string CurrentLevelData;

    AutoGenerateLevel() = default;
    AutoGenerateLevel(const AutoGenerateLevel& o);

    /// The pack check: every level of "LinkLevels7x7" that the check rejects is logged.
    void onStart() override;

    bool checkConnected(int32_t V1, int32_t V2) const;
    bool CheckEndPointNumbers(const std::string& level) const;
    bool CheckEndPointNumbersEquareTwo(const std::string& level) const;
    bool CheckEndPointNumbersLessThanNumber(const std::string& level, int32_t Number) const;
    bool CheckIsLock(int32_t currentPosition, const std::string& level) const;
    void WriteFile(int32_t levelnumber, const std::string& leveldata);
    /// The generator; its search goes on in slices across frames (as fast as it goes when headless).
    cw::Task GenLevels();

    /// Starts `GenLevels` unless it runs already (bound to the scene's button).
    void StartGenerator();
    bool generatorRunning() const { return running_; }
    int32_t generatorBoards() const { return boards_; }

  private:
    bool running_ = false;
    bool writeFailed_ = false;
    int32_t boards_ = 0;
};
