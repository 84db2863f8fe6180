// The save file as the play scene meets it over a run: an unreadable record is never replaced, and
// the balance never wraps round.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>

#include "PlayFixture.h"
#include "Platform.h"
#include "ads/AdControl.h"
#include "puzzle/ProgressRecord.h"

using namespace cw;
using playtest::FixtureLevel;
using playtest::PlayScene;

namespace {

namespace fs = std::filesystem;

// The worker stands directly left of the box and the box directly left of the target, so a single
// step right completes the level.
const FixtureLevel kOnePush{1, {"######", "# @$.#", "######"}, "R"};

// A set, because a directory is listed in no particular order.
std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// A hang in the reader fails the test instead of stalling the suite.
struct HangGuard {
    // Opening a FIFO to read can block until a writer comes. After 60 seconds SIGALRM, which ends
    // the process by default, breaks such a wait. The destructor cancels it so that later tests
    // are not cut off. A process has one alarm, so two guards must not overlap.
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
};

}  // namespace

TEST(SaveFile, AnUnreadableRecordIsLeftAsItIsAndPlayGoesOnFromMemory) {
    HangGuard guard;
    // Each case puts something unreadable at the record's path with make, and untouched tells
    // whether it is still as it was made.
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::function<bool(const std::string& path)> untouched;
    };
    std::vector<Case> cases = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) { return fs::is_fifo(p); }},
        {"a directory", [](const std::string& p) { fs::create_directory(p); },
         [](const std::string& p) { return fs::is_directory(p) && fs::is_empty(p); }},
    };
    if (::geteuid() != 0)  // the owner's mode bits bind everyone but root
        cases.push_back({"a file of mode 000",
                         [](const std::string& p) {
                             // The record is valid and only its mode blocks the reader. It holds a
                             // new record's values, so writing the played balance over it would
                             // show.
                             ASSERT_TRUE(puzzle::saveProgressFile(p, puzzle::newProgressValues()));
                             ::chmod(p.c_str(), 0);
                         },
                         [](const std::string& p) {
                             ::chmod(p.c_str(), 0600);
                             // The mode was set back to 0600 to read the record, so after the
                             // first check this file is readable. The second level start must
                             // still keep the 38 coins in memory and not take up the 10 in the
                             // file.
                             auto v = puzzle::readProgressFile(p);
                             return v && *v == puzzle::newProgressValues();
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s({kOnePush});
        const std::string path = s.dataDir() + "/game.data";
        puzzle::ProgressValues played = puzzle::newProgressValues();
        played.coins = 37;
        ASSERT_TRUE(puzzle::saveProgressFile(path, played));
        s.start(1);
        EXPECT_EQ(s.lc().coins, 37);

        // The record becomes unreadable between two level starts.
        fs::rename(path, s.dataDir() + "/kept");
        // The rename has freed the path, and the good record stays under "kept", where the
        // directory listing below expects it.
        c.make(path);
        s.lc().StartSelectLevel();
        s.waitForBuild();
        EXPECT_EQ(s.lc().coins, 37) << "the balance in memory, not a new record's 10";
        EXPECT_EQ(s.log().count(log::Level::Error), 1);

        // A first completion within the reference earns the bonus coin and saves: nothing is written
        // but the best, in its own file.
        s.lc().OriginalLevelBestMove2[0] = 5;
        // One step against a reference of 5 earns the coin, so 37 becomes 38. The run of 3.5
        // seconds gives the completion time to finish before the balance is read.
        s.play("R");
        s.engine().runFor(3.5);
        EXPECT_EQ(s.lc().coins, 38);
        EXPECT_EQ(s.lc().levelBestSteps2[0], 1);
        EXPECT_TRUE(c.untouched(path));
        EXPECT_EQ(entries(s.dataDir()), (std::set<std::string>{"game.data", "kept", "statistics.data"}));

        // The next start goes on from memory, quietly.
        s.lc().StartSelectLevel();
        s.waitForBuild();
        EXPECT_EQ(s.lc().coins, 38);
        EXPECT_EQ(s.lc().levelBestSteps2[0], 1);
        // The count is still 1: the second start adds no error of its own.
        EXPECT_EQ(s.log().count(log::Level::Error), 1);
        EXPECT_TRUE(c.untouched(path));
    }
}

TEST(SaveFile, FirstStartRemovesOnlyStaleTemporaryFilesOfTheRecord) {
    PlayScene s({kOnePush});
    const std::string dir = s.dataDir();
    // A pid that ran and is gone, and one that runs (this test's parent).
    pid_t gone = ::fork();
    // The child leaves by _exit, so it runs none of the test program's exit handlers and flushes
    // no copied buffers.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The child has been waited for by now. Until then it would be a zombie, and its pid would
    // still count as in use.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    // A stale name is the record's name, .tmp., the pid of a process that is gone, a dot and a
    // number.
    const std::vector<std::string> stale = {"game.data.tmp." + dead + ".0", "game.data.tmp." + dead + ".17"};
    // Each name misses that form in one way: a live pid, no number, two numbers, a letter before
    // the pid, an empty number, another stem, another file or another suffix.
    const std::vector<std::string> kept = {"game.data.tmp." + alive + ".3", "game.data.tmp." + dead,
                                           "game.data.tmp." + dead + ".1.2", "game.data.tmp.x" + dead + ".1",
                                           "game.data.tmp." + dead + ".", "game.data.tmpx." + dead + ".1",
                                           "other.data.tmp." + dead + ".1", "game.data.damaged"};
    for (const auto& name : stale) std::ofstream(dir + "/" + name) << "half a save";
    for (const auto& name : kept) std::ofstream(dir + "/" + name) << "not ours";
    // The name fits the stale form exactly, but it is a directory and has to stay.
    fs::create_directory(dir + "/game.data.tmp." + dead + ".9");
    s.start(1);
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({"game.data", "game.data.tmp." + dead + ".9"});
    EXPECT_EQ(entries(dir), expected);
}

TEST(SaveFile, CoinsStopAtTheLargestBalanceWherePlayAddsThem) {
    PlayScene s({kOnePush});
    puzzle::ProgressValues rich = puzzle::newProgressValues();
    rich.coins = INT32_MAX;
    ASSERT_TRUE(puzzle::saveProgressFile(s.dataDir() + "/game.data", rich));
    // Needed before AdControl::control is used below to hand out the advert's reward.
    s.engine().persistentScene().createObject("AdControl")->addComponent<AdControl>();
    s.start(1);
    ASSERT_EQ(s.lc().coins, INT32_MAX);

    s.lc().OriginalLevelBestMove2[0] = 5;
    s.play("R");
    s.engine().runFor(3.5);
    // Shows that the bonus was really granted; without this an unchanged balance would prove
    // nothing.
    ASSERT_TRUE(s.lc().IsGetBonusDiamond);
    EXPECT_EQ(s.lc().coins, INT32_MAX) << "bonus coin";

    AdControl::control->HandleUserEarnedReward({"coin", 1});
    EXPECT_EQ(s.lc().coins, INT32_MAX) << "rewarded advert";

    // The handler stands in for opening the rating page and reports success. It is taken out again
    // right after, so that it does not reach later tests.
    Platform::setUrlHandler([](const std::string&) { return true; });
    s.lc().Rate();
    Platform::setUrlHandler(nullptr);
    EXPECT_EQ(s.lc().israte, 1);
    EXPECT_EQ(s.lc().coins, INT32_MAX) << "rating reward";
    EXPECT_EQ(puzzle::readProgressFile(s.dataDir() + "/game.data")->coins, INT32_MAX);

    // INT32_MAX - 10 plus 50 would pass the top by 40 and stops at INT32_MAX; INT32_MIN + 1 minus
    // 5 stops at INT32_MIN in the same way. Sums within range are exact, and -3 plus 1 stays -2,
    // so a negative balance is not raised to 0.
    for (auto [balance, amount, sum] : {std::tuple{INT32_MAX - 1, 1, INT32_MAX},
                                        std::tuple{INT32_MAX - 10, 50, INT32_MAX}, std::tuple{10, 50, 60},
                                        std::tuple{INT32_MIN + 1, -5, INT32_MIN}, std::tuple{-3, 1, -2}})
        EXPECT_EQ(puzzle::addCoins(balance, amount), sum) << balance << " + " << amount;
}
