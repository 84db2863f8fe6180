/*
 * Runs frames in the engine's own blocking loop; the idle wait leaves the waking event queued.
 */
#include "platform/MainLoop.h"

#include <SDL.h>

#include "Engine.h"

namespace cw::mainloop {

void run(std::unique_ptr<Engine>& engine, long maxFrames) { engine->run(maxFrames); }

void waitStill(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void nextFrameIn(int ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace cw::mainloop
