/*
 * Produces path boards for one start cell after another, in a task that onStart() launches. Free
 * cells hold '#', and the path's cells hold rising character codes that begin with 'A' at the
 * start cell. The task gets its boards from pipeLinePaths() and writes them in one go, while
 * CheckNextAvailPoints() is a recursive form that appends board by board through WriteLevelData().
 * Both use fileLines as the count for the current file, so it has to be reset for each start cell.
 */
#include "linepuzzle/AutoCreatePipeLineLevels.h"

#include <filesystem>

#include "Files.h"
#include "Log.h"
#include "linepuzzle/PipeLinePaths.h"

using namespace cw;
using namespace cw::linepuzzle;

void AutoCreatePipeLineLevels::onStart() {
    Dimension = 6;
    // The count starts at 1, so it stays one ahead of the number of boards counted.
    LevelCount = 1;
    startTask(GenPipeLineLevels());
}

bool AutoCreatePipeLineLevels::checkConnected(int32_t V1, int32_t V2) const {
    return pipeCellsConnected(V1, V2, Dimension);
}

std::string AutoCreatePipeLineLevels::fileFor(const std::string& FileName, int32_t StartPoint) const {
    return Files::persistentDataPath() + "/" + FileName + "_" + std::to_string(Dimension) + "x" +
           std::to_string(Dimension) + "_S" + std::to_string(StartPoint) + ".txt";
}

void AutoCreatePipeLineLevels::WriteLevelData(const std::string& leveldata, const std::string& FileName,
                                              int32_t StartPoint) {
    Files::appendLine(fileFor(FileName, StartPoint), leveldata);
    ++LevelCount;
    ++fileLines;
}

void AutoCreatePipeLineLevels::CheckNextAvailPoints(std::vector<char> board, int32_t p, int32_t number,
                                                    int32_t start) {
    const int32_t d = Dimension;
    // With 'A' (65) at the start, a path at code n has n - 64 cells. For side 6 the search ends at
    // code 93, a path of 29 cells.
    if (number == d * d + 57) return;
    const int32_t candidates[4] = {p + 1, p - 1, p + d, p - d};
    for (int32_t q : candidates) {
        if (fileLines >= kLinesPerFile) return;
        // The order matters: a candidate can lie off the board, such as -1 from cell 0, so the
        // read relies on checkConnected() having rejected it first.
        if (!checkConnected(p, q) || board[q] != '#') continue;
        // Each branch extends its own copy, so the next candidate starts from the board without
        // this step.
        std::vector<char> next = board;
        next[q] = static_cast<char>(number + 1);
        // For side 6 the limit is 81, so the first board written ends in code 83 and has 19 cells.
        if (number > (d - 2) * (d - 2) + 65) WriteLevelData(std::string(next.begin(), next.end()), "RawLevels", start);
        CheckNextAvailPoints(next, q, number + 1, start);
    }
}

Task AutoCreatePipeLineLevels::GenPipeLineLevels() {
    const int32_t cells = Dimension * Dimension;
    for (int32_t s = 0; s < cells; ++s) {
        fileLines = 0;
        PipeLineLevelData.assign(static_cast<size_t>(cells), '#');
        PipeLineLevelData[s] = 'A';
        log::info("Start Point:" + std::to_string(s) + ",data=" +
                  std::string(PipeLineLevelData.begin(), PipeLineLevelData.end()));
        // Each run starts the start cell's file afresh, so a file never holds more than its 10,000 lines.
        const std::string file = fileFor("RawLevels", s);
        std::error_code ec;
        // Passing ec keeps a failed removal from throwing and ending the task.
        std::filesystem::remove(file, ec);
        // The lines of one start cell go out in one write; they are the lines the search above writes.
        std::vector<std::string> lines;
        pipeLinePaths(s, {Dimension, kLinesPerFile}, [&](const std::string& board) { lines.push_back(board); });
        if (!Files::appendLines(file, lines)) log::error("Pipe lines: cannot write " + file);
        fileLines = static_cast<int32_t>(lines.size());
        LevelCount += fileLines;
        co_await nextFrame();
    }
    log::info("Done");
    finished_ = true;
}
