#pragma once
// The layout rules every screen of the game follows, computed from the screen's real size and density.
#include "render/Color.h"

namespace cw {

/// A screen's size and density and what follows from them for a layout: whether it takes the portrait
/// arrangement, how large a button must be to be hit with a finger, and how far to keep from the edges.
struct ScreenShape {
    /// Below this width-to-height ratio the portrait arrangement takes over (HUD rows above and below
    /// the field instead of side columns).
    static constexpr float kPortraitBelow = 1.2f;
    /// A finger's width, the smallest side a button may have.
    static constexpr float kTouchMillimetres = 9.0f;
    /// ... and never less than this many pixels (48 at 96 dpi, the desktop's common density).
    static constexpr float kTouchPixelsAtLeast = 48.0f;

    float width = 1280, height = 720;  // pixels
    float dpi = 0;                     // dots per inch; 0 when unknown

    /// The drawn screen now, with the device's density.
    static ScreenShape current();

    float aspect() const { return width / (height > 0 ? height : 1.0f); }
    bool portrait() const { return aspect() < kPortraitBelow; }
    float shortSide() const { return width < height ? width : height; }
    float longSide() const { return width < height ? height : width; }
    /// Smallest side of a button in pixels: about 9 mm at the screen's density, at least 48 pixels.
    float minTouchPixels() const;
    /// Distance in pixels kept between the screen's edges and anything placed there.
    float safeMargin() const;
    /// The screen less its safe margins, in pixels (origin bottom-left, y up).
    Rect safeArea() const;
};

namespace layout {
/// Whether two rectangles share more than their edges (a tolerance of `slack` pixels).
bool overlaps(const Rect& a, const Rect& b, float slack = 0.5f);
/// Whether `inner` lies within `outer` (a tolerance of `slack` pixels).
bool inside(const Rect& inner, const Rect& outer, float slack = 0.5f);
}  // namespace layout

}  // namespace cw
