/*
 * Walks each pack's records in turn and logs every difference instead of stopping at the first.
 * onStart hands one resource name at a time to checkResource, which replaces leveldatabyline, so
 * afterwards the field holds only the last pack. WriteFile shares no state with that check and can
 * be called on its own.
 */
#include "tools/GenBestMoveData.h"

#include "Files.h"
#include "Log.h"
#include "Resources.h"
#include "puzzle/LevelText.h"

using namespace cw;

const std::array<const char*, 18> GenBestMoveData::kResourceNames = {
    "Levels_4x4_Practice", "Levels_4x4_Entrance", "Levels_4x4_Easy",     "Levels_4x4_Medium",
    "Levels_4x4_Hard",     "Levels_4x4_Extreme",  "Levels_5x5_Practice", "Levels_5x5_Entrance",
    "Levels_5x5_Easy",     "Levels_5x5_Medium",   "Levels_5x5_Hard",     "Levels_5x5_Extreme",
    "Levels_6x6_Practice", "Levels_6x6_Entrance", "Levels_6x6_Easy",     "Levels_6x6_Medium",
    "Levels_6x6_Hard",     "Levels_6x6_Extreme",
};

void GenBestMoveData::onStart() {
    for (const char* name : kResourceNames) checkResource(name);
}

void GenBestMoveData::checkResource(const std::string& name) {
    leveldatabyline = puzzle::splitLines(Resources::loadText(name).value_or(""));
    // Record r has its level line at index 5r - 4: 1 for r = 1 and 396 for r = 80, so a full check
    // needs at least 397 lines.
    for (int r = 1; r <= kRecordsChecked; ++r) {
        // The record's second line is line 5r - 3 counted from 1.
        const std::size_t index = static_cast<std::size_t>(kLinesPerRecord * r - 4);
        if (index >= leveldatabyline.size()) {
            // A short pack ends the check of this pack only; the next one is still checked.
            log::info("File:" + name + " ends before record " + std::to_string(r) + " of " +
                      std::to_string(kRecordsChecked));
            break;
        }
        const std::string& line = leveldatabyline[index];
        for (std::size_t p = 0; p < line.size(); ++p)
            if (line[p] != 'b')
                log::info("File:" + name + ",Level:" + std::to_string(r) + ",location:" + std::to_string(p) +
                          "!=b");
    }
    // Also reached after the break above, so it marks the end of a pack, not a pack without
    // differences.
    log::info("Done!!");
}

void GenBestMoveData::WriteFile(const std::string& bestMoveData, int32_t tmpLength,
                                const std::string& tmplevelDataName) {
    const std::string path = Files::persistentDataPath() + "/RunBestMoveData.txt";
    Files::appendLines(
        path, {tmplevelDataName + "(" + std::to_string(tmpLength) + "): {" + bestMoveData + "}", ""});
}
