// UI passes: layout, pointer routing and drawing of every canvas.
#include "ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Engine.h"
#include "input/Input.h"
#include "physics/Collider3D.h"
#include "physics/Physics2D.h"
#include "render/Camera.h"
#include "render/FrameSignature.h"
#include "render/RenderDevice.h"
#include "render/ScreenFade.h"
#include "render/Screen.h"
#include "text/Text.h"
#include "text/TextRender.h"
#include "ui/Widgets.h"

namespace cw {

namespace {

// One row per laid-out element, appended in drawing order by layoutNode and read by hit testing,
// event handling and drawing. The pointers are plain and own nothing, so a row must go when its
// object goes; forget() does that between layouts.
struct Entry {
    SceneObject* object;
    Graphic* graphic;  // may be null (an element that only lays out)
    Rect rect;         // screen pixels, y up
    Vec2 scale;        // pixels per own unit
    // Holds the enclosing scroll area's visible part only while `clipped` is true; otherwise it is
    // just the screen rectangle passed down from the canvas.
    Rect clip;         // screen pixels
    bool clipped;
    Canvas* canvas;
};

// What one finger is doing between its Began and its Ended or Cancelled. `target` is the pressed
// widget still waiting for its release; it is reset when a drag takes the press over, so the end
// of the touch then releases nothing.
struct Pointer {
    Ref<Selectable> target;
    Ref<UIScrollRect> scroll;
    Vec2 pressPos{0, 0};
    bool dragging = false;
    // Decided once at the press and kept for the whole touch, even if the finger slides off the
    // widget.
    bool overUI = false;
};

/// What the layout of one element read, as it stood after the layout: when every element still reads
/// the same (and the tree, the screen and the canvases are unchanged) the last layout holds.
struct LaidOut {
    SceneObject* object;
    RectTransform* rt;
    UIGridLayout* grid;  // null without an enabled grid
    Vec2 position, scale;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 cellSize, spacing;
    Vec4 padding;
    int columns;
    bool fitHeight;

    static LaidOut of(SceneObject& o, RectTransform* rt, UIGridLayout* grid) {
        // The first three members come from the arguments; the rest are placeholders that read()
        // fills, and the grid ones keep theirs when there is no grid.
        LaidOut l{&o, rt, grid, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, false};
        l.read();
        return l;
    }
    void read() {
        position = {object->localPosition.x, object->localPosition.y};
        scale = {object->localScale.x, object->localScale.y};
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        anchoredPosition = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
        if (grid) {
            cellSize = grid->cellSize;
            spacing = grid->spacing;
            padding = grid->padding;
            columns = grid->columns;
            fitHeight = grid->fitHeight;
        }
    }
    // Exact float comparison is enough here because the stored values are plain copies: only a
    // write to a field can make them differ.
    bool unchanged() const {
        const bool same = position.x == object->localPosition.x && position.y == object->localPosition.y &&
                          scale.x == object->localScale.x && scale.y == object->localScale.y &&
                          anchorMin == rt->anchorMin && anchorMax == rt->anchorMax && pivot == rt->pivot &&
                          anchoredPosition == rt->anchoredPosition && sizeDelta == rt->sizeDelta;
        // The grid fields are compared only when a grid was recorded; without one they were never
        // read.
        if (!same || !grid) return same;
        return cellSize == grid->cellSize && spacing == grid->spacing && padding == grid->padding &&
               columns == grid->columns && fitHeight == grid->fitHeight;
    }
};

// A selectable with the object it sits on, collected during the layout so that applyStateTints()
// need not walk the tree.
struct Tinted {
    Selectable* selectable;
    SceneObject* object;
};

// Everything that lives from one pass to the next. `entries`, `inputs`, `selectables` and
// `canvases` are rebuilt together by a full layout, while `pointers` runs on across layouts
// because a touch can outlast several.
struct State {
    std::vector<Entry> entries;  // drawing order
    std::map<int, Pointer> pointers;
    // The last layout's inputs.
    bool laidOut = false;
    // treeGeneration() at the last layout; a different value now means the recorded pointers must
    // not be followed.
    std::uint64_t tree = 0;
    int width = 0, height = 0;
    std::vector<std::pair<Canvas*, float>> canvases;
    std::vector<LaidOut> inputs;
    std::vector<Tinted> selectables;
    long layouts = 0;
};

State& st() {
    static State s;
    return s;
}

// Rectangles that do not meet give zero size, not a negative one: spans 0..100 and 150..200 give
// x0 = 150, x1 = 100 and so width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Maps an element's own units to the screen: screen = origin + local * k. Each level derives its
// frame from its parent's, so nested scales multiply.
struct Frame {
    Vec2 origin;  // screen position of the local origin (the pivot)
    Vec2 k;       // pixels per local unit
};

// Places the active children that have a RectTransform in rows from the top left by overwriting
// their anchors, size and position. It must run before those children are laid out, since
// layoutNode reads these fields for them.
void applyGrid(SceneObject& o, UIGridLayout* grid, float width) {
    if (!grid || !grid->isActiveAndEnabled()) return;
    Vec2 cell = grid->cellSize, sp = grid->spacing;
    float padL = grid->padding.x, padR = grid->padding.y, padT = grid->padding.z;
    int cols = grid->columns;
    // With no fixed count, as many columns as fit; n cells need only n - 1 gaps, hence the extra
    // `sp.x`. Width 500, padding 10 + 10, cell 100, spacing 10: floor(490 / 110) = 4 columns. At
    // least one column also keeps the division below valid.
    if (cols <= 0)
        cols = std::max(1, static_cast<int>(std::floor((width - padL - padR + sp.x) / (cell.x + sp.x))));
    int i = 0;
    for (SceneObject* c : o.children()) {
        if (!c->activeSelf()) continue;
        auto* rt = c->getComponent<RectTransform>();
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cell;
        // Anchored to the parent's top left with y up, so rows go to negative y, and the pivot's
        // share of the cell is added. Padding 10, cell 100 x 100, spacing 10, centred pivot: the
        // second cell of the first row lands at (10 + 110 + 50, -10 - 50) = (170, -60).
        rt->anchoredPosition = {padL + col * (cell.x + sp.x) + cell.x * rt->pivot.x,
                                -(padT + row * (cell.y + sp.y)) - cell.y * (1 - rt->pivot.y)};
        // Drops the remembered position, so layoutNode does not take the difference from the old
        // place as a move made by code and add it to the cell's position.
        rt->writtenPosition_.reset();
        ++i;
    }
}

// The height applyGrid() will need at this width. The column rule and the choice of counted
// children must stay the same in both functions, or the element's height will not match its rows.
// The caller must have checked that the grid exists.
float gridHeight(SceneObject& o, float width) {
    auto* grid = o.getComponent<UIGridLayout>();
    Vec2 cell = grid->cellSize, sp = grid->spacing;
    float padL = grid->padding.x, padR = grid->padding.y, padT = grid->padding.z, padB = grid->padding.w;
    int cols = grid->columns;
    if (cols <= 0)
        cols = std::max(1, static_cast<int>(std::floor((width - padL - padR + sp.x) / (cell.x + sp.x))));
    int n = 0;
    for (SceneObject* c : o.children())
        if (c->activeSelf() && c->getComponent<RectTransform>()) ++n;
    // Rounds up: 10 children in 3 columns give (10 + 2) / 3 = 4 rows, thus 4 cell heights and 3
    // gaps; no children give 0 rows and only the padding.
    int rows = (n + cols - 1) / cols;
    return padT + padB + rows * cell.y + std::max(0, rows - 1) * sp.y;
}

// Lays out one element and then its active children, parent first because a child's rectangle is a
// fraction of its parent's. An element without a RectTransform hands its parent's rectangle and
// frame on unchanged. A canvas root skips the anchor arithmetic, as layout() has already fixed its
// rectangle and frame.
void layoutNode(SceneObject& o, const Rect& parentRect, const Frame& parentFrame, Rect clip, bool clipped,
                Canvas* canvas, bool isCanvasRoot) {
    auto& s = st();
    Rect local = parentRect;
    Frame frame = parentFrame;
    // One look at the components finds all the layout asks of them.
    RectTransform* rt = nullptr;
    UIGridLayout* grid = nullptr;
    Graphic* g = nullptr;
    UIScrollRect* scroll = nullptr;
    for (auto& c : o.components()) {
        Component* p = c.get();
        if (!rt) rt = p->as<RectTransform>();
        if (!grid) grid = p->as<UIGridLayout>();
        if (!scroll) scroll = p->as<UIScrollRect>();
        if (!g)
            if (auto* gr = p->as<Graphic>(); gr && gr->enabled()) g = gr;
        // Disabled and non-interactable selectables are collected too, because they need the
        // disabled tint.
        if (auto* sel = p->as<Selectable>()) s.selectables.push_back({sel, &o});
    }
    if (rt && !isCanvasRoot) {
        Vec2 pos(o.localPosition.x, o.localPosition.y);
        // A position that differs from the one written last time was set by code, so the
        // difference moves `anchoredPosition`. Written x 100, now 130: the element shifts by 30
        // and stays there, since the result is written back below.
        if (rt->writtenPosition_ && pos != *rt->writtenPosition_)
            rt->anchoredPosition += pos - *rt->writtenPosition_;
        Vec2 pmin{parentRect.x, parentRect.y}, psize{parentRect.width, parentRect.height};
        Vec2 aMin = pmin + rt->anchorMin * psize, aMax = pmin + rt->anchorMax * psize;
        if (grid && grid->fitHeight && grid->isActiveAndEnabled()) {
            // The width comes first because the number of columns, and so the height, depends on
            // it. `sizeDelta.y` is then chosen so that the anchors' span plus it equals the grid's
            // height.
            float w = (aMax.x - aMin.x) + rt->sizeDelta.x;
            rt->sizeDelta.y = gridHeight(o, w) - (aMax.y - aMin.y);
        }
        // A parent spanning x -960..960, anchors 0 and 1, `sizeDelta.x` -40 and a centred pivot
        // give a width of 1880 and a pivot at 0, so `local` runs from -940 to 940.
        Vec2 size = (aMax - aMin) + rt->sizeDelta;
        Vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
        o.localPosition.x = pivotPos.x;
        o.localPosition.y = pivotPos.y;
        // Remembers what the layout itself wrote, so that the next pass can tell it from a
        // position set by code.
        rt->writtenPosition_ = pivotPos;
        Vec2 scale(o.localScale.x, o.localScale.y);
        // The pivot's place is in the parent's units and takes the parent's scale; the element's
        // own scale applies only to what lies inside it, which keeps the pivot still when the
        // element is scaled.
        frame.origin = parentFrame.origin + pivotPos * parentFrame.k;
        frame.k = parentFrame.k * scale;
        local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        rt->parentPixelScale_ = parentFrame.k;
    }
    if (rt) {
        Vec2 a = frame.origin + Vec2(local.x, local.y) * frame.k;
        Vec2 b = frame.origin + Vec2(local.xMax(), local.yMax()) * frame.k;
        rt->localRect_ = local;
        // A negative scale swaps the two corners; taking the minimum and the absolute difference
        // keeps the width and height positive.
        rt->screenRect_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                           std::fabs(b.y - a.y)};
        rt->pixelScale_ = frame.k;
    }
    Rect screen = rt ? rt->screenRect_ : Rect{};
    if (rt) {
        applyGrid(o, grid, local.width);
        // Recorded after the position, the fitted height and any cell placement by the parent's
        // grid are written; an earlier snapshot would differ from the fields at the next check and
        // force a new layout each time.
        s.inputs.push_back(LaidOut::of(o, rt, grid));
    }
    // Added before the children, so children draw over their parent and a backward search meets
    // them first. It takes the clip as received: a scroll area is not clipped by its own
    // rectangle, only by those around it.
    s.entries.push_back({&o, g, screen, frame.k, clip, clipped, canvas});

    // A scroll area shows its children only within its own rectangle.
    if (UIScrollRect* sr = scroll; sr && sr->isActiveAndEnabled() && rt) {
        // Nested scroll areas narrow the clip, so a child shows only where all the areas above it
        // overlap.
        clip = clipped ? intersect(clip, screen) : screen;
        clipped = true;
    }
    for (SceneObject* c : o.children())
        if (c->activeSelf()) layoutNode(*c, local, frame, clip, clipped, canvas, false);
}

// Sets each selectable's tint on its target graphic, or on a graphic of its own object when no
// target is set. It runs even when the layout is kept, because being pressed or interactable is no
// layout input. Disabled wins over pressed.
void applyStateTints() {
    for (const Tinted& t : st().selectables) {
        {
            Selectable* sel = t.selectable;
            Graphic* g = sel->targetGraphic.get();
            if (!g) g = t.object->getComponent<Graphic>();
            if (!g) continue;
            g->stateTint_ = !sel->interactable || !sel->enabled() ? sel->colors.disabled
                            : sel->isPressed()                    ? sel->colors.pressed
                                                                  : sel->colors.normal;
        }
    }
}

/// Entry index of the topmost graphic under the point taking pointers, or -1.
int hitIndex(Vec2 p) {
    // Walks the drawing order backwards, so the first match is the one on top. Graphics with
    // `raycastTarget` off let the point through to what lies beneath, and parts scrolled out of
    // view do not count. The index is good only until the entries change.
    auto& e = st().entries;
    for (int i = static_cast<int>(e.size()) - 1; i >= 0; --i) {
        const Entry& en = e[i];
        if (!en.graphic || !en.graphic->raycastTarget) continue;
        if (!en.rect.contains(p.x, p.y)) continue;
        if (en.clipped && !en.clip.contains(p.x, p.y)) continue;
        return i;
    }
    return -1;
}

// Finds the nearest enabled component of a type on the object or above it, so a press on a
// button's label reaches the button. The canvas object itself is still searched, then the walk
// stops. A disabled component is passed over and the search goes on upwards.
template <class T>
T* bubble(SceneObject* o) {
    for (; o; o = o->parent()) {
        for (auto& c : o->components())
            if (auto* t = c->as<T>(); t && t->enabled()) return t;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

/// The world under a press that no widget takes: the nearest 3D collider on the camera's ray through
/// the pointer gets onPointerDown; when there is none, the 2D collider there does.
void worldPress(Vec2 screen) {
    if (Camera* cam = Camera::main()) {
        if (Physics3D::pointerDown(cam->screenPointToRay(screen))) return;
        Vec3 w = cam->screenToWorldPoint(screen);
        Physics2D::pointerDown(Vec2(w.x, w.y));
    }
}

// Pixels per unit at the nearest RectTransform upwards, used to turn pointer distances into canvas
// units: at scale 0.5 a drag of 20 pixels is 40 units. The lower bound keeps a zero scale from
// causing a division by zero.
float canvasScaleAt(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* rt = o->getComponent<RectTransform>()) return std::max(1e-6f, rt->parentPixelScale_.y);
    return 1.0f;
}

// Travel up to this distance still counts as a press, so a slightly unsteady finger can click a
// button inside a scroll area.
constexpr float kDragThresholdPixels = 10.0f;

}  // namespace

namespace ui {

// Drops touches in progress as well as the layout, and restarts layoutCount() from 0. With
// `laidOut` false again, the next layout() is a full one.
void reset() {
    st() = State{};
}

bool layoutHolds(const State& s, const std::vector<Canvas*>& canvases, int width, int height) {
    // The tree check must stay ahead of the loops below: the inputs hold plain pointers, which may
    // be followed only while the tree is the one they were taken from.
    if (!s.laidOut || s.tree != treeGeneration() || s.width != width || s.height != height ||
        s.canvases.size() != canvases.size())
        return false;
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (s.canvases[i].first != canvases[i] || s.canvases[i].second != canvases[i]->scaleFactor()) return false;
    for (const LaidOut& l : s.inputs)
        if (!l.unchanged()) return false;
    return true;
}

// Brings the entries up to date, at little cost when nothing has changed. Callers may use it
// freely before reading them, but a full pass rebuilds the list, so indices from before it are
// void.
void layout() {
    auto& s = st();
    const int width = Screen::width(), height = Screen::height();
    const std::vector<Canvas*> canvases = Canvas::all();
    if (layoutHolds(s, canvases, width, height)) {
        applyStateTints();
        return;
    }
    ++s.layouts;
    s.entries.clear();
    s.inputs.clear();
    s.selectables.clear();
    s.canvases.clear();
    float w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
    for (Canvas* c : canvases) {
        s.canvases.emplace_back(c, c->scaleFactor());
        SceneObject& o = c->object();
        float k = c->scaleFactor();
        // The canvas object sits at the screen's centre with the canvas scale, overwriting
        // whatever code put there.
        o.localPosition = {w * 0.5f, h * 0.5f, 0};
        o.localScale = {k, k, 1};
        // The screen in canvas units, centred on the origin. At 1280 x 720 with a 1920 x 1080
        // reference the scale is 2/3, so the root runs from (-960, -540) with size 1920 x 1080.
        Rect root{-w * 0.5f / k, -h * 0.5f / k, w / k, h / k};
        if (auto* rt = o.getComponent<RectTransform>()) {
            rt->parentPixelScale_ = {1, 1};
            rt->writtenPosition_ = Vec2(o.localPosition.x, o.localPosition.y);
        }
        layoutNode(o, root, Frame{{w * 0.5f, h * 0.5f}, {k, k}}, Rect{0, 0, w, h}, false, c, true);
    }
    // Laying out changes no tree, so the generation read after it is the one the layout saw.
    s.tree = treeGeneration();
    s.width = width;
    s.height = height;
    s.laidOut = true;
    applyStateTints();
}

// Counts full passes only; calls that kept the last layout do not add to it.
long layoutCount() {
    return st().layouts;
}

// Routes this frame's touches, then the wheel, then the scrolling keys. The layout comes first so
// that hits are tested against current rectangles.
void processEvents() {
    auto& s = st();
    layout();
    for (const Touch& t : Input::touches()) {
        Pointer& p = s.pointers[t.fingerId];
        switch (t.phase) {
            case TouchPhase::Began: {
                // Clears whatever an earlier touch with the same finger id left. Leaving early
                // below then means no target, no scroll area and `overUI` false.
                p = Pointer{};
                if (ScreenFade::active()) break;  // a covered or changing screen takes no presses
                p.pressPos = t.position;
                int hit = hitIndex(t.position);
                if (hit < 0) {
                    worldPress(t.position);
                    break;
                }
                // Any graphic taking pointers keeps the press from the world, even if no
                // selectable or scroll area stands above it.
                p.overUI = true;
                SceneObject* o = s.entries[hit].object;
                Selectable* sel = bubble<Selectable>(o);
                p.scroll = Ref<UIScrollRect>(bubble<UIScrollRect>(o));
                if (sel && sel->interactable) {
                    p.target = Ref<Selectable>(sel);
                    // A count rather than a flag, so that two fingers can hold one widget and
                    // lifting one does not end the other's press. It is raised before
                    // pointerPress() is called.
                    ++sel->pressCount_;
                    sel->pointerPress();
                }
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                UIScrollRect* sr = p.scroll.get();
                if (!sr || !sr->isActiveAndEnabled()) break;
                // Measured from the press, not from the last frame, so slow movement adds up.
                // Pressed at x 100, x 108 does nothing; x 112 starts the drag and passes on all 12
                // pixels, after which only each frame's delta is added.
                if (!p.dragging && glm::length(t.position - p.pressPos) > kDragThresholdPixels) {
                    p.dragging = true;
                    sr->beginDrag();
                    // A drag belongs to the scroll area: the pressed button lets go without a click.
                    if (Selectable* sel = p.target.get()) {
                        sel->pressCount_ = std::max(0, sel->pressCount_ - 1);
                        sel->pointerRelease(false);
                    }
                    p.target.reset();
                    // Catch up with the distance that passed the threshold.
                    sr->drag((t.position - p.pressPos) / canvasScaleAt(&sr->object()));
                } else if (p.dragging && t.deltaPosition != Vec2(0, 0)) {
                    sr->drag(t.deltaPosition / canvasScaleAt(&sr->object()));
                }
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                if (Selectable* sel = p.target.get()) {
                    bool inside = false;
                    if (t.phase == TouchPhase::Ended) {
                        int hit = hitIndex(t.position);
                        // Released inside only if the topmost graphic under the finger still leads
                        // to the pressed widget; something drawn over it in between spoils the
                        // release. A cancelled touch leaves `inside` false.
                        inside = hit >= 0 && bubble<Selectable>(s.entries[hit].object) == sel;
                    }
                    sel->pressCount_ = std::max(0, sel->pressCount_ - 1);
                    sel->pointerRelease(inside);
                }
                if (UIScrollRect* sr = p.scroll.get(); sr && p.dragging) sr->endDrag();
                // Must come last: `p` refers to this map element.
                s.pointers.erase(t.fingerId);
                break;
            }
        }
    }

    Vec2 wheel = Input::mouseScrollDelta();
    if (wheel != Vec2(0, 0)) {
        int hit = hitIndex(Input::mousePosition());
        // The wheel goes to the nearest enabled scroll area at or above the topmost graphic under
        // the mouse. A delta of +1 in y scrolls by -1 times the sensitivity, the same direction as
        // the Up key.
        if (hit >= 0)
            if (UIScrollRect* sr = bubble<UIScrollRect>(s.entries[hit].object))
                sr->scrollBy(Vec2(-wheel.x, -wheel.y) * sr->scrollSensitivity);
    }

    struct KeyMove {
        Key key;
        Vec2 dir;
        bool page;
    };
    static const KeyMove moves[] = {{Key::Up, {0, -1}, false},    {Key::Down, {0, 1}, false},
                                    {Key::Left, {1, 0}, false},   {Key::Right, {-1, 0}, false},
                                    {Key::PageUp, {0, -1}, true}, {Key::PageDown, {0, 1}, true}};
    for (auto& m : moves) {
        if (!Input::getKeyDown(m.key)) continue;
        // Every active scroll area with `keyboardScrolling` moves; there is no focus. They are
        // gathered first, so no loop over the entries is running while scrollBy() is called.
        std::vector<UIScrollRect*> targets;
        for (auto& e : s.entries)
            if (auto* sr = e.object->getComponent<UIScrollRect>();
                sr && sr->isActiveAndEnabled() && sr->keyboardScrolling)
                targets.push_back(sr);
        for (UIScrollRect* sr : targets) {
            float step = sr->keyStep;
            // A page is nine tenths of the visible height, 360 of 400 units, so a strip of the old
            // content stays in view.
            if (m.page)
                if (auto* rt = sr->object().getComponent<RectTransform>()) step = rt->rect().height * 0.9f;
            sr->scrollBy(m.dir * step);
        }
    }
    // Repeated after the events so that a press or release shows in the tint without waiting for
    // the next layout.
    applyStateTints();
}

// Takes an object out of the drawing and hit-test list at once, as both follow its plain pointers
// without running a layout first. Later entries move up, so indices held across this call no
// longer fit.
void forget(const SceneObject& object) {
    // Entries of one object stand together only by chance; the list is short, a pass is cheap.
    std::erase_if(st().entries, [&](const Entry& e) { return e.object == &object; });
}

}  // namespace ui

// Returns the object carrying the topmost graphic, which may be a label inside a button rather
// than the button; null when nothing is hit.
SceneObject* UI::raycast(Vec2 screenPoint) {
    ui::layout();  // kept unless something changed; never answers from freed objects
    int hit = hitIndex(screenPoint);
    return hit >= 0 ? st().entries[hit].object : nullptr;
}

bool UI::isPointerOverWidget(int fingerId) {
    ui::layout();
    auto& s = st();
    // A finger already tracked answers from its press, so a drag begun on a widget stays over the
    // UI anywhere. Otherwise the touch's present position is tested, and finger 0 without a touch
    // stands for the mouse.
    if (auto it = s.pointers.find(fingerId); it != s.pointers.end()) return it->second.overUI;
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return hitIndex(t.position) >= 0;
    return fingerId == 0 && hitIndex(Input::mousePosition()) >= 0;
}

// ---- drawing ----------------------------------------------------------------------------------------

namespace {

/// Screen rectangle to SDL's top-down pixels, edges on whole pixels so neighbours meet without a gap.
SDL_FRect toSdl(const Rect& r, int screenH) {
    // Rounds the edges, not the size. On a screen 100 high, y 10.4 to 30.6 becomes rows 69 to 90,
    // and a neighbour starting at 30.6 ends at 69 as well.
    float x0 = std::round(r.x), x1 = std::round(r.xMax());
    float y0 = std::round(screenH - r.yMax()), y1 = std::round(screenH - r.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void drawImage(SDL_Renderer* sdl, const UIImage& img, const Entry& e, int screenH) {
    Color c = img.color * img.stateTint_;
    SDL_Color col = render::toSdl(c);
    if (col.a == 0) return;
    Rect r = e.rect;
    if (!img.picture) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, col.r, col.g, col.b, col.a);
        SDL_FRect d = toSdl(r, screenH);
        SDL_RenderFillRectF(sdl, &d);
        return;
    }
    if (img.preserveAspect && img.picture.width() > 0 && img.picture.height() > 0) {
        // Shrinks one side and centres the result: a 200 x 100 picture in a 300 x 300 box is drawn
        // 300 x 150, with 75 left above and below.
        float aspect = static_cast<float>(img.picture.width()) / img.picture.height();
        float w = r.width, h = r.height;
        if (w / std::max(1e-6f, h) > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    if (std::uint32_t rgba = 0; !render::isSoftware() && img.picture.isUniform(&rgba)) {
        // One colour, whatever part or slices are asked for: a plain fill, which a software GL draws
        // several times faster than the same colour sampled from a texture.
        const SDL_Color fill = render::toSdl(c * Color::rgba(rgba));
        if (fill.a == 0) return;
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, fill.r, fill.g, fill.b, fill.a);
        const SDL_FRect d = toSdl(r, screenH);
        SDL_RenderFillRectF(sdl, &d);
        return;
    }
    const Rect uv = img.uvRect;
    const bool part = uv.x != 0 || uv.y != 0 || uv.width != 1 || uv.height != 1;
    // A part is drawn from the whole picture rasterised at the size the whole would have.
    const float drawn = part && uv.width > 0 && uv.height > 0
                            ? std::max(r.width / uv.width, r.height / uv.height)
                            : std::max(r.width, r.height);
    int tw = 0, th = 0;
    SDL_Texture* tex = render::pictureTexture(sdl, img.picture, drawn, &tw, &th);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    Vec4 b = img.border;
    if (img.type != ImageType::Sliced || b == Vec4(0, 0, 0, 0) || img.picture.width() <= 0) {
        SDL_FRect d = toSdl(r, screenH);
        if (!part) {
            SDL_RenderCopyF(sdl, tex, nullptr, &d);
            return;
        }
        // The part is given as fractions of the texture, with y counted from its top edge as SDL
        // does.
        const SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                           static_cast<int>(std::lround(uv.width * tw)),
                           static_cast<int>(std::lround(uv.height * th))};
        if (src.w > 0 && src.h > 0) SDL_RenderCopyF(sdl, tex, &src, &d);
        return;
    }
    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
    float texPerPic = static_cast<float>(tw) / img.picture.width();
    float unitsPerPic = img.pixelsPerUnit > 0 ? 1.0f / img.pixelsPerUnit : 1.0f;
    // Cuts in texture pixels; the border holds left, bottom, right, top in the picture's own
    // pixels. A picture 64 wide rasterised at 128 with borders of 8 is cut at 0, 16, 112 and 128.
    float sx[4] = {0, b.x * texPerPic, tw - b.z * texPerPic, static_cast<float>(tw)};
    float sy[4] = {0, b.w * texPerPic, th - b.y * texPerPic, static_cast<float>(th)};  // from the top
    float kx = e.scale.x * unitsPerPic, ky = e.scale.y * unitsPerPic;
    // The border's size on screen: 8 at `pixelsPerUnit` 2 and scale 1.5 gives 6 pixels. Each side
    // is capped at half the rectangle so that opposite corners never cross in a small one.
    float left = std::min(b.x * kx, r.width * 0.5f), right = std::min(b.z * kx, r.width * 0.5f);
    float top = std::min(b.w * ky, r.height * 0.5f), bottom = std::min(b.y * ky, r.height * 0.5f);
    SDL_FRect d0 = toSdl(r, screenH);
    // Neighbouring pieces share these rounded cuts, so no seam opens between them.
    float dx[4] = {d0.x, std::round(d0.x + left), std::round(d0.x + d0.w - right), d0.x + d0.w};
    float dy[4] = {d0.y, std::round(d0.y + top), std::round(d0.y + d0.h - bottom), d0.y + d0.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect src{static_cast<int>(sx[i]), static_cast<int>(sy[j]),
                         static_cast<int>(sx[i + 1] - sx[i]), static_cast<int>(sy[j + 1] - sy[j])};
            SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopyF(sdl, tex, &src, &dst);
        }
}

void drawText(SDL_Renderer* sdl, const UIText& t, const Entry& e, int screenH) {
    if (t.text.empty()) return;
    Color c = t.color * t.stateTint_;
    SDL_Color col = render::toSdl(c);
    if (col.a == 0) return;
    const Rect& r = e.rect;
    // The font size is in canvas units and is turned into real pixels, so glyphs are rasterised at
    // the drawn size instead of being stretched: size 24 at scale 0.5 is 12 pixels.
    int px = static_cast<int>(std::lround(t.fontSize * e.scale.y));
    if (px <= 0) return;
    // At least 1, because textTexture() takes 0 as no wrapping.
    int wrapW = t.wrap ? std::max(1, static_cast<int>(std::floor(r.width))) : 0;
    px = text::fitPixelSize(t.text, px, static_cast<int>(std::lround(t.minFontSize * e.scale.y)), t.bold,
                            t.wrap, t.bestFit, r.width, r.height);
    // Alignment counts row by row from the top left: value 5 is column 2, row 1, so right-aligned
    // and vertically centred.
    int col3 = static_cast<int>(t.alignment) % 3;
    int row3 = static_cast<int>(t.alignment) / 3;
    text::TextTexture tt = text::textTexture(sdl, t.text, px, t.bold, wrapW, col3);
    if (!tt.texture) return;
    float x = col3 == 0 ? r.x : col3 == 1 ? r.x + (r.width - tt.width) * 0.5f : r.xMax() - tt.width;
    // Top edge of the block with y up. A box from 100 to 140 and a block 20 high, centred, give
    // 130, leaving 10 on each side.
    float top = row3 == 0 ? r.yMax() : row3 == 1 ? r.y + (r.height + tt.height) * 0.5f : r.y + tt.height;
    SDL_FRect d{std::round(x), std::round(screenH - top), static_cast<float>(tt.width),
                static_cast<float>(tt.height)};
    // The cached texture is white and may be shared by texts of different colours, so the tint is
    // set before each copy.
    SDL_SetTextureColorMod(tt.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tt.texture, col.a);
    SDL_RenderCopyF(sdl, tt.texture, nullptr, &d);
}

}  // namespace

// Draws the entries as the last layout left them and runs none itself. The clip rectangle is
// changed only when it differs from the one in force, as neighbouring entries often share it.
void render::drawUI(SDL_Renderer* sdl, int width, int height) {
    bool clipOn = false;
    Rect current{};
    for (const Entry& e : st().entries) {
        // Checked again here because a graphic may have been switched off since the entries were
        // made.
        if (!e.graphic || !e.graphic->isActiveAndEnabled()) continue;
        if (e.clipped) {
            if (!clipOn || current.x != e.clip.x || current.y != e.clip.y || current.width != e.clip.width ||
                current.height != e.clip.height) {
                SDL_Rect c{static_cast<int>(std::floor(e.clip.x)),
                           static_cast<int>(std::floor(height - e.clip.yMax())),
                           static_cast<int>(std::ceil(e.clip.width)),
                           static_cast<int>(std::ceil(e.clip.height))};
                // Nothing of this element can show; the clip in force and its record stay as they
                // were, so the two still agree.
                if (c.w <= 0 || c.h <= 0) continue;
                SDL_RenderSetClipRect(sdl, &c);
                clipOn = true;
                current = e.clip;
            }
        } else if (clipOn) {
            SDL_RenderSetClipRect(sdl, nullptr);
            clipOn = false;
        }
        if (auto* img = e.graphic->as<UIImage>())
            drawImage(sdl, *img, e, height);
        else if (auto* txt = e.graphic->as<UIText>())
            drawText(sdl, *txt, e, height);
    }
    // Lifts the clip so that later drawing is not confined to the last scroll area.
    if (clipOn) SDL_RenderSetClipRect(sdl, nullptr);
    (void)width;
}

// Walks the entries in drawing order with the same filter as drawUI(), so hidden graphics do not
// affect the signature. It reads the last layout's rectangles and the current tints, so both must
// be up to date when it is called.
void render::addUISignature(Signature& s) {
    for (const Entry& e : st().entries) {
        if (!e.graphic || !e.graphic->isActiveAndEnabled()) continue;
        s.add(e.graphic);
        s.add(e.rect);
        s.add(e.scale);
        s.add(e.clipped);
        // The clip matters only to clipped entries; the flag added before it tells the two cases
        // apart.
        if (e.clipped) s.add(e.clip);
        s.add(e.graphic->color);
        s.add(e.graphic->stateTint_);
        if (auto* img = e.graphic->as<UIImage>()) {
            s.add(img->picture.data());
            s.add(img->preserveAspect);
            s.add(img->type);
            s.add(img->border);
            s.add(img->pixelsPerUnit);
        } else if (auto* t = e.graphic->as<UIText>()) {
            s.add(t->text);
            s.add(t->fontSize);
            s.add(t->alignment);
            s.add(t->bold);
            s.add(t->wrap);
            s.add(t->bestFit);
            s.add(t->minFontSize);
        }
    }
}

}  // namespace cw
