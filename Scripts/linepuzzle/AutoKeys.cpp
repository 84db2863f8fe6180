/*
 * Quits on Escape and passes Tab to the current `Auto`, if there is one.
 */
#include "linepuzzle/AutoKeys.h"

namespace cw {

void AutoKeys::onFrame() {
    if (Input::getKeyDown(Key::Escape)) Engine::current().quit();
    if (Auto* c = Auto::control.get(); c && Input::getKeyDown(Key::Tab)) c->switchMode();
}

}  // namespace cw
