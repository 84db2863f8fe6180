/*
 * Starts the assigned generator from `onStart`; without one, nothing happens.
 */
#include "linepuzzle/GenerateOnStart.h"

namespace cw {

void GenerateOnStart::onStart() {
    if (AutoGenerateLevel* g = generator.get()) g->StartGenerator();
}

}  // namespace cw
