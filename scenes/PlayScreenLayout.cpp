#include "PlayScreenLayout.h"

#include <algorithm>
#include <vector>

#include "render/Screen.h"
#include "ui/ScreenShape.h"
#include "ui/Widgets.h"
#include "frontend/Settings.h"
#include "play/LevelControl.h"

namespace cw {

namespace {
// Sizes of the level screen's pieces in canvas units, as the scene builds them.
constexpr float kButton = 96;
constexpr float kPadBase = 260;
constexpr float kPadButton = 86;
// The side columns in landscape: 224 units, less the few units of see-through edge of their panels.
constexpr float kColumn = 220;
constexpr float kPictureEdge = 4;
constexpr float kGap = 16;
constexpr float kEdge = 20;
// The widest message panel, and the share of the screen's short side it spans.
constexpr float kWidestPanel = 860;
constexpr float kPanelShare = 0.8f;
constexpr float kTakeBackButton = 76;  // the take-back button's height
constexpr float kSwitchHeight = 80;    // the settings panel's switches
constexpr float kCounter = 204, kCounterHeight = 88;  // a counter strip

const char* const kPlaced[] = {
    "ButtonMenu",     "TitleStrip", "TargetCount", "StepCount",     "CoinStrip",  "AddButton",
    "ButtonSettings", "Button3D",   "ButtonSolve", "ButtonRestart", "ButtonUndo", "ButtonRedo",
    "PushCount",      "StarTarget", "ButtonHint",  "GameSettings",  "BestCount"};
}  // namespace

RectTransform* PlayScreenLayout::child(std::string_view name) const {
    const auto& children = object().children();
    if (children.size() != foundAmong_) {
        found_.clear();
        foundAmong_ = children.size();
    }
    if (auto it = found_.find(name); it != found_.end()) return it->second.get();
    RectTransform* rt = nullptr;
    for (SceneObject* c : children)
        if (c->name == name) {
            rt = c->getComponent<RectTransform>();
            break;
        }
    found_.emplace(std::string(name), Ref<RectTransform>(rt));
    return rt;
}

void PlayScreenLayout::onStart() {
    for (const char* name : kPlaced)
        if (RectTransform* rt = child(name))
            landscape_[name] = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
    if (RectTransform* bar = child("TakeBackBar"))
        landscape_["TakeBackBar"] = {bar->anchorMin, bar->anchorMax, bar->pivot, bar->anchoredPosition, bar->sizeDelta};
    apply();
}

void PlayScreenLayout::place(const std::string& name, Vec2 anchor, Vec2 position, Vec2 pivot, Vec2 size) {
    RectTransform* rt = child(name);
    if (!rt) return;
    const Place& built = landscape_[name];
    rt->set(anchor, anchor, pivot, position, size == Vec2(0, 0) ? built.size : size);
}

void PlayScreenLayout::restore(const std::string& name) {
    RectTransform* rt = child(name);
    auto it = landscape_.find(name);
    if (!rt || it == landscape_.end()) return;
    rt->set(it->second.anchorMin, it->second.anchorMax, it->second.pivot, it->second.position,
            it->second.size);
}

void PlayScreenLayout::apply() {
    const ScreenShape shape = ScreenShape::current();
    portrait_ = shape.portrait();
    // Landscape keeps the reference canvas (matched by width up to 16:9, by height on wider screens);
    // portrait takes the reference canvas turned. Either way a button stays a finger wide, unless the
    // screen is too small to hold the arrangement at that size.
    float k = portrait_ ? std::min(shape.width / 1080.0f, shape.height / 1920.0f)
                        : std::min(shape.width / 1920.0f, shape.height / 1080.0f);
    k = std::max(k, shape.minTouchPixels() / kButton);
    k = portrait_ ? std::min(k, shape.width / kPortraitWidth)
                  : std::min({k, shape.width / kLandscapeWidth, shape.height / kLandscapeHeight});
    scale_ = k;
    if (auto* canvas = object().getComponent<Canvas>()) {
        canvas->referenceResolution = Vec2(shape.width / k, shape.height / k);
        canvas->matchWidthOrHeight = 0;
    }
    const float w = shape.width / k, h = shape.height / k;
    const float m = std::max(kEdge, shape.safeMargin() / k);

    if (!portrait_) {
        for (const char* name : kPlaced) restore(name);
    } else {
        // Two rows above the level: menu, title | diamonds, settings; counters | video, view.
        place("ButtonMenu", {0, 1}, {m, -m}, {0, 1});
        place("TitleStrip", {0, 1}, {m + kButton + kGap, -m - 8}, {0, 1});
        place("ButtonSettings", {1, 1}, {-m, -m}, {1, 1});
        place("CoinStrip", {1, 1}, {-m - kButton - kGap, -m - 8}, {1, 1});
        const float row2 = -(m + kButton + kGap);
        place("TargetCount", {0, 1}, {m, row2 - 12}, {0, 1});
        place("StepCount", {0, 1}, {m + kCounter + kGap, row2 - 12}, {0, 1});
        // A third row for the pushes, the star target and the best, under the counters.
        const float row3 = row2 - 12 - kCounterHeight - kGap / 2;
        place("PushCount", {0, 1}, {m, row3}, {0, 1});
        place("StarTarget", {0, 1}, {m + kCounter + kGap, row3}, {0, 1});
        place("BestCount", {0, 1}, {m + 2 * (kCounter + kGap), row3}, {0, 1});
        const bool third = thirdRowShown();
        thirdRow_ = third;
        place("Button3D", {1, 1}, {-m, row2}, {1, 1});
        place("ButtonRestart", {1, 1}, {-m - kButton - kGap, row2}, {1, 1});
        place("AddButton", {1, 1}, {-m - 2 * (kButton + kGap), row2}, {1, 1});
        // Below the level: the pad on the left, undo, restart and automatic solving on the right.
        place("ButtonSolve", {1, 0}, {-m, m}, {1, 0});
        place("ButtonRedo", {1, 0}, {-m, m + 64 + kGap}, {1, 0});
        place("ButtonUndo", {1, 0}, {-m - kButton - kGap, m + 64 + kGap}, {1, 0});
        place("ButtonHint", {1, 0}, {-m - 2 * (kButton + kGap), m + 64 + kGap}, {1, 0});
        place("GameSettings", {1, 1}, {-m, row2 - kButton - kGap}, {1, 1});
        fieldTop_ = third ? h - (m + kButton + kGap + 12 + 2 * kCounterHeight + kGap / 2 + kGap)
                          : h - (m + kButton + kGap + 12 + kCounterHeight + kGap);
    }

    // Message panels are sized against the short side: the widest (860 units) spans 80 % of it, as it
    // does on landscape screens, where the canvas scale already gives that. A portrait canvas, scaled
    // for its rows, may leave them smaller (a square screen); they grow back, within the screen.
    const float grow = portrait_ ? std::max(1.0f, kPanelShare * shape.shortSide() / (kWidestPanel * k)) : 1.0f;
    for (SceneObject* c : object().children()) {
        if (c->name.rfind("Msg_", 0) != 0) continue;
        for (SceneObject* panel : c->children()) {
            if (panel->name != "Panel") continue;
            auto* rt = panel->getComponent<RectTransform>();
            if (!rt) continue;
            const float fit = std::min({grow, (w - 2 * m) / rt->sizeDelta.x, (h - 2 * m) / rt->sizeDelta.y});
            panel->localScale = Vec3(fit, fit, 1);
            // The resume offer stands on the bottom edge, inside the safe margin.
            if (c->name == "Msg_Resume" && rt->anchorMin.y == 0) rt->anchoredPosition.y = m;
            // The bonus diamond sits beside the stars, clear of the title in every language.
            for (SceneObject* inner : panel->children())
                if (inner->name == "DiamondPlusOne")
                    if (auto* badge = inner->getComponent<RectTransform>())
                        badge->set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {318, -236}, badge->sizeDelta);
        }
    }
    // The settings panel's switches are 80 units high: a finger high at least, the panel grown with them.
    if (RectTransform* panel = child("GameSettings")) {
        const float grow = std::max(1.0f, shape.minTouchPixels() / (kSwitchHeight * k));
        panel->gameObject()->localScale = Vec3(grow, grow, 1);
    }
    // The automatic-solving button is a wide, low picture: a finger's height at least, with the buttons
    // of the bottom corner above it.
    solveHeight_ = std::max(landscape_["ButtonSolve"].size.y, shape.minTouchPixels() / k);
    if (RectTransform* solve = child("ButtonSolve")) solve->sizeDelta.y = solveHeight_;
    const float base = portrait_ ? m : kEdge;
    for (const char* name : {"ButtonRestart", "ButtonUndo", "ButtonRedo", "ButtonHint"})
        if (RectTransform* rt = child(name); rt && rt->anchorMin.y == 0)
            rt->anchoredPosition.y = base + solveHeight_ + kGap;
    // On landscape the hint stands over redo, inside the right column: beside undo it would reach into
    // the field and push the level's view wider.
    if (RectTransform* hint = child("ButtonHint"); hint && !portrait_)
        hint->set({1, 0}, {1, 0}, {1, 0}, {-kEdge, base + solveHeight_ + 2 * kGap + kButton}, hint->sizeDelta);
    fitPad();
    updateField();
}

void PlayScreenLayout::fitPad() {
    RectTransform* pad = child("ControlPad");
    if (!pad) return;
    const ScreenShape shape = ScreenShape::current();
    const float chosen = (Settings::control ? Settings::control->JoystickSize : 10.0f) / 10.0f;
    // Portrait screens have room below the level for a pad of at least its full size.
    const float s = portrait_ ? std::max(chosen, 1.0f) : chosen;
    if (pad->gameObject()->localScale.x != s) pad->gameObject()->localScale = Vec3(s, s, 1);
    // Each arrow a finger wide: a small pad's arrows grow toward its middle, which nothing else uses.
    const float arrow = std::max(kPadButton, shape.minTouchPixels() / (scale_ * s));
    for (SceneObject* b : pad->gameObject()->children())
        if (b->name != "PadBase")
            if (auto* rt = b->getComponent<RectTransform>(); rt && rt->sizeDelta != Vec2(arrow, arrow))
                rt->sizeDelta = Vec2(arrow, arrow);
    const float m = std::max(kEdge, shape.safeMargin() / scale_);
    const Vec2 at = portrait_ ? Vec2(m, m) : Vec2(30, 30);
    if (pad->anchoredPosition != at || pad->pivot != Vec2(0, 0)) {
        pad->pivot = Vec2(0, 0);
        pad->anchoredPosition = at;
    }
    fieldBottom_ = std::max(at.y + kPadBase * s, m + solveHeight_ + kGap + kButton) + kGap;
    // The take-back bar stands between the pad and the buttons of the bottom row on landscape; on
    // portrait they leave no room beside each other, so it stands above them, at the field's foot.
    if (RectTransform* bar = child("TakeBackBar")) {
        if (!portrait_)
            restore("TakeBackBar");
        else if (bar->anchoredPosition.y != fieldBottom_)
            bar->anchoredPosition.y = fieldBottom_;
        // Its button a finger high.
        const float grow = std::max(1.0f, shape.minTouchPixels() / (kTakeBackButton * scale_));
        if (bar->gameObject()->localScale.x != grow) bar->gameObject()->localScale = Vec3(grow, grow, 1);
    }
}

void PlayScreenLayout::updateField() {
    LevelControl* lc = LevelControl::control.get();
    if (!lc) return;
    const float sw = static_cast<float>(std::max(1, Screen::width()));
    const float sh = static_cast<float>(std::max(1, Screen::height()));
    Rect field;
    if (portrait_) {
        const float m = std::max(kEdge, ScreenShape::current().safeMargin() / scale_) * scale_;
        field = {m, fieldBottom_ * scale_, sw - 2 * m, std::max(1.0f, (fieldTop_ - fieldBottom_) * scale_)};
    } else {
        const float column = kColumn * scale_;
        field = {column, 0, std::max(1.0f, sw - 2 * column), sh};
    }
    RectTransform::layoutAll();
    // The panels' pictures end a few units inside their rectangles, and the pad's ring is see-through:
    // the level keeps clear of what shows, the pad's four buttons among it.
    const float inset = kPictureEdge * scale_;
    auto shown = [inset](Rect r) {
        return Rect{r.x + inset, r.y + inset, std::max(0.0f, r.width - 2 * inset),
                    std::max(0.0f, r.height - 2 * inset)};
    };
    std::vector<Rect> controls;
    for (const char* name : kPlaced)
        if (RectTransform* rt = child(name);
            rt && rt->gameObject()->activeSelf() && std::string_view(name) != "GameSettings")
            controls.push_back(shown(rt->screenRect()));
    if (RectTransform* pad = child("ControlPad"))
        for (SceneObject* b : pad->gameObject()->children())
            if (b->name != "PadBase" && b->activeSelf())
                if (auto* rt = b->getComponent<RectTransform>()) controls.push_back(shown(rt->screenRect()));
    auto same = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    bool changed = !same(lc->freeField, field) || controls.size() != lc->controlRects.size();
    for (std::size_t i = 0; !changed && i < controls.size(); ++i)
        changed = !same(controls[i], lc->controlRects[i]);
    if (!changed) return;
    lc->freeField = field;
    lc->controlRects = controls;
    if (lc->DimensionX > 0) lc->setupCamera();
}

bool PlayScreenLayout::thirdRowShown() const {
    for (const char* name : {"PushCount", "StarTarget", "BestCount"})
        if (RectTransform* rt = child(name); rt && rt->gameObject()->activeSelf()) return true;
    return false;
}

void PlayScreenLayout::onBeforeRender() {
    // The pushes and the star target may come or go after the layout: the field's top follows them.
    if (portrait_ && thirdRowShown() != thirdRow_) {
        apply();
        return;
    }
    fitPad();
    updateField();
}

}  // namespace cw
