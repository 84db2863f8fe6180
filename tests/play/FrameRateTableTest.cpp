// Small levels replayed at every frame rate from 10 to 240 fps: the completion comes in the frame in
// which the last box comes to rest and never before the last letter, the count and each box's picture
// follow the boxes frame by frame, on a level far larger than the background grid too, and nothing
// moving in one level counts in the next.
#include <algorithm>
#include <cmath>
#include <map>

#include "PlayFixture.h"
#include "play/Box.h"

using namespace cw;
using playtest::FixtureLevel;
using playtest::PlayScene;

namespace {

/// A 30 x 20 room: one box one push left of the top-left corner, one a push down from the
/// bottom-right corner, which lie about 29 and 19 units from the world's origin.
FixtureLevel bigRoom(int number) {
    std::vector<std::string> rows(20, "#" + std::string(28, ' ') + "#");
    rows.front() = rows.back() = std::string(30, '#');
    rows[1] = "#.$@" + std::string(25, ' ') + "#";
    rows[17][28] = '$';
    rows[18][28] = '.';
    return {number, rows, "L" + std::string(15, 'd') + std::string(26, 'r') + "D"};
}

const std::vector<FixtureLevel> kLevels = {
    bigRoom(1),
    // Goal to goal: the box on the first target goes straight onto the next one, then a second box
    // fills the target the first one left.
    {2, {"######", "#@*. #", "# $  #", "#    #", "######"}, "RlddrU"},
    // Off a target and back on.
    {3, {"######", "#@*  #", "#    #", "######"}, "RdrruL"},
    // Two boxes reach their targets in successive letters.
    {4, {"#######", "#  .  #", "#  $  #", "# @$. #", "#######"}, "RU"},
};

class FrameRateTable : public ::testing::TestWithParam<int> {
  protected:
    double frame() const { return 1.0 / GetParam(); }
};

std::vector<const Box*> boxes() {
    std::vector<const Box*> out;
    for (SceneObject* o : findObjectsWithTag("box"))
        if (o->name.find("Level") != std::string::npos) out.push_back(o->getComponent<Box>());
    return out;
}

/// Boxes whose centre stands on a target cell of the current map.
int boxesOnTargets(PlayScene& s) {
    int n = 0;
    for (const Box* b : boxes()) {
        const Vec3 p = b->gameObject()->position();
        const int col = static_cast<int>(std::lround((p.x - s.lc().StartPositionX) / 2));
        const int row = static_cast<int>(std::lround((s.lc().StartPositionZ - p.y) / 2));
        const char c = s.lc().currentLeveldatabyline[row][col];
        n += c == '.' || c == '*' || c == '+';
    }
    return n;
}

/// How many targets each box overlaps where it stands now; false when one lies too close to the
/// half-way point between two cells to tell.
bool targetsTouched(std::map<const Box*, int>& out) {
    out.clear();
    for (const Box* b : boxes()) {
        const Vec3 p = b->gameObject()->position();
        int& n = out[b];
        for (SceneObject* t : findObjectsWithTag("target")) {
            if (t->name.find("Level") == std::string::npos) continue;
            const Vec3 d = t->position() - p;
            const float apart = std::max(std::abs(d.x), std::abs(d.y));
            if (std::abs(apart - 1.0f) < 0.001f) return false;
            n += apart < 1.0f;
        }
    }
    return true;
}

/// Runs one frame; the count and every box's picture then follow where the boxes stood when the
/// frame's physics step looked, that is before the frame moved them.
void frameAndCheck(PlayScene& s, const std::string& when) {
    std::map<const Box*, int> touched;
    const bool clear = targetsTouched(touched);
    s.engine().frame();
    if (!clear) return;
    int total = 0;
    for (auto [b, n] : touched) {
        total += n;
        const Picture& shown = b->gameObject()->getComponent<SpriteRenderer>()->picture;
        EXPECT_EQ(shown == b->onTarget, n > 0) << when << ": " << b->gameObject()->name;
    }
    EXPECT_EQ(s.lc().Completed, total) << when;
}

/// Plays `solution` letter by letter, frame by frame, checking the count and the pictures in every
/// frame and that the level completes in the frame in which the last letter's glide ends.
void playAndCheck(PlayScene& s, const std::string& solution, int fps) {
    const int glideFrames = static_cast<int>(std::ceil(2.0 * fps / 6.0 - 1e-9));
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const std::string when = "fps " + std::to_string(fps) + ", letter " + std::to_string(i + 1);
        ASSERT_TRUE(s.worker().RunCompleted) << when << ": completed too early";
        const int before = s.lc().Steps;
        switch (solution[i]) {
            case 'l':
            case 'L':
                s.worker().GoLeft();
                break;
            case 'r':
            case 'R':
                s.worker().GoRight();
                break;
            case 'u':
            case 'U':
                s.worker().GoUp();
                break;
            default:
                s.worker().GoDown();
                break;
        }
        ASSERT_EQ(s.lc().Steps, before + 1) << when << ": blocked";
        int frames = 0, restFrame = -1, completionFrame = -1;
        while (!s.settled() && frames < 1000) {
            frameAndCheck(s, when);
            ++frames;
            if (restFrame < 0 && s.worker().atRest()) restFrame = frames;
            if (completionFrame < 0 && !s.worker().RunCompleted) completionFrame = frames;
        }
        ASSERT_TRUE(s.settled()) << when;
        EXPECT_GE(restFrame, glideFrames) << when;
        EXPECT_LE(restFrame, glideFrames + 1) << when;
        EXPECT_EQ(s.lc().Completed, boxesOnTargets(s)) << when;
        if (i + 1 == solution.size()) {
            EXPECT_EQ(completionFrame, restFrame) << when << ": the completion frame";
            EXPECT_FALSE(s.worker().RunCompleted) << when << ": not completed by the last letter";
        } else {
            EXPECT_EQ(completionFrame, -1) << when;
        }
    }
    EXPECT_EQ(s.lc().levelBestSteps2[s.lc().currentLevel - 1], static_cast<int>(solution.size()));
}

}  // namespace

TEST_P(FrameRateTable, EachFixtureCompletesInTheFrameItsLastBoxComesToRest) {
    for (const FixtureLevel& level : kLevels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        PlayScene s(kLevels, frame());
        s.start(level.number);
        s.engine().frame();
        EXPECT_EQ(s.lc().Completed, boxesOnTargets(s));
        playAndCheck(s, level.solution, GetParam());
    }
}

TEST_P(FrameRateTable, ALevelLeftWhileABoxGlidesLeavesNothingToTheNext) {
    // Level 3's box leaves its target (an end of contact under way), level 4's first push is cut
    // short on its way onto a target (a begin under way); each next level then counts from clean.
    const int midGlide = std::max(1, GetParam() / 6);
    PlayScene s(kLevels, frame());
    s.start(3);
    for (int next : {4, 2, 1}) {
        s.worker().GoRight();
        for (int i = 0; i < midGlide; ++i) s.engine().frame();
        ASSERT_TRUE(s.worker().boxmove) << "still gliding when the level is left";
        Settings::control->SelectedLevel = next;
        if (next == 2) {
            Settings::control->SelectedLevel = next - 1;
            s.duringFrame([&] { s.lc().NextLevel(); });  // as the popup's button does, inside a frame
        } else {
            s.lc().StartSelectLevel();  // between frames, as `levels verify` does
        }
        s.waitForBuild();
        s.engine().frame();
        ASSERT_EQ(s.lc().currentLevel, next);
        EXPECT_EQ(s.lc().Completed, boxesOnTargets(s)) << "level " << next;
        const auto it = std::find_if(kLevels.begin(), kLevels.end(),
                                     [&](const FixtureLevel& l) { return l.number == next; });
        playAndCheck(s, it->solution, GetParam());
        if (next == 1) break;
        // Leave the completed level the way the next round expects: its first push under way.
        s.lc().RestartLevel();
        s.engine().frame();
    }
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FrameRateTable, ::testing::Values(10, 24, 30, 60, 120, 144, 240));
