/*
 * Stores rectangle values and keeps the registry of enabled canvases that the UI passes walk. A
 * canvas joins the registry in onEnable and leaves it in onDisable, which the destructor repeats
 * so that no dangling pointer stays behind. The setters only store values; screen rectangles
 * follow at the next layout.
 */
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "render/Screen.h"
#include "ui/UISystem.h"

namespace cw {

namespace {
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> v;
    return v;
}
}  // namespace

RectTransform& RectTransform::set(Vec2 aMin, Vec2 aMax, Vec2 piv, Vec2 pos, Vec2 size) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = piv;
    anchoredPosition = pos;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float inset) {
    // The size delta takes the inset off both sides: an inset of 10 in a parent 200 wide gives
    // 180, centred.
    return set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

void RectTransform::layoutAll() {
    ui::layout();
}

float Canvas::scaleFactor() const {
    float w = static_cast<float>(std::max(1, Screen::width())),
          h = static_cast<float>(std::max(1, Screen::height()));
    float lw = std::log2(w / std::max(1.0f, referenceResolution.x));
    float lh = std::log2(h / std::max(1.0f, referenceResolution.y));
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With the default fields a 3840 x 1080 screen has lw 1 and lh 0, so the scale is 2^0.5, about
    // 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

void Canvas::onCreate() {
    if (!object().getComponent<RectTransform>()) object().addComponent<RectTransform>();
}
void Canvas::onEnable() {
    auto& c = canvases();
    if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}
void Canvas::onDisable() {
    auto& c = canvases();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
Canvas::~Canvas() {
    onDisable();
}

std::vector<Canvas*> Canvas::all() {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases())
        if (c->isActiveAndEnabled() && !c->object().parent()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->object().id() < b->object().id();
    });
    return out;
}

}  // namespace cw
