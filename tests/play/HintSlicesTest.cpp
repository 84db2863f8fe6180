// The hint's search in slices on the frames, as a page without threads runs it: the same answer as the
// search whole whatever the frame rate, a cancel that ends it, a play scene that keeps answering
// while it runs, and the solving mode carrying on when the first second finds nothing.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "PlayFixture.h"
#include "Scene.h"
#include "frontend/NoticeBar.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelHint.h"
#include "puzzle/ProgressRecord.h"
#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"
#include "ui/Widgets.h"

using namespace cw;
using playtest::PlayScene;

namespace {

levels::LevelEntry shippedLevel(const char* pack, int index) {
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + pack + ".txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return levels::readLevelFile(text.str()).at(static_cast<size_t>(index));
}

levels::LevelEntry carryOnLevel() {
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/tests/fixtures/hint/CarryOn.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return levels::readLevelFile(text.str()).at(0);
}

levels::PuzzleMap mapOf(const levels::LevelEntry& level) {
    levels::PuzzleMap map;
    EXPECT_TRUE(levels::fromRows(level.rows, map)) << level.number;
    return map;
}

// A clock that moves on a tenth of a millisecond at each reading: the search reads it at points of its
// own work, so in the search this clock counts work, the same however the slices fall. Between two
// frames the rest of the frame passes on it too, which is none of the search's time.
struct FakeClock {
    std::shared_ptr<double> t = std::make_shared<double>(0.0);
    std::function<double()> reading() const {
        return [t = t] { return *t += 1e-4; };
    }
};

struct FrameRun {
    levels::Hint hint;
    int frames = 0;
};

// The job polled once a frame until it ends, at `fps` with a slice of 40 % of the frame.
FrameRun runOnFrames(const levels::PuzzleMap& map, double seconds, double inAll, double fps) {
    auto result = std::make_shared<levels::Hint>();
    FakeClock clock;
    auto job = LevelHint::searchJob(work::Where::Frame, map, seconds, inAll, [fps] { return 0.4 / fps; }, result,
                                    clock.reading());
    FrameRun run;
    while (!job->poll()) {
        ++run.frames;
        *clock.t += 1.0 / fps;
    }
    run.hint = *result;
    return run;
}

void expectSameHint(const levels::Hint& a, const levels::Hint& b, const std::string& what) {
    EXPECT_EQ(a.status, b.status) << what;
    EXPECT_EQ(a.box, b.box) << what;
    EXPECT_EQ(a.dir, b.dir) << what;
    EXPECT_EQ(a.walk, b.walk) << what;
    EXPECT_EQ(a.shortest, b.shortest) << what;
}

}  // namespace

TEST(HintSlices, TheAnswerIsTheWholeSearchsAtEveryFrameRate) {
    const struct {
        const char* name;
        levels::PuzzleMap map;
        double seconds, inAll;
        levels::SolveStatus status;
        bool shortest, carriedOn;
    } cases[] = {
        {"shortest in time", mapOf(shippedLevel("Medium", 10)), 0.2, 10, levels::SolveStatus::Solved, true, false},
        {"greedy after the shortest ran out", mapOf(shippedLevel("Extreme", 54)), 0.2, 10,
         levels::SolveStatus::Solved, false, false},
        {"out of time", mapOf(shippedLevel("Extreme", 54)), 0.002, 0.002, levels::SolveStatus::GaveUp, false, false},
        {"the solving mode carries on", mapOf(shippedLevel("Extreme", 54)), 0.002, 10, levels::SolveStatus::Solved,
         false, true},
    };
    for (const auto& c : cases) {
        // The same search whole, on the same clock.
        auto whole = std::make_shared<levels::Hint>();
        std::shared_ptr<const levels::HintSearch> search;
        auto job = LevelHint::searchJob(work::Where::Inline, c.map, c.seconds, c.inAll, [] { return 1e9; }, whole,
                                        FakeClock().reading(), &search);
        ASSERT_TRUE(job->poll()) << c.name;
        EXPECT_EQ(whole->status, c.status) << c.name;
        EXPECT_EQ(whole->shortest, c.shortest) << c.name;
        EXPECT_EQ(search->carryingOn(), c.carriedOn) << c.name;
        int slowest = -1;
        for (double fps : {10.0, 60.0, 240.0}) {
            const FrameRun run = runOnFrames(c.map, c.seconds, c.inAll, fps);
            expectSameHint(*whole, run.hint, std::string(c.name) + " at " + std::to_string(int(fps)) + " fps");
            if (fps == 10.0) slowest = run.frames;
            if (fps == 240.0) {
                EXPECT_GT(run.frames, slowest + 2) << c.name << ": a higher rate cuts it in more slices";
            }
        }
    }
}

TEST(HintSlices, ACancelEndsTheJobAtItsNextFrameWithoutAnAnswer) {
    const levels::PuzzleMap map = mapOf(shippedLevel("Extreme", 54));
    auto result = std::make_shared<levels::Hint>();
    result->status = levels::SolveStatus::Refused;  // not an answer the search gives here
    auto job = LevelHint::searchJob(work::Where::Frame, map, 5.0, 5.0, [] { return 0.001; }, result);
    for (int frame = 0; frame < 3; ++frame) ASSERT_FALSE(job->poll()) << "a millisecond a frame settles nothing here";
    job->cancel();
    EXPECT_TRUE(job->poll());
    EXPECT_EQ(result->status, levels::SolveStatus::Refused);

    // ... and so in the solving mode's longer search.
    std::shared_ptr<const levels::HintSearch> search;
    job = LevelHint::searchJob(work::Where::Frame, mapOf(carryOnLevel()), 0.01, 10.0, [] { return 0.005; }, result,
                               {}, &search);
    int frames = 0;
    for (; !search->carryingOn() && frames < 100; ++frames) ASSERT_FALSE(job->poll());
    ASSERT_TRUE(search->carryingOn());
    ASSERT_FALSE(job->poll());
    job->cancel();
    EXPECT_TRUE(job->poll());
    EXPECT_EQ(result->status, levels::SolveStatus::Refused);
}

TEST(HintSlices, ALevelTheFirstSecondCannotSettleGetsItsHintFromTheSolvingMode) {
    // On the steady clock, with the play scene's limits: the first search runs out, the solving mode
    // finds a push within the seconds left, and that push begins a solution.
    const levels::PuzzleMap map = mapOf(carryOnLevel());
    auto result = std::make_shared<levels::Hint>();
    std::shared_ptr<const levels::HintSearch> search;
    auto job = LevelHint::searchJob(work::Where::Inline, map, 1.0, 10.0, [] { return 1e9; }, result, {}, &search);
    ASSERT_TRUE(job->poll());
    EXPECT_TRUE(search->carryingOn()) << "the first second settled it: no longer a case for carrying on";
    ASSERT_EQ(result->status, levels::SolveStatus::Solved);
    EXPECT_FALSE(result->shortest);
    levels::PuzzleMap after = map;
    for (char ch : result->walk) after.worker += after.offset(puzzle::indexOf(puzzle::stepOfLetter(ch)->direction));
    const int ahead = result->box + map.offset(result->dir);
    EXPECT_EQ(after.worker + map.offset(result->dir), result->box) << "the walk does not end behind the box";
    EXPECT_NE(std::find(map.boxes.begin(), map.boxes.end(), result->box), map.boxes.end());
    EXPECT_EQ(std::find(map.boxes.begin(), map.boxes.end(), ahead), map.boxes.end());
    EXPECT_FALSE(map.wall[ahead]);
}

namespace {

void writeCoins(PlayScene& s, int coins) {
    auto v = puzzle::newProgressValues();
    v.coins = coins;
    ASSERT_TRUE(puzzle::saveProgressFile(s.dataDir() + "/game.data", v));
}

// Asks for the hint and says yes to its price; the search then runs on the frames.
void askOnFrames(PlayScene& s) {
    LevelHint::control->searchPlace = work::Where::Frame;
    s.tap(Key::H);
    s.tap(Key::Enter);
    ASSERT_TRUE(LevelHint::control->searching());
}

}  // namespace

TEST(HintSlices, ThePlaySceneGoesOnWhileTheSearchRunsOnItsFrames) {
    // A level whose hint needs a good part of a second of search: many frames' slices.
    const levels::LevelEntry level = shippedLevel("Extreme", 54);
    PlayScene s({{1, level.rows, level.solution}, {2, level.rows, level.solution}});
    writeCoins(s, 3);
    s.start(1);
    LevelHint& help = *LevelHint::control;

    // The arrow arrives after frames that kept coming; the button breathed meanwhile.
    askOnFrames(s);
    int frames = 0;
    std::set<int> alphas;
    auto* button = help.ButtonHint->getComponent<UIImage>();
    for (; help.searching() && frames < 2000; ++frames) {
        s.engine().frame();
        alphas.insert(static_cast<int>(std::lround(button->color.a * 100)));
    }
    EXPECT_GT(frames, 5) << "the search took one frame";
    EXPECT_GT(alphas.size(), 3u) << "the searching button did not breathe";
    EXPECT_FALSE(help.hintCells().empty());
    EXPECT_NE(s.object("HintArrow"), nullptr);
    EXPECT_EQ(s.lc().coins, 2);
    EXPECT_FLOAT_EQ(button->color.a, 1.0f);

    // A step while it runs: the worker moves at once and the search stops, costing nothing.
    s.go(level.solution.at(0));
    askOnFrames(s);
    s.engine().frame();
    s.go(level.solution.at(1));
    EXPECT_FALSE(help.searching());
    EXPECT_TRUE(help.hintCells().empty());
    EXPECT_EQ(s.lc().coins, 2);

    // Leaving the level stops it too.
    askOnFrames(s);
    s.engine().frame();
    s.duringFrame([&] { s.lc().NextLevel(); });
    s.waitForBuild();
    EXPECT_FALSE(help.searching());
    EXPECT_TRUE(help.hintCells().empty());
    EXPECT_EQ(s.lc().coins, 2);
}

TEST(HintSlices, WhileTheSolvingModeCarriesOnTheScreenSaysSoAndAStepStillStopsIt) {
    const levels::LevelEntry level = carryOnLevel();
    PlayScene s({{1, level.rows}});
    writeCoins(s, 3);
    s.start(1);
    LevelHint& help = *LevelHint::control;
    help.searchSeconds = 0.02;  // the first search runs out within a few frames
    askOnFrames(s);
    const std::string still = Settings::getExtraText(wording::Extra::StillSearching);
    int frames = 0;
    for (; help.searching() && NoticeBar::control->showing() != still && frames < 500; ++frames) s.engine().frame();
    ASSERT_EQ(NoticeBar::control->showing(), still);
    EXPECT_TRUE(help.searching());
    EXPECT_EQ(s.lc().coins, 3);

    // A step: the search stops, nothing is spent, and the notice of it goes.
    s.go('l');
    s.engine().frame();
    EXPECT_FALSE(help.searching());
    EXPECT_EQ(NoticeBar::control->showing(), "");
    EXPECT_TRUE(help.hintCells().empty());
    EXPECT_EQ(s.lc().coins, 3);
}
