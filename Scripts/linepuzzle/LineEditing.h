#pragma once
// What the two line-puzzle editors (`Create` with slide pieces, `Auto` with endpoints) share: the blank
// board and its cell objects, the camera fit, setup clicks that toggle a cell, play mode through the
// drawing rules, the segment objects, the mode switch and the appending of records. It holds no field
// of its own that the editors name: each editor keeps those, in its own order, and lends them here.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Object.h"
#include "linepuzzle/LineRules.h"

namespace cw {
struct Touch;
class UIText;
class Camera;
}  // namespace cw
class SettingsPopup;

namespace cw::linepuzzle {

/// The editor fields that the shared work reads and writes.
struct EditorFields {
    Ref<UIText>& Linestext;
    int32_t& Moves;
    int32_t& Dimension;
    Ref<UIText>& startObjecttext;
    Ref<UIText>& endObjecttext;
    Ref<UIText>& gameDatatext;
    Ref<UIText>& checkCompltetdtext;
    int32_t& OriginalNumber;
    Ref<SceneObject>& startObject;
    char16_t& startValue;
    int32_t& startNumber;
    Ref<SceneObject>& endObject;
    int32_t& endNumber;
    Ref<SceneObject>& Square;
    int32_t& SquareCount;
    Ref<SettingsPopup>& LevelCompleted;
    bool& isLoop;
    bool& isEnd;
    float& StartPositionX;
    float& StartPositionY;
    std::u16string& GameData;
    Ref<Camera>& cam;
    bool& isSetupMode;
    Ref<UIText>& ModeText;
};

/// A screen area in fractions of the screen, origin bottom-left.
struct ScreenArea {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

class LineEditing : public LineHost {
  public:
    /// Where the scene wants the board; the camera keeps the board's width fit while the board fits
    /// there and widens the view just enough where it does not.
    ScreenArea boardArea;

    /// The object of a cell ("S" + n) of the current board, or null.
    SceneObject* cellObject(int32_t n) const;
    /// The live segment objects in creation order.
    std::vector<SceneObject*> segmentObjects() const;
    const LineSegments& segments() const { return lines_; }
    /// The cells as they stand (for the scene's tint of covered cells).
    const std::u16string& cells() { return fields().GameData; }
    /// Fits the camera to the board on the current screen (again after a resize or a new area).
    void fitCamera();
    /// The cell an object stands for: the number after the first character of its name.
    static bool cellOf(const SceneObject* hit, int32_t& n);

    // ---- LineHost ----
    bool hasStartObject() const override;
    bool hasEndObject() const override;
    void startObjectIsHit() override;
    void endObjectIsHit() override;
    void startObjectIsEnd() override;
    void clearDragObjects() override;
    void segmentAdded(const LineSegment& segment) override;
    void segmentRemoved(const LineSegment& segment) override;
    bool hasSegmentTemplate(char16_t letter) const override;
    void joinedLinesShown(int32_t joined) override;

  protected:
    virtual EditorFields fields() = 0;
    virtual Component& self() = 0;
    /// The segment template of a letter ("A" to "P", either case); empty otherwise.
    virtual Ref<SceneObject> linkFor(char16_t letter) const = 0;

    /// Clears whatever board there is (cell objects, pieces, segments, drag state, counters, `Moves`)
    /// and builds an empty one of side n with squares "S0" on.
    void buildBlankBoard(int32_t n);
    /// Setup: removes the piece "D" + n of the hit cell, or places a copy of `piece` (when given) there.
    /// Returns whether the cell changed.
    bool toggleCell(SceneObject* hit, Ref<SceneObject> piece, char16_t value);
    /// Whether a screen point lies on an on-screen control.
    static bool onControl(Vec2 screen);
    /// Whether the touch began on an on-screen control (then the board takes none of its phases).
    bool touchOnControl(const Touch& touch);
    /// Play: the first touch's phase turned into the press, move and release steps.
    void playFrame();
    void pressStep(SceneObject* hit);
    void moveStep(SceneObject* hit);
    void releaseStep();
    /// The editors' completion test: always the counter; on a solved board that has not been recorded
    /// in this state yet, `record` (which writes and says whether it did) and then the solved panel.
    void checkSolved(const std::function<bool()>& record);
    void switchModeNow();
    /// After a change of the screen's size, the camera fit again.
    void refitOnResize();
    void updateDataNow();
    void restartScene();
    /// Appends one record to a file of the data directory; a failure logs one line naming the file and
    /// the reason and leaves the file as it was.
    bool appendRecord(const std::string& fileName, const std::string& record);
    /// The object hit by a ray of zero length at the screen point (a collider containing it), or null.
    SceneObject* hitAtPoint(Vec2 screen) const;
    /// The object hit by the downward ray from the screen point, or null.
    SceneObject* hitBelow(Vec2 screen) const;
    /// A setup change: the next solved state counts as new.
    void boardEdited() { recorded_.clear(); }
    LineRules rules();

  private:
    template <class F>
    void guardedStep(F&& step);
    void setText(const Ref<UIText>& label, const std::string& value);
    Camera* camera() const;

    LineSegments lines_;
    std::map<uint32_t, Ref<SceneObject>> segmentObjects_;
    std::vector<Ref<SceneObject>> cells_;
    Ref<SceneObject> hit_;
    // The board last written as solved; empty while the board has not been solved since a change.
    std::u16string recorded_;
    bool controlTouch_ = false;
    Ref<Camera> cam_;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

/// Keeps a label's text to one line: line breaks and other control characters are taken out.
std::string oneLine(const std::string& text);

}  // namespace cw::linepuzzle
