/*
 * Picks inline work under a virtual clock, otherwise a thread where the build has them.
 */
#include "work/RunningEngine.h"

#include "Engine.h"

namespace cw::work {

Where whereForRunningEngine() {
    const Engine* engine = Engine::currentOrNull();
    return possible(engine && engine->config().virtualClock ? Where::Inline : Where::Thread);
}

}  // namespace cw::work
