#pragma once
#include <string>
#include <vector>

#include "Object.h"
#include "Ref.h"
#include "render/Color.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/UIEvent.h"

namespace cw {

/// Something a UI element draws. Drawing follows the hierarchy: parents before children, earlier
/// siblings before later ones, so later siblings are on top and get the pointer first.
class Graphic : public Component {
  public:
    Color color = Color::white();
    /// Takes pointer presses (and hides what lies under it from them).
    bool raycastTarget = true;

    /// Multiplier set by a button or toggle for its pressed or disabled look.
    Color stateTint_ = Color::white();

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Text in its rectangle, wrapped at its width.
class UIText : public ComponentOf<UIText, Graphic> {
  public:
    UIText() = default;
    explicit UIText(std::string t, float size = 40) : text(std::move(t)), fontSize(size) {}

    std::string text;
    /// In canvas units.
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    /// Shrinks the font (not below minFontSize) until the text fits its rectangle.
    bool bestFit = false;
    float minFontSize = 10;

    /// Width and height the text needs at fontSize, in canvas units, unwrapped.
    Vec2 preferredSize() const;
};

enum class ImageType { Simple, Sliced };

/// A picture stretched over its rectangle.
class UIImage : public ComponentOf<UIImage, Graphic> {
  public:
    UIImage() = default;
    explicit UIImage(Picture p) : picture(std::move(p)) {}

    Picture picture;
    /// Keeps the picture's aspect ratio, centred in the rectangle.
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    /// Sliced: borders in picture pixels (left, bottom, right, top) that keep their size while the
    /// middle stretches.
    Vec4 border{0, 0, 0, 0};
    /// Sliced: canvas units per picture pixel of the border.
    float pixelsPerUnit = 1.0f;
    /// Simple: the part of the picture drawn, as shares of its width and height from its top-left
    /// corner (a sliding tile shows one piece of a picture).
    Rect uvRect{0, 0, 1, 1};
};

/// The colours a button or toggle multiplies into its target graphic.
struct ColorBlock {
    Color normal = Color::white();
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

/// Base of widgets that take pointer presses.
class Selectable : public Component {
  public:
    bool interactable = true;
    ColorBlock colors;
    /// The graphic tinted by `colors`; the Graphic on the same object when empty.
    Ref<Graphic> targetGraphic;

    bool isPressed() const { return pressCount_ > 0; }

    // Called by the UI event pass.
    virtual void pointerPress() {}
    virtual void pointerRelease(bool /*inside*/) {}
    int pressCount_ = 0;

  protected:
    Selectable() = default;
    Selectable(const Selectable& o) : Component(o), interactable(o.interactable), colors(o.colors) {}
};

/// A button: onPress when a pointer goes down on it, onRelease when it lifts (wherever it is then),
/// onClick when it lifts over the button. A non-interactable button takes presses (nothing under
/// it gets them) but does nothing.
class UIButton : public ComponentOf<UIButton, Selectable> {
  public:
    UIEvent<> onClick;
    UIEvent<> onPress;
    UIEvent<> onRelease;

    void pointerPress() override;
    void pointerRelease(bool inside) override;
};

class UIToggleGroup;

/// An on/off switch. A click flips it (within a group, see UIToggleGroup); onValueChanged runs on
/// every change of isOn, made by a click or by setIsOn.
class UIToggle : public ComponentOf<UIToggle, Selectable> {
  public:
    UIEvent<bool> onValueChanged;
    /// Shown while on (for example a check mark), hidden while off.
    Ref<SceneObject> graphic;

    bool isOn() const { return isOn_; }
    /// Changes the state; runs onValueChanged when it changes; within a group, turns the others off.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void setGroup(UIToggleGroup* group);
    UIToggleGroup* group() const { return group_.get(); }

    void pointerPress() override {}
    void pointerRelease(bool inside) override;
    void onStart() override;
    void onDestroy() override;

  private:
    void apply(bool on, bool notify);
    bool isOn_ = false;
    Ref<UIToggleGroup> group_;
};

/// Keeps at most one of its toggles on, and one always on unless allowSwitchOff.
class UIToggleGroup : public ComponentOf<UIToggleGroup> {
  public:
    bool allowSwitchOff = false;

    const std::vector<Ref<UIToggle>>& toggles() const { return toggles_; }
    bool anyTogglesOn() const;
    /// The toggles that are on, in the order they joined.
    std::vector<UIToggle*> activeToggles() const;
    /// The first toggle that is on, or null.
    UIToggle* firstActive() const;
    void setAllTogglesOff();

    void registerToggle(UIToggle* t);
    void unregisterToggle(UIToggle* t);
    /// Turns the others off when `t` comes on.
    void notifyOn(UIToggle* t);
    /// Enforces one toggle on (the first that is on, else the first) unless allowSwitchOff.
    void ensureValid();
    void onStart() override { ensureValid(); }

    UIToggleGroup() = default;
    UIToggleGroup(const UIToggleGroup& o) : ComponentOf(o), allowSwitchOff(o.allowSwitchOff) {}

  private:
    std::vector<Ref<UIToggle>> toggles_;
};

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// A window onto a larger `content` rectangle (usually its child), moved by dragging, the mouse
/// wheel over it, and the arrow and page keys. What lies outside its own rectangle is not drawn.
class UIScrollRect : public ComponentOf<UIScrollRect> {
  public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    /// Seconds for elastic content to return into bounds.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Velocity kept per second while gliding (0 to 1).
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step.
    float scrollSensitivity = 80;
    /// Arrow and page keys scroll it.
    bool keyboardScrolling = true;
    /// Canvas units per arrow key press.
    float keyStep = 120;

    /// Moves the content by a distance in canvas units (clamped when Clamped).
    void scrollBy(Vec2 delta);
    /// Normalised position 0 (bottom / left) to 1 (top / right).
    Vec2 normalizedPosition() const;
    bool isDragging() const { return dragging_; }

    void onLateFrame() override;

    // Used by the UI event pass.
    void beginDrag();
    void drag(Vec2 deltaCanvas);
    void endDrag();
    /// How far (canvas units) the content must move to lie within bounds.
    Vec2 boundsOffset() const;
    Vec2 velocity_{0, 0};

  private:
    bool dragging_ = false;
};

/// A vertical scroll bar on its own rectangle (the track) for a scroll area: the handle's length is the
/// share of the content in view and its place follows the scroll; a press on the track, held and
/// dragged, scrolls the content so that the handle's middle follows the pointer.
class UIScrollbar : public ComponentOf<UIScrollbar> {
  public:
    Ref<UIScrollRect> scroll;
    /// A child of the track anchored to its top edge, pivot at its top.
    Ref<RectTransform> handle;
    /// The shortest handle, in canvas units.
    float minHandle = 48;

    void onFrame() override;
    void onLateFrame() override;

  private:
    bool dragging_ = false;
};

/// Places its active children in a grid of equal cells, left to right and top to bottom.
class UIGridLayout : public ComponentOf<UIGridLayout> {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    /// Cells per row; 0 fits as many as the width holds.
    int columns = 0;
    /// left, right, top, bottom
    Vec4 padding{0, 0, 0, 0};
    /// Sets the own height to the rows' total (for scrolling content).
    bool fitHeight = false;
};

namespace UI {
/// The topmost UI object whose graphic takes pointers at a screen point, or null.
SceneObject* raycast(Vec2 screenPoint);
/// Whether the touch (or the mouse, fingerId 0) is pressed on, or pointing at, a UI widget.
bool isPointerOverWidget(int fingerId = 0);
}  // namespace UI

}  // namespace cw
