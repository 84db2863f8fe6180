// The Fireworks scene headless: rockets rise and burst with their launch, burst and crackle sounds,
// and nothing logs a warning or an error.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "audio/AudioModule.h"
#include "render/ParticleSystem.h"
#include "utilities/SoundController.h"

using namespace cw;

TEST(FireworksScene, RocketsRiseBurstAndCrackleWithTheirSounds) {
    cwtest::HeadlessEngine h;
    ASSERT_TRUE(h.engine.loadScene("Fireworks"));
    h.engine.runFor(6.0);
    for (const auto& line : h.log.lines()) EXPECT_EQ(line.level, log::Level::Info) << line.text;

    ASSERT_TRUE(SoundController::instance);
    auto count = [](const std::string& prefix) {
        int n = 0;
        for (const auto& e : AudioModule::current()->playLog()) n += e.clip.rfind(prefix, 0) == 0;
        return n;
    };
    const int shoots = count("Sounds/FireworkShoot"), booms = count("Sounds/FireworkExplosion");
    EXPECT_GE(shoots, 6) << "about one and a half rockets a second";
    EXPECT_GE(booms, shoots - 3) << "every rocket bursts within 1.6 s";
    int settled = 0;  // bursts whose crackles have all had their time
    for (const auto& e : AudioModule::current()->playLog())
        settled += e.clip == "Sounds/FireworkExplosion" && e.time < h.engine.time() - 0.5;
    const int crackles = count("Sounds/FireworkCrackle");
    EXPECT_GE(crackles, 3 * settled) << "three crackles after each burst";
    EXPECT_LE(crackles, 3 * booms);
    for (const auto& e : AudioModule::current()->playLog())
        EXPECT_EQ(e.object.rfind("AudioChannel ", 0), 0u) << "every sound goes through an effect channel";

    auto* sparks = h.engine.activeScene().find("Sparks")->getComponent<ParticleSystem>();
    EXPECT_GT(sparks->particleCount(), 0);
}
