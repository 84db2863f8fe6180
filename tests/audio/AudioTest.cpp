// Audio on the silent back end: what plays, for how long, at what volume; bad sounds; OpenAL smoke test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "TestSupport.h"
#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioModule.h"
#include "audio/AudioSource.h"

using namespace cw;

namespace {

// Sample rate in frames per second. It fixes the lengths used throughout: kRate / 2 frames last
// 0.5 s and kRate / 10 frames 0.1 s.
constexpr int kRate = 8000;

/// Writes a 16-bit PCM WAV file of `frames` frames of a rising ramp.
void writeWav(const std::filesystem::path& path, int frames, int channels = 1) {
    // An output stream does not create missing directories. The fixture also relies on this call
    // when it writes the broken file into the same folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    // The integers go out in the machine's own byte order. WAV is little-endian, so the helper
    // expects a little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample: 4000 mono frames make 8000 bytes. The RIFF size below adds 36 for what
    // follows that field before the samples: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header.
    std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * 2);
    // The comma operator runs these writes from left to right, and that order is the layout of the
    // header.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(channels);
    u32(kRate), u32(kRate * channels * 2), u16(channels * 2), u16(16), f.write("data", 4), u32(bytes);
    // Sample i holds i * 7, so a decoded sample can be checked by its index. The half-second mono
    // file peaks at 3999 * 7 = 27993, still within a signed 16-bit sample.
    for (int i = 0; i < frames * channels; ++i) u16(static_cast<std::uint16_t>(i * 7));
}

/// Headless engine whose resources hold "Sounds/half" (0.5 s), "Sounds/tick" (0.1 s), a broken file.
struct AudioFixture {
    // Declared before the engine so that it is destroyed after it: the sound files stay in place
    // while the engine lives.
    cwtest::TempDir res;
    std::unique_ptr<cwtest::HeadlessEngine> h;
    explicit AudioFixture(double step = 0.1) {
        writeWav(res.path() / "Sounds/half.wav", kRate / 2);
        writeWav(res.path() / "Sounds/tick.wav", kRate / 10);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine starts.
        std::ofstream(res.path() / "Sounds/broken.wav") << "not a sound";
        EngineConfig c;
        c.resourceDirs = {res.str()};
        h = std::make_unique<cwtest::HeadlessEngine>(c);
        h->engine.setFixedDelta(step);
    }
    // The reference belongs to the engine that is running, so it must not be kept beyond this
    // fixture.
    AudioModule& audio() { return *AudioModule::current(); }
    // A null name gives a source without a clip, and so does a name whose sound fails to load.
    AudioSource* source(const std::string& name, const char* clip, Vec3 at = {0, 0, 0}) {
        auto* o = h->scene().createObject(name);
        o->setPosition(at);
        auto* s = o->addComponent<AudioSource>(clip ? AudioClip::load(clip) : nullptr);
        return s;
    }
};

}  // namespace

TEST(AudioSilent, HeadlessUsesSilentBackEndAndDecodesNothing) {
    AudioFixture f;
    EXPECT_TRUE(f.audio().silent());
    auto clip = AudioClip::load("Sounds/half");
    // Stops the test here on a failed load, since the checks below go through the pointer.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, AudioClip::load("Sounds/half")) << "clips are shared by name";
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), kRate);
}

TEST(AudioSilent, PlaybackTimeFollowsGameTimePitchAndLoop) {
    struct Case {
        bool loop;
        float pitch;
        // With pitch p the clip position after n frames is n * 0.1 * p, wrapped at 0.5 s when
        // looping.
        int frames;  // of 0.1 s after play()
        bool playing;
        double time;
    };
    // Seven looping frames reach 0.7 s and wrap to 0.2. At pitch 2, two frames reach 0.4 s and a
    // third passes the end. At pitch 0.5, eleven frames reach 0.55 s, also past it. A finished
    // source reads time 0. No row lands exactly on 0.5 s, where rounding would decide the outcome.
    const Case cases[] = {
        {false, 1.0f, 4, true, 0.4},  {false, 1.0f, 6, false, 0.0},  {true, 1.0f, 7, true, 0.2},
        {false, 2.0f, 2, true, 0.4},  {false, 2.0f, 3, false, 0.0},  {true, 0.5f, 12, true, 0.1},
        {false, 0.5f, 9, true, 0.45}, {false, 0.5f, 11, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames);
        // A fresh engine for each row, so voices and counts from the row before cannot leak in.
        AudioFixture f;
        auto* s = f.source("Music", "Sounds/half");
        s->loop = c.loop;
        s->pitch = c.pitch;
        s->play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0);
        f.h->engine.run(c.frames);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, 1e-9);
        EXPECT_EQ(s->clipName(), "Sounds/half");
        EXPECT_EQ(s->playCount(), 1);
        EXPECT_EQ(f.audio().voiceCount(), c.playing ? 1 : 0) << "a finished voice is freed";
    }
}

TEST(AudioSilent, StopPauseAndRestart) {
    AudioFixture f;
    auto* s = f.source("Sfx", "Sounds/half");
    s->play();
    f.h->engine.run(2);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    f.h->engine.run(10);
    EXPECT_NEAR(s->time(), 0.2, 1e-9) << "paused time stands still";
    s->unPause();
    f.h->engine.run(1);
    EXPECT_NEAR(s->time(), 0.3, 1e-9);
    // The source is still playing at 0.3 s. The call rewinds it and counts as a second play,
    // whereas unPause did not count.
    s->play();
    EXPECT_EQ(s->time(), 0.0) << "play restarts from the beginning";
    EXPECT_EQ(s->playCount(), 2);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(f.audio().voiceCount(), 0);

    // The third and last play that succeeds. The attempt made while the object is inactive is
    // refused with a log line and leaves no entry in the play log, hence three entries below.
    s->play();
    s->object().setActive(false);
    EXPECT_FALSE(s->isPlaying()) << "deactivation stops the source";
    s->play();
    EXPECT_FALSE(s->isPlaying()) << "an inactive source plays nothing";
    EXPECT_TRUE(f.h->log.contains("\"Sfx\" cannot play while inactive"));

    ASSERT_EQ(f.audio().playLog().size(), 3u);
    EXPECT_EQ(f.audio().playLog()[0].object, "Sfx");
    // The second play came after 2 + 10 + 1 frames of 0.1 s. The log therefore records game time,
    // which runs on while a source is paused.
    EXPECT_NEAR(f.audio().playLog()[1].time, 1.3, 1e-9);
}

TEST(AudioSilent, OneShotsOverlapAndEndOnTheirOwn) {
    AudioFixture f;
    auto* s = f.source("Channel", "Sounds/half");
    s->volume = 0.8f;
    auto tick = AudioClip::load("Sounds/tick");
    s->play();
    // The scale multiplies the source's volume: 0.8 * 0.5 gives the 0.4 that the log shows. The
    // clip and the two one-shots hold three voices together.
    s->playOneShot(tick, 0.5f);
    s->playOneShot(tick);
    EXPECT_EQ(s->oneShotCount(), 2);
    EXPECT_EQ(f.audio().voiceCount(), 3);
    // One frame of 0.1 s is the whole length of the tick, so both one-shots end while the clip
    // still has 0.4 s left.
    f.h->engine.run(1);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying()) << "the clip goes on after its one-shots end";
    EXPECT_EQ(s->clipName(), "Sounds/half");
    const auto& log = f.audio().playLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[1].oneShot);
    EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
    EXPECT_EQ(log[2].clip, "Sounds/tick");

    s->playOneShot(tick);
    s->stop();
    EXPECT_EQ(s->oneShotCount(), 0) << "stop ends the one-shots too";
    // One play and three one-shots. Stopping does not take anything back from the count.
    EXPECT_EQ(s->playCount(), 4);
}

TEST(AudioSilent, MissingOrUnreadableSoundLogsOnceAndPlaysNothing) {
    for (const char* name : {"Sounds/none", "Sounds/broken"}) {
        SCOPED_TRACE(name);
        AudioFixture f;
        EXPECT_FALSE(AudioClip::load(name));
        // The failure has to be remembered: this second load returns null again but must not add
        // another log line.
        EXPECT_FALSE(AudioClip::load(name));
        int lines = 0;
        // Matching the name with its quotes counts the error lines about this sound and passes
        // over any others.
        for (auto& l : f.h->log.lines())
            if (l.level == log::Level::Error &&
                l.text.find(std::string("\"") + name + "\"") != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, 1);
        // The source is built with a null clip. Both ways of playing must then do nothing, without
        // a count or a log entry.
        auto* s = f.source("Sfx", name);
        s->play();
        s->playOneShot(AudioClip::load(name));
        f.h->engine.run(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->playCount(), 0);
        EXPECT_TRUE(f.audio().playLog().empty());
    }
}

TEST(AudioSilent, LinearRollOffFromTheListener) {
    AudioFixture f;
    // No AudioListener exists yet, so this object serves as the listener. Standing at z = -10, it
    // is 10 units from a source at the origin.
    auto* cam = f.h->scene().createObject("Main Camera");
    cam->setPosition({0, 0, -10});
    struct Case {
        AudioRolloff rolloff;
        Vec3 at;
        bool mute;
        float gain;
    };
    // volume 0.5, minDistance 10, maxDistance 30: distance 10 is full, 20 halfway, 30 and beyond silent.
    const Case cases[] = {
        {AudioRolloff::Linear, {0, 0, 0}, false, 0.5f},
        {AudioRolloff::Linear, {0, 0, 10}, false, 0.25f},
        {AudioRolloff::Linear, {12, 0, 6}, false, 0.25f},
        {AudioRolloff::Linear, {0, 20, 0}, false, 0.5f * 0.382f},
        {AudioRolloff::Linear, {0, 0, 20}, false, 0.0f},
        {AudioRolloff::Linear, {0, 0, 60}, false, 0.0f},
        {AudioRolloff::None, {0, 0, 60}, false, 0.5f},
        {AudioRolloff::Linear, {0, 0, 0}, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << "," << c.at.z);
        auto* s = f.source("Spot", "Sounds/half", c.at);
        s->rolloff = c.rolloff;
        s->volume = 0.5f;
        s->minDistance = 10;
        s->maxDistance = 30;
        s->mute = c.mute;
        EXPECT_NEAR(s->effectiveVolume(), c.gain, 1e-3);
        s->play();
        EXPECT_TRUE(s->isPlaying()) << "a silent source still plays";
        destroy(s->gameObject());
    }
    // An AudioListener takes over from the camera.
    auto* ear = f.h->scene().createObject("Ear");
    ear->setPosition({0, 0, 20});
    ear->addComponent<AudioListener>();
    auto* s = f.source("Spot", "Sounds/half", {0, 0, 20});
    s->rolloff = AudioRolloff::Linear;
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 1.0f);
    ear->setActive(false);
    // With the ear inactive the camera listens again, 30 units away. The expected value follows
    // from a minimum distance of 1 and a range of 499 to the maximum, which this source has by
    // default.
    EXPECT_NEAR(s->effectiveVolume(), 1.0f - (30.0f - 1.0f) / 499.0f, 1e-5);
}

TEST(AudioSilent, TemplateCopyKeepsSettingsButNothingThatPlays) {
    AudioFixture f;
    auto* t = f.source("Template", "Sounds/half", {1, 2, 0});
    t->volume = 0.3f;
    t->pitch = 1.5f;
    t->loop = true;
    t->rolloff = AudioRolloff::Linear;
    t->maxDistance = 40;
    // The template is playing when it is copied, so the checks below can tell settings, which
    // carry over, from playback state, which does not.
    t->play();
    auto* copy =
        f.h->scene().instantiate(t->object(), {5, 0, 0}, Quat(1, 0, 0, 0))->getComponent<AudioSource>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->clip, t->clip);
    EXPECT_FLOAT_EQ(copy->volume, 0.3f);
    EXPECT_FLOAT_EQ(copy->pitch, 1.5f);
    EXPECT_TRUE(copy->loop);
    EXPECT_EQ(copy->rolloff, AudioRolloff::Linear);
    EXPECT_FLOAT_EQ(copy->maxDistance, 40.0f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->playCount(), 0);
    // The copy takes a voice of its own here. If it shared the template's, the stop would silence
    // both.
    copy->play();
    copy->stop();
    EXPECT_TRUE(t->isPlaying()) << "stopping the copy leaves the template's voice alone";
}

TEST(AudioSilent, PlayOnAwakeStartsWhenActivated) {
    AudioFixture f;
    auto* o = f.h->scene().createObject("Jingle");
    // Deactivated before the component is added, so that adding it cannot start the sound and the
    // flag is set by the time the object wakes.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>(AudioClip::load("Sounds/tick"));
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

// OpenAL Soft's null driver mixes without hardware; the test is skipped where it is missing.
TEST(AudioOpenAL, NullDeviceDecodesAndPlays) {
    // This has to come before the back end is created, because OpenAL Soft reads the variable when
    // it initialises.
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioFixture f;
    // Made directly, beside the engine's own silent back end. The fixture serves here to provide
    // the sound files.
    auto backend = audio::makeOpenALBackend();
    if (!backend) GTEST_SKIP() << "no OpenAL null driver";
    auto clip = AudioClip::load("Sounds/half");
    ASSERT_TRUE(clip);
    const auto* samples = clip->samples();
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), static_cast<std::size_t>(kRate / 2));
    EXPECT_EQ((*samples)[3], 21);
    audio::VoiceParams p;
    // Looping keeps the half-second clip from running out between the checks, however slowly the
    // test runs.
    p.loop = true;
    p.spatial = true;
    p.position = {3, 0, 0};
    int v = backend->start(*clip, p);
    // Zero stands for no voice. Asserting stops the test before the calls below use it as a
    // handle.
    ASSERT_NE(v, 0);
    EXPECT_EQ(backend->state(v), audio::VoiceState::Playing);
    backend->setPaused(v, true);
    EXPECT_EQ(backend->state(v), audio::VoiceState::Paused);
    backend->release(v);
    // The handle may still be asked about after its release and then reads as stopped.
    EXPECT_EQ(backend->state(v), audio::VoiceState::Stopped);
}
