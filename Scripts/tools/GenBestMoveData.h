#pragma once
// Checks the 18 square-grid packs: in each of the first 80 records the level line must be all "b";
// every other character is logged with its place. Also frames best-move data into a summary file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Object.h"

class GenBestMoveData : public cw::ComponentOf<GenBestMoveData> {
  public:
    static constexpr int kRecordsChecked = 80;
    static constexpr int kLinesPerRecord = 5;
    /// The grid packs, in the order they are checked.
    static const std::array<const char*, 18> kResourceNames;

    std::vector<std::string> leveldatabyline;

    /// Checks every grid pack; each ends with "Done!!".
    void onStart() override;

    /// Appends `tmplevelDataName` + "(" + `tmpLength` + "): {" + `bestMoveData` + "}" and an empty
    /// line to "/RunBestMoveData.txt" in the app's data directory.
    void WriteFile(const std::string& bestMoveData, int32_t tmpLength, const std::string& tmplevelDataName);

  private:
    void checkResource(const std::string& name);
};
