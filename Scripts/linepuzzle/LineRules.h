#pragma once
// The drawing rules of the line puzzle: how one touch draws, extends, shortens, cuts and erases lines,
// and how joined lines and a solved board are recognised. Pure code over a controller's own fields;
// the player (`CreateLevels`), the editors and the tools share it.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "linepuzzle/LineBoard.h"

namespace cw::linepuzzle {

/// Thrown where a step cannot go on (a cell with no line letter, a cell off the board). The step
/// handler's caller catches it and logs its message: what the step changed before it stays.
struct StepStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The segments of one colour as a step took them; a segment removed since reads as absent.
using LineList = std::optional<std::vector<LineSegment>>;

/// The board and drag state the rules read and write, under the names the controllers give them. The
/// player, the editors and the scene-free `LinePlay` hold it as their own fields.
struct LineState {
    std::u16string GameData;
    int32_t Dimension = 0;
    int32_t OriginalNumber = 0;
    char16_t startValue = 0;
    int32_t startNumber = 0;
    int32_t endNumber = 0;
    bool isLoop = false;
    bool isEnd = false;
    int32_t Moves = 0;
};

/// What a controller adds to the rules: its drag objects (`startObject`, `endObject`), the scene
/// copies of the segments and its own reaction to a finished drag.
class LineHost {
  public:
    virtual ~LineHost() = default;
    virtual bool hasStartObject() const = 0;
    virtual bool hasEndObject() const = 0;
    /// `startObject` = the cell object the current step hit.
    virtual void startObjectIsHit() = 0;
    /// `endObject` = the cell object the current step hit.
    virtual void endObjectIsHit() = 0;
    /// `startObject` = `endObject`.
    virtual void startObjectIsEnd() = 0;
    /// Both drag objects to none.
    virtual void clearDragObjects() = 0;
    /// A segment was made (its copy goes halfway between the two cells) or removed.
    virtual void segmentAdded(const LineSegment&) {}
    virtual void segmentRemoved(const LineSegment&) {}
    /// Whether a segment template exists for a letter; the player has "A" to "P".
    virtual bool hasSegmentTemplate(char16_t letter) const { return hasColour(letter); }
    /// The controller's `checkLevelCompleted`, run by the release step.
    virtual void checkLevelCompleted() = 0;
    /// The release step's last act: the number of joined lines for `checkCompltetdtext`.
    virtual void joinedLinesShown(int32_t /*joined*/) {}
};

/// Counts of a board for the completion test.
struct Completion {
    int32_t endpoints = 0;  // upper-case cells
    int32_t empty = 0;      // "#" cells
    int32_t joined = 0;     // `checkLineCompleted`
    int32_t pairs() const { return endpoints / 2; }
    bool solved() const { return endpoints == 2 * joined && empty == 0; }
};

class LineRules {
  public:
    LineRules(LineState& state, LineSegments& lines, LineHost& host) : f_(state), lines_(lines), host_(host) {}

    LineList getLines(int32_t Position) const;
    bool checkConnected(int32_t V1, int32_t V2) const;
    bool checkConnect(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) const;
    bool checkMove(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) const;
    void DeleteAllLine(const LineList& Lines);
    void DeleteLine(int32_t StartPosition, const LineList& Lines);
    void DeletePreviousLine(int32_t Position);
    /// `startCell` is the cell of `startObject`.
    bool CheckIfStartObjectEnds(int32_t startCell, int32_t startNumber, int32_t OriginalNumber) const;
    /// `endCell` is the cell of `endObject`.
    bool CheckIfLoop(int32_t endCell) const;
    void DrawLine();
    int32_t checkLineCompleted() const;
    /// Endpoints, empty cells and joined lines, for a controller's `checkLevelCompleted`.
    Completion completion() const;

    /// The three handlers of one touch, each given the cell of the object hit (press, move).
    void pressStep(int32_t n);
    void moveStep(int32_t n);
    void releaseStep();

    /// "lines:" + joined + "/" + pairs + "     moves: " + moves.
    static std::string linesText(const Completion& c, int32_t moves);
    /// Every cell's character followed by ",", for `gameDatatext`.
    static std::string gameDataText(const std::u16string& cells);

  private:
    char16_t cell(int32_t n) const;
    const std::vector<LineSegment>& need(const LineList& Lines, int32_t cellForMessage) const;
    void removeSegment(const LineSegment& s);
    bool refused(char16_t c) const;
    void cutOtherLine(char16_t c, int32_t n);
    void markAndDraw(char16_t c, int32_t n);
    bool follow(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines,
                bool looseFirst) const;

    LineState& f_;
    LineSegments& lines_;
    LineHost& host_;
};

/// A board with its drag state, rules and no scene: tests, tools and benchmarks draw on it through the
/// same three step handlers. A stopped step returns false and leaves its message in `lastStop`.
class LinePlay : public LineHost, public LineState {
  public:
    explicit LinePlay(const std::string& cells);

    std::optional<int32_t> startObject, endObject;  // cell objects, by cell
    LineSegments lines;
    std::string Linestext;
    int32_t checkCompltetd = 0;
    int32_t solvedCount = 0;  // times the release step found the board solved
    std::string lastStop;

    LineRules rules();
    bool press(int32_t cell);
    bool move(int32_t cell);
    bool release();
    /// Press on the first cell, move over each of the others, release.
    bool drag(const std::vector<int32_t>& path);
    std::string cellsText() const { return fromCells(GameData); }

    bool hasStartObject() const override { return startObject.has_value(); }
    bool hasEndObject() const override { return endObject.has_value(); }
    void startObjectIsHit() override { startObject = hit_; }
    void endObjectIsHit() override { endObject = hit_; }
    void startObjectIsEnd() override { startObject = endObject; }
    void clearDragObjects() override { startObject.reset(), endObject.reset(); }
    void checkLevelCompleted() override;
    void joinedLinesShown(int32_t joined) override { checkCompltetd = joined; }

  private:
    template <class F>
    bool step(F&& f);
    int32_t hit_ = 0;
};

/// The cells of each line of a solved board, from its first endpoint in cell order to the other one,
/// lines in the order of their first endpoints. Empty when a line cannot be walked without choice.
std::vector<std::vector<int32_t>> solvedPaths(const std::string& solved);

}  // namespace cw::linepuzzle
