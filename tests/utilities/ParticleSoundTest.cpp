// Particles and their sounds on the virtual clock: births and deaths seen once, emission at any frame
// rate, and the shoot, explosion and crackle sounds with their timing and switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestSupport.h"
#include "audio/AudioClip.h"
#include "audio/AudioModule.h"
#include "frontend/Settings.h"
#include "render/ParticleSystem.h"
#include "utilities/ParticleSystemSound.h"
#include "utilities/SoundController.h"

using namespace cw;

namespace {

// Runs particle systems and their sound component on a clock that advances in fixed steps, so
// counts, positions and sound times can be worked out beforehand. Watcher tallies births and
// deaths for tests of the bare system. Fixture builds an effect with short made-up clips, runs one
// frame and clears the play log, so a test finds only the sounds it caused. Tests then emit
// particles, advance the engine and read the log back through Fixture::played.
std::shared_ptr<AudioClip> tone(const std::string& name) {
    return AudioClip::fromSamples(name, std::vector<std::int16_t>(800, 1000), 1, 8000);
}

/// Counts what a system reports, frame by frame, from onLateFrame as the sound component does.
class Watcher : public ComponentOf<Watcher> {
  public:
    int births = 0, deaths = 0;
    std::vector<Vec3> deathPlaces;
    void onLateFrame() override {
        // The result is used unchecked, so a Watcher has to sit on an object that also has a
        // ParticleSystem.
        auto* ps = object().getComponent<ParticleSystem>();
        for (const Particle& p : ps->particles()) births += ps->bornThisFrame(p) ? 1 : 0;
        // A particle that is born and dies within one frame is not among the living ones any more,
        // so its birth has to be counted from the list of deaths.
        for (const Particle& p : ps->deaths()) {
            births += ps->bornThisFrame(p) ? 1 : 0;
            ++deaths;
            deathPlaces.push_back(p.position);
        }
    }
};

struct Fixture {
    cwtest::HeadlessEngine h;
    ParticleSystem* ps = nullptr;
    ParticleSystemSound* pss = nullptr;

    // Passing false leaves out the SoundController; step is the frame length in seconds.
    explicit Fixture(bool withController = true, double step = 1.0 / 60.0) {
        h.engine.setFixedDelta(step);
        h.scene().createObject("Settings")->addComponent<Settings>();
        if (withController)
            h.scene().createObject("Sounds")->addComponent<SoundController>()->_audioChannels = 32;
        auto* o = h.scene().createObject("Effect");
        o->localPosition = {1, 2, 0};
        ps = o->addComponent<ParticleSystem>();
        // With no steady rate and no looping, particles come only from what a test emits or sets
        // as bursts.
        ps->rateOverTime = 0;
        ps->looping = false;
        ps->duration = 1;
        ps->startSpeed = 0;
        ps->startLifetime = 0.5f;
        pss = o->addComponent<ParticleSystemSound>();
        pss->_shootSound = {tone("shoot")};
        pss->_explosionSound = {tone("boom")};
        pss->_crackleSound = {tone("crackle1"), tone("crackle2")};
        // Lets the new components go through a first frame before the test acts. This also moves
        // the effect's clock on by one step.
        h.engine.frame();
        AudioModule::current()->clearPlayLog();
    }
    // Matches by prefix, so "crackle" collects both crackle clips, in the order of the log.
    std::vector<AudioPlayEvent> played(const std::string& prefix) const {
        std::vector<AudioPlayEvent> out;
        for (const auto& e : AudioModule::current()->playLog())
            if (e.clip.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST(ParticleSystem, EveryBirthAndDeathIsSeenOnceWhereItHappens) {
    cwtest::HeadlessEngine h;
    auto* o = h.scene().createObject("Effect");
    auto* ps = o->addComponent<ParticleSystem>();
    ps->rateOverTime = 20;
    ps->bursts = {{0.0f, 5}, {0.5f, 7}};
    ps->duration = 1;
    ps->looping = false;
    ps->startLifetime = {0.2f, 0.6f};
    ps->startSpeed = 3;
    ps->direction = {0, 1, 0};
    ps->coneAngle = 0;
    ps->gravityModifier = 1;
    auto* w = o->addComponent<Watcher>();
    // Emission ends after 1 s and the longest life is 0.6 s, so by 2 s every particle is gone.
    h.engine.runFor(2.0);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_EQ(ps->particleCount(), 0);
    // Two bursts of 5 and 7, plus 20 a second for the one second of duration, give 32.
    EXPECT_EQ(w->births, 5 + 7 + 20);
    EXPECT_EQ(w->deaths, w->births);
    // Straight up and back under gravity: every death lies on the emitter's vertical line, above it.
    for (const Vec3& p : w->deathPlaces) {
        EXPECT_NEAR(p.x, 0, 1e-4);
        EXPECT_GT(p.y, 0);
        // Speed 3 over the longest life of 0.6 gives 1.8 without gravity, which can only lower the
        // particle.
        EXPECT_LT(p.y, 3 * 0.6f);
    }
}

TEST(ParticleSystem, EmitsTheSameCountAndSpreadAtAnyFrameRate) {
    struct Result {
        int births;
        float height;
    };
    std::vector<Result> results;
    for (double step : {1.0 / 240.0, 1.0 / 60.0, 0.1}) {
        cwtest::HeadlessEngine h;
        h.engine.setFixedDelta(step);
        auto* o = h.scene().createObject("Effect");
        auto* ps = o->addComponent<ParticleSystem>();
        ps->rateOverTime = 30;
        ps->bursts = {{0.25f, 10}};
        ps->duration = 1;
        ps->looping = true;
        // Longer than the run, so no particle dies and the highest one is also the oldest.
        ps->startLifetime = 10;
        ps->startSpeed = 2;
        ps->coneAngle = 0;
        auto* w = o->addComponent<Watcher>();
        // Stopping a hair short of 3 s keeps the run from tipping into a fourth cycle with another
        // burst. Three cycles of 30 + 10 make the expected 120.
        h.engine.runFor(3.0 - 1e-6);
        float top = 0;
        for (const Particle& p : ps->particles()) top = std::max(top, p.position.y);
        results.push_back({w->births, top});
    }
    for (const Result& r : results) {
        EXPECT_NEAR(r.births, 3 * 30 + 3 * 10, 1);
        // The middle run, at 60 frames a second, is the reference. At speed 2 one coarse step of
        // 0.1 s is 0.2 units of flight, which the tolerance just covers.
        EXPECT_NEAR(r.height, results[1].height, 0.21f) << "the oldest particle has flown as far";
    }
}

TEST(ParticleSystem, SubEmitterBurstsWhereAParticleDiesInItsColour) {
    cwtest::HeadlessEngine h;
    auto* sparksObj = h.scene().createObject("Sparks");
    auto* sparks = sparksObj->addComponent<ParticleSystem>();
    sparks->rateOverTime = 0;
    // Long-lived and motionless, the sparks are still at their birthplace when checked, so their
    // position shows where the rocket died.
    sparks->startLifetime = 5;
    sparks->startSpeed = 0;
    auto* o = h.scene().createObject("Rocket");
    auto* r = o->addComponent<ParticleSystem>();
    r->rateOverTime = 0;
    r->looping = false;
    r->bursts = {{0.0f, 1}};
    r->duration = 0.5f;
    r->startColors = {Color::rgb(0xff0000)};
    r->startLifetime = 0.5f;
    r->startSpeed = 4;
    r->coneAngle = 0;
    r->subEmitterOnDeath = Ref<ParticleSystem>(sparks);
    r->subEmitterCount = 12;
    r->subEmitterInheritColor = true;
    auto* trail = h.scene().createObject("Trail")->addComponent<ParticleSystem>();
    trail->rateOverTime = 0;
    trail->startLifetime = 5;
    trail->startSpeed = 0;
    r->subEmitterTrail = Ref<ParticleSystem>(trail);
    r->subEmitterTrailRate = 40;
    h.engine.runFor(1.0);
    // 40 a second over a life of 0.5 s gives 20 trail particles, and their 5 s life keeps them all
    // until the check.
    EXPECT_NEAR(trail->particleCount(), 40 * 0.5, 1.5) << "the trail follows the rocket for its whole life";
    for (const Particle& p : trail->particles()) {
        EXPECT_GT(p.position.y, 0.0f);
        EXPECT_LE(p.position.y, 2.0f + 1e-3f);
    }
    ASSERT_EQ(sparks->particleCount(), 12);
    for (const Particle& p : sparks->particles()) {
        // Speed 4 for 0.5 s carries the rocket to a height of 2.
        EXPECT_NEAR(p.position.y, 2.0f, 0.1f);
        EXPECT_EQ(p.startColor, Color::rgb(0xff0000));
    }
    EXPECT_FALSE(r->isAlive());
    EXPECT_TRUE(sparks->isAlive());
}

TEST(ParticleSystemSound, ADeathPlaysOneExplosionAndThreeCracklesAfterTheDelays) {
    Fixture f;
    f.ps->emit(1);
    f.h.engine.frame();
    auto shoots = f.played("shoot");
    ASSERT_EQ(shoots.size(), 1u);
    EXPECT_EQ(shoots[0].position, Vec3(1, 2, 0));
    EXPECT_GE(shoots[0].pitch, 0.75f);
    EXPECT_LE(shoots[0].pitch, 1.25f);
    // Pitch and volume vary from sound to sound, so only their ranges can be checked; the volume
    // has to lie between 0.125 and 0.375.
    EXPECT_GE(shoots[0].volume, 0.5f * 0.25f);
    EXPECT_LE(shoots[0].volume, 0.5f * 0.75f);

    f.h.engine.runFor(1.5);
    auto booms = f.played("boom");
    auto crackles = f.played("crackle");
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(f.played("shoot").size(), 1u);
    EXPECT_NEAR(booms[0].time - shoots[0].time, 0.5, 1.0 / 60.0 + 1e-6);
    ASSERT_EQ(crackles.size(), 3u);
    // Delays count from the explosion, not from each other. A sound starts on a frame, so it may
    // come up to one step late but not early.
    const double delays[] = {0.25, 0.35, 0.45};
    for (int j = 0; j < 3; ++j) {
        EXPECT_GE(crackles[j].time - booms[0].time, delays[j] - 1e-6);
        EXPECT_LT(crackles[j].time - booms[0].time, delays[j] + 1.0 / 60.0 + 1e-6);
        EXPECT_EQ(crackles[j].position, booms[0].position);
    }
}

TEST(ParticleSystemSound, ParticleBornAndDyingInOneFramePlaysBoth) {
    Fixture f(true, 0.1);
    // Born at 0.02 s and dead at 0.07 s, the particle fits inside one frame of 0.1 s.
    f.ps->startLifetime = 0.05f;
    f.ps->bursts = {{0.02f, 1}};
    // The fixture's own first frame has already gone past 0.02 s, so the system is restarted to
    // make the burst come round again.
    f.ps->stop();
    f.ps->play();
    f.h.engine.frame();
    EXPECT_EQ(f.played("boom").size(), 1u);
    EXPECT_EQ(f.played("shoot").size(), 1u);
    EXPECT_EQ(f.played("boom")[0].time, f.played("shoot")[0].time);
}

TEST(ParticleSystemSound, SoundSwitchSilencesNewSoundsButNotScheduledCrackles) {
    Fixture f;
    f.ps->emit(1);
    // The particle dies at 0.5 s and its first crackle is due at about 0.75 s, so the switch is
    // thrown between the two.
    f.h.engine.runFor(0.55);  // died; crackles waiting
    ASSERT_EQ(f.played("boom").size(), 1u);
    ASSERT_EQ(f.played("crackle").size(), 0u);
    Settings::control->IsSoundEnable = false;
    f.ps->emit(1);
    f.h.engine.runFor(1.0);
    // The second particle dies at about 1.05 s, and its crackles would be due before the run ends
    // at 1.55 s. Exactly three therefore also shows that a silenced explosion schedules none.
    EXPECT_EQ(f.played("crackle").size(), 3u) << "crackles already scheduled still play";
    EXPECT_EQ(f.played("boom").size(), 1u);
    EXPECT_EQ(f.played("shoot").size(), 1u);
}

TEST(ParticleSystemSound, EmptyListsSwitchTheirKindOffAndAMissingControllerIsLoggedOnce) {
    {
        // Each fixture has its own block, so the first engine is gone before the second is built.
        Fixture f;
        f.pss->_explosionSound.clear();
        f.ps->emit(2);
        f.h.engine.runFor(1.5);
        EXPECT_EQ(f.played("shoot").size(), 2u);
        EXPECT_TRUE(f.played("boom").empty());
        EXPECT_TRUE(f.played("crackle").empty()) << "crackles follow explosions";
    }
    {
        Fixture f(false);
        f.ps->emit(3);
        f.h.engine.runFor(1.5);
        EXPECT_TRUE(AudioModule::current()->playLog().empty());
        // Three births and three deaths all find no controller, yet one warning is expected for
        // the lot.
        EXPECT_EQ(f.h.log.count(log::Level::Warning), 1);
        EXPECT_EQ(f.h.log.count(log::Level::Error), 0);
    }
}
