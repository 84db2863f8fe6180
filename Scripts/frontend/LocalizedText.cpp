/*
 * Rewrites its label only when the language revision in Settings differs from the one it last
 * applied.
 */
#include "frontend/LocalizedText.h"

#include "frontend/Settings.h"
#include "ui/Widgets.h"

using namespace cw;

void LocalizedText::onStart() {
    apply();
}

void LocalizedText::onFrame() {
    if (applied_ != Settings::languageRevision()) apply();
}

void LocalizedText::apply() {
    // Noted before the label is looked up, so an object without one is not searched again every
    // frame.
    applied_ = Settings::languageRevision();
    auto* text = gameObject()->getComponent<UIText>();
    if (!text) return;
    if (wordingIndex >= 0)
        text->text = Settings::getWording(wordingIndex);
    else if (extra != wording::Extra::Count)
        text->text = Settings::getExtraText(extra);
}
