/*
 * Runs one countdown, `left_`, that decides whether a notice is up: show() fills it, onFrame()
 * drains it and hides the panel when it runs out, and withdraw() clears it early. The static calls
 * reach the bar through `control`, set in onCreate(), so without a bar a notice ends in the log.
 */
#include "frontend/NoticeBar.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "Log.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// Canvas units each further line of a notice adds to the bar.
constexpr float kLineHeight = 50;
// The bar's gap to the screen's foot when it sits there.
constexpr float kFootGap = 24;

}  // namespace

Ref<NoticeBar> NoticeBar::control;

void NoticeBar::onCreate() {
    control = this;
}

// A notice shown before this runs has already set `left_`, so its panel stays up.
void NoticeBar::onStart() {
    if (SceneObject* panel = connected(*this, Panel, "Panel")) panel->setActive(left_ > 0);
}

void NoticeBar::onFrame() {
    if (left_ <= 0) return;
    left_ -= static_cast<float>(Time::deltaTime());
    if (left_ <= 0)
        if (SceneObject* panel = connected(*this, Panel, "Panel")) panel->setActive(false);
}

void NoticeBar::show(const std::string& text) {
    log::info("Notice: " + text);
    NoticeBar* bar = control.get();
    if (!bar) return;
    UIText* t = connected(*bar, bar->Text, "Text");
    SceneObject* panel = connected(*bar, bar->Panel, "Panel");
    if (panel) panel->setActive(true);
    // A row of its own for every line of the notice, and for every row a long line wraps into; and
    // longer on screen for the reading.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (t) {
        // Done after the panel is switched on and before the width is read, so the rows are
        // counted against the label's current width.
        RectTransform::layoutAll();
        const auto* label = t->object().getComponent<RectTransform>();
        const float width = label ? label->rect().width : 0;
        if (width > 0) {
            lines = 0;
            for (std::size_t from = 0; from <= text.size();) {
                std::size_t to = text.find('\n', from);
                if (to == std::string::npos) to = text.size();
                t->text = text.substr(from, to - from);
                // Each line is put into the label alone to be measured. At a width of 400, a line
                // that prefers 900 takes ceil(2.25) = 3 rows; an empty line still takes one.
                lines += std::max(1, static_cast<int>(std::ceil(t->preferredSize().x / width)));
                from = to + 1;
            }
        }
        t->text = text;
    }
    if (panel) {
        if (auto* rt = panel->getComponent<RectTransform>()) {
            // Kept from before the first growth, so each notice is sized from the scene's height
            // and not from the previous notice's.
            if (bar->oneLineHeight_ <= 0) bar->oneLineHeight_ = rt->sizeDelta.y;
            rt->sizeDelta.y = bar->oneLineHeight_ + kLineHeight * static_cast<float>(lines - 1);
        }
    }
    // With the default 4 seconds, two rows stay 8 seconds and five rows stay 12.
    bar->left_ = bar->seconds * static_cast<float>(std::min(lines, 3));
}

void NoticeBar::withdraw(const std::string& text) {
    NoticeBar* bar = control.get();
    if (!bar || bar->showing() != text) return;
    bar->left_ = 0;
    if (SceneObject* panel = connected(*bar, bar->Panel, "Panel")) panel->setActive(false);
}

void NoticeBar::setAtFoot(bool foot) {
    SceneObject* panel = connected(*this, Panel, "Panel");
    auto* rt = panel ? panel->getComponent<RectTransform>() : nullptr;
    // Repeating the current state must stop here: a second `true` would save the foot position as
    // the one the scene built.
    if (!rt || foot == atFoot_) return;
    if (foot) {
        builtAnchorMin_ = rt->anchorMin;
        builtAnchorMax_ = rt->anchorMax;
        builtPivot_ = rt->pivot;
        builtPosition_ = rt->anchoredPosition;
        rt->set({builtAnchorMin_.x, 0}, {builtAnchorMax_.x, 0}, {builtPivot_.x, 0}, {builtPosition_.x, kFootGap},
                rt->sizeDelta);
    } else {
        rt->set(builtAnchorMin_, builtAnchorMax_, builtPivot_, builtPosition_, rt->sizeDelta);
    }
    atFoot_ = foot;
}

std::string NoticeBar::showing() const {
    if (left_ <= 0 || !Text) return "";
    return Text->text;
}
