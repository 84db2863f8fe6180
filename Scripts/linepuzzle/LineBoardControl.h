#pragma once
// What every line-puzzle controller shares (the player `CreateLevels`, the editors `Create` and `Auto`,
// the line mode's `LinePuzzlePlay`): the fields of the board, the drag and the labels under their
// common names, declared once; the placing of the cell, endpoint and segment objects; the camera fit;
// and the touch that becomes the press, move and release steps of the drawing rules. Each controller
// adds its own fields and its reaction to a finished drag (`checkLevelCompleted`).
#include <cstdint>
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

/// A screen area in fractions of the screen, origin bottom-left.
struct ScreenArea {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

class LineBoardControl : public Component, public LineHost, public LineState {
  public:
    // ---- the fields the controllers share (the board and drag state are `LineState`'s) ----
    Ref<UIText> Linestext;
    Ref<UIText> startObjecttext, endObjecttext, gameDatatext;
    Ref<UIText> checkCompltetdtext;
    Ref<SceneObject> startObject;
    Ref<SceneObject> endObject;
    Ref<SceneObject> Square;
    int32_t SquareCount = 0;
    Ref<SettingsPopup> LevelCompleted;
    float StartPositionX = 0, StartPositionY = 0;
    Ref<Camera> cam;
    /// Endpoint markers: the player uses all sixteen, the endpoint editor "A" to "K", the slide-piece
    /// editor none (its pieces are its own).
    Ref<SceneObject> DotA, DotB, DotC, DotD, DotE, DotF, DotG, DotH, DotI, DotJ, DotK, DotL, DotM, DotN, DotO,
        DotP;
    Ref<SceneObject> LinkA, LinkB, LinkC, LinkD, LinkE, LinkF, LinkG, LinkH, LinkI, LinkJ, LinkK, LinkL, LinkM,
        LinkN, LinkO, LinkP;

    /// Where the scene wants the board; the camera keeps the board's width fit while the board fits
    /// there and widens the view just enough where it does not, centred on the area.
    ScreenArea boardArea;

    // ---- the drawing rules, on these fields ----
    LineList getLines(int32_t Position);
    bool checkConnected(int32_t V1, int32_t V2);
    bool checkConnect(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines);
    bool checkMove(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines);
    void DeleteAllLine(const LineList& Lines);
    void DeleteLine(int32_t StartPosition, const LineList& Lines);
    void DeletePreviousLine(int32_t Position);
    bool CheckIfStartObjectEnds(SceneObject* startObject, int32_t startNumber, int32_t OriginalNumber);
    bool CheckIfLoop(SceneObject* endObject);
    void DrawLine();
    int32_t checkLineCompleted();
    void updateData();
    /// Reloads the active scene by its name.
    void Restart();

    /// The three handlers of one touch; a step that cannot go on logs one line and keeps what it did.
    void pressStep(SceneObject* hit);
    void moveStep(SceneObject* hit);
    void releaseStep();

    // ---- the board's objects ----
    /// The object of a cell ("S" + n) of the current board, or null.
    SceneObject* cellObject(int32_t n) const;
    /// The live segment objects in creation order.
    std::vector<SceneObject*> segmentObjects() const;
    const LineSegments& segments() const { return lines_; }
    /// Fits the camera to the board on the current screen (again after a resize or a new area).
    void fitCamera();
    /// The cell an object stands for: the number after the first character of its name.
    static bool cellOf(const SceneObject* hit, int32_t& n);

    /// The templates of a letter ("A" to "P", either case); empty outside the controller's letters.
    Ref<SceneObject> dotTemplate(char16_t letter) const;
    Ref<SceneObject> linkTemplate(char16_t letter) const;
    /// The fields themselves, for the scene that sets them; null outside the controller's letters.
    Ref<SceneObject>* dotField(char16_t letter);
    Ref<SceneObject>* linkField(char16_t letter);

    // ---- LineHost ----
    bool hasStartObject() const override { return static_cast<bool>(startObject); }
    bool hasEndObject() const override { return static_cast<bool>(endObject); }
    void startObjectIsHit() override { startObject = hit_; }
    void endObjectIsHit() override { endObject = hit_; }
    void startObjectIsEnd() override { startObject = endObject; }
    void clearDragObjects() override;
    void segmentAdded(const LineSegment& segment) override;
    void segmentRemoved(const LineSegment& segment) override;
    bool hasSegmentTemplate(char16_t letter) const override { return static_cast<bool>(linkTemplate(letter)); }
    void joinedLinesShown(int32_t joined) override;

  protected:
    LineBoardControl() = default;
    LineBoardControl(const LineBoardControl&) = default;

    /// The letters that have endpoint markers here (the endpoint editor has "A" to "K").
    virtual bool hasDotLetter(char16_t letter) const { return hasColour(letter); }

    LineRules rules() { return LineRules(*this, lines_, *this); }

    /// Removes the board there is (cells, markers, segments) and clears the drag state and `Moves`.
    void clearBoard();
    /// Builds the cell objects of `rows` (top row first): a square "S" + n for every character, and a
    /// marker "D" + n for every endpoint letter that has a template; fills `GameData`, `Dimension` and
    /// the start positions, finds "Main Camera" and fits it.
    void placeBoard(const std::vector<std::string>& rows);
    /// An empty board of side n.
    void buildBlankBoard(int32_t n);
    /// Takes the cells and segments of another state of the same board (undo, a hint), with their
    /// segment objects.
    void showBoard(const std::u16string& cells, const std::vector<LineSegment>& segments);
    /// Adds one segment with its object, outside any drag.
    void addSegment(int32_t from, int32_t to, char16_t letter);

    /// Whether a screen point lies on an on-screen control (a label, a button, a popup's veil).
    static bool onControl(Vec2 screen);
    /// Whether the touch began on an on-screen control: then the board takes none of its phases.
    bool touchOnControl(const Touch& touch);
    /// The first touch turned into the steps: a touch begun on a control goes to the control, a
    /// cancelled touch ends its drag, and press and move reach the object `hitTest` finds.
    void playFrame();
    /// The object a touch at a screen point reaches. The player and the editors cast the downward ray
    /// (a press above the board reaches the top cell of its column); the line mode only a cell under
    /// the point.
    virtual SceneObject* hitTest(Vec2 screen) const { return hitBelow(screen); }
    /// The first touch's press, move onto an object and release; the line mode adds its strokes to them.
    virtual void touchPressed(SceneObject* hit) { pressStep(hit); }
    virtual void touchMoved(SceneObject* hit) { moveStep(hit); }
    virtual void touchReleased() { releaseStep(); }
    SceneObject* hitAtPoint(Vec2 screen) const;
    SceneObject* hitBelow(Vec2 screen) const;
    /// Fits the camera again when the screen's size changed since the last fit.
    void refitOnResize();
    /// Sets a label that the scene connected; a label the scene left out stays silent.
    static void setText(const Ref<UIText>& label, const std::string& value);
    void openSolvedPanel();
    /// Takes an object out of every lookup by name at once; its removal waits for the end of the frame.
    static void removeNow(SceneObject* o);

  private:
    Camera* camera() const;

    LineSegments lines_;
    std::map<uint32_t, Ref<SceneObject>> segmentObjects_;
    std::vector<Ref<SceneObject>> cells_;
    std::vector<Ref<SceneObject>> markers_;
    Ref<SceneObject> hit_;
    bool controlTouch_ = false;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace cw::linepuzzle
