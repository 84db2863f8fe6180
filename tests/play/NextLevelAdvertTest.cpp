// Pressing Next on the level-completed popup while the interstitial advert answers on the game's
// clock: the shipped levels are played through their stored solutions, one after another.
#include <string>

#include "../display/DisplayFixture.h"

using namespace cw;
using displaytest::display;
using displaytest::isOpen;
using displaytest::WithAdverts;
using playtest::PlayScene;

namespace {

struct AdCase {
    const char* what;
    double latency;
    double fillRate;
    double showFailureRate;
    int closeAfterFrames;  // frames between Next and the player's close of the card; -1: never
    bool sound;
    enum class Press { Button, Key, Call } press;
};

/// Next as the player presses it: the popup's button, the N key, or the button's action in a frame.
void pressNext(PlayScene& s, AdCase::Press press) {
    switch (press) {
        case AdCase::Press::Button:
            s.click("ButtonNext");
            break;
        case AdCase::Press::Key:
            s.tap(Key::N);
            break;
        case AdCase::Press::Call:
            s.duringFrame([] {
                display().Msg_LevelCompleted->Close();
                LevelControl::control->NextLevel();
            });
            break;
    }
}

void completeCurrentLevel(PlayScene& s) {
    const std::string solution = s.lc().CurrentLevelSolution;
    ASSERT_FALSE(solution.empty());
    s.play(solution);
    ASSERT_TRUE(s.engine().runUntil([] { return isOpen(display().Msg_LevelCompleted); }, 400))
        << "level " << s.lc().currentLevel << " was not completed by its solution";
}

}  // namespace

TEST(NextLevelWithAdverts, PlaysSeveralLevelsThroughTheInterstitial) {
    const AdCase cases[] = {
        {"answered at once, closed at once", 0, 1, 0, 0, true, AdCase::Press::Button},
        {"answered at once, closed during the build", 0, 1, 0, 3, false, AdCase::Press::Key},
        {"answered at once, closed after the build", 0, 1, 0, 30, true, AdCase::Press::Call},
        {"slow answers", 0.003, 1, 0, 2, true, AdCase::Press::Button},
        {"failing shows and loads", 0.001, 0.6, 0.5, 1, false, AdCase::Press::Key},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s({});
        auto settings = displaytest::quickAds();
        settings.latencySeconds = c.latency;
        settings.fillRate = c.fillRate;
        settings.showFailureRate = c.showFailureRate;
        WithAdverts ads(s, settings);
        s.start(1, c.sound);
        ads.answerAll();
        for (int level = 1; level <= 6; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_EQ(s.lc().currentLevel, level);
            completeCurrentLevel(s);
            if (HasFatalFailure()) return;
            ads.answerAll();
            pressNext(s, c.press);
            ASSERT_EQ(s.lc().currentLevel, level + 1) << "Next did not start the next level";
            if (c.fillRate == 1 && c.showFailureRate == 0 && c.closeAfterFrames >= 0) {
                EXPECT_EQ(ads.service().card(), ads::LocalAdService::CardKind::Interstitial);
            }
            for (int f = 0; c.closeAfterFrames >= 0 && f < c.closeAfterFrames; ++f) s.engine().frame();
            if (c.closeAfterFrames >= 0) ads.service().closeCard();
            s.waitForBuild();
            ads.answerAll();
            // The new level alone stands: every copy of the last one is gone, none is built twice.
            const std::string prefix = "Level" + std::to_string(level + 1) + "_";
            int boxes = 0, tiles = 0;
            for (const char* tag : {"box", "target", "wall", "bg"})
                for (SceneObject* o : findObjectsWithTag(tag)) {
                    if (o->name.find("Level") == std::string::npos) continue;
                    EXPECT_EQ(o->name.rfind(prefix, 0), 0u) << o->name << " left over";
                    boxes += std::string(tag) == "box";
                    tiles += std::string(tag) == "bg";
                }
            EXPECT_EQ(boxes, s.lc().BoxCount);
            EXPECT_EQ(tiles, 13 * 23) << "one background, laid once";
        }
    }
}
