// Undo of every step letter, and restart back to the state of the first build.
#include <map>

#include "PlayFixture.h"

using namespace cw;
using playtest::PlayScene;

namespace {

/// What undo and restart must bring back: the worker, the counts and every level object.
struct Snapshot {
    // Three neighbouring ints are filled by position in take(), so reordering them here alone
    // would still compile but mix up their values.
    Vec3 worker;
    int steps, completed, targets;
    std::string history;
    struct Thing {
        Vec3 position;
        int order;
        std::string picture;
        bool operator==(const Thing& o) const {
            return playtest::near(position, o.position) && order == o.order && picture == o.picture;
        }
    };
    std::map<std::string, Thing> things;  // by name, every box, target, wall and tile

    static Snapshot take(PlayScene& s) {
        Snapshot n{s.workerPosition(), s.lc().Steps,        s.lc().Completed,
                   s.lc().Targets,     s.lc().StepsHistory, {}};
        for (const char* tag : {"box", "target", "wall", "bg"}) {
            for (SceneObject* o : findObjectsWithTag(tag)) {
                // An object waiting to be destroyed can share its name with its replacement, and
                // the map holds one entry per name, so it must not get in.
                if (o->isDestroyPending()) continue;
                auto* sprite = o->getComponent<SpriteRenderer>();
                n.things[o->name] = {o->position(), sprite->sortingOrder, sprite->picture.name()};
            }
        }
        return n;
    }
};

void expectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_TRUE(playtest::near(a.worker, b.worker));
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.completed, b.completed);
    EXPECT_EQ(a.targets, b.targets);
    EXPECT_EQ(a.history, b.history);
    EXPECT_EQ(a.things.size(), b.things.size());
    // With the sizes equal, finding each name of a in b also rules out extra names in b. The
    // ASSERT leaves only this function, so the calling test goes on after a missing name.
    for (const auto& [name, thing] : a.things) {
        auto it = b.things.find(name);
        ASSERT_NE(it, b.things.end()) << name;
        EXPECT_EQ(thing, it->second) << name;
    }
}

// Every letter once: push right onto a target, walk left, push left, walk right, push up, walk down,
// push down, walk up. The target in the corner keeps the level from being completed.
const std::vector<std::string> kCross = {"#########", "#.      #", "#   $   #", "#  $@$. #",
                                         "#   $   #", "#       #", "#########"};

}  // namespace

TEST(LevelUndo, EveryLetterIsTakenBackInReverse) {
    PlayScene s({{1, kCross}});
    s.start(1);
    s.engine().frame();
    const std::string letters = "rllruddu";
    std::vector<Snapshot> before;
    for (char c : letters) {
        // before[k] holds the state just before letter k, which is what undoing that letter has to
        // give back.
        before.push_back(Snapshot::take(s));
        s.go(c);
    }
    // Walks right, left, up and down are recorded as R, L, U, D and pushes as S, M, V, E, so the
    // input rllruddu becomes this string.
    ASSERT_EQ(s.lc().StepsHistory, "SLMRVDEU");
    EXPECT_EQ(s.lc().Completed, 1);
    // Boxes are numbered row by row from the top, so 0 starts in row 2 and 3 in row 4. The sorting
    // order follows the row a box stands in, here 1 and 5 after the pushes.
    EXPECT_EQ(s.order("Level1_BoxObject0"), 1) << "pushed up from row 2";
    EXPECT_EQ(s.order("Level1_BoxObject3"), 5) << "pushed down from row 4";

    // Facing codes are 0 up, 1 right, 2 down and 3 left; a push and a walk in one direction share
    // a code.
    const std::map<char, int> facingOf = {{'S', 1}, {'L', 3}, {'M', 3}, {'R', 1},
                                          {'V', 0}, {'D', 2}, {'E', 2}, {'U', 0}};
    for (int k = static_cast<int>(letters.size()) - 1; k >= 0; --k) {
        // Undo drops this letter from the history, so it is read first.
        const char letter = s.lc().StepsHistory.back();
        SCOPED_TRACE(std::string("undo of ") + letter);
        s.lc().Undo();
        s.settle();
        expectSame(Snapshot::take(s), before[k]);
        EXPECT_EQ(s.facing(), facingOf.at(letter)) << "the worker walks back facing the step's direction";
        EXPECT_FALSE(s.animator().getBool("push"));
    }
    // The history is empty now, so one more Undo must change nothing.
    const Snapshot start = Snapshot::take(s);
    s.lc().Undo();
    s.settle();
    expectSame(Snapshot::take(s), start);
    EXPECT_TRUE(s.worker().RunCompleted);
}

TEST(LevelUndo, PullingTheLastBoxBackOntoItsTargetCompletes) {
    PlayScene s({{1, {"#######", "# @*  #", "#######"}}});
    s.start(1);
    // The worker walks left and back, then pushes the box off its target from column 3 to column
    // 4.
    s.play("lrr");
    EXPECT_EQ(s.lc().Completed, 0);
    EXPECT_TRUE(s.worker().RunCompleted);
    s.lc().Undo();
    s.settle();
    EXPECT_EQ(s.lc().Completed, 1);
    EXPECT_FALSE(s.worker().RunCompleted);
    // Three steps less the one taken back leave 2, stored for level 1 at index 0.
    EXPECT_EQ(s.lc().levelBestSteps2[0], 2);
}

TEST(LevelUndo, WaitsWhileThePadIsLockedOrTheWorkerMoves) {
    PlayScene s({{1, {"######", "#@   #", "######"}}});
    s.start(1);
    s.play("rr");
    s.lc().lockControlPad = true;
    s.lc().Undo();
    s.settle();
    EXPECT_EQ(s.lc().Steps, 2);
    s.lc().lockControlPad = false;
    s.worker().GoRight();
    s.lc().Undo();  // the step still glides
    // The third R is recorded before the glide ends, and it is still here because the Undo during
    // the glide was ignored.
    EXPECT_EQ(s.lc().StepsHistory, "RRR");
    s.settle();
    s.lc().Undo();
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RR");
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 3)));
}

TEST(LevelRestart, RestoresTheFirstBuildWithNamesFromZero) {
    PlayScene s(
        {{1, {"#######", "#@ $ .#", "#  *  #", "#     #", "#######"}}, {2, {"#####", "#@$.#", "#####"}}});
    s.start(2);
    Settings::control->SelectedLevel = 0;
    s.lc().NextLevel();  // level 1, its tiles counting on from 299
    s.waitForBuild();
    s.engine().frame();
    const Snapshot built = Snapshot::take(s);
    // A build lays 299 tiles: level 2 took 0 to 298, so level 1 runs from 299 to 597.
    ASSERT_NE(s.object("Level1_BGbject597"), nullptr);

    // The second r pushes one box from column 3 to 4, short of its target, and d pushes the other
    // box off the target in row 2, so no target is covered.
    s.play("rrd");
    EXPECT_EQ(s.lc().Completed, 0);
    s.click("ButtonRestart");
    EXPECT_EQ(s.workerPosition(), s.cell(1, 1)) << "the worker is put back without a glide";
    EXPECT_EQ(s.lc().BGCount, 299);
    s.engine().frame();
    Snapshot restarted = Snapshot::take(s);
    EXPECT_EQ(restarted.things.count("Level1_BGbject597"), 0u);
    EXPECT_EQ(restarted.things.count("Level1_BGbject0"), 1u);
    EXPECT_EQ(restarted.things.count("Level1_BGbject298"), 1u);
    // Tile names start again from 0; the rest is exactly as first built.
    auto withoutTiles = [](Snapshot n) {
        std::erase_if(n.things, [](const auto& t) { return t.first.find("_BGbject") != std::string::npos; });
        return n;
    };
    expectSame(withoutTiles(restarted), withoutTiles(built));
    EXPECT_EQ(s.lc().WallCount, 20);
    EXPECT_EQ(s.lc().Targets, 2);
    EXPECT_EQ(s.lc().Completed, 1);
    EXPECT_EQ(s.lc().BoxCount, 2);
    EXPECT_EQ(s.worker().pos, s.cell(1, 1));
    EXPECT_FALSE(s.lc().lockControlPad);
}

TEST(LevelRestart, AfterACompletionTheLevelCanBeScoredAgain) {
    PlayScene s({{1, {"######", "#@ $.#", "######"}}});
    s.start(1);
    s.play("rr");
    ASSERT_FALSE(s.worker().RunCompleted);
    EXPECT_EQ(s.lc().levelBestSteps2[0], 2);
    s.click("ButtonRestart");
    EXPECT_EQ(s.lc().Steps, 2) << "the button waits while the pad is locked";

    s.duringFrame([&] { s.lc().RestartLevel(); });
    EXPECT_FALSE(s.lc().lockControlPad);
    EXPECT_TRUE(s.worker().RunCompleted);
    EXPECT_EQ(s.lc().Completed, 0);
    // This solution takes 4 steps instead of 2, so the changed value at the end shows that the
    // second completion was scored.
    s.play("rlrr");
    EXPECT_FALSE(s.worker().RunCompleted);
    EXPECT_EQ(s.lc().levelBestSteps2[0], 4);
}
