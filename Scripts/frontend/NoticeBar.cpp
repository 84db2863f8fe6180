#include "frontend/NoticeBar.h"

#include <algorithm>

#include "Engine.h"
#include "Log.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// Canvas units each further line of a notice adds to the bar.
constexpr float kLineHeight = 50;

}  // namespace

Ref<NoticeBar> NoticeBar::control;

void NoticeBar::onCreate() {
    control = this;
}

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
    if (UIText* t = connected(*bar, bar->Text, "Text")) t->text = text;
    // A line of its own for every line of the notice, and longer on screen for the reading.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (SceneObject* panel = connected(*bar, bar->Panel, "Panel")) {
        panel->setActive(true);
        if (auto* rt = panel->getComponent<RectTransform>()) {
            if (bar->oneLineHeight_ <= 0) bar->oneLineHeight_ = rt->sizeDelta.y;
            rt->sizeDelta.y = bar->oneLineHeight_ + kLineHeight * static_cast<float>(lines - 1);
        }
    }
    bar->left_ = bar->seconds * static_cast<float>(std::min(lines, 3));
}

std::string NoticeBar::showing() const {
    if (left_ <= 0 || !Text) return "";
    return Text->text;
}
