#pragma once
#include <memory>

namespace cw {
class Engine;
}

// Who drives the frames: a loop of the program's own on the desktop, the page's animation frames in a
// browser (where the program may not block).
namespace cw::mainloop {

/// Runs frames until the engine quits or `maxFrames` frames ran (negative: no limit). In a browser the
/// frames go on after this returns, one per animation frame: it takes the engine, which then lives as
/// long as the page.
void run(std::unique_ptr<Engine>& engine, long maxFrames);
/// A still screen: nothing is due for `ms` milliseconds unless an event comes.
void waitStill(int ms);
/// A moving screen: the next frame comes `ms` milliseconds after the last one was shown (0: at once).
void nextFrameIn(int ms);

}  // namespace cw::mainloop
