// The sound controller on the silent back end: channel turns, guards, music switches and fades.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "audio/AudioClip.h"
#include "audio/AudioModule.h"
#include "audio/AudioSource.h"
#include "utilities/SoundController.h"

using namespace cw;

namespace {

// Builds the clip in memory from one constant sample value, so the tests need no sound files. They
// tell clips apart by name alone, through clipName().
std::shared_ptr<AudioClip> tone(const std::string& name, int frames = 8000) {
    return AudioClip::fromSamples(name, std::vector<std::int16_t>(static_cast<std::size_t>(frames), 1000), 1,
                                  8000);
}

struct ControllerFixture {
    cwtest::HeadlessEngine h;
    SoundController* sc = nullptr;

    explicit ControllerFixture(int channels = 3, double step = 1.0 / 60.0) {
        h.engine.setFixedDelta(step);
        auto* o = h.scene().createObject("Sounds");
        sc = o->addComponent<SoundController>();
        // The channel count and the clips are set before the first frame, because the channels
        // that the tests read after it must match this count; with 0 there are no effect channels
        // at all.
        sc->_audioChannels = channels;
        sc->_audioClips = {tone("a"), tone("b")};
        h.engine.frame();
    }
    AudioSource& effect(int i) { return *sc->channels.at(i).get(); }
    AudioSource& music(int i) { return *sc->_musicChannels.at(i).get(); }
};

}  // namespace

TEST(SoundController, MakesNamedChannelsThatSurviveSceneChanges) {
    ControllerFixture f(3);
    ASSERT_EQ(SoundController::instance.get(), f.sc);
    SceneObject& root = f.sc->object();
    // No other scene is loaded here. What is checked is that the controller's object has moved
    // from the scene it was created in to the persistent one.
    EXPECT_EQ(root.scene(), &f.h.engine.persistentScene());
    std::vector<std::string> names;
    for (SceneObject* c : root.children()) names.push_back(c->name);
    // The vectors are compared in order, so the effect channels must come before the two music
    // channels among the children.
    EXPECT_EQ(names, (std::vector<std::string>{"AudioChannel 0", "AudioChannel 1", "AudioChannel 2",
                                               "MusicChannel 0", "MusicChannel 1"}));
    EXPECT_TRUE(f.music(0).loop);
    EXPECT_EQ(f.music(1).volume, 0.0f);

    // A second controller finds the place taken and removes itself.
    auto* second = f.h.scene().createObject("Sounds2")->addComponent<SoundController>();
    // The second controller's object is gone after this frame, so the pointer to it must not be
    // used from here on.
    f.h.engine.frame();
    EXPECT_EQ(SoundController::instance.get(), f.sc);
    EXPECT_EQ(f.h.scene().find("Sounds2"), nullptr);
    (void)second;
}

TEST(SoundController, ChannelsAreUsedInTurnStartingWithTheSecond) {
    ControllerFixture f(3);
    auto clip = tone("c");
    struct Step {
        const char* what;
        int index;  // clip index for the index form; -2: the clip form, -3: the position form
        int channelAfter;
        const char* plays;  // clip heard on that channel, or nullptr for none
    };
    // With three channels and the turn starting at 0, the channel goes 1, 2, 0, 1, 2, 0. The
    // fixture has two clips, so index 2 is the first one out of range. A refused index still uses
    // up its turn, which is why the last step lands on channel 0 and not on 1.
    const Step steps[] = {
        {"first sound", -2, 1, "c"},
        {"second", 0, 2, "a"},
        {"wraps to the first channel", -3, 0, "c"},
        {"index equal to the clip count", 2, 1, nullptr},
        {"negative index", -1, 2, nullptr},
        {"next after the guards", 1, 0, "b"},
    };
    // Drops what the set-up logged, so that the warning count below covers these steps only.
    f.h.log.clear();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Play moves the turn on, so the channel about to be used is worked out beforehand: from
        // channel 2 it is (2 + 1) % 3 = 0. Its play count has to be read now to be compared
        // afterwards.
        const int before = f.effect((f.sc->channel + 1) % 3).playCount();
        if (s.index == -2)
            f.sc->Play(clip, 0.8f, 1.5f);
        else if (s.index == -3)
            f.sc->Play(clip, 0.8f, 1.5f, Vec3(4, 5, 6));
        else
            f.sc->Play(s.index, 0.8f, 1.5f);
        // Stops the test on a wrong turn, since the count taken before would then belong to a
        // different channel than the one examined below.
        ASSERT_EQ(f.sc->channel, s.channelAfter);
        AudioSource& ch = f.effect(s.channelAfter);
        if (s.plays) {
            EXPECT_EQ(ch.playCount(), before + 1);
            EXPECT_EQ(ch.clipName(), s.plays);
            // The requested 0.8 is scaled by the controller's volume factors, which the fixture
            // leaves at their defaults: 1.0 * 0.5 * 0.8 = 0.4.
            EXPECT_FLOAT_EQ(ch.volume, 1.0f * 0.5f * 0.8f);
            EXPECT_FLOAT_EQ(ch.pitch, 1.5f);
        } else {
            EXPECT_EQ(ch.playCount(), before);
        }
    }
    // Channel 0 was placed by the position form in the third step and used again by the index form
    // in the last, which must leave it where it was.
    EXPECT_EQ(f.effect(0).object().position(), Vec3(4, 5, 6));
    // One warning in total also means that the index equal to the clip count is skipped without a
    // word.
    EXPECT_EQ(f.h.log.count(log::Level::Warning), 1) << "the negative index is logged once";
    EXPECT_EQ(f.h.log.count(log::Level::Error), 0);

    f.sc->StopAll();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.effect(i).isPlaying());
}

TEST(SoundController, WithoutChannelsLogsOnceAndPlaysNothing) {
    ControllerFixture f(0);
    EXPECT_TRUE(f.sc->channels.empty());
    EXPECT_EQ(f.sc->_musicChannels.size(), 2u);
    // The single warning comes from the set-up. It is the baseline that the four Play calls below
    // must not raise, whichever form they use.
    const int warnings = f.h.log.count(log::Level::Warning);
    EXPECT_EQ(warnings, 1);
    for (int i = 0; i < 3; ++i) f.sc->Play(tone("x"), 1, 1, Vec3(0, 0, 0));
    f.sc->Play(0, 1, 1);
    EXPECT_EQ(f.h.log.count(log::Level::Warning), warnings);
    EXPECT_EQ(f.h.log.count(log::Level::Error), 0);
}

TEST(SoundController, SwitchWithoutFadeSilencesTheOldMusicAndUpdateTouchesOnlyTheNew) {
    ControllerFixture f;
    f.sc->PlayMusic(tone("m1"), 0.8f, 1, false);
    // Music alternates between two channels and moves on before it plays, so the first piece is
    // heard on channel 1 and the next on channel 0.
    EXPECT_EQ(f.sc->_musicChannel, 1);
    EXPECT_TRUE(f.music(1).isPlaying());
    EXPECT_FLOAT_EQ(f.music(1).volume, 0.8f * 0.5f);

    f.sc->PlayMusic(tone("m2"), 0.6f, 1.2f, false);
    EXPECT_EQ(f.sc->_musicChannel, 0);
    EXPECT_TRUE(f.music(1).isPlaying()) << "the old music plays on, silent";
    EXPECT_EQ(f.music(1).volume, 0.0f);
    EXPECT_TRUE(f.music(0).isPlaying());
    EXPECT_EQ(f.music(0).clipName(), "m2");
    EXPECT_FLOAT_EQ(f.music(0).pitch, 1.2f);

    // A change of the volume factors reaches the music playing now; the silent one stays silent.
    f.sc->_musicVol = 0.5f;
    f.sc->UpdateMusicVolume();
    // 0.5 * 0.5 * 0.6 = 0.15, half of the 0.3 this music started with.
    EXPECT_FLOAT_EQ(f.music(0).volume, 0.5f * 0.5f * 0.6f);
    EXPECT_EQ(f.music(1).volume, 0.0f);

    // Music given volume 0 plays, silent; stopping without fade leaves every channel silent.
    f.sc->PlayMusic(tone("m3"), 0, 1, false);
    // The turn is back at channel 1, where m3 takes the place of the silent m1.
    EXPECT_TRUE(f.music(1).isPlaying());
    EXPECT_EQ(f.music(1).clipName(), "m3");
    EXPECT_EQ(f.music(1).volume, 0.0f);
    f.sc->StopMusic(false);
    EXPECT_FLOAT_EQ(f.sc->_currentMusicVol, 0.0f);
    EXPECT_EQ(f.music(0).volume, 0.0f);
    EXPECT_EQ(f.music(1).volume, 0.0f);
}

// A fade moves 0.0025 every 0.01 s of game time: 0.5 is reached after 200 steps, 2 s, at any frame rate.
TEST(SoundController, CrossFadeStepsEveryHundredthOfASecondAtAnyFrameRate) {
    // The three frame lengths cover a frame shorter than one 0.01 s fade step, one slightly
    // longer, and one that has to make up ten steps at once.
    for (double step : {1.0 / 240.0, 1.0 / 60.0, 0.1}) {
        SCOPED_TRACE(step);
        ControllerFixture f(3, step);
        f.sc->PlayMusic(tone("old"), 1, 1, false);  // channel 1 at 0.5
        const double start = f.h.engine.time();
        f.sc->PlayMusic(tone("new"), 1, 1, true);  // channel 0 rises to 0.5, channel 1 falls
        EXPECT_FLOAT_EQ(f.sc->_fadeTo, 0.5f);
        EXPECT_EQ(f.music(0).volume, 0.0f);
        f.h.engine.runFor(1.0 - 1e-6);
        // Counts the whole fade steps in the time that really passed; the small addition keeps a
        // quotient such as 99.9999999 from being floored to 99. After 1 s that is 100 steps, or
        // 0.25. The tolerance of 0.0026 allows for one step more or less.
        const double steps = std::floor((f.h.engine.time() - start) / 0.01 + 1e-6);
        EXPECT_NEAR(f.music(0).volume, steps * 0.0025, 0.0026);
        EXPECT_NEAR(f.music(1).volume, 0.5 - steps * 0.0025, 0.0026);
        // The fade moves 0.25 a second, so a run that is off by one frame is off by step * 0.25,
        // which is 0.025 at the longest frame.
        EXPECT_NEAR(f.music(0).volume, 0.25, 0.0026 + step * 0.25);
        EXPECT_TRUE(f.music(1).isPlaying());

        // Brings the total to about 2.2 s, past the 2 s that the fade needs.
        f.h.engine.runFor(1.2);
        EXPECT_NEAR(f.music(0).volume, 0.5f, 0.003);
        // The bounds are uneven: the last step may carry the volume slightly past the target, but
        // the fade must not stop a whole step short of it.
        EXPECT_GE(f.music(0).volume, 0.5f - 1e-4f);
        EXPECT_EQ(f.music(1).volume, 0.0f);
        EXPECT_FALSE(f.music(1).isPlaying()) << "the faded channel stops";
        EXPECT_TRUE(f.music(0).isPlaying());
        const float settled = f.music(0).volume;
        f.h.engine.runFor(0.5);
        EXPECT_EQ(f.music(0).volume, settled) << "the fade ends once it arrives";
        EXPECT_EQ(f.sc->runningTaskCount(), 0);
    }
}
