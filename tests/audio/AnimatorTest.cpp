// Animator parameters, frame advance on the virtual clock, template copies.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "anim/Animator.h"

using namespace cw;

namespace {

/// The worker's clips: a looping walk per facing, a dance that holds its last frame.
Animator* worker(Scene& scene, std::vector<std::string>* shown = nullptr) {
    auto* a = scene.createObject("Player")->addComponent<Animator>();
    // The suffix is the facing number, so the clip names walk0 to walk3 are the strings the
    // selector below builds from the "Position" integer. Changing one side alone would leave the
    // selector asking for a clip that was not added.
    for (const char* dir : {"0", "1", "2", "3"})
        a->addClip({std::string("walk") + dir,
                    {std::string("W") + dir + "a", std::string("W") + dir + "b", std::string("W") + dir + "c",
                     std::string("W") + dir + "d"},
                    10.0f,
                    true});
    a->addClip({"idle", {"Idle"}, 10.0f, true});
    a->addClip({"win", {"Win1", "Win2", "Win3"}, 10.0f, false});
    // The order of the tests is the priority: "win" beats "walk", so a test can start the dance
    // without clearing "walk" first. Unset parameters read as false, which makes "idle" the state
    // of a fresh worker.
    a->clipSelector = [](const Animator& an) -> std::string {
        if (an.getBool("win")) return "win";
        if (an.getBool("walk")) return "walk" + std::to_string(an.getInteger("Position"));
        return "idle";
    };
    // The lambda keeps the bare pointer, so the vector has to stay alive for as long as frames are
    // run.
    if (shown) a->onFrameChanged = [shown](Animator&, const std::string& pic) { shown->push_back(pic); };
    return a;
}

}  // namespace

TEST(Animator, ParametersKeepTheirTypes) {
    // No engine or scene is needed here: parameters work on a bare Animator, and a name that was
    // not set reads as false or 0.
    Animator a;
    EXPECT_FALSE(a.getBool("walk"));
    EXPECT_EQ(a.getInteger("Position"), 0);
    EXPECT_FALSE(a.hasParameter("walk"));
    a.setBool("walk", true);
    a.setInteger("Position", 3);
    // The value is too fine for a float, which would round it to 2000000128. An integer stored as
    // a float would therefore fail the check below.
    a.setInteger("big", 2'000'000'123);
    a.setFloat("speed", 0.25f);
    EXPECT_TRUE(a.getBool("walk"));
    EXPECT_EQ(a.getInteger("Position"), 3);
    EXPECT_EQ(a.getInteger("big"), 2'000'000'123);
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0.25f);
    EXPECT_EQ(a.getInteger("walk"), 0) << "a bool is not read as an int";
    EXPECT_FALSE(a.getBool("Position"));
    a.setBool("walk", false);
    EXPECT_FALSE(a.getBool("walk"));

    a.setTrigger("jump");
    EXPECT_TRUE(a.getTrigger("jump"));
    // Consuming reads the trigger and clears it in one step, so the second call gets false, while
    // getTrigger above leaves it set.
    EXPECT_TRUE(a.consumeTrigger("jump"));
    EXPECT_FALSE(a.consumeTrigger("jump"));
    a.setTrigger("jump");
    a.resetTrigger("jump");
    EXPECT_FALSE(a.getTrigger("jump"));
}

// The parameter is the fixed time step in seconds.
class AnimatorFrames : public testing::TestWithParam<double> {};

TEST_P(AnimatorFrames, FramesFollowGameTime) {
    const double dt = GetParam();
    cwtest::HeadlessEngine h;
    h.engine.setFixedDelta(dt);
    auto* a = worker(h.scene());
    a->setBool("walk", true);
    a->setInteger("Position", 1);
    // This frame selects the clip and starts it at time zero. Its own step does not count, so the
    // times in the table run from here.
    h.engine.frame();
    EXPECT_EQ(a->currentClip(), "walk1");
    EXPECT_EQ(a->currentFrame(), "W1a") << "a clip shows its first frame in the frame it starts";
    // Seconds after the start, frame shown (4 frames at 10 per second, looping).
    const std::pair<double, const char*> table[] = {{0.1, "W1b"}, {0.3, "W1d"}, {0.4, "W1a"}, {1.0, "W1c"}};
    double elapsed = 0;
    for (auto [at, picture] : table) {
        // Rounding matters: 0.3 - 0.1 divided by a step of 0.1 comes out just below 2 in doubles,
        // and truncation would run one frame too few. With a step of 1/60 the first row gives 6
        // frames.
        long frames = std::lround((at - elapsed) / dt);
        h.engine.run(frames);
        elapsed = at;
        EXPECT_EQ(a->currentFrame(), picture) << "at " << at;
    }
    // Another position selects another clip, walk3, so playback begins again at its first picture
    // instead of carrying the walk1 time over.
    a->setInteger("Position", 3);
    h.engine.frame();
    EXPECT_EQ(a->currentFrame(), "W3a") << "a new facing restarts the walk";
    // "walk" is still true here, so this also relies on the selector asking for "win" first. One
    // second is well past the 0.3 s that the three pictures last.
    a->setBool("win", true);
    h.engine.runFor(1.0);
    EXPECT_EQ(a->currentFrame(), "Win3") << "the dance holds its last frame";
    EXPECT_TRUE(a->isFinished());
}

// At 1/60 s a picture lasts six engine frames, at 0.1 s exactly one, and both have to show the
// same picture at the same game time.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorFrames, testing::Values(1.0 / 60.0, 0.1));

TEST(Animator, FrameChangesReachTheCallbackAndSpeedScalesTime) {
    cwtest::HeadlessEngine h;
    h.engine.setFixedDelta(0.05);
    std::vector<std::string> shown;
    auto* a = worker(h.scene(), &shown);
    h.engine.frame();
    a->setBool("walk", true);
    // With 0.05 s steps a picture lasts two frames. The five frames put the walk at 0, 0.05, 0.10,
    // 0.15 and 0.20 s, so the callback fires three times, on the changes and not on each frame.
    h.engine.run(5);
    EXPECT_EQ(shown, (std::vector<std::string>{"Idle", "W0a", "W0b", "W0c"}));
    shown.clear();
    a->speed = 2.0f;
    // At double speed each step moves the clip by 0.1 s, one picture per frame: from W0c to W0d,
    // then round to W0a.
    h.engine.run(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"W0d", "W0a"}));
    // A failed play returns false and leaves the current clip running. The second call is there to
    // show that the report is not repeated.
    EXPECT_FALSE(a->play("dance"));
    EXPECT_FALSE(a->play("dance"));
    EXPECT_EQ(a->currentClip(), "walk0");
    int reports = 0;
    for (auto& line : h.log.lines()) reports += line.text.find("no clip \"dance\"") != std::string::npos;
    EXPECT_EQ(reports, 1) << "an unknown clip is reported once";
}

TEST(Animator, TemplateCopyDeepCopiesParametersAndClips) {
    cwtest::HeadlessEngine h;
    h.engine.setFixedDelta(0.1);
    auto* t = worker(h.scene());
    t->object().name = "Worker";
    t->setBool("walk", true);
    t->setInteger("Position", 2);
    t->setTrigger("hit");
    // The callback reaches its object through the argument. Had it captured t, the copy's frames
    // would rename the template.
    t->onFrameChanged = [](Animator& self, const std::string& pic) { self.object().name = "Worker " + pic; };
    t->object().setActive(false);

    auto* copy = h.scene().instantiate(t->object())->getComponent<Animator>();
    ASSERT_NE(copy, t);
    EXPECT_TRUE(copy->getBool("walk"));
    EXPECT_EQ(copy->getInteger("Position"), 2);
    EXPECT_TRUE(copy->getTrigger("hit"));
    // These changes come before the first frame, so the copy starts in walk0 and not in the walk2
    // it was copied with.
    copy->setInteger("Position", 0);
    copy->consumeTrigger("hit");
    EXPECT_EQ(t->getInteger("Position"), 2) << "the copy has its own parameters";
    EXPECT_TRUE(t->getTrigger("hit"));

    // The first frame shows W0a at time zero, the second adds 0.1 s and shows W0b.
    h.engine.run(2);
    EXPECT_EQ(copy->currentFrame(), "W0b");
    EXPECT_EQ(copy->object().name, "Worker W0b") << "the copied callback drives the copy";
    EXPECT_EQ(t->object().name, "Worker");
    EXPECT_EQ(t->currentClip(), "") << "the inactive template does not animate";
}
