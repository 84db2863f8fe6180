#pragma once
#include <optional>
#include <vector>

#include "Object.h"
#include "render/Color.h"

namespace cw {

/// Layout rectangle of a UI element, relative to its parent's rectangle (the canvas at the top).
/// Units are those of the canvas's reference resolution (1920 x 1080 by default), y up.
///
/// The anchors are fractions of the parent's rectangle; the element's size is the anchors' span
/// plus `sizeDelta`; its pivot (a fraction of its own size) sits at the anchors' reference point
/// (lerped by the pivot) plus `anchoredPosition`. The object's localScale scales the element and
/// its children about the pivot.
///
/// After each layout the object's transform mirrors the result: its world position is the pivot in
/// screen pixels (origin bottom-left, y up), so `position()` and `setPosition()` work on UI objects;
/// a position set by code moves `anchoredPosition` at the next layout.
class RectTransform : public ComponentOf<RectTransform> {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// Anchors, pivot, position and size in one call.
    RectTransform& set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    /// Fills the parent (anchors 0..1, size delta 0) with an inset on every side.
    RectTransform& stretch(float inset = 0);

    /// Rectangle in its own units relative to the pivot, as of the last layout.
    Rect rect() const { return localRect_; }
    /// Rectangle in screen pixels (origin bottom-left, y up), as of the last layout.
    Rect screenRect() const { return screenRect_; }
    /// Whether a screen point lies inside screenRect().
    bool containsScreenPoint(Vec2 p) const { return screenRect_.contains(p.x, p.y); }

    /// Lays out every canvas now (layout also runs before UI events and before drawing).
    static void layoutAll();

    // Layout state, written by the layout pass.
    Rect localRect_{};
    Rect screenRect_{};
    Vec2 pixelScale_{1, 1};        // screen pixels per own unit
    Vec2 parentPixelScale_{1, 1};  // screen pixels per unit of anchoredPosition
    std::optional<Vec2> writtenPosition_;
};

/// Root of a UI tree drawn in screen space over the world; it sits on an object without a parent (the
/// layout sets that object's position and scale). It scales its reference resolution to the screen:
/// scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight).
class Canvas : public ComponentOf<Canvas> {
  public:
    Vec2 referenceResolution{1920, 1080};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw in ascending order (later ones on top and first to get the pointer).
    int sortingOrder = 0;

    /// Screen pixels per reference unit for the current screen.
    float scaleFactor() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    ~Canvas() override;

    /// Enabled canvases on active objects, in drawing order.
    static std::vector<Canvas*> all();
};

}  // namespace cw
