/*
 * Counts the lines of each level in a pack and appends the counts to a file, and wraps the board
 * transforms. `onStart` goes through the levels by number, keeping the current board in
 * `CurrentLevelData`. The transforms that need a square board first pass through `takeRows`, which
 * refreshes `Dimension` and `currentLeveldatabyline`, and then work on the string they were given,
 * not on those rows.
 */
#include "linepuzzle/ModifyLevels.h"

#include "Files.h"
#include "Log.h"
#include "Resources.h"
#include "linepuzzle/BoardTransforms.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"

using namespace cw;
using namespace cw::linepuzzle;

void ModifyLevels::onStart() {
    // A pack that cannot be loaded becomes empty text, so all 120 levels are reported missing.
    leveldatabyline = splitPackLines(Resources::loadText(kPackName).value_or(""));
    std::string result;
    for (int32_t n = 1; n <= kPackLevels; ++n) {
        if (!findToolLevel(leveldatabyline, n, CurrentLevelData)) {
            // A level the pack lacks counts no lines and is reported.
            log::info("Level " + std::to_string(n) + " : Missing");
            // `findToolLevel` leaves the board untouched on failure; without this the previous
            // level would be counted again.
            CurrentLevelData.clear();
        }
        // Each count brings its comma, the last one too: counts 3 and 4 give "3,4,".
        result += std::to_string(CheckColorNumbers(CurrentLevelData)) + ",";
    }
    if (WriteFile(result)) log::info("Done!!");
}

int32_t ModifyLevels::CheckColorNumbers(const std::string& level) const {
    return lineCount(level);
}

bool ModifyLevels::WriteFile(const std::string& leveldata) {
    return Files::appendLine(Files::persistentDataPath() + kOutputFile, "{" + leveldata + "}");
}

bool ModifyLevels::takeRows(const std::string& board, const char* operation) {
    const auto n = squareSide(board);
    if (!n) {
        log::warning(std::string(operation) + ": a board of " + std::to_string(board.size()) +
                     " cells is not square; left as it is");
        return false;
    }
    // Reached only for a square length, so a refused board leaves both fields as they were.
    Dimension = *n;
    currentLeveldatabyline = boardRows(board, *n);
    return true;
}

std::string ModifyLevels::FlipV(const std::string& leveldatav) {
    return takeRows(leveldatav, "FlipV") ? flipVertical(leveldatav) : leveldatav;
}
std::string ModifyLevels::FlipH(const std::string& leveldata) {
    return takeRows(leveldata, "FlipH") ? flipHorizontal(leveldata) : leveldata;
}
std::string ModifyLevels::reserveString(const std::string& originalString) const {
    return reversed(originalString);
}
std::string ModifyLevels::RotateLeft(const std::string& leveldata) {
    return takeRows(leveldata, "RotateLeft") ? rotateLeft(leveldata) : leveldata;
}
std::string ModifyLevels::RotateRight(const std::string& leveldata) {
    return takeRows(leveldata, "RotateRight") ? rotateRight(leveldata) : leveldata;
}
std::string ModifyLevels::splitByLine(const std::string& leveldata) {
    return takeRows(leveldata, "splitByLine") ? rowsByLine(leveldata) : leveldata;
}
