/*
 * Exercises the store of best results for line levels, slide boards and own boards, along with the
 * text form it is saved in. The tests that touch the disk work in a temporary directory: whatever
 * should already be at the path is put there first, then ModeProgress::of loads it, results are
 * recorded, and the file is read back through ModeRecords::decode to compare with memory. The
 * order matters, because loading decides whether a file is used, set aside or held. Other checks
 * run on text alone, feeding decode whole and broken records.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Log.h"
#include "TestSupport.h"
#include "modes/ModeProgress.h"

using cw::modes::ModeProgress;
using cw::modes::ModeRecords;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that comparisons hold byte for byte. A file that can't be opened gives an
// empty string, which decode refuses, so a missing file fails the caller's check on the decoded
// record.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the store loads it. Earlier content is replaced.
void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(ModeProgress, KeepsTheBestAndReadsBackWhatItWrote) {
    cwtest::TempDir dir;
    const std::string path = dir.str() + "/modes.data";
    ModeProgress& p = ModeProgress::of(path);
    // The last number is what a perfect solve takes: 9 moves against 6 is stored as solved but not
    // perfect, while 6 against 6 below is both.
    EXPECT_TRUE(p.recordLine(2, 7, 9, 6));
    EXPECT_FALSE(p.recordLine(2, 7, 12, 6));  // a worse solve lowers nothing
    EXPECT_EQ(p.line(2, 7).bestMoves, 9);
    EXPECT_FALSE(p.line(2, 7).perfect);
    EXPECT_TRUE(p.recordLine(2, 7, 6, 6));
    EXPECT_FALSE(p.recordLine(2, 7, 8, 6));
    EXPECT_EQ(p.line(2, 7), (cw::modes::LineLevelRecord{true, 6, true}));
    // Two improvements of one level still count as one solved level.
    EXPECT_EQ(p.lineSolved(2), 1);
    EXPECT_EQ(p.linePerfect(2), 1);
    EXPECT_FALSE(p.recordLine(5, 0, 3, 3));  // no such pack
    // Reading outside the packs gives an unsolved record.
    EXPECT_FALSE(p.line(-1, 0).solved);

    EXPECT_TRUE(p.recordSlide(4, 80, 95.5));
    EXPECT_TRUE(p.recordSlide(4, 120, 60.0));  // slower in moves but a better time
    // Neither best improves, so the answer is false, yet the solve still counts: the record below
    // has 3 solves, with 80 moves from the first and 60 seconds from the second.
    EXPECT_FALSE(p.recordSlide(4, 150, 99.0));
    EXPECT_EQ(p.slide(4), (cw::modes::SlideRecord{3, 80, 60.0}));
    EXPECT_FALSE(p.recordSlide(6, 10, 1.0));

    auto read = ModeRecords::decode(slurp(path));
    ASSERT_TRUE(read);
    // The third slide solve returned false, so this also shows that a changed count alone reaches
    // the file.
    EXPECT_EQ(*read, p.records());
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(ModeProgress, DamagedFileIsSetAsideWithOneWarningAndNeverDeleted) {
    cwtest::TempDir dir;
    const std::string path = dir.str() + "/modes.data";
    // A record cut off in the middle of its first line entry.
    const std::string garbage = "{\"format\":\"cratewise modes\",\"version\":1,\"line\":[{\"pack\":0";
    put(path, garbage);
    // The capture has to exist before the store is made, since the warning comes while loading.
    cw::log::Capture log;
    ModeProgress& p = ModeProgress::of(path);
    EXPECT_EQ(log.count(cw::log::Level::Warning), 1);
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_EQ(slurp(path + ".damaged"), garbage);
    // With the damaged text moved to its own name, the path is free and results can be saved
    // again.
    EXPECT_FALSE(p.held());
    EXPECT_TRUE(p.recordLine(0, 0, 3, 3));
    EXPECT_TRUE(ModeRecords::decode(slurp(path)));
    EXPECT_EQ(slurp(path + ".damaged"), garbage);
}

TEST(ModeProgress, UnreadableFileIsHeldAndNeverWritten) {
    cwtest::TempDir dir;
    const std::string path = dir.str() + "/modes.data";
    fs::create_directory(path);  // unreadable as a file even for root
    // Found again at the end, this shows the directory was neither replaced nor emptied.
    put(path + "/inside", "x");
    cw::log::Capture log;
    ModeProgress& p = ModeProgress::of(path);
    EXPECT_EQ(log.count(cw::log::Level::Warning), 1);
    EXPECT_TRUE(p.held());
    EXPECT_TRUE(p.recordLine(1, 4, 7, 7));  // play goes on in memory
    EXPECT_TRUE(p.line(1, 4).perfect);
    // A held store doesn't report a failed save for each result.
    EXPECT_EQ(log.count(cw::log::Level::Error), 0);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(slurp(path + "/inside"), "x");
    EXPECT_FALSE(fs::exists(path + ".damaged"));
}

TEST(ModeProgress, LinkToARegularFileKeepsItsLinkAndGetsTheRecord) {
    cwtest::TempDir dir;
    const std::string path = dir.str() + "/modes.data";
    const std::string real = dir.str() + "/elsewhere.json";
    // An empty record is still a whole one, so the load through the link finds nothing damaged.
    put(real, ModeRecords{}.encode());
    fs::create_symlink(real, path);
    ModeProgress& p = ModeProgress::of(path);
    EXPECT_TRUE(p.recordSlide(3, 20, 14.0));
    // Renaming a finished file onto this path would replace the link itself, so the save has to
    // reach the file it points to.
    EXPECT_TRUE(fs::is_symlink(path));
    auto read = ModeRecords::decode(slurp(real));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->slide[0].bestMoves, 20);
}

TEST(ModeProgress, DecodeRefusesAnythingButAWholeRecord) {
    // Left open on purpose: each case that uses it adds its lists and the closing brace.
    const std::string head = "{\"format\":\"cratewise modes\",\"version\":1,";
    // An own board is written as the cells of a square, so "AA##" is 2 x 2 while the 3 cells of
    // "A#A" fit no square.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not json", "modes"},
        {"other format", "{\"format\":\"x\",\"version\":1,\"line\":[],\"slide\":[]}"},
        {"newer version", "{\"format\":\"cratewise modes\",\"version\":2,\"line\":[],\"slide\":[]}"},
        {"no lists", head + "\"line\":[]}"},
        {"pack out of range", head + "\"line\":[{\"pack\":5,\"level\":0,\"best\":3,\"perfect\":false}],\"slide\":[]}"},
        {"zero best", head + "\"line\":[{\"pack\":0,\"level\":0,\"best\":0,\"perfect\":false}],\"slide\":[]}"},
        {"level twice", head + "\"line\":[{\"pack\":0,\"level\":1,\"best\":3,\"perfect\":false},"
                               "{\"pack\":0,\"level\":1,\"best\":4,\"perfect\":false}],\"slide\":[]}"},
        {"slide size 6", head + "\"line\":[],\"slide\":[{\"size\":6,\"solves\":1,\"bestMoves\":3,\"bestSeconds\":1}]}"},
        {"own boards not a list", head + "\"line\":[],\"slide\":[],\"own\":{}}"},
        {"own board not square", head + "\"line\":[],\"slide\":[],\"own\":[{\"board\":\"A#A\",\"best\":1,\"perfect\":true}]}"},
        {"own board in lower case",
         head + "\"line\":[],\"slide\":[],\"own\":[{\"board\":\"AaaA\",\"best\":1,\"perfect\":true}]}"},
        {"own board twice", head + "\"line\":[],\"slide\":[],\"own\":[{\"board\":\"AA##\",\"best\":1,\"perfect\":true},"
                                   "{\"board\":\"AA##\",\"best\":2,\"perfect\":false}]}"},
        {"own board without best", head + "\"line\":[],\"slide\":[],\"own\":[{\"board\":\"AA##\",\"perfect\":true}]}"},
        {"negative time", head + "\"line\":[],\"slide\":[{\"size\":3,\"solves\":1,\"bestMoves\":3,\"bestSeconds\":-1}]}"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ModeRecords::decode(c.text, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // The same head with two empty lists is accepted, so the refusals above come from what each
    // case adds. It also shows that the own list may be absent.
    EXPECT_TRUE(ModeRecords::decode(head + "\"line\":[],\"slide\":[]}"));
}

// A file written before own boards were kept: read the same, and written back byte for byte while no
// own board is solved; a solve of one adds it and leaves the rest as it was.
TEST(ModeProgress, AFileFromBeforeOwnBoardsReadsTheSame) {
    const std::string before = slurp(std::string(CW_SOURCE_DIR) + "/tests/fixtures/modes/modes-before-own-boards.data");
    auto read = ModeRecords::decode(before);
    ASSERT_TRUE(read);
    ModeRecords expected;
    expected.line[0][0] = {true, 5, true};
    expected.line[2][7] = {true, 9, false};
    expected.line[4][149] = {true, 14, true};
    expected.slide[1] = {3, 80, 60.25};
    EXPECT_EQ(*read, expected);
    EXPECT_TRUE(read->own.empty());
    EXPECT_EQ(read->encode(), before);

    cwtest::TempDir dir;
    const std::string path = dir.str() + "/modes.data";
    put(path, before);
    ModeProgress& p = ModeProgress::of(path);
    EXPECT_EQ(p.records(), expected);
    EXPECT_EQ(p.lineSolved(4), 1);
    ASSERT_TRUE(p.recordOwnBoard("AA##", 1, 1));
    auto after = ModeRecords::decode(slurp(path));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->line, expected.line);
    EXPECT_EQ(after->slide, expected.slide);
    EXPECT_EQ(after->own.at("AA##"), (cw::modes::LineLevelRecord{true, 1, true}));
}

// An own board's record goes by its dots: another board never reads it, and the file keeps it.
TEST(ModeProgress, OwnBoardsAreKeptByTheirDots) {
    cwtest::TempDir dir;
    const std::string path = dir.str() + "/modes.data";
    ModeProgress& p = ModeProgress::of(path);
    // The pieces join into one string of 25 cells, one piece for each row of a 5 x 5 board. The
    // edited board differs only in its last row, where the A stands one cell further right.
    const std::string board = "#####" "####B" "BAC#E" "DC###" "#DA#E";
    const std::string edited = "#####" "####B" "BAC#E" "DC###" "#D#AE";
    EXPECT_TRUE(p.recordOwnBoard(board, 7, 5));
    EXPECT_FALSE(p.recordOwnBoard(board, 9, 5));
    EXPECT_TRUE(p.recordOwnBoard(board, 5, 5));
    EXPECT_EQ(p.ownBoard(board), (cw::modes::LineLevelRecord{true, 5, true}));
    EXPECT_FALSE(p.ownBoard(edited).solved);
    EXPECT_FALSE(p.recordOwnBoard("#a#A", 3, 1)) << "not a board's dots";
    EXPECT_FALSE(p.recordOwnBoard("", 3, 1));
    // Neither the refused boards nor the lookup of the edited one left an entry behind.
    EXPECT_EQ(p.records().own.size(), 1u);
    // What the next run reads.
    auto read = ModeRecords::decode(slurp(path));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, p.records());
    EXPECT_EQ(read->own.at(board).bestMoves, 5);
}
