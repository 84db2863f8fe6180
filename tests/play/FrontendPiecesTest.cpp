// The small frontend pieces against their literal behaviour: the box model's texture cells, the
// gliding diamond, the bonus mark, and what the level display's Reset leaves alone.
#include "PlayFixture.h"
#include "frontend/BonusDiamond.h"
#include "frontend/FlyToMeter.h"
#include "frontend/SettingsPopup.h"
#include "frontend/UVMapping.h"
#include "play/UI_Level.h"

using namespace cw;
using playtest::PlayScene;

// The texture is split into three columns and two rows, six cells with four corners each. The
// order matters and is not cell by cell: entries 4, 5, 8 and 9 bound the second cell, 6, 7, 10 and
// 11 the third. Steps such as 0.333 to 0.334 keep neighbouring cells from sharing an edge.
TEST(UVMappingTable, HoldsTheTwentyFourCellCorners) {
    const float table[24][2] = {
        {0, 0},         {0.333f, 0},    {0, 0.333f},    {0.333f, 0.333f}, {0.334f, 0.333f}, {0.666f, 0.333f},
        {1, 0},         {0.667f, 0},    {0.334f, 0},    {0.666f, 0},      {1, 0.333f},      {0.667f, 0.333f},
        {0, 0.334f},    {0, 0.666f},    {0.333f, 0.666f}, {0.333f, 0.334f}, {0.334f, 0.334f}, {0.334f, 0.666f},
        {0.666f, 0.666f}, {0.666f, 0.334f}, {0.667f, 0.334f}, {0.667f, 0.666f}, {1, 0.666f},  {1, 0.334f},
    };
    for (int i = 0; i < 24; ++i) EXPECT_EQ(UVMapping::kFaceCells[i], Vec2(table[i][0], table[i][1])) << i;
}

// A frame closes 1.5 times its length of the remaining gap: 0.025 of it at 1/60 second and 0.15 at
// 0.1 second. In the longer case x goes from 0 to 1.5 and then to 2.775, in ever smaller moves.
TEST(FlyToMeterGlide, ClosesOneAndAHalfTimesTheFrameOfTheGapEachFrame) {
    for (double frame : {1.0 / 60.0, 0.1}) {
        SCOPED_TRACE(frame);
        EngineConfig config;
        config.fixedDelta = frame;
        cwtest::HeadlessEngine h(config);
        SceneObject* meter = h.scene().createObject("meter");
        meter->localPosition = Vec3(10, -4, 0);
        SceneObject* diamond = h.scene().createObject("diamond");
        diamond->addComponent<FlyToMeter>()->meter = meter;
        SceneObject* lost = h.scene().createObject("lost");
        lost->localPosition = Vec3(1, 2, 3);
        lost->addComponent<FlyToMeter>();  // no destination: it stays
        h.engine.frame();  // components start
        // Taken after the frame that starts the components, so a move made in that frame would not
        // upset the comparison.
        Vec3 expected = diamond->position();
        for (int i = 0; i < 5; ++i) {
            h.engine.frame();
            const float t = static_cast<float>(frame) * 1.5f;
            // The expected point advances from its own last value, not from the diamond's, so a
            // deviation in one frame carries over into the later checks.
            expected += (meter->position() - expected) * t;
            EXPECT_NEAR(diamond->position().x, expected.x, 1e-4f);
            EXPECT_NEAR(diamond->position().y, expected.y, 1e-4f);
        }
        EXPECT_GT(diamond->position().x, 0.0f);
        EXPECT_LT(diamond->position().x, 10.0f) << "it never arrives in a fixed time";
        EXPECT_EQ(lost->position(), Vec3(1, 2, 3));
    }
}

// Both calls must also work when repeated, and Open has to work on a component whose object is
// inactive, as it is after Close.
TEST(BonusDiamondMark, OpenShowsAndCloseHidesItsObject) {
    cwtest::HeadlessEngine h;
    SceneObject* mark = h.scene().createObject("DiamondPlusOne");
    auto* bonus = mark->addComponent<BonusDiamond>();
    bonus->Close();
    EXPECT_FALSE(mark->activeSelf());
    bonus->Open();
    EXPECT_TRUE(mark->activeSelf());
    bonus->Open();
    EXPECT_TRUE(mark->activeSelf());
    bonus->Close();
    EXPECT_FALSE(mark->activeSelf());
}

// Reset hides the settings panel and the confirm popup but not the rate offer. The flag stays true
// while the panel is hidden, so it can't be read as the panel's visibility.
TEST(LevelDisplayReset, LeavesTheSettingsFlagAndTheRateOfferAlone) {
    PlayScene s({{1, {"######", "# @$.#", "######"}, "R"}});
    s.start(1);
    UI_Level& display = *UI_Level::control;
    display.OpenSettings();
    ASSERT_TRUE(display.flagIsSettingOpen);
    ASSERT_TRUE(display.Msg_RateConfirm);
    display.Msg_RateConfirm->Open();
    display.Msg_Confirm->Open();
    display.Reset();
    EXPECT_FALSE(display.GameSettings->gameObject()->activeSelf()) << "the panel closes";
    EXPECT_TRUE(display.flagIsSettingOpen) << "the flag stays";
    EXPECT_TRUE(display.Msg_RateConfirm->gameObject()->activeSelf()) << "the rate offer stays";
    EXPECT_FALSE(display.Msg_Confirm->gameObject()->activeSelf());
    // The second round starts with the offer closed, which shows that Reset leaves it as it is in
    // both states.
    display.Msg_RateConfirm->Close();
    display.Reset();
    EXPECT_FALSE(display.Msg_RateConfirm->gameObject()->activeSelf()) << "nor is it opened";
}
