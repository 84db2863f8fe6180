/*
 * Calls showLevels on the referenced chooser at start, if there is one.
 */
#include "frontend/ChooserStart.h"

namespace cw {

void ChooserStart::onStart() {
    if (SelectLevel* c = chooser.get()) c->showLevels();
}

}  // namespace cw
