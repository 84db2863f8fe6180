/*
 * Runs a line-puzzle board that can be edited and played, keeping scene objects, the cell string
 * and the drawn segments in step. A screen point becomes a physics ray, the object hit becomes a
 * cell number, and a rules object built for that step works on the number. The rules answer
 * through the host callbacks, which create and remove segment objects. Most working values belong
 * to the editor and are reached through references, so writes here show there at once. Building a
 * blank board comes first, since object names, cell slots and string indexes share its numbering.
 */
#include "linepuzzle/LineEditing.h"

#include "linepuzzle/LineTouch.h"

#include <algorithm>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Scene.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "physics/Physics2D.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "ui/Widgets.h"

namespace cw::linepuzzle {

namespace {

// Squares use kind 'S' and pieces kind 'D', so cell 7 has the square "S7" and, when filled, the
// piece "D7".
std::string cellName(char kind, int32_t n) {
    return std::string(1, kind) + std::to_string(n);
}

// Takes an object out of every lookup by name at once; its removal waits for the end of the frame.
void removeNow(SceneObject* o) {
    if (!o) return;
    o->name.clear();
    o->setActive(false);
    destroy(o);
}

}  // namespace

std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The cast keeps bytes from 0x80 up, so UTF-8 text survives; where char is signed they would
    // compare as negative and be dropped.
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) out.push_back(ch);
    return out;
}

template <class F>
void LineEditing::guardedStep(F&& step) {
    runLineStep(std::forward<F>(step));
}

// The object lasts for one call chain, so whatever must survive from press to release lives in the
// editor's fields, in lines_ or in this host.
LineRules LineEditing::rules() {
    EditorFields f = fields();
    return LineRules(LineFields{f.GameData, f.Dimension, f.OriginalNumber, f.startValue, f.startNumber,
                                f.endNumber, f.isLoop, f.isEnd, f.Moves},
                     lines_, *this);
}

// A label that is not set is skipped, so an editor may leave some of them out.
void LineEditing::setText(const Ref<UIText>& label, const std::string& value) {
    if (UIText* t = label.get()) t->text = value;
}

// ---- the board -------------------------------------------------------------------------------------

void LineEditing::buildBlankBoard(int32_t n) {
    // The struct holds references: assigning to its members changes the editor's own fields.
    // Dimension is not written in this method, yet fitCamera reads it at the end, so the caller
    // has to set it to n beforehand.
    EditorFields f = fields();
    // A board built before goes entirely, so the new cells are numbered from 0 and every step matches.
    for (auto& [id, ref] : segmentObjects_) removeNow(ref.get());
    segmentObjects_.clear();
    lines_.clear();
    Scene& scene = *self().gameObject()->scene();
    // Pieces are kept nowhere but in the scene, so they are found by name, one try per old cell.
    // This has to run before cells_ is cleared, because its size tells how many names to try.
    for (size_t i = 0; i < cells_.size(); ++i) {
        removeNow(scene.find(cellName('D', static_cast<int32_t>(i))));
        removeNow(cells_[i].get());
    }
    cells_.clear();
    f.SquareCount = 0;
    f.startObject = Ref<SceneObject>();
    f.endObject = Ref<SceneObject>();
    // The drag references go together with the squares they pointed to, so no drag carries over to
    // the new board.
    hit_ = Ref<SceneObject>();
    f.OriginalNumber = f.startNumber = f.endNumber = 0;
    f.startValue = 0;
    f.isLoop = f.isEnd = false;
    f.Moves = 0;
    recorded_.clear();

    // A negative side becomes an empty board; cast to size_t unclamped it would turn into a huge
    // length.
    n = std::max(0, n);
    f.GameData.assign(static_cast<size_t>(n) * static_cast<size_t>(n), kEmpty);
    f.StartPositionX = startPositionXFor(n);
    f.StartPositionY = startPositionYFor(n);
    const Quat rotation = self().gameObject()->rotation();
    // Cells are numbered row by row from the top, so row i, column j is cell i * n + j. With n =
    // 3, row 1, column 2 is cell 5, two units right of and one below the start position.
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            SceneObject* square = nullptr;
            if (f.Square) {
                square = scene.instantiate(*f.Square,
                                           Vec3(f.StartPositionX + static_cast<float>(j),
                                                f.StartPositionY - static_cast<float>(i), -5.0f),
                                           rotation);
                square->name = cellName('S', f.SquareCount);
            }
            // Without a square template a null entry still goes in, so slot k keeps standing for
            // cell k.
            cells_.emplace_back(square);
            ++f.SquareCount;
        }
    if (SceneObject* c = scene.find("Main Camera")) f.cam = Ref<Camera>(c->getComponent<Camera>());
    setText(f.Linestext, LineRules::linesText(Completion{}, f.Moves));
    setText(f.checkCompltetdtext, "0");
    fitCamera();
}

// fields() is not const, hence the cast; nothing is changed through it. The rays fall back on the
// main camera when the editor has none, while fitCamera does not.
Camera* LineEditing::camera() const {
    if (Camera* c = const_cast<LineEditing*>(this)->fields().cam.get()) return c;
    return Camera::main();
}

void LineEditing::fitCamera() {
    EditorFields f = fields();
    Camera* c = f.cam.get();
    const int w = Screen::width(), h = Screen::height();
    // The size is stored before the early return, so refitOnResize does not try again on each call
    // while there is no camera or board to fit.
    fittedWidth_ = w;
    fittedHeight_ = h;
    if (!c || f.Dimension <= 0 || w <= 0 || h <= 0) return;
    const float d = static_cast<float>(f.Dimension);
    const float areaW = (boardArea.x1 - boardArea.x0) * static_cast<float>(w);
    const float areaH = (boardArea.y1 - boardArea.y0) * static_cast<float>(h);
    // The width fit of the player; where the board would not fit its area, the view widens.
    float size = cameraSizeFor(f.Dimension, w, h);
    // The orthographic size is half the visible height in world units: a screen 1000 pixels high
    // at size 5 shows 100 pixels per unit.
    const float unit = static_cast<float>(h) / (2 * size);  // pixels per world unit
    // Half a pixel of slack keeps rounding from widening a view that fits exactly. Otherwise the
    // shorter side of the area sets the scale: side 5, height 1000 and an area of 400 x 600 give 5
    // * 1000 / 800 = 6.25, so a cell is 80 pixels and the board 400. The floor of one pixel avoids
    // dividing by zero for an empty area.
    if (d * unit > areaW + 0.5f || d * unit > areaH + 0.5f)
        size = d * static_cast<float>(h) / (2 * std::max(1.0f, std::min(areaW, areaH)));
    c->orthographicSize = size;
    const float fitted = static_cast<float>(h) / (2 * size);
    const float cx = (boardArea.x0 + boardArea.x1) / 2 * static_cast<float>(w);
    const float cy = (boardArea.y0 + boardArea.y1) / 2 * static_cast<float>(h);
    // The camera moves opposite to the wanted shift of the picture. With the area's centre 100
    // pixels right of the screen's centre and 100 pixels per unit, x becomes -1, which shows the
    // local origin 100 pixels to the right. The depth stays as it was.
    Vec3 p = c->gameObject()->localPosition;
    p.x = -(cx - static_cast<float>(w) / 2) / fitted;
    p.y = -(cy - static_cast<float>(h) / 2) / fitted;
    c->gameObject()->localPosition = p;
}

SceneObject* LineEditing::cellObject(int32_t n) const {
    if (n < 0 || static_cast<size_t>(n) >= cells_.size()) return nullptr;
    return cells_[static_cast<size_t>(n)].get();
}

bool LineEditing::cellOf(const SceneObject* hit, int32_t& n) {
    return cellOfObject(hit, n);
}

// ---- setup -------------------------------------------------------------------------------------------

SceneObject* LineEditing::hitAtPoint(Vec2 screen) const {
    const Camera* c = camera();
    if (!c) return nullptr;
    const Vec3 world = c->screenToWorldPoint(screen);
    const RaycastHit2D hit = Physics2D::raycast(Vec2(world.x, world.y), Vec2(0, 0));
    return hit ? hit.object : nullptr;
}

// Because the ray runs downward, a touch in a gap between rows, or above the board, can still land
// on the square beneath it.
SceneObject* LineEditing::hitBelow(Vec2 screen) const {
    const Camera* c = camera();
    if (!c) return nullptr;
    const Vec3 world = c->screenToWorldPoint(screen);
    const RaycastHit2D hit = Physics2D::raycast(Vec2(world.x, world.y), Vec2(0, -1));
    return hit ? hit.object : nullptr;
}

bool LineEditing::toggleCell(SceneObject* hit, Ref<SceneObject> piece, char16_t value) {
    EditorFields f = fields();
    int32_t n = 0;
    if (!cellOf(hit, n) || n < 0 || static_cast<size_t>(n) >= f.GameData.size()) {
        log::warning("Setup click on \"" + (hit ? hit->name : std::string()) +
                     "\", which is no cell of the board");
        return false;
    }
    Scene& scene = *self().gameObject()->scene();
    // An existing piece is removed whatever piece and value were passed, so replacing one takes
    // two clicks. The scene decides whether the cell is filled; the string follows.
    if (SceneObject* placed = scene.find(cellName('D', n))) {
        removeNow(placed);
        f.GameData[static_cast<size_t>(n)] = kEmpty;
        boardEdited();
        return true;
    }
    // With no template given, a click on an empty cell changes nothing, and the recorded state
    // stays valid.
    if (!piece) return false;
    SceneObject* at = scene.find(hit->name);
    const Vec3 position = at ? at->position() : hit->position();
    SceneObject* copy = scene.instantiate(*piece, position, self().gameObject()->rotation());
    // The name and the string entry have to change together: the next click and buildBlankBoard
    // find the piece by name, while the rules read the string.
    copy->name = cellName('D', n);
    f.GameData[static_cast<size_t>(n)] = value;
    boardEdited();
    return true;
}

// ---- play --------------------------------------------------------------------------------------------

bool LineEditing::onControl(Vec2 screen) {
    return UI::raycast(screen) != nullptr;
}

bool LineEditing::touchOnControl(const Touch& touch) {
    // A touch that begins on an on-screen control (a button, the solved panel) is the control's for
    // its whole life: it must not also draw on or erase the board under the control.
    if (touch.phase == TouchPhase::Began) controlTouch_ = onControl(touch.position);
    // Read before the reset below, so the lifting phase still belongs to the control and does not
    // run a release step on the board.
    const bool mine = controlTouch_;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) controlTouch_ = false;
    return mine;
}

// Reads the first touch and ignores further fingers. It has to run in the frame where a touch
// begins, as that is when touchOnControl decides who owns it.
void LineEditing::playFrame() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    if (touchOnControl(touch)) return;
    switch (touch.phase) {
        case TouchPhase::Began:
            if (SceneObject* hit = hitBelow(touch.position)) pressStep(hit);
            break;
        case TouchPhase::Moved:
            if (SceneObject* hit = hitBelow(touch.position)) moveStep(hit);
            break;
        case TouchPhase::Ended:
            releaseStep();
            break;
        default:
            break;
    }
}

// The rules get a cell number, while startObjectIsHit and endObjectIsHit need the object itself;
// they take it from hit_, which is why it is handed over here too.
void LineEditing::pressStep(SceneObject* hit) {
    touchLineStep(hit, hit_, [&](int32_t n) { rules().pressStep(n); });
}

void LineEditing::moveStep(SceneObject* hit) {
    touchLineStep(hit, hit_, [&](int32_t n) { rules().moveStep(n); });
}

// No ray is cast for a release, so lifting the finger outside the board still runs the rules'
// release.
void LineEditing::releaseStep() {
    guardedStep([&] { rules().releaseStep(); });
}

void LineEditing::checkSolved(const std::function<bool()>& record) {
    EditorFields f = fields();
    const Completion c = rules().completion();
    setText(f.Linestext, LineRules::linesText(c, f.Moves));
    if (!c.solved() || f.GameData.empty()) {
        // Forgetting the record here lets the same solution count again after a line was broken
        // and redrawn.
        recorded_.clear();
        return;
    }
    // Every lifted touch is a release: a board that stays solved is written once, not at each of them.
    if (recorded_ == f.GameData) return;
    // A failed write leaves recorded_ alone, so the next check tries again, and the panel stays
    // closed until a write succeeds.
    if (!record()) return;
    recorded_ = f.GameData;
    if (SettingsPopup* popup = f.LevelCompleted.get()) popup->Open();
}

bool LineEditing::appendRecord(const std::string& fileName, const std::string& record) {
    // The two parts are joined as they are, so a path separator has to be in one of them already.
    const std::string path = Files::persistentDataPath() + fileName;
    std::string reason;
    if (Files::appendRecord(path, record, &reason)) return true;
    log::error("Cannot write the record to " + path + ": " + reason);
    return false;
}

void LineEditing::switchModeNow() {
    EditorFields f = fields();
    f.isSetupMode = !f.isSetupMode;
    setText(f.ModeText, f.isSetupMode ? "Setup" : "Play");
}

void LineEditing::refitOnResize() {
    if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_) fitCamera();
}

void LineEditing::updateDataNow() {
    EditorFields f = fields();
    setText(f.gameDatatext, LineRules::gameDataText(f.GameData));
    setText(f.startObjecttext, f.startObject ? f.startObject->name : std::string());
    setText(f.endObjecttext, f.endObject ? f.endObject->name : std::string());
}

void LineEditing::restartScene() {
    Engine& engine = Engine::current();
    engine.loadScene(engine.activeScene().name());
}

// ---- LineHost --------------------------------------------------------------------------------------

bool LineEditing::hasStartObject() const {
    return static_cast<bool>(const_cast<LineEditing*>(this)->fields().startObject);
}
bool LineEditing::hasEndObject() const {
    return static_cast<bool>(const_cast<LineEditing*>(this)->fields().endObject);
}
void LineEditing::startObjectIsHit() {
    fields().startObject = hit_;
}
void LineEditing::endObjectIsHit() {
    fields().endObject = hit_;
}
void LineEditing::startObjectIsEnd() {
    // The reached cell becomes the start of the next segment, so a drag can go on from cell to
    // cell.
    EditorFields f = fields();
    f.startObject = f.endObject;
}
void LineEditing::clearDragObjects() {
    EditorFields f = fields();
    f.startObject = Ref<SceneObject>();
    f.endObject = Ref<SceneObject>();
}

bool LineEditing::hasSegmentTemplate(char16_t letter) const {
    return static_cast<bool>(linkFor(letter));
}

// Needs both drag objects still at the segment's two ends, so it has to be called before
// startObjectIsEnd or clearDragObjects. If the template or an end is missing, no object is made,
// and segmentRemoved later finds nothing to do for that id.
void LineEditing::segmentAdded(const LineSegment& segment) {
    EditorFields f = fields();
    const Ref<SceneObject> link = linkFor(segment.letter);
    SceneObject* from = f.startObject.get();
    SceneObject* to = f.endObject.get();
    if (!link || !from || !to) return;
    // The copy sits halfway between the cells: ends at (1, 2) and (2, 2) put it at (1.5, 2).
    const Vec3 a = from->position(), b = to->position();
    SceneObject* copy = self().gameObject()->scene()->instantiate(
        *link, Vec3((a.x + b.x) / 2, (a.y + b.y) / 2, 0), self().gameObject()->rotation());
    // Equal x means one cell lies above the other, so the segment gets a quarter turn. Exact
    // comparison works because squares of a column get their x from the same sum.
    if (a.x == b.x) copy->setEulerAngles(Vec3(0, 0, 90));
    copy->name = segmentName(segment);
    segmentObjects_[segment.id] = Ref<SceneObject>(copy);
}

void LineEditing::segmentRemoved(const LineSegment& segment) {
    auto it = segmentObjects_.find(segment.id);
    if (it == segmentObjects_.end()) return;
    removeNow(it->second.get());
    segmentObjects_.erase(it);
}

void LineEditing::joinedLinesShown(int32_t joined) {
    setText(fields().checkCompltetdtext, std::to_string(joined));
}

std::vector<SceneObject*> LineEditing::segmentObjects() const {
    std::vector<SceneObject*> out;
    // The map is sorted by segment id, which gives the list its order; references whose object is
    // gone are left out.
    for (const auto& [id, ref] : segmentObjects_)
        if (SceneObject* o = ref.get()) out.push_back(o);
    return out;
}

}  // namespace cw::linepuzzle
