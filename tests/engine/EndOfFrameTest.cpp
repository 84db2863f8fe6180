// Tasks waiting for the end of the frame see the whole frame's work, once per frame.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"

using namespace cw;

namespace {

struct Recorder : ComponentOf<Recorder> {
    std::vector<long>* seen = nullptr;
    int late = 0, stepped = 0;
    Recorder() = default;
    Recorder(const Recorder& o) = default;
    void onLateFrame() override { ++late; }
    Task watch() {
        for (int k = 0; k < 3; ++k) {
            co_await endOfFrame();
            // Written in this frame's task step and onLateFrame, both before this point.
            seen->push_back(Engine::current().frameCount() * 100 + late * 10 + stepped);
        }
    }
    Task step() {
        while (true) {
            co_await nextFrame();
            ++stepped;
        }
    }
};

TEST(EndOfFrame, ResumesAfterTheTaskStepAndOnLateFrameOncePerFrame) {
    cwtest::HeadlessEngine h;
    std::vector<long> seen;
    auto* r = h.scene().createObject("R")->addComponent<Recorder>();
    r->seen = &seen;
    h.engine.frame();          // frame 1: onStart, onLateFrame
    r->startTask(r->watch());  // started between frames: the next frame's end
    r->startTask(r->step());   // started later, resumed earlier in the frame
    h.engine.run(5);
    EXPECT_EQ(seen, (std::vector<long>{200 + 20 + 1, 300 + 30 + 2, 400 + 40 + 3}));
    EXPECT_EQ(r->runningTaskCount(), 1);
}

}  // namespace
