/*
 * Edits the `LevelText` of the current `Create` from the keyboard while `typing` is on; otherwise
 * the same component handles Escape to quit and Tab to switch mode.
 */
#include "linepuzzle/LevelTextEntry.h"

namespace cw {

void LevelTextEntry::onFrame() {
    Create* c = Create::control.get();
    UIText* label = c ? c->LevelText.get() : nullptr;
    if (typing && label) {
        for (int d = 0; d <= 9; ++d)
            if (Input::getKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + d)) &&
                label->text.size() < 12)
                label->text += static_cast<char>('0' + d);
        if (Input::getKeyDown(Key::Backspace) && !label->text.empty()) label->text.pop_back();
        // Escape only ends typing here; quitting sits in the other branch, so it takes a second
        // press.
        if (Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::Escape)) typing = false;
        label->text = linepuzzle::oneLine(label->text);
    } else {
        if (Input::getKeyDown(Key::Escape)) Engine::current().quit();
        if (c && Input::getKeyDown(Key::Tab)) c->switchMode();
    }
    // `shown_` starts true and `typing` false, so the first frame already paints the idle look.
    if (typing != shown_) {
        shown_ = typing;
        if (UIImage* f = field.get()) f->color = typing ? typingPlate : plate;
        if (UIText* t = caret.get()) t->text = typing ? "typing: digits, Enter" : "click to edit";
    }
}

}  // namespace cw
