/*
 * Measures the drawn screen and derives touch size and edge margins from it, with two rectangle
 * tests for checking a layout.
 */
#include "ui/ScreenShape.h"

#include <algorithm>

#include "Device.h"
#include "render/Screen.h"

namespace cw {

ScreenShape ScreenShape::current() {
    ScreenShape s;
    s.width = static_cast<float>(std::max(1, Screen::width()));
    s.height = static_cast<float>(std::max(1, Screen::height()));
    s.dpi = Device::dpi();
    return s;
}

float ScreenShape::minTouchPixels() const {
    // 160 dpi gives 160 * 9 / 25.4, about 57 pixels; 96 dpi gives 34, which the minimum raises to
    // 48, as it does for an unknown density.
    const float mm = dpi > 0 ? dpi * kTouchMillimetres / 25.4f : 0.0f;
    return std::max(kTouchPixelsAtLeast, mm);
}

float ScreenShape::safeMargin() const {
    // A phone's rounded corners and a desktop's window border both take about 2 % of the short side.
    return std::max(minTouchPixels() * 0.25f, shortSide() * 0.02f);
}

Rect ScreenShape::safeArea() const {
    const float m = safeMargin();
    return {m, m, std::max(0.0f, width - 2 * m), std::max(0.0f, height - 2 * m)};
}

namespace layout {
bool overlaps(const Rect& a, const Rect& b, float slack) {
    // Strict comparisons with slack: rectangles that share a strip no wider than the slack count
    // as apart.
    return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() &&
           b.y + slack < a.yMax();
}
bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}
}  // namespace layout

}  // namespace cw
