/*
 * Runs a task that takes one start cell per frame, gathers that cell's path boards in memory and
 * appends them to the cell's file in one go. A failed append ends the whole run.
 * CheckNextAvailPoints is a recursive search that instead writes each board as it finds it, with
 * fileLines as its limit.
 */
#include "linepuzzle/AutoCreatePipeLineLevels.h"

#include "Files.h"
#include "Log.h"
#include "linepuzzle/PipeLinePaths.h"

using namespace cw;
using namespace cw::linepuzzle;

void AutoCreatePipeLineLevels::onStart() {
    Dimension = 6;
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
    // The number is the code of the path's last cell. On a side of 6 the limit is 93, which is the
    // 29th cell of a path starting at 'A' (65).
    if (number == d * d + 57) return;
    const int32_t candidates[4] = {p + 1, p - 1, p + d, p - d};
    for (int32_t q : candidates) {
        if (fileLines >= kLinesPerFile) return;
        if (!checkConnected(p, q) || board[q] != '#') continue;
        // Each branch extends its own copy, so the other directions still see the board without
        // this step.
        std::vector<char> next = board;
        next[q] = static_cast<char>(number + 1);
        // On a side of 6 this needs a number above 81, so the shortest path written has 19 cells,
        // its last one coded 83.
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
        // A file is never emptied: a new run appends its lines (at most 10,000 per start cell and run).
        // They go out in one append, whole or not at all, so a failed write keeps the file as it was.
        const std::string file = fileFor("RawLevels", s);
        std::vector<std::string> lines;
        pipeLinePaths(s, {Dimension, kLinesPerFile}, [&](const std::string& board) { lines.push_back(board); });
        if (!Files::appendLines(file, lines)) {
            log::error("Pipe lines: stopped at start cell " + std::to_string(s) + "; " + file + " keeps what it held");
            // Set after a failure too: finished() tells that the run has ended, not that it
            // succeeded.
            finished_ = true;
            co_return;
        }
        fileLines = static_cast<int32_t>(lines.size());
        LevelCount += fileLines;
        co_await nextFrame();
    }
    log::info("Done");
    finished_ = true;
}
