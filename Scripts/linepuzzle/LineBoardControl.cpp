/*
 * Keeps a grid of cell objects, endpoint markers and line segments in the scene in step with the
 * board's cell string, and feeds touches to the drawing rules. placeBoard clears the old board,
 * creates the new objects and fits the camera; objects are tied to cell numbers through their
 * names. In play, playFrame turns the first touch into press, move and release steps, which run on
 * a LineRules made around this object's own state. The rules answer through the LineHost calls,
 * where segmentAdded and segmentRemoved create and remove the matching segment objects.
 */
#include "linepuzzle/LineBoardControl.h"

#include <algorithm>

#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "linepuzzle/LineTouch.h"
#include "physics/Physics2D.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "ui/Widgets.h"

namespace cw::linepuzzle {

namespace {

using Template = Ref<SceneObject> LineBoardControl::*;
// Indexed by upper-case letter minus 'A', so the order of entries is the mapping: 'c' becomes 'C',
// index 2, DotC. Reordering entries here or in kLinks would give letters another letter's object.
constexpr Template kDots[16] = {
    &LineBoardControl::DotA, &LineBoardControl::DotB, &LineBoardControl::DotC, &LineBoardControl::DotD,
    &LineBoardControl::DotE, &LineBoardControl::DotF, &LineBoardControl::DotG, &LineBoardControl::DotH,
    &LineBoardControl::DotI, &LineBoardControl::DotJ, &LineBoardControl::DotK, &LineBoardControl::DotL,
    &LineBoardControl::DotM, &LineBoardControl::DotN, &LineBoardControl::DotO, &LineBoardControl::DotP};
constexpr Template kLinks[16] = {
    &LineBoardControl::LinkA, &LineBoardControl::LinkB, &LineBoardControl::LinkC, &LineBoardControl::LinkD,
    &LineBoardControl::LinkE, &LineBoardControl::LinkF, &LineBoardControl::LinkG, &LineBoardControl::LinkH,
    &LineBoardControl::LinkI, &LineBoardControl::LinkJ, &LineBoardControl::LinkK, &LineBoardControl::LinkL,
    &LineBoardControl::LinkM, &LineBoardControl::LinkN, &LineBoardControl::LinkO, &LineBoardControl::LinkP};

// The kind keeps names distinct while the number ties them to a cell: 'S' and 12 give "S12", 'D'
// and 12 give "D12", and cellOf reads 12 from both.
std::string cellName(char kind, int32_t n) {
    return std::string(1, kind) + std::to_string(n);
}

}  // namespace

// ---- templates ---------------------------------------------------------------------------------------

Ref<SceneObject> LineBoardControl::dotTemplate(char16_t letter) const {
    // hasColour comes first because the table has sixteen entries and the index is not checked
    // again; hasDotLetter then lets a controller narrow the set.
    if (!hasColour(letter) || !hasDotLetter(toUpperLetter(letter))) return {};
    return this->*kDots[toUpperLetter(letter) - u'A'];
}

Ref<SceneObject> LineBoardControl::linkTemplate(char16_t letter) const {
    // Links do not ask hasDotLetter, so a controller with fewer markers can still show segments in
    // the other coloured letters.
    if (!hasColour(letter)) return {};
    return this->*kLinks[toUpperLetter(letter) - u'A'];
}

Ref<SceneObject>* LineBoardControl::dotField(char16_t letter) {
    if (!hasColour(letter) || !hasDotLetter(toUpperLetter(letter))) return nullptr;
    // Points into this controller, so a caller may assign through it but must not keep it beyond
    // the controller's life.
    return &(this->*kDots[toUpperLetter(letter) - u'A']);
}

Ref<SceneObject>* LineBoardControl::linkField(char16_t letter) {
    return hasColour(letter) ? &(this->*kLinks[toUpperLetter(letter) - u'A']) : nullptr;
}

// ---- the board's objects -------------------------------------------------------------------------------

void LineBoardControl::removeNow(SceneObject* o) {
    if (!o) return;
    // Since destruction is delayed, an object that kept its name could be found by scene.find in
    // place of a new one made in the same frame, such as the next board's "D3".
    o->name.clear();
    o->setActive(false);
    destroy(o);
}

// Resets objects, drag state and counters but leaves GameData and Dimension as they are;
// placeBoard overwrites both straight after the call.
void LineBoardControl::clearBoard() {
    for (auto& [id, ref] : segmentObjects_) removeNow(ref.get());
    segmentObjects_.clear();
    lines_.clear();
    Scene& scene = *gameObject()->scene();
    for (size_t i = 0; i < cells_.size(); ++i) {
        // Markers are found by name, one lookup per cell number, so the loop needs cells_ at its
        // old size; clearing it first would leave the markers standing.
        removeNow(scene.find(cellName('D', static_cast<int32_t>(i))));
        removeNow(cells_[i].get());
    }
    cells_.clear();
    SquareCount = 0;
    clearDragObjects();
    hit_ = Ref<SceneObject>();
    OriginalNumber = startNumber = endNumber = 0;
    startValue = 0;
    isLoop = isEnd = false;
    Moves = 0;
}

void LineBoardControl::placeBoard(const std::vector<std::string>& rows) {
    // A board built before goes entirely, so the new cells are numbered from 0 and every step matches.
    clearBoard();
    std::string values;
    for (const std::string& row : rows) values += row;
    GameData = toCells(values);
    // The side comes from the total number of cells, so the rows are expected to form a square,
    // such as five rows of five.
    Dimension = dimensionFor(GameData.size());
    StartPositionX = startPositionXFor(Dimension);
    StartPositionY = startPositionYFor(Dimension);
    const Quat rotation = gameObject()->rotation();
    Scene& scene = *gameObject()->scene();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // Row 0 is the top: columns add to x and rows subtract from y, so row 2, column 3 lies
            // 3 right of and 2 below the start position.
            const Vec3 at(StartPositionX + static_cast<float>(c), StartPositionY - static_cast<float>(r), -5.0f);
            SceneObject* square = nullptr;
            if (Square) {
                square = scene.instantiate(*Square, at, rotation);
                square->name = cellName('S', SquareCount);
            }
            // Added even when there is no square template, so that the index in cells_ stays equal
            // to the cell number.
            cells_.emplace_back(square);
            // Going through unsigned char keeps bytes above 0x7F from turning into large char16_t
            // values by sign extension.
            const char16_t ch = static_cast<unsigned char>(rows[r][c]);
            if (isUpperLetter(ch))
                if (const Ref<SceneObject> dot = dotTemplate(ch)) {
                    SceneObject* marker = scene.instantiate(*dot, at, rotation);
                    marker->name = cellName('D', SquareCount);
                }
            // Counted up only after both objects are named, so the square and marker of a cell
            // share one number, running row by row from 0.
            ++SquareCount;
        }
    // If no such object is in the scene, cam keeps what it held before, and fitCamera copes with
    // an empty one.
    if (SceneObject* c = scene.find("Main Camera")) cam = Ref<Camera>(c->getComponent<Camera>());
    fitCamera();
}

void LineBoardControl::buildBlankBoard(int32_t n) {
    // A negative side would turn into a huge size_t; clamped to 0 it gives a board with no rows.
    n = std::max(0, n);
    placeBoard(std::vector<std::string>(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '#')));
}

// Squares, markers and Dimension stay untouched, so the cells must belong to a board of the same
// side with the same endpoints; only the cell string and the segments are replaced. Moves is not
// changed either and stays the caller's business.
void LineBoardControl::showBoard(const std::u16string& cells, const std::vector<LineSegment>& segments) {
    for (auto& [id, ref] : segmentObjects_) removeNow(ref.get());
    segmentObjects_.clear();
    lines_.clear();
    GameData = cells;
    for (const LineSegment& s : segments) addSegment(s.from, s.to, s.letter);
    clearDragObjects();
    isLoop = isEnd = false;
}

void LineBoardControl::addSegment(int32_t from, int32_t to, char16_t letter) {
    segmentAdded(lines_.add(from, to, letter));
}

SceneObject* LineBoardControl::cellObject(int32_t n) const {
    if (n < 0 || static_cast<size_t>(n) >= cells_.size()) return nullptr;
    // Can still be null inside the range, where the cell had no square template or its object is
    // gone.
    return cells_[static_cast<size_t>(n)].get();
}

bool LineBoardControl::cellOf(const SceneObject* hit, int32_t& n) {
    return cellOfObject(hit, n);
}

std::vector<SceneObject*> LineBoardControl::segmentObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& [id, ref] : segmentObjects_)
        if (SceneObject* o = ref.get()) out.push_back(o);
    return out;
}

void LineBoardControl::segmentAdded(const LineSegment& segment) {
    const Ref<SceneObject> link = linkTemplate(segment.letter);
    // Without a template the segment still counts in lines_; it just has no object, and
    // segmentRemoved accepts that.
    if (!link) return;
    // Halfway between the two cells; a vertical step shows the template turned a quarter turn.
    const CellPosition a = cellPosition(segment.from, Dimension), b = cellPosition(segment.to, Dimension);
    // Cells at x 1 and 2 put the copy at x 1.5; z is 0 while squares and markers are placed at -5.
    SceneObject* copy = gameObject()->scene()->instantiate(*link, Vec3((a.x + b.x) / 2, (a.y + b.y) / 2, 0),
                                                           gameObject()->rotation());
    if (a.x == b.x) copy->setEulerAngles(Vec3(0, 0, 90));
    copy->name = segmentName(segment);
    segmentObjects_[segment.id] = Ref<SceneObject>(copy);
}

void LineBoardControl::segmentRemoved(const LineSegment& segment) {
    auto it = segmentObjects_.find(segment.id);
    if (it == segmentObjects_.end()) return;
    removeNow(it->second.get());
    segmentObjects_.erase(it);
}

void LineBoardControl::clearDragObjects() {
    startObject = Ref<SceneObject>();
    endObject = Ref<SceneObject>();
}

void LineBoardControl::joinedLinesShown(int32_t joined) {
    setText(checkCompltetdtext, std::to_string(joined));
}

// ---- the camera --------------------------------------------------------------------------------------

Camera* LineBoardControl::camera() const {
    // Hit tests fall back to the main camera when cam is empty, whereas fitCamera moves cam alone.
    if (Camera* c = cam.get()) return c;
    return Camera::main();
}

void LineBoardControl::fitCamera() {
    Camera* c = cam.get();
    const int w = Screen::width(), h = Screen::height();
    // Remembered before the early return below, otherwise refitOnResize would call this again on
    // each check while there is nothing to fit.
    fittedWidth_ = w;
    fittedHeight_ = h;
    // A board with no cells keeps the camera as it is.
    if (!c || Dimension <= 0 || w <= 0 || h <= 0) return;
    const float d = static_cast<float>(Dimension);
    const float areaW = (boardArea.x1 - boardArea.x0) * static_cast<float>(w);
    const float areaH = (boardArea.y1 - boardArea.y0) * static_cast<float>(h);
    // The width fit of the Part; where the board would not fit its area, the view widens.
    float size = cameraSizeFor(Dimension, w, h);
    const float unit = static_cast<float>(h) / (2 * size);  // pixels per world unit
    // Half a pixel of slack keeps rounding from widening an exact fit. Example: side 5, height
    // 1000 and size 5 give 100 pixels per unit, so 500 for the board; in an area 400 high that is
    // too much, and the size becomes 5 * 1000 / (2 * 400) = 6.25, at 80 pixels per unit.
    if (d * unit > areaW + 0.5f || d * unit > areaH + 0.5f)
        size = d * static_cast<float>(h) / (2 * std::max(1.0f, std::min(areaW, areaH)));
    c->orthographicSize = size;
    const float fitted = static_cast<float>(h) / (2 * size);
    const float cx = (boardArea.x0 + boardArea.x1) / 2 * static_cast<float>(w);
    const float cy = (boardArea.y0 + boardArea.y1) / 2 * static_cast<float>(h);
    Vec3 p = c->gameObject()->localPosition;
    // The camera moves against the wanted shift: for an area centred 100 pixels above the middle
    // at 80 pixels per unit, y becomes -1.25 and the board appears higher. z is left alone.
    p.x = -(cx - static_cast<float>(w) / 2) / fitted;
    p.y = -(cy - static_cast<float>(h) / 2) / fitted;
    c->gameObject()->localPosition = p;
}

void LineBoardControl::refitOnResize() {
    if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_) fitCamera();
}

// ---- touches -----------------------------------------------------------------------------------------

SceneObject* LineBoardControl::hitAtPoint(Vec2 screen) const {
    const Camera* c = camera();
    if (!c) return nullptr;
    const Vec3 world = c->screenToWorldPoint(screen);
    // A zero direction makes this a test of the point itself, where hitBelow sends the ray down.
    const RaycastHit2D hit = Physics2D::raycast(Vec2(world.x, world.y), Vec2(0, 0));
    return hit ? hit.object : nullptr;
}

SceneObject* LineBoardControl::hitBelow(Vec2 screen) const {
    const Camera* c = camera();
    if (!c) return nullptr;
    const Vec3 world = c->screenToWorldPoint(screen);
    const RaycastHit2D hit = Physics2D::raycast(Vec2(world.x, world.y), Vec2(0, -1));
    return hit ? hit.object : nullptr;
}

bool LineBoardControl::onControl(Vec2 screen) {
    return UI::raycast(screen) != nullptr;
}

bool LineBoardControl::touchOnControl(const Touch& touch) {
    // A touch that begins on an on-screen control (a label, a button, the veil of a popup) is the
    // control's for its whole life: it must not also draw on or erase the board under or below it.
    if (touch.phase == TouchPhase::Began) controlTouch_ = onControl(touch.position);
    // Copied before the reset, so the ending phase still counts as the control's and does not
    // reach touchReleased.
    const bool mine = controlTouch_;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) controlTouch_ = false;
    return mine;
}

void LineBoardControl::playFrame() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    if (touchOnControl(touch)) return;
    switch (touch.phase) {
        case TouchPhase::Began:
            // A press or move that hits nothing is dropped, but the release below runs wherever
            // the finger lifts, so a drag that left the board still ends.
            if (SceneObject* hit = hitTest(touch.position)) touchPressed(hit);
            break;
        case TouchPhase::Moved:
            if (SceneObject* hit = hitTest(touch.position)) touchMoved(hit);
            break;
        case TouchPhase::Ended:
            touchReleased();
            break;
        case TouchPhase::Cancelled:
            // A cancelled touch ends its drag, so the next touch starts afresh.
            clearDragObjects();
            // The release step is not run here, so segments drawn so far stay on the board.
            isLoop = false;
            isEnd = false;
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void LineBoardControl::pressStep(SceneObject* hit) {
    // hit_ goes along with the object because startObjectIsHit and endObjectIsHit copy the ends of
    // the drag from it.
    touchLineStep(hit, hit_, [&](int32_t n) { rules().pressStep(n); });
}

void LineBoardControl::moveStep(SceneObject* hit) {
    touchLineStep(hit, hit_, [&](int32_t n) { rules().moveStep(n); });
}

void LineBoardControl::releaseStep() {
    // No object is passed: the release works from the state that the press and the moves left
    // behind.
    runLineStep([&] { rules().releaseStep(); });
}

// ---- the drawing rules -------------------------------------------------------------------------------

LineList LineBoardControl::getLines(int32_t Position) {
    // rules() makes a new LineRules on each call around this object's state and lines_, so these
    // wrappers share their data through the controller and keep nothing in between.
    return rules().getLines(Position);
}
bool LineBoardControl::checkConnected(int32_t V1, int32_t V2) {
    return rules().checkConnected(V1, V2);
}
bool LineBoardControl::checkConnect(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) {
    return rules().checkConnect(OriginalPosition, CurrentPosition, Lines);
}
bool LineBoardControl::checkMove(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) {
    return rules().checkMove(OriginalPosition, CurrentPosition, Lines);
}
void LineBoardControl::DeleteAllLine(const LineList& Lines) {
    rules().DeleteAllLine(Lines);
}
void LineBoardControl::DeleteLine(int32_t StartPosition, const LineList& Lines) {
    rules().DeleteLine(StartPosition, Lines);
}
void LineBoardControl::DeletePreviousLine(int32_t Position) {
    rules().DeletePreviousLine(Position);
}
bool LineBoardControl::CheckIfStartObjectEnds(SceneObject* start, int32_t number, int32_t original) {
    int32_t cell = 0;
    // The rules work on cell numbers, so the object's name has to give one; if it does not, the
    // exception goes to the caller, as nothing here catches it.
    if (!cellOf(start, cell)) throw StepStopped("the start object names no cell");
    return rules().CheckIfStartObjectEnds(cell, number, original);
}
bool LineBoardControl::CheckIfLoop(SceneObject* end) {
    int32_t cell = 0;
    if (!cellOf(end, cell)) throw StepStopped("the end object names no cell");
    return rules().CheckIfLoop(cell);
}
void LineBoardControl::DrawLine() {
    rules().DrawLine();
}
int32_t LineBoardControl::checkLineCompleted() {
    return rules().checkLineCompleted();
}

void LineBoardControl::updateData() {
    setText(gameDatatext, LineRules::gameDataText(GameData));
    setText(startObjecttext, startObject ? startObject->name : std::string());
    setText(endObjecttext, endObject ? endObject->name : std::string());
}

void LineBoardControl::Restart() {
    Engine& engine = Engine::current();
    engine.loadScene(engine.activeScene().name());
}

void LineBoardControl::setText(const Ref<UIText>& label, const std::string& value) {
    if (UIText* t = label.get()) t->text = value;
}

void LineBoardControl::openSolvedPanel() {
    if (SettingsPopup* popup = LevelCompleted.get()) popup->Open();
}

}  // namespace cw::linepuzzle
