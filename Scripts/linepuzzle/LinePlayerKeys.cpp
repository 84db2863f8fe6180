/*
 * Each frame offers the keys to the popup first, then runs the level keys on the current
 * CreateLevels. Digits gather in number_ until Enter turns them into a jump, and the label shows
 * what has been typed so far.
 */
#include "linepuzzle/LinePlayerKeys.h"

namespace cw {

void LinePlayerKeys::onFrame() {
    CreateLevels* c = CreateLevels::control.get();
    // The solved panel answers Enter (next) and Escape (closes) before the developer keys.
    if (PopupKeys::handleKeys()) return;
    if (Input::getKeyDown(Key::Escape)) Engine::current().quit();
    if (!c) return;
    if (Input::getKeyDown(Key::Right)) c->NextLevel();
    if (Input::getKeyDown(Key::Left)) c->PreviousLevel();
    if (Input::getKeyDown(Key::R)) c->Restart();
    if (Input::getKeyDown(Key::U)) c->updateData();
    for (int d = 0; d <= 9; ++d)
        if (Input::getKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + d)) && number_.size() < 3)
            number_ += static_cast<char>('0' + d);
    if (Input::getKeyDown(Key::Backspace) && !number_.empty()) number_.pop_back();
    // number_ holds one to three digits here, so std::stoi cannot throw; "007" selects level 7.
    if (Input::getKeyDown(Key::Enter) && !number_.empty()) {
        if (Settings::control) Settings::control->SelectedLevel = std::stoi(number_);
        number_.clear();
        c->Restart();
    }
    if (UIText* t = typed.get())
        t->text = number_.empty() ? kHint : "go to level " + number_ + " (Enter)";
}

}  // namespace cw
