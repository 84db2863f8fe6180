#include "frontend/NoticeBar.h"

#include "Engine.h"
#include "Log.h"
#include "ui/Widgets.h"

using namespace cw;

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
    if (SceneObject* panel = connected(*bar, bar->Panel, "Panel")) panel->setActive(true);
    bar->left_ = bar->seconds;
}

std::string NoticeBar::showing() const {
    if (left_ <= 0 || !Text) return "";
    return Text->text;
}
