/*
 * Plays one level of the line puzzle. Start-up turns a block of level text into cell objects and
 * the `GameData` characters, then each frame maps the first touch to an object and hands it to a
 * press, move or release step. The steps run on `LineRules` values made from this controller's
 * fields, and the rules answer through the `LineHost` overrides, which add and destroy the segment
 * objects. `onCreate` has to claim `control` first, because `onStart` and `onFrame` do nothing in
 * a controller that does not hold it. Changing the level stores the number in `Settings` and
 * reloads the scene.
 */
#include "linepuzzle/CreateLevels.h"

#include "linepuzzle/LineTouch.h"

#include <algorithm>
#include <cctype>

#include "Engine.h"
#include "Log.h"
#include "Resources.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "linepuzzle/LinkLevelText.h"
#include "physics/Physics2D.h"
#include "puzzle/LevelText.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "ui/Widgets.h"

using namespace cw;
using namespace cw::linepuzzle;

Ref<CreateLevels> CreateLevels::control;

namespace {

using Template = Ref<SceneObject> CreateLevels::*;
// Indexed by upper-case letter minus "A", so the order must stay alphabetical: "C" gives index 2,
// which is `DotC`. `kLinks` follows the same rule.
constexpr Template kDots[16] = {
    &CreateLevels::DotA, &CreateLevels::DotB, &CreateLevels::DotC, &CreateLevels::DotD,
    &CreateLevels::DotE, &CreateLevels::DotF, &CreateLevels::DotG, &CreateLevels::DotH,
    &CreateLevels::DotI, &CreateLevels::DotJ, &CreateLevels::DotK, &CreateLevels::DotL,
    &CreateLevels::DotM, &CreateLevels::DotN, &CreateLevels::DotO, &CreateLevels::DotP};
constexpr Template kLinks[16] = {
    &CreateLevels::LinkA, &CreateLevels::LinkB, &CreateLevels::LinkC, &CreateLevels::LinkD,
    &CreateLevels::LinkE, &CreateLevels::LinkF, &CreateLevels::LinkG, &CreateLevels::LinkH,
    &CreateLevels::LinkI, &CreateLevels::LinkJ, &CreateLevels::LinkK, &CreateLevels::LinkL,
    &CreateLevels::LinkM, &CreateLevels::LinkN, &CreateLevels::LinkO, &CreateLevels::LinkP};

std::string cellName(char kind, int32_t n) {
    std::string name(1, kind);
    name += std::to_string(n);
    return name;
}

// Cuts white space at the end only, so leading characters of the first row keep their columns. The
// cast matters because `std::isspace` is undefined for negative `char` values.
std::string trimEnd(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(0, end);
}

}  // namespace

template <class F>
void CreateLevels::guardedStep(F&& step) {
    runLineStep(std::forward<F>(step));
}

// ---- lifecycle -----------------------------------------------------------------------------------------

void CreateLevels::onCreate() {
    claimInstance(control, this);
}

void CreateLevels::onStart() {
    // A second controller has removed its own object and does nothing else.
    if (control.get() != this) return;
    // Closed before the completion check below, which may open the same panel again.
    if (SettingsPopup* popup = connected(*this, LevelCompleted, "LevelCompleted")) popup->Close();
    setText(Titletext, "Titletext", "Level " + std::to_string(levelNumber()));
    CreateLevel();
    if (!levelRead_) return;
    setText(Dimensiontext, "Dimensiontext", std::to_string(Dimension) + "x" + std::to_string(Dimension));
    // Fills the lines label before the first touch.
    guardedStep([&] { checkLevelCompleted(); });
}

void CreateLevels::onFrame() {
    if (control.get() != this) return;
    if (Input::touchCount() == 0) return;
    // Only the touch at index 0 draws; further fingers are ignored.
    const Touch touch = Input::getTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            if (SceneObject* hit = hitTest(touch.position)) pressStep(hit);
            break;
        // A finger that moves over no object changes nothing, so the drag can go on when it comes
        // back to a cell.
        case TouchPhase::Moved:
            if (SceneObject* hit = hitTest(touch.position)) moveStep(hit);
            break;
        case TouchPhase::Ended:
            // Needs no hit test: the finger may lift outside the board and the drag must still
            // end.
            releaseStep();
            break;
        case TouchPhase::Cancelled:
            // A cancelled touch ends its drag, so the next touch starts afresh.
            clearDragObjects();
            // Reset by hand because `releaseStep` does not run for a cancelled touch. Segments
            // already drawn stay.
            isLoop = false;
            isEnd = false;
            break;
        case TouchPhase::Stationary:
            break;
    }
}

// Refits only when the screen size differs from the last fitted one. A new `boardHeightShare` is
// not noticed here, so whoever changes it must call `fitCamera`.
void CreateLevels::onLateFrame() {
    if (levelRead_ && Dimension > 0 && (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_))
        fitCamera();
}

// ---- the level and the board -----------------------------------------------------------------------

int32_t CreateLevels::levelNumber() {
    Settings* settings = Settings::control.get();
    if (!settings) return 1;
    // The clamped number is written back, so a stored 0 becomes 1 and a stored 60 becomes 50 for
    // later readers too.
    settings->SelectedLevel = std::clamp(settings->SelectedLevel, 1, kLastLevel);
    return settings->SelectedLevel;
}

void CreateLevels::CreateLevel() {
    // Cleared first, so that each early return below leaves the level marked as not read and
    // `onStart` stops there.
    levelRead_ = false;
    const int32_t level = levelNumber();
    const auto text = Resources::loadText("LinkLevels");
    if (!text) {
        log::error("LinkLevels: the level text cannot be read");
        return;
    }
    leveldatabyline = cw::puzzle::splitLines(*text);
    const LinkLevelBlock block = readLinkLevel(leveldatabyline, level);
    if (!block.error.empty()) {
        log::error(block.error);
        return;
    }
    // These strings are appended to, and `SquareCount` and `cells_` grow as well, so they must
    // start out empty. A controller builds its board once; `Restart` reloads the scene instead of
    // calling this again.
    CurrentLevelData += block.data;
    CurrentLevelValues += block.values;
    CurrentLevelSolution += block.solution;
    // The rules work on the values text, while the squares and dots below come from the data text.
    // White space around the values is cut because each character left counts towards the board
    // side: 25 characters give `Dimension` 5.
    GameData = toCells(cw::puzzle::trimWhite(CurrentLevelValues));
    currentLeveldatabyline = cw::puzzle::splitLines(trimEnd(CurrentLevelData));
    Dimension = dimensionFor(GameData.size());
    StartPositionX = startPositionXFor(Dimension);
    StartPositionY = startPositionYFor(Dimension);

    const Quat rotation = gameObject()->rotation();
    Scene& scene = *gameObject()->scene();
    for (size_t r = 0; r < currentLeveldatabyline.size(); ++r) {
        const std::string& row = currentLeveldatabyline[r];
        for (size_t c = 0; c < row.size(); ++c) {
            // Columns go right and rows go down. With `Dimension` 5 the start is (-2, 2), so row
            // 1, column 2 stands at (0, 1).
            const Vec3 at(StartPositionX + static_cast<float>(c), StartPositionY - static_cast<float>(r),
                          -5.0f);
            if (Square) {
                SceneObject* square = scene.instantiate(*Square, at, rotation);
                // The count runs on across rows, so it equals row * `Dimension` + column as long
                // as each row holds `Dimension` characters.
                square->name = cellName('S', SquareCount);
                cells_.emplace_back(square);
            }
            const char16_t ch = static_cast<unsigned char>(row[c]);
            // The range test is needed because `dotTemplate` also accepts lower-case letters,
            // which must not place a dot here.
            if (ch >= u'A' && ch <= u'P')
                if (const auto& dot = dotTemplate(ch)) {
                    SceneObject* marker = scene.instantiate(*dot, at, rotation);
                    marker->name = cellName('D', SquareCount);
                }
            // Counts each character, with or without a dot or a square template, to keep the
            // numbering in step with the text.
            ++SquareCount;
        }
    }
    // Set before the empty check, so `onStart` still writes its labels for a level without cells.
    levelRead_ = true;
    if (SceneObject* camera = scene.find("Main Camera")) cam = Ref<Camera>(camera->getComponent<Camera>());
    if (GameData.empty()) {
        // Nothing to fit and nothing to solve: the camera stays, no solved panel opens.
        log::warning("Level " + std::to_string(level) + " has no cells");
        return;
    }
    fitCamera();
}

// Records the screen size before the checks, so a missing camera does not make `onLateFrame` try
// again every frame.
void CreateLevels::fitCamera() {
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    Camera* c = cam.get();
    if (!c || !levelRead_ || Dimension <= 0 || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
    // The width fit; on a screen too wide for it the board would run off the top and bottom.
    float size = cameraSizeFor(Dimension, fittedWidth_, fittedHeight_);
    // Example: side 5 on a 1920 x 1080 screen gives about 1.41 by width, but share 1 asks for 5 /
    // 2 = 2.5, and the larger size wins. A share of 0 or less leaves the width fit alone.
    if (boardHeightShare > 0)
        size = std::max(size, static_cast<float>(Dimension) / (2.0f * boardHeightShare));
    c->orthographicSize = size;
}

SceneObject* CreateLevels::cellObject(int32_t n) const {
    if (n < 0 || static_cast<size_t>(n) >= cells_.size()) return nullptr;
    return cells_[static_cast<size_t>(n)].get();
}

const Ref<SceneObject>& CreateLevels::dotTemplate(char16_t letter) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const Ref<SceneObject> none;
    if (!hasColour(letter)) return none;
    return this->*kDots[toUpperLetter(letter) - u'A'];
}

const Ref<SceneObject>& CreateLevels::linkTemplate(char16_t letter) const {
    static const Ref<SceneObject> none;
    if (!hasColour(letter)) return none;
    return this->*kLinks[toUpperLetter(letter) - u'A'];
}

Ref<SceneObject>* CreateLevels::dotField(char16_t letter) {
    return hasColour(letter) ? &(this->*kDots[toUpperLetter(letter) - u'A']) : nullptr;
}

Ref<SceneObject>* CreateLevels::linkField(char16_t letter) {
    return hasColour(letter) ? &(this->*kLinks[toUpperLetter(letter) - u'A']) : nullptr;
}

// ---- touches -----------------------------------------------------------------------------------------

SceneObject* CreateLevels::hitTest(Vec2 screen) const {
    // Falls back to the main camera when `CreateLevel` found no "Main Camera" object.
    const Camera* c = cam ? cam.get() : Camera::main();
    if (!c) return nullptr;
    const Vec3 world = c->screenToWorldPoint(screen);
    const RaycastHit2D hit = Physics2D::raycast(Vec2(world.x, world.y), Vec2(0, -1));
    return hit ? hit.object : nullptr;
}

bool CreateLevels::cellOf(const SceneObject* hit, int32_t& n) const {
    return cellOfObject(hit, n);
}

// Made afresh for each call, so whatever must last between steps has to live in these fields or in
// `lines_`. Passing `*this` makes this controller the host that the rules call back.
LineRules CreateLevels::rules() {
    return LineRules(LineFields{GameData, Dimension, OriginalNumber, startValue, startNumber, endNumber,
                                isLoop, isEnd, Moves},
                     lines_, *this);
}

void CreateLevels::pressStep(SceneObject* hit) {
    // `hit_` goes along because `startObjectIsHit` and `endObjectIsHit` copy it into the drag
    // objects.
    touchLineStep(hit, hit_, [&](int32_t n) { rules().pressStep(n); });
}

void CreateLevels::moveStep(SceneObject* hit) {
    touchLineStep(hit, hit_, [&](int32_t n) { rules().moveStep(n); });
}

void CreateLevels::releaseStep() {
    guardedStep([&] { rules().releaseStep(); });
}

// ---- the drawing rules -------------------------------------------------------------------------------

LineList CreateLevels::getLines(int32_t Position) {
    return rules().getLines(Position);
}
bool CreateLevels::checkConnected(int32_t V1, int32_t V2) {
    return rules().checkConnected(V1, V2);
}
bool CreateLevels::checkConnect(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) {
    return rules().checkConnect(OriginalPosition, CurrentPosition, Lines);
}
bool CreateLevels::checkMove(int32_t OriginalPosition, int32_t CurrentPosition, const LineList& Lines) {
    return rules().checkMove(OriginalPosition, CurrentPosition, Lines);
}
void CreateLevels::DeleteAllLine(const LineList& Lines) {
    rules().DeleteAllLine(Lines);
}
void CreateLevels::DeleteLine(int32_t StartPosition, const LineList& Lines) {
    rules().DeleteLine(StartPosition, Lines);
}
void CreateLevels::DeletePreviousLine(int32_t Position) {
    rules().DeletePreviousLine(Position);
}
bool CreateLevels::CheckIfStartObjectEnds(SceneObject* start, int32_t number, int32_t original) {
    int32_t cell = 0;
    // The rules work on cell numbers, so an object without one ends the call with `StepStopped`
    // before a rule runs.
    if (!cellOf(start, cell)) throw StepStopped("the start object names no cell");
    return rules().CheckIfStartObjectEnds(cell, number, original);
}
bool CreateLevels::CheckIfLoop(SceneObject* end) {
    int32_t cell = 0;
    if (!cellOf(end, cell)) throw StepStopped("the end object names no cell");
    return rules().CheckIfLoop(cell);
}
void CreateLevels::DrawLine() {
    rules().DrawLine();
}
int32_t CreateLevels::checkLineCompleted() {
    return rules().checkLineCompleted();
}

void CreateLevels::checkLevelCompleted() {
    const Completion c = rules().completion();
    // An empty board must not count as solved, so it goes on to the label instead.
    if (c.solved() && !GameData.empty()) {
        if (SettingsPopup* popup = connected(*this, LevelCompleted, "LevelCompleted")) popup->Open();
        return;
    }
    setText(Linestext, "Linestext", LineRules::linesText(c, Moves));
}

void CreateLevels::updateData() {
    setText(gameDatatext, "gameDatatext", LineRules::gameDataText(GameData));
    setText(startObjecttext, "startObjecttext", startObject ? startObject->name : std::string());
    setText(endObjecttext, "endObjecttext", endObject ? endObject->name : std::string());
}

// Drops only the references; the cells themselves stay in the scene.
void CreateLevels::clearDragObjects() {
    startObject = Ref<SceneObject>();
    endObject = Ref<SceneObject>();
}

// Places the copy from the current drag objects, not from the segment's cell numbers, so both must
// still be set when the rules report a new segment. Otherwise the segment exists in `lines_`
// without an object.
void CreateLevels::segmentAdded(const LineSegment& segment) {
    const Ref<SceneObject>& link = linkTemplate(segment.letter);
    SceneObject* from = startObject.get();
    SceneObject* to = endObject.get();
    if (!link || !from || !to) return;
    const Vec3 a = from->position(), b = to->position();
    // Midway between both cells: (-2, 2) and (-1, 2) give (-1.5, 2).
    SceneObject* copy = gameObject()->scene()->instantiate(*link, Vec3((a.x + b.x) / 2, (a.y + b.y) / 2, 0),
                                                           gameObject()->rotation());
    // Equal x means one cell is above the other, so the link is turned upright. The exact
    // comparison works because cells of a column get their x from the same sum.
    if (a.x == b.x) copy->setEulerAngles(Vec3(0, 0, 90));
    copy->name = segmentName(segment);
    // Keyed by id rather than name, which also makes the map's order the creation order that
    // `segmentObjects` returns.
    segmentObjects_[segment.id] = Ref<SceneObject>(copy);
}

void CreateLevels::segmentRemoved(const LineSegment& segment) {
    auto it = segmentObjects_.find(segment.id);
    // Normal for a segment that got no object in `segmentAdded`.
    if (it == segmentObjects_.end()) return;
    if (SceneObject* o = it->second.get()) destroy(o);
    segmentObjects_.erase(it);
}

void CreateLevels::joinedLinesShown(int32_t joined) {
    setText(checkCompltetdtext, "checkCompltetdtext", std::to_string(joined));
}

std::vector<SceneObject*> CreateLevels::segmentObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& [id, ref] : segmentObjects_)
        if (SceneObject* o = ref.get()) out.push_back(o);
    return out;
}

void CreateLevels::setText(const Ref<UIText>& label, std::string_view name, const std::string& value) {
    if (UIText* t = connected(*this, label, name)) t->text = value;
}

// ---- level operations --------------------------------------------------------------------------------

void CreateLevels::NextLevel() {
    if (Settings* s = Settings::control.get())
        s->SelectedLevel = std::clamp(s->SelectedLevel + 1, 1, kLastLevel);
    Restart();
}

void CreateLevels::PreviousLevel() {
    if (Settings* s = Settings::control.get())
        s->SelectedLevel = std::clamp(s->SelectedLevel - 1, 1, kLastLevel);
    Restart();
}

// Takes no level number: the choice travels in `SelectedLevel`, which `levelNumber` reads.
void CreateLevels::Restart() {
    Engine& engine = Engine::current();
    engine.loadScene(engine.activeScene().name());
}
