/*
 * Checks how an unfinished level's steps are kept: first the book in memory, then its text form,
 * then its file on disk. The file tests share one pattern, which is to save or damage a file in a
 * directory of their own, load it, and compare the status, the book and the names left in the
 * directory. The book mostly comes from twoLevels, and raw bytes are read back where the content
 * itself matters. Later steps in a test build on the files that earlier steps left, so their order
 * counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "TestSupport.h"
#include "play/ResumeRecord.h"

namespace {

namespace fs = std::filesystem;
using cw::play::loadResumeFile;
using cw::play::mapFingerprint;
using cw::play::ResumeBook;
using cw::play::ResumeEntry;
using cw::play::ResumeLoad;
using cw::play::saveResumeFile;

// The process id and the test's name make the path, so tests running side by side in separate
// processes do not share a directory. Create it only inside a running test, because
// current_test_info() is null elsewhere.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("cw-resume-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Level 12 is put last, so it stands first in the book. The fingerprints are taken from map texts
// that a test can repeat to find an entry again.
ResumeBook twoLevels() {
    ResumeBook book;
    book.put({3, mapFingerprint("#@$.#\n"), "RRSLU"});
    book.put({12, mapFingerprint("####\n"), "DDEM"});
    return book;
}

TEST(ResumeBook, KeepsOneEntryPerLevelMostRecentFirst) {
    ResumeBook book = twoLevels();
    ASSERT_EQ(book.entries().size(), 2u);
    EXPECT_EQ(book.entries()[0].level, 12);
    // Level 3 is already in the book, so this put replaces its history and moves it to the front:
    // the size stays 2 where a plain insert would give 3.
    book.put({3, mapFingerprint("#@$.#\n"), "R"});
    EXPECT_EQ(book.entries()[0], (ResumeEntry{3, mapFingerprint("#@$.#\n"), "R"}));
    EXPECT_EQ(book.entries().size(), 2u);
    EXPECT_FALSE(book.find(3, mapFingerprint("#@$ #\n"))) << "a changed map is not resumed";
    // The fingerprint given here is 0, not the map's, so the entry is dropped by its level number
    // alone.
    book.put({3, 0, ""});
    EXPECT_FALSE(book.find(3, mapFingerprint("#@$.#\n"))) << "an empty history forgets the level";
    // A hundred different levels are put in rising order, so 100 must end in front. The size check
    // needs kMaxEntries to be at most 100; a larger limit needs a longer loop.
    for (int level = 1; level <= 100; ++level) book.put({level, 1, "U"});
    EXPECT_EQ(book.entries().size(), ResumeBook::kMaxEntries);
    EXPECT_EQ(book.entries().front().level, 100);
}

TEST(ResumeBook, FileFormRoundTripAndDamage) {
    const ResumeBook book = twoLevels();
    const std::string text = book.encode();
    EXPECT_EQ(ResumeBook::decode(text), book);
    EXPECT_EQ(ResumeBook::decode(ResumeBook().encode()), ResumeBook());

    std::string flipped = text;
    // The history becomes LRSLU. L is a letter that histories do use, so the letters alone cannot
    // show the change and the closing line has to.
    flipped[flipped.find("RRSLU")] = 'L';
    // The last case passes its length, 9, because the bytes start with a NUL; built from the
    // pointer alone, the string would be empty and repeat the case "empty".
    const std::pair<const char*, std::string> damaged[] = {
        {"one letter changed", flipped},
        {"cut short", text.substr(0, text.size() / 2)},
        {"no closing line", text.substr(0, text.find("end "))},
        {"empty", ""},
        {"foreign", "\x89PNG\r\n\x1a\n"},
        {"the save file's bytes", std::string("\0\1\0\0\0\xff\xff\xff\xff", 9)},
    };
    for (const auto& [name, bad] : damaged) {
        std::string why;
        EXPECT_FALSE(ResumeBook::decode(bad, &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    // A well-closed file with letters no step writes is not trusted either.
    std::string body = "cratewise-resume 1\n3 0000000000000001 RRx\n";
    // Builds the closing line from the body's own fingerprint as 16 hex digits, with a 17th byte
    // in the buffer for the NUL. The checksum therefore matches and the x has to be what is
    // refused. If the closing line's form changes, change it here too, or the letters are no
    // longer what is tested.
    EXPECT_FALSE(ResumeBook::decode(body + "end " + [&] {
                     char buf[17];
                     std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)mapFingerprint(body));
                     return std::string(buf);
                 }() + "\n"));
}

TEST(ResumeFile, SavesAtomicallyReadsBackAndSetsDamageAside) {
    TempDir dir;
    const std::string path = cw::play::resumeFilePath(dir.path.string());
    EXPECT_EQ(loadResumeFile(path).status, ResumeLoad::Status::Missing);

    ASSERT_TRUE(saveResumeFile(path, twoLevels()));
    ResumeLoad back = loadResumeFile(path);
    EXPECT_EQ(back.status, ResumeLoad::Status::Ok);
    EXPECT_EQ(back.book, twoLevels());
    for (const auto& e : fs::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename(), "resume.data") << "no temporary file stays behind";

    const std::string good = readAll(path);
    // Cuts 5 bytes off the end, which falls in the closing line, so the entries themselves are
    // still whole. The unnamed stream is closed at the end of the statement, so the bytes are in
    // the file before the load.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() - 5);
    back = loadResumeFile(path);
    EXPECT_EQ(back.status, ResumeLoad::Status::Damaged);
    EXPECT_TRUE(back.book.entries().empty());
    EXPECT_EQ(back.movedTo, path + ".damaged");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readAll(path + ".damaged"), good.substr(0, good.size() - 5)) << "set aside, never deleted";

    // A second damaged file takes the next free name.
    std::ofstream(path, std::ios::binary) << "junk";
    // The name ending in .damaged is still taken by the first file, so the number 1 is added
    // instead of overwriting it.
    EXPECT_EQ(loadResumeFile(path).movedTo, path + ".damaged.1");

    // An empty book removes the file; a directory in its place is left alone.
    ASSERT_TRUE(saveResumeFile(path, twoLevels()));
    ASSERT_TRUE(saveResumeFile(path, ResumeBook()));
    EXPECT_FALSE(fs::exists(path));
    // The path is free only because the empty book has just removed the file. A directory there
    // makes the save fail and the load report Unreadable, not Damaged, and it is not moved aside.
    fs::create_directory(path);
    EXPECT_FALSE(saveResumeFile(path, twoLevels()));
    EXPECT_EQ(loadResumeFile(path).status, ResumeLoad::Status::Unreadable);
    EXPECT_TRUE(fs::is_directory(path));
}

// A save that does not wait for the disk replaces the file whole at once all the same; the file is
// then known to wait for a flush, which a flush, a save that waits or a removal ends.
TEST(ResumeFile, ASaveWithoutWaitingReplacesAtOnceAndWaitsForItsFlush) {
    TempDir dir;
    const std::string path = cw::play::resumeFilePath(dir.path.string());
    EXPECT_TRUE(cw::play::flushResumeFile(path)) << "nothing to flush";
    ASSERT_TRUE(saveResumeFile(path, twoLevels(), nullptr, false));
    EXPECT_EQ(loadResumeFile(path).book, twoLevels());
    for (const auto& e : fs::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename(), "resume.data") << "no temporary file stays behind";
    // The load just before has read the new book, so reading does not end the wait for a flush.
    EXPECT_TRUE(cw::play::resumeFileUnflushed(path));
    EXPECT_TRUE(cw::play::flushResumeFile(path));
    EXPECT_FALSE(cw::play::resumeFileUnflushed(path));

    ASSERT_TRUE(saveResumeFile(path, twoLevels(), nullptr, false));
    ASSERT_TRUE(saveResumeFile(path, twoLevels()));
    EXPECT_FALSE(cw::play::resumeFileUnflushed(path)) << "a save that waits brings the earlier one along";
    ASSERT_TRUE(saveResumeFile(path, twoLevels(), nullptr, false));
    // Not waiting is asked for here too, yet no wait is left behind, since the file it would
    // concern is gone.
    ASSERT_TRUE(saveResumeFile(path, ResumeBook{}, nullptr, false));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(cw::play::resumeFileUnflushed(path)) << "a removed file has nothing to flush";
}

TEST(ResumeFile, AnUnreadableFileIsHeldForTheRunAndALinkIsFollowed) {
    TempDir dir;
    const std::string path = cw::play::resumeFilePath(dir.path.string());
    std::ofstream(path, std::ios::binary) << "cratewise-resume 1\nwhatever a reader without permission cannot see\n";
    fs::permissions(path, fs::perms::none);
    fs::permissions(dir.path, fs::perms::all);  // the folder itself would let the file be replaced
    // Run as an ordinary user because mode bits do not stop root from reading. The checks give
    // back a number, 1 to 4 for the step that failed and 0 when all held, which is compared
    // outside.
    const int result = cwtest::asOrdinaryUser([&] {
        ResumeLoad load = loadResumeFile(path);
        if (load.status != ResumeLoad::Status::Unreadable || !load.held) return 1;
        // Neither a save nor an empty book's removal touches it, nor does a second load move it.
        if (saveResumeFile(path, twoLevels())) return 2;
        if (saveResumeFile(path, ResumeBook())) return 3;
        if (loadResumeFile(path).status != ResumeLoad::Status::Unreadable) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readAll(path), "cratewise-resume 1\nwhatever a reader without permission cannot see\n");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path)) names.insert(e.path().filename().string());
    // One name in the directory means that neither a damaged copy nor a temporary file was made.
    EXPECT_EQ(names, std::set<std::string>{"resume.data"});

    // A link to a regular file is read through and written through; the link stays.
    const fs::path other = dir.path / "linked";
    fs::create_directories(other);
    // The link gets the usual resume name and its target another name beside it, so a test can
    // reach the same file by either path.
    const std::string target = (other / "kept.data").string(), link = cw::play::resumeFilePath(other.string());
    ASSERT_TRUE(saveResumeFile(target, twoLevels()));
    fs::create_symlink(target, link);
    ResumeLoad back = loadResumeFile(link);
    ASSERT_EQ(back.status, ResumeLoad::Status::Ok);
    EXPECT_EQ(back.book, twoLevels());
    ResumeBook one;
    // This book differs from the one saved before, so finding it through the target's own path
    // proves that the save went through the link. A rename onto the link would have left a regular
    // file in its place.
    one.put({5, 7, "UU"});
    ASSERT_TRUE(saveResumeFile(link, one));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(loadResumeFile(target).book, one);
    ASSERT_TRUE(saveResumeFile(link, ResumeBook())) << "an empty book empties the link's target";
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(loadResumeFile(link).book.entries().empty());
}

}  // namespace
