/*
 * Runs the toggles, buttons, scroll areas and scroll bars, and measures text. A toggle's state
 * changes in one private step that updates its graphic, then its group, then its listeners; the
 * group turns other toggles off through that same step. Scroll areas move content by changing its
 * anchoredPosition, and lay out again before measuring, because bounds come from laid-out screen
 * rectangles. Dragging builds up a velocity that the late frame step turns into a glide or a
 * spring back. A scroll bar pushes its area in the frame step and reads the position back in the
 * late one to place its handle.
 */
#include "ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "Log.h"
#include "input/Input.h"
#include "text/Text.h"
#include "text/TextRender.h"

namespace cw {

void logListenerException(const std::string& event) {
    log::error("Exception in a listener of " + event + ": " + log::currentExceptionText());
}

Vec2 UIText::preferredSize() const {
    int w = 0, h = 0;
    // Measured at a whole pixel size of at least 1: a fontSize of 0.3 rounds to 0 and is raised to
    // 1.
    int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    text::measureBlock(text, px, bold, 0, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// ---- button ---------------------------------------------------------------------------------------

void UIButton::pointerPress() {
    onPress.invoke();
}

void UIButton::pointerRelease(bool inside) {
    onRelease.invoke();
    // interactable is read after the onRelease listeners have run, so one that clears it there
    // also stops the click.
    if (inside && interactable) onClick.invoke();
}

// ---- toggle ---------------------------------------------------------------------------------------

void UIToggle::apply(bool on, bool notify) {
    if (on == isOn_) return;
    UIToggleGroup* g = group_.get();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && g && !g->allowSwitchOff && g->activeToggles().size() <= 1) return;
    // Set before the group and the listeners are told, so both see the new state. Toggles the
    // group turns off run their listeners before this one's.
    isOn_ = on;
    if (graphic) graphic->setActive(on);
    if (on && g) g->notifyOn(this);
    if (notify) onValueChanged.invoke(on);
}

void UIToggle::setIsOn(bool on) {
    apply(on, true);
}
void UIToggle::setIsOnWithoutNotify(bool on) {
    // Holds back only this toggle's own event; others in the group that go off as a result still
    // run theirs.
    apply(on, false);
}

void UIToggle::setGroup(UIToggleGroup* g) {
    // Leaves the old group first, so a toggle is listed in one group at a time; null just leaves.
    // A toggle that joins while on turns the others off.
    if (UIToggleGroup* old = group_.get()) old->unregisterToggle(this);
    group_ = Ref<UIToggleGroup>(g);
    if (g) {
        g->registerToggle(this);
        if (isOn_) g->notifyOn(this);
    }
}

void UIToggle::pointerRelease(bool inside) {
    if (!inside || !interactable) return;
    UIToggleGroup* g = group_.get();
    // Clicking the toggle that is already on does nothing in a group that must keep one on.
    if (g && isOn_ && !g->allowSwitchOff) return;
    setIsOn(!isOn_);
}

void UIToggle::onStart() {
    // apply() touches the graphic only on a change, so the starting state has to be shown here.
    if (graphic) graphic->setActive(isOn_);
}

void UIToggle::onDestroy() {
    if (UIToggleGroup* g = group_.get()) g->unregisterToggle(this);
}

bool UIToggleGroup::anyTogglesOn() const {
    return firstActive() != nullptr;
}

std::vector<UIToggle*> UIToggleGroup::activeToggles() const {
    std::vector<UIToggle*> out;
    for (auto& r : toggles_)
        if (UIToggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

UIToggle* UIToggleGroup::firstActive() const {
    for (auto& r : toggles_)
        if (UIToggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

void UIToggleGroup::setAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Lifted for the loop, or apply() would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (auto& r : toggles_)
        if (UIToggle* t = r.get()) t->setIsOn(false);
    allowSwitchOff = keep;
}

void UIToggleGroup::registerToggle(UIToggle* t) {
    // A toggle is listed once, however often it registers. The order of joining matters:
    // firstActive() and ensureValid() take the earliest.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void UIToggleGroup::unregisterToggle(UIToggle* t) {
    // Also sweeps out references whose toggle is gone.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<UIToggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void UIToggleGroup::notifyOn(UIToggle* on) {
    for (auto& r : toggles_) {
        UIToggle* t = r.get();
        if (!t || t == on || !t->isOn()) continue;
        bool keep = allowSwitchOff;
        allowSwitchOff = true;  // `on` stays on, so turning the others off is allowed
        t->setIsOn(false);
        allowSwitchOff = keep;
    }
}

void UIToggleGroup::ensureValid() {
    if (allowSwitchOff || toggles_.empty()) return;
    // With toggles off, on, on, the second stays on and the third goes off. With none on, the
    // first live one is turned on and its listeners run.
    if (UIToggle* first = firstActive()) {
        notifyOn(first);
        return;
    }
    for (auto& r : toggles_)
        if (UIToggle* t = r.get()) {
            t->setIsOn(true);
            return;
        }
}

// ---- scroll rect ----------------------------------------------------------------------------------

Vec2 UIScrollRect::boundsOffset() const {
    // Works in screen pixels with y pointing up. Content smaller than the view is held to its left
    // and top edges; larger content moves only to close a gap. With a view from x 0 to 100 and
    // content from -150 to 50, the right edge falls 50 short, so the offset is +50.
    RectTransform* c = content.get();
    RectTransform* self = object().getComponent<RectTransform>();
    if (!c || !self) return {0, 0};
    Rect v = self->screenRect(), r = c->screenRect();
    Vec2 px{0, 0};
    if (horizontal) {
        if (r.width <= v.width)
            px.x = v.x - r.x;
        else if (r.x > v.x)
            px.x = v.x - r.x;
        else if (r.xMax() < v.xMax())
            px.x = v.xMax() - r.xMax();
    }
    if (vertical) {
        if (r.height <= v.height)
            px.y = v.yMax() - r.yMax();
        else if (r.yMax() < v.yMax())
            px.y = v.yMax() - r.yMax();
        else if (r.y > v.y)
            px.y = v.y - r.y;
    }
    // Pixels become the canvas units of anchoredPosition: 50 pixels at a scale of 2 is 25 units. A
    // zero scale gives 0 rather than a division by zero.
    Vec2 k = c->parentPixelScale_;
    return {k.x != 0 ? px.x / k.x : 0, k.y != 0 ? px.y / k.y : 0};
}

void UIScrollRect::scrollBy(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->anchoredPosition += delta;
    // boundsOffset() reads laid-out rectangles, so the move must be laid out before it is checked.
    RectTransform::layoutAll();
    // Elastic content is put back at once here too; only a drag may pull it past the edge.
    if (movementType != ScrollMovement::Unrestricted) {
        c->anchoredPosition += boundsOffset();
        RectTransform::layoutAll();
    }
}

// ---- scroll bar -----------------------------------------------------------------------------------

void UIScrollbar::onFrame() {
    UIScrollRect* area = scroll.get();
    RectTransform* track = object().getComponent<RectTransform>();
    RectTransform* content = area ? area->content.get() : nullptr;
    RectTransform* view = area ? area->object().getComponent<RectTransform>() : nullptr;
    if (!content || !track || !view || Input::touchCount() <= 0) {
        dragging_ = false;
        return;
    }
    const Touch t = Input::getTouch(0);
    // The drag starts only if the topmost hit is the track's own object, so a handle graphic that
    // takes pointers would block it.
    if (t.phase == TouchPhase::Began) dragging_ = UI::raycast(t.position) == &object();
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
        dragging_ = false;
        return;
    }
    if (!dragging_) return;
    const Rect bar = track->screenRect();
    const float range = content->rect().height - view->rect().height;  // canvas units
    if (bar.height <= 0 || range <= 0) return;
    const Rect h = handle ? handle->screenRect() : Rect{0, 0, 0, 0};
    // At least 1, so a handle as long as its track does not divide by zero.
    const float travel = std::max(1.0f, bar.height - h.height);
    // 0 with the handle at the top, 1 at the bottom.
    const float wanted = std::clamp((bar.yMax() - t.position.y - h.height / 2) / travel, 0.0f, 1.0f);
    // normalizedPosition() is 1 at the top, so it is flipped to match `wanted`.
    const float now = 1.0f - area->normalizedPosition().y;
    area->velocity_ = Vec2(0, 0);
    // With a range of 1000 units, going from 0.2 to 0.5 moves the content up by 300.
    area->scrollBy(Vec2(0, (wanted - now) * range));
}

void UIScrollbar::onLateFrame() {
    UIScrollRect* area = scroll.get();
    RectTransform* h = handle.get();
    RectTransform* track = object().getComponent<RectTransform>();
    RectTransform* content = area ? area->content.get() : nullptr;
    RectTransform* view = area ? area->object().getComponent<RectTransform>() : nullptr;
    if (!h || !track || !content || !view) return;
    const float trackHeight = track->rect().height;
    const float contentHeight = content->rect().height;
    // Shown only while the content is taller than its view: a bar with nothing to scroll says nothing.
    const bool needed = contentHeight > view->rect().height + 0.5f;
    for (Graphic* g : {static_cast<Graphic*>(object().getComponent<Graphic>()), h->object().getComponent<Graphic>()})
        if (g && g->enabled() != needed) g->setEnabled(needed);
    const float share = contentHeight > 0 ? std::min(1.0f, view->rect().height / contentHeight) : 1.0f;
    // With a track of 400, a view of 400 and content of 1600, the share is 0.25 and the handle 100
    // long. Halfway through the scroll, its y is -150, measured down from the track's top.
    const float length = std::min(trackHeight, std::max(minHandle, trackHeight * share));
    const float y = -(1.0f - area->normalizedPosition().y) * (trackHeight - length);
    if (h->sizeDelta.y != length || h->anchoredPosition.y != y) {
        h->sizeDelta.y = length;
        h->anchoredPosition.y = y;
    }
}

Vec2 UIScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* self = object().getComponent<RectTransform>();
    if (!c || !self) return {0, 0};
    Rect v = self->screenRect(), r = c->screenRect();
    auto norm = [](float viewMin, float viewLen, float contMin, float contLen) {
        float range = contLen - viewLen;
        // Content that fits its view reports 0, and a pull past an edge is held to 0 or 1. A view
        // 400 high whose bottom lies 300 above that of content 1000 high gives 300 / 600 = 0.5.
        return range <= 0 ? 0.0f : std::clamp((viewMin - contMin) / range, 0.0f, 1.0f);
    };
    return {norm(v.x, v.width, r.x, r.width), norm(v.y, v.height, r.y, r.height)};
}

void UIScrollRect::beginDrag() {
    dragging_ = true;
    velocity_ = {0, 0};
}

void UIScrollRect::drag(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (movementType == ScrollMovement::Elastic) {
        // Past the edge the content follows the finger at half speed.
        Vec2 off = boundsOffset();
        // The offset points back into bounds, so a delta of the opposite sign pulls further out
        // and is halved; dragging back runs at full speed.
        if (off.x != 0 && (off.x > 0) != (delta.x > 0)) delta.x *= 0.5f;
        if (off.y != 0 && (off.y > 0) != (delta.y > 0)) delta.y *= 0.5f;
    }
    c->anchoredPosition += delta;
    double dt = Time::deltaTime();
    // A running average in canvas units per second, which smooths uneven frames: from rest, 10
    // units in 0.02 s is 500, stored as 250, then 375 after another such frame.
    if (dt > 0) velocity_ = velocity_ * 0.5f + (delta / static_cast<float>(dt)) * 0.5f;
    RectTransform::layoutAll();
    if (movementType == ScrollMovement::Clamped) {
        c->anchoredPosition += boundsOffset();
        RectTransform::layoutAll();
    }
}

void UIScrollRect::endDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = {0, 0};
}

void UIScrollRect::onLateFrame() {
    RectTransform* c = content.get();
    if (!c || dragging_) return;
    float dt = static_cast<float>(Time::deltaTime());
    if (dt <= 0) return;
    if (movementType == ScrollMovement::Unrestricted && velocity_ == Vec2(0, 0)) return;
    RectTransform::layoutAll();
    Vec2 off = movementType == ScrollMovement::Unrestricted ? Vec2(0, 0) : boundsOffset();
    Vec2 move{0, 0};
    for (int a = 0; a < 2; ++a) {
        // Springing back takes precedence over gliding, axis by axis.
        if (movementType == ScrollMovement::Elastic && std::fabs(off[a]) > 0.01f) {
            velocity_[a] = 0;
            // With elasticity 0.1 and a frame of 0.02 s, a fifth of the remaining distance is
            // covered. The cap at 1 stops a long frame from overshooting, and the last half unit
            // is taken in one step.
            float t = std::min(1.0f, dt / std::max(0.01f, elasticity));
            move[a] = std::fabs(off[a]) < 0.5f ? off[a] : off[a] * t;
        } else if (inertia && std::fabs(velocity_[a]) > 1.0f) {
            // Raising the rate to the frame time makes the slowdown independent of frame rate: at
            // 0.135, a speed of 1000 falls to about 135 after one second.
            velocity_[a] *= std::pow(decelerationRate, dt);
            move[a] = velocity_[a] * dt;
        } else {
            velocity_[a] = 0;
        }
    }
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;
    if (move == Vec2(0, 0)) return;
    c->anchoredPosition += move;
    RectTransform::layoutAll();
    if (movementType == ScrollMovement::Clamped) {
        Vec2 fix = boundsOffset();
        // A glide that hits an edge stops on that axis only.
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
        c->anchoredPosition += fix;
    }
}

}  // namespace cw
