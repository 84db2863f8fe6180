#include "platform/MainLoop.h"

#include <emscripten.h>

#include "Engine.h"

// The browser calls one frame per animation frame. A still screen switches to a timer instead, so a
// page that shows nothing new asks for no redraws; the first input event goes back to animation frames.
namespace cw::mainloop {
namespace {

struct Loop {
    Engine* engine = nullptr;
    long framesLeft = -1;
    bool still = false;
};

Loop& loop() {
    static Loop l;
    return l;
}

void oneFrame() {
    Loop& l = loop();
    if (!l.engine || l.engine->quitRequested() || l.framesLeft == 0) {
        emscripten_cancel_main_loop();
        return;
    }
    if (l.framesLeft > 0) --l.framesLeft;
    const double start = emscripten_get_now();
    l.engine->frame();
    // The page keeps the last frames' durations and learns of the first frame and of a still screen.
    EM_ASM({
        const times = Module.frameTimes || (Module.frameTimes = []);
        times.push($0);
        if (times.length > 1200) times.splice(0, times.length - 1200);
        Module.still = $1 != 0;
        if (times.length == 1 && Module.onFirstFrame) Module.onFirstFrame();
    }, emscripten_get_now() - start, l.still);
}

void animationFrames() {
    Loop& l = loop();
    if (!l.still || !l.engine) return;
    l.still = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    EM_ASM({ Module.still = false; });
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void cw_wake_frames() { animationFrames(); }

void run(std::unique_ptr<Engine>& engine, long maxFrames) {
    Loop& l = loop();
    l.engine = engine.release();
    l.framesLeft = maxFrames;
    // Input wakes a still page before SDL sees it; listeners in the capture phase come first.
    EM_ASM({
        const wake = () => Module._cw_wake_frames();
        for (const name of ["pointerdown", "pointermove", "touchstart", "touchmove", "keydown", "wheel",
                            "mousedown", "mousemove", "resize", "focus", "visibilitychange"])
            window.addEventListener(name, wake, {capture: true, passive: true});
    });
    // Does not return: the browser's event loop takes over. Nothing on the caller's stack stays valid
    // (the stack is reused), so the engine lives on the heap until the page goes.
    emscripten_set_main_loop(oneFrame, 0, 1);
}

void waitStill(int ms) {
    Loop& l = loop();
    if (!l.engine) return;  // frames before the loop runs (the first scene's) do not wait
    l.still = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, ms > 0 ? ms : 1);
}

void nextFrameIn(int) { animationFrames(); }

}  // namespace cw::mainloop
