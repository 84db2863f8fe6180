// The statistics file: each level's fewest moves, fewest pushes and the day of the last improvement,
// by text key, in "statistics.data" beside the save file; replaced whole, a damaged one set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "puzzle/LevelStatistics.h"

namespace {

using cw::puzzle::LevelBest;
using cw::puzzle::LevelStatistics;
using cw::puzzle::StatisticsRecords;

// A file that cannot be opened gives an empty string here, which decode refuses, so a missing
// statistics file fails the later check on the decoded value.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Moves and pushes are kept as separate minimums, so the stored pair need not come from one
// playthrough: the run ends at 36 moves from one completion and 9 pushes from another.
TEST(LevelStatistics, EachBestKeepsTheFewerAndTheDateFollowsAnImprovement) {
    cwtest::TempDir dir;
    LevelStatistics& stats = LevelStatistics::of((dir.path() / "statistics.data").string());
    const std::string key = LevelStatistics::shippedKey(12);
    // The rows build on each other through the same key, so their order matters; after is the
    // stored best once that row has been recorded.
    struct Step {
        int moves, pushes;
        const char* date;
        bool improves;
        LevelBest after;
    };
    // Fourth row traced: the best is 40 and 12, the replay has 36 and 14, so moves drop to 36,
    // pushes stay at 12 and the date moves on because one of the two improved.
    const Step steps[] = {
        {40, 12, "2027-01-01", true, {40, 12, "2027-01-01"}},   // the first completion
        {55, 20, "2027-01-02", false, {40, 12, "2027-01-01"}},  // a worse replay hides nothing
        {40, 12, "2027-01-03", false, {40, 12, "2027-01-01"}},  // an equal one neither
        {36, 14, "2027-01-04", true, {36, 12, "2027-01-04"}},   // fewer moves, more pushes
        {50, 9, "2027-01-05", true, {36, 9, "2027-01-05"}},     // fewer pushes alone
        {0, 0, "2027-01-06", false, {36, 9, "2027-01-05"}},     // no moves: refused
        {30, 5, "03.01.2027", false, {36, 9, "2027-01-05"}},    // not a date: refused
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.moves) + " moves on " + s.date);
        // A refused row and a row that merely fails to improve both return false, so the stored
        // best below has to be checked as well.
        EXPECT_EQ(stats.record(key, s.moves, s.pushes, s.date), s.improves);
        ASSERT_TRUE(stats.best(key));
        EXPECT_EQ(*stats.best(key), s.after);
    }
    // Level 13 was never recorded, and recording level 12 must not make an entry for it.
    EXPECT_FALSE(stats.best(LevelStatistics::shippedKey(13)));
    // The file holds what memory holds, whole.
    const auto onDisk = StatisticsRecords::decode(readFile(dir.path() / "statistics.data"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, stats.records());
}

TEST(LevelStatistics, KeysOfOtherCollectionsNeverMeetTheShippedOnesAndRoundTrip) {
    cwtest::TempDir dir;
    LevelStatistics& stats = LevelStatistics::of((dir.path() / "statistics.data").string());
    // The quotes and the newline in the name would break the JSON text if the encoder left them
    // unescaped; the decode at the end proves they survive.
    const std::string mine = LevelStatistics::collectionKey("my \"rooms\"\n", 3);
    EXPECT_NE(mine, LevelStatistics::shippedKey(3));
    EXPECT_TRUE(stats.record(mine, 20, 4, "2027-01-03"));
    // With a shared key this call would return false, since 30 moves and 6 pushes are worse than
    // the 20 and 4 just recorded.
    EXPECT_TRUE(stats.record(LevelStatistics::shippedKey(3), 30, 6, "2027-01-03"));
    EXPECT_EQ(stats.best(mine)->moves, 20);
    EXPECT_EQ(stats.best(LevelStatistics::shippedKey(3))->moves, 30);
    const auto back = StatisticsRecords::decode(stats.records().encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, stats.records());
}

TEST(LevelStatistics, ADamagedFileIsSetAsideAndAFreshOneWritten) {
    cwtest::TempDir dir;
    const auto path = dir.path() / "statistics.data";
    // The temporary stream closes at the end of the statement, so the cut-off text is on disk
    // before the statistics are asked for.
    std::ofstream(path) << "{\"format\": \"cratewise-statistics\", \"version\": 1, \"levels\": {\"5\": {\"mo";
    LevelStatistics& stats = LevelStatistics::of(path.string());
    EXPECT_TRUE(stats.records().levels.empty());
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".damaged")) << "the damaged file is kept aside";
    EXPECT_TRUE(stats.record("5", 10, 2, "2027-01-03"));
    const auto onDisk = StatisticsRecords::decode(readFile(path));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->levels.at("5"), (LevelBest{10, 2, "2027-01-03"}));
}

TEST(LevelStatistics, DecodeRefusesAnythingButAWholeRecord) {
    const std::string good =
        R"({"format":"cratewise-statistics","version":1,"levels":{"1":{"moves":3,"pushes":1,"date":"2027-01-03"}}})";
    // The bad texts prove something only if this one decodes, hence the hard stop.
    ASSERT_TRUE(StatisticsRecords::decode(good));
    // The last four rows each change one thing in the good text: negative pushes, a date that is
    // no date, moves given as a string, an empty key.
    const char* bad[] = {
        "",
        "[]",
        R"({"format":"cratewise-modes","version":1,"levels":{}})",
        R"({"format":"cratewise-statistics","version":2,"levels":{}})",
        R"({"format":"cratewise-statistics","version":1,"levels":[]})",
        R"({"format":"cratewise-statistics","version":1,"levels":{"1":{"moves":0,"pushes":0,"date":"2027-01-03"}}})",
        R"({"format":"cratewise-statistics","version":1,"levels":{"1":{"moves":3,"pushes":-1,"date":"2027-01-03"}}})",
        R"({"format":"cratewise-statistics","version":1,"levels":{"1":{"moves":3,"pushes":1,"date":"yesterday"}}})",
        R"({"format":"cratewise-statistics","version":1,"levels":{"1":{"moves":"3","pushes":1,"date":"2027-01-03"}}})",
        R"({"format":"cratewise-statistics","version":1,"levels":{"":{"moves":3,"pushes":1,"date":"2027-01-03"}}})",
    };
    for (const char* text : bad) {
        // Declared inside the loop so that a reason left by an earlier row cannot satisfy the
        // check for this one.
        std::string why;
        EXPECT_FALSE(StatisticsRecords::decode(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
