#pragma once
// What the two line-puzzle editors (`Create` with slide pieces, `Auto` with endpoints) add to the line
// board's controller: the mode switch and its fields, setup clicks that toggle a cell, and the appending
// of records when a board is solved.
#include <cstdint>
#include <functional>
#include <string>

#include "linepuzzle/LineBoardControl.h"

namespace cw::linepuzzle {

class LineEditing : public LineBoardControl {
  public:
    bool isSetupMode = true;
    Ref<UIText> ModeText;

    /// The cells as they stand (for the scene's tint of covered cells).
    const std::u16string& cells() const { return GameData; }

  protected:
    LineEditing() = default;
    LineEditing(const LineEditing&) = default;

    /// Setup: removes the piece "D" + n of the hit cell, or places a copy of `piece` (when given) there.
    /// Returns whether the cell changed.
    bool toggleCell(SceneObject* hit, Ref<SceneObject> piece, char16_t value);
    /// The editors' completion test: always the counter; on a solved board that has not been recorded
    /// in this state yet, `record` (which writes and says whether it did) and then the solved panel.
    void checkSolved(const std::function<bool()>& record);
    /// An empty board of side n; the next solved board counts as new.
    void newBoard(int32_t n);
    void switchModeNow();
    /// Appends one record to a file of the data directory; a failure logs one line naming the file and
    /// the reason and leaves the file as it was.
    bool appendRecord(const std::string& fileName, const std::string& record);

  private:
    // The board last written as solved; empty while the board has not been solved since a change.
    std::u16string recorded_;
};

/// Keeps a label's text to one line: line breaks and other control characters are taken out.
std::string oneLine(const std::string& text);

}  // namespace cw::linepuzzle
