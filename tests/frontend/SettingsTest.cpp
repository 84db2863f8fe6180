// The settings object: the class-wide instance across scene changes and the device rules for the
// tablet test and the pad size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "Device.h"
#include "TestSupport.h"
#include "frontend/Settings.h"

using namespace cw;

namespace {

struct DeviceCase {
    std::vector<std::string> args;
    bool tablet;
    float joystick;
};

const DeviceCase kDeviceCases[] = {
    // A phone in landscape, about 5.5 inches: the larger pad.
    {{"--screen", "1920x1080", "--dpi", "400", "--platform", "android"}, false, 12},
    {{"--screen", "1920x1080", "--dpi", "400"}, false, 12},
    // The same phone in portrait.
    {{"--screen", "1080x1920", "--dpi", "400", "--platform", "android"}, false, 8},
    // About 9.7 inches on Android or iOS: a tablet.
    {{"--screen", "2048x1536", "--dpi", "264", "--platform", "android"}, true, 8},
    {{"--screen", "2048x1536", "--dpi", "264", "--platform", "ios"}, true, 8},
    // A wide tablet still gets the small pad.
    {{"--screen", "2560x1440", "--dpi", "200", "--platform", "android"}, true, 8},
    // Desktops are never tablets, whatever their size.
    {{"--screen", "2560x1440", "--dpi", "100", "--platform", "linux"}, false, 12},
    // Below 800 pixels never a tablet, even with an unknown density.
    {{"--screen", "799x400", "--dpi", "0", "--platform", "android"}, false, 12},
    // An unknown density makes the diagonal unbounded.
    {{"--screen", "800x400", "--dpi", "0", "--platform", "android"}, true, 8},
    // The diagonal boundary: 2.5 x 6 inches is exactly 6.5 and counts; one pixel less does not.
    {{"--screen", "800x1920", "--dpi", "320", "--platform", "android"}, true, 8},
    {{"--screen", "800x1919", "--dpi", "320", "--platform", "android"}, false, 8},
    // The ratio boundary: 0.67 itself is still wide.
    {{"--screen", "1000x670", "--dpi", "100", "--platform", "linux"}, false, 12},
    {{"--screen", "1000x671", "--dpi", "100", "--platform", "linux"}, false, 8},
};

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (auto& a : args) s += a + " ";
    return s;
}

}  // namespace

TEST(Settings, DeviceFactsGiveTheTabletTestAndThePadSize) {
    for (const auto& c : kDeviceCases) {
        auto parsed = parseCommandLine(c.args);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        cwtest::HeadlessEngine h(parsed.options.engine);
        EXPECT_EQ(Settings::IsTablet(), c.tablet) << joined(c.args);
        auto* settings = h.scene().createObject("Settings")->addComponent<Settings>();
        EXPECT_EQ(settings->JoystickSize, c.joystick) << joined(c.args);
    }
}

TEST(Settings, ConstructedWithTheDesignedPadSizeAndNothingChosen) {
    Settings s;
    EXPECT_EQ(s.JoystickSize, 10);
    EXPECT_EQ(s.SelectedPack, 0);
    EXPECT_EQ(s.SelectedLevel, 0);
    EXPECT_FALSE(s.IsFromLevel);
}

TEST(Settings, FirstInstanceSurvivesScenesAndLaterOnesRemoveThemselves) {
    registerScene("FrontTestStart", "test",
                  [](Scene& s) { s.createObject("Settings")->addComponent<Settings>(); });
    registerScene("FrontTestGame", "test", [](Scene& s) { s.createObject("level"); });
    cwtest::HeadlessEngine h;
    ASSERT_TRUE(h.engine.loadScene("FrontTestStart"));
    h.engine.frame();
    Settings* first = Settings::control.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsSoundEnable);
    EXPECT_TRUE(first->IsMusicEnable);
    EXPECT_EQ(first->object().scene(), &h.engine.persistentScene());

    // The player switches sound off and picks a level, plays, and comes back to the start scene.
    first->IsSoundEnable = false;
    first->SelectedPack = 3;
    first->SelectedLevel = 312;
    h.engine.loadScene("FrontTestGame");
    h.engine.frame();
    h.engine.loadScene("FrontTestStart");
    h.engine.frame();
    h.engine.frame();

    EXPECT_EQ(Settings::control.get(), first);
    EXPECT_FALSE(first->IsSoundEnable);
    EXPECT_TRUE(first->IsMusicEnable);
    EXPECT_EQ(first->SelectedPack, 3);
    EXPECT_EQ(first->SelectedLevel, 312);
    EXPECT_EQ(h.scene().findObjectOfType<Settings>(), nullptr);
    EXPECT_EQ(findObjectOfType<Settings>(), first);
}
