/*
 * Fills the solved panel's text from the level and move count on enabling; level 1 stands in when
 * there are no settings.
 */
#include "linepuzzle/SolvedSummary.h"

namespace cw {

void SolvedSummary::onEnable() {
    CreateLevels* c = CreateLevels::control.get();
    UIText* t = text.get();
    if (!c || !t) return;
    const int32_t level = Settings::control ? Settings::control->SelectedLevel : 1;
    t->text = "Level " + std::to_string(level) + " in " + std::to_string(c->Moves) +
              (c->Moves == 1 ? " move" : " moves");
}

}  // namespace cw
