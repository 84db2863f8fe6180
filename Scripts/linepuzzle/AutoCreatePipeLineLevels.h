#pragma once
// Developer tool of the line puzzle: when its scene starts, writes for every start cell of a 6 x 6 board
// the long single paths from that cell, one numbered path board per line, into a file per start cell.
#include <cstdint>
#include <string>
#include <vector>

#include "Object.h"
#include "Task.h"

class AutoCreatePipeLineLevels : public cw::ComponentOf<AutoCreatePipeLineLevels> {
  public:
    static constexpr int32_t kLinesPerFile = 10000;

    int32_t Dimension = 6;
    int32_t fileLines = 0;
    std::vector<char> PipeLineLevelData;
    int32_t LevelCount = 1;

    void onStart() override;

    bool checkConnected(int32_t V1, int32_t V2) const;
    /// Appends one path board as a line to the file of `StartPoint`.
    void WriteLevelData(const std::string& leveldata, const std::string& FileName, int32_t StartPoint);
    /// One start cell a frame, then "Done".
    cw::Task GenPipeLineLevels();
    /// The search from the path's last cell `CurrentPoint` holding code `CurrentIndexNumber`; it stops
    /// once the start cell's file is full, since nothing after that is written.
    void CheckNextAvailPoints(std::vector<char> CurrentPipeLineLevelData, int32_t CurrentPoint,
                              int32_t CurrentIndexNumber, int32_t StartPoint);

    /// The output file of a start cell: data directory + "/RawLevels_6x6_S" + s + ".txt".
    std::string fileFor(const std::string& FileName, int32_t StartPoint) const;
    bool finished() const { return finished_; }

  private:
    bool finished_ = false;
};
