// A restart taken back, and an unfinished level continued after leaving it, in the real play scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PlayFixture.h"
#include "ads/AdControl.h"
#include "ads/LocalAdService.h"
#include "frontend/SettingsPopup.h"
#include "play/PlayResume.h"
#include "play/ResumeRecord.h"

namespace {

namespace fs = std::filesystem;
using playtest::PlayScene;

const std::vector<std::string> kLevel = {"########", "#@ $ ..#", "#  $   #", "########"};

bool active(PlayScene& s, const char* name) {
    cw::SceneObject* o = s.object(name);
    return o && o->activeInHierarchy();
}

// The start page that the menu button opens brings the advert controller; an interstitial that lands
// while a level opens would take the clicks meant for the offer. These tests are about the offer, so
// the service fills no advert while they run.
struct NoAdverts {
    NoAdverts() {
        AdControl::serviceFactory = [] {
            cw::ads::LocalAdSettings none;
            none.fillRate = 0;
            return std::unique_ptr<cw::ads::AdService>(std::make_unique<cw::ads::LocalAdService>(none));
        };
    }
    ~NoAdverts() { AdControl::serviceFactory = nullptr; }
};

// The menu button: the level goes, and the fade to the start page ends.
void leave(PlayScene& s) {
    s.lc().menu();
    ASSERT_TRUE(s.engine().runUntil([&] { return !LevelControl::control; }, 600));
    s.engine().runFor(1.5);
}

void waitForReplay(PlayScene& s) {
    ASSERT_TRUE(s.engine().runUntil([] { return PlayResume::control && !PlayResume::control->replaying(); }, 2000));
    s.settle();
}

TEST(RestartTakeBack, RestoresThePositionAndItsHistoryForAFewSeconds) {
    PlayScene s({{1, kLevel}});
    s.start(1);
    s.play("rrl");
    ASSERT_EQ(s.lc().StepsHistory, "RSL");
    const cw::Vec3 box = s.object("Level1_BoxObject0")->position();

    s.click("ButtonRestart");
    EXPECT_EQ(s.lc().Steps, 0);
    ASSERT_TRUE(active(s, "TakeBackBar"));
    s.click("ButtonTakeBack");
    waitForReplay(s);
    EXPECT_EQ(s.lc().StepsHistory, "RSL");
    EXPECT_EQ(s.lc().Steps, 3);
    EXPECT_TRUE(playtest::near(s.object("Level1_BoxObject0")->position(), box));
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 2)));
    EXPECT_FALSE(active(s, "TakeBackBar"));

    // The offer goes after a few seconds, or at the first new step.
    s.click("ButtonRestart");
    ASSERT_TRUE(active(s, "TakeBackBar"));
    s.engine().runFor(6.0);
    EXPECT_FALSE(active(s, "TakeBackBar"));
    s.play("r");
    s.click("ButtonRestart");
    s.play("d");
    EXPECT_FALSE(active(s, "TakeBackBar"));

    // A restart of nothing offers nothing.
    s.click("ButtonRestart");
    s.engine().runFor(6.0);
    s.click("ButtonRestart");
    EXPECT_FALSE(active(s, "TakeBackBar"));
}

TEST(ResumeLevel, LeavingKeepsThePositionAndOpeningOffersIt) {
    NoAdverts noAdverts;
    PlayScene s({{1, kLevel}});
    s.start(1);
    s.play("rrl");
    leave(s);
    const std::string path = cw::play::resumeFilePath(s.dataDir());
    ASSERT_TRUE(fs::exists(path));
    cw::play::ResumeLoad kept = cw::play::loadResumeFile(path);
    ASSERT_EQ(kept.status, cw::play::ResumeLoad::Status::Ok);
    ASSERT_EQ(kept.book.entries().size(), 1u);
    EXPECT_EQ(kept.book.entries()[0].level, 1);
    EXPECT_EQ(kept.book.entries()[0].history, "RSL");

    // Open again and continue.
    s.engine().loadScene("Game");
    s.waitForBuild();
    s.engine().frame();
    ASSERT_TRUE(active(s, "Msg_Resume"));
    s.click("ButtonContinue");
    waitForReplay(s);
    EXPECT_EQ(s.lc().StepsHistory, "RSL");
    EXPECT_FALSE(active(s, "Msg_Resume"));

    // Open again and start afresh: the level is forgotten.
    leave(s);
    s.engine().loadScene("Game");
    s.waitForBuild();
    s.engine().frame();
    ASSERT_TRUE(active(s, "Msg_Resume"));
    s.click("ButtonAfresh");
    EXPECT_EQ(s.lc().Steps, 0);
    EXPECT_FALSE(active(s, "Msg_Resume"));
    leave(s);
    EXPECT_FALSE(fs::exists(path)) << "nothing left to keep";
}

TEST(ResumeLevel, ADamagedOrForeignFileIsSetAsideAndNothingIsOffered) {
    for (const std::string& bad : {std::string("cratewise-resume 1\n1 0000000000000000 RSD\nend 0\n"),
                                   std::string("\x89PNG\r\n", 6)}) {
        PlayScene s({{1, kLevel}});
        const std::string path = cw::play::resumeFilePath(s.dataDir());
        std::ofstream(path, std::ios::binary) << bad;
        s.start(1);
        s.engine().frame();
        EXPECT_FALSE(active(s, "Msg_Resume"));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(fs::exists(path + ".damaged"));
        EXPECT_TRUE(s.log().contains("Resume file set aside"));
    }
}

TEST(ResumeLevel, AHistoryThatDoesNotFitTheMapIsNeverPlayed) {
    PlayScene s({{1, kLevel}});
    std::string map;
    for (const auto& row : kLevel) map += row + "\n";
    cw::play::ResumeBook book;
    book.put({1, cw::play::mapFingerprint(map), "LLLL"});
    ASSERT_TRUE(cw::play::saveResumeFile(cw::play::resumeFilePath(s.dataDir()), book));
    s.start(1);
    s.engine().frame();
    EXPECT_FALSE(active(s, "Msg_Resume"));
    EXPECT_EQ(s.lc().Steps, 0);
}

TEST(ResumeLevel, ThePositionIsWrittenWhileItIsPlayedAndForgottenOnCompletion) {
    PlayScene s({{1, {"#######", "#@ $ .#", "#######"}}});
    const std::string path = cw::play::resumeFilePath(s.dataDir());
    // A write cut short by a crash leaves its temporary file (of a process that runs no more); the
    // next start clears it, and leaves other names alone.
    std::ofstream(path + ".tmp.4194305.0") << "half a book";
    std::ofstream(path + ".tmp.notes") << "not ours";
    s.start(1);
    EXPECT_FALSE(fs::exists(path + ".tmp.4194305.0"));
    EXPECT_TRUE(fs::exists(path + ".tmp.notes"));

    auto onDisk = [&] {
        cw::play::ResumeLoad l = cw::play::loadResumeFile(path);
        if (l.status != cw::play::ResumeLoad::Status::Ok || l.book.entries().empty()) return std::string("-");
        return l.book.entries()[0].history;
    };
    s.play("r");
    s.engine().frame();
    EXPECT_EQ(onDisk(), "R") << "written as the worker comes to rest, the scene still open";
    s.play("l");
    s.engine().frame();
    EXPECT_EQ(onDisk(), "R") << "at most one write a second";
    s.engine().runFor(1.0);
    EXPECT_EQ(onDisk(), "RL");
    s.play("rrr");
    ASSERT_EQ(s.lc().StepsHistory, "RLRSS");
    EXPECT_TRUE(s.engine().runUntil([&] { return !fs::exists(path); }, 30))
        << "the completed level leaves the book at once, and the empty book its file";
}

// Positions written during play do not wait for the disk (a frame that waited would stall): the disk
// holds them within ten seconds of rest, and at once when the scene goes.
TEST(ResumeLevel, PlayWritesReachTheDiskWithinSecondsAndWhenTheSceneGoes) {
    NoAdverts noAdverts;
    PlayScene s({{1, kLevel}});
    const std::string path = cw::play::resumeFilePath(s.dataDir());
    s.start(1);
    s.play("r");
    s.engine().frame();
    ASSERT_TRUE(fs::exists(path));
    EXPECT_TRUE(cw::play::resumeFileUnflushed(path)) << "written without waiting for the disk";
    s.engine().runFor(8.0);
    EXPECT_TRUE(cw::play::resumeFileUnflushed(path));
    s.engine().runFor(2.5);
    EXPECT_FALSE(cw::play::resumeFileUnflushed(path)) << "flushed within ten seconds";
    s.play("l");
    s.engine().runFor(1.5);
    EXPECT_TRUE(cw::play::resumeFileUnflushed(path));
    leave(s);
    EXPECT_FALSE(cw::play::resumeFileUnflushed(path)) << "flushed as the scene goes";
    const cw::play::ResumeLoad kept = cw::play::loadResumeFile(path);
    ASSERT_EQ(kept.status, cw::play::ResumeLoad::Status::Ok);
    EXPECT_EQ(kept.book.entries()[0].history, "RL");
}

TEST(ResumeLevel, LeavingWithTheOfferUnansweredKeepsTheEntry) {
    NoAdverts noAdverts;
    PlayScene s({{1, kLevel}});
    std::string map;
    for (const auto& row : kLevel) map += row + "\n";
    cw::play::ResumeBook book;
    book.put({1, cw::play::mapFingerprint(map), "RSL"});
    const std::string path = cw::play::resumeFilePath(s.dataDir());
    ASSERT_TRUE(cw::play::saveResumeFile(path, book));
    s.start(1);
    s.engine().frame();
    ASSERT_TRUE(active(s, "Msg_Resume"));
    leave(s);
    const cw::play::ResumeLoad kept = cw::play::loadResumeFile(path);
    ASSERT_EQ(kept.status, cw::play::ResumeLoad::Status::Ok);
    EXPECT_EQ(kept.book, book);
}

}  // namespace
