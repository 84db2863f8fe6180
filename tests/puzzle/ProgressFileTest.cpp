/*
 * Saves, loads and deliberately spoils a progress record in temporary directories, checking both
 * the values that come back and what is left on disk. Values go through the encoder into
 * game.data, and a load returns them with a status telling a good, missing, damaged or unreadable
 * file apart. A damaged file is renamed so that play can start over, while an unreadable one stays
 * in place and the keeper holds later saves in memory. Many tests end by comparing the directory's
 * full list of names, which exposes leftover partial files as well as lost ones.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "puzzle/ProgressRecord.h"

namespace {

namespace fs = std::filesystem;
using cw::puzzle::LoadResult;
using cw::puzzle::ProgressValues;

// An existing file is truncated first, and the temporary stream closes before the function
// returns, so a load on the next line sees all the bytes.
void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A file that cannot be opened reads as an empty vector, the same as an empty file.
std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists one level only and does not follow links, so a dangling link still counts as an entry. The
// set makes comparisons independent of directory order.
std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// The -1 makes a negative number pass through the byte form along with the ordinary ones.
ProgressValues someValues() {
    ProgressValues v = cw::puzzle::newProgressValues();
    v.levelBestSteps2[4] = 12;
    v.levelStars2[4] = 2;
    v.levelBestSteps2[7] = -1;
    v.coins = 3;
    return v;
}

class ProgressFile : public ::testing::Test {
  protected:
    cwtest::TempDir dir;
    // Initialised from dir, so it must stay declared after it: members are built in declaration
    // order.
    fs::path file = dir.path() / "game.data";
};

TEST_F(ProgressFile, MissingFileGivesNewRecordAndCreatesNothing) {
    LoadResult r = cw::puzzle::loadProgressFile(file.string());
    EXPECT_EQ(r.status, LoadResult::Status::Missing);
    EXPECT_EQ(r.values, cw::puzzle::newProgressValues());
    // The start scene's reader is checked before the directory is listed, so the empty listing
    // covers both ways of reading.
    EXPECT_EQ(cw::puzzle::readProgressForStartScene(file.string()), cw::puzzle::newProgressValues());
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(ProgressFile, SavedRecordLoadsBackAndIsOurByteForm) {
    std::string error;
    ASSERT_TRUE(cw::puzzle::saveProgressFile(file.string(), someValues(), &error)) << error;
    // Pins the file to exactly what the encoder produces, with nothing added before or after.
    EXPECT_EQ(readBytes(file), cw::puzzle::encodeProgress(someValues()));
    LoadResult r = cw::puzzle::loadProgressFile(file.string());
    EXPECT_EQ(r.status, LoadResult::Status::Ok);
    EXPECT_EQ(r.values, someValues());
    EXPECT_EQ(cw::puzzle::readProgressForStartScene(file.string()), someValues());

    // A save replaces the record and leaves nothing else behind.
    ProgressValues next = someValues();
    next.coins = 99;
    ASSERT_TRUE(cw::puzzle::saveProgressFile(file.string(), next, &error)) << error;
    EXPECT_EQ(cw::puzzle::loadProgressFile(file.string()).values, next);
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"game.data"});
}

TEST_F(ProgressFile, DamagedFileIsMovedAsideUnderAFreeName) {
    // Half of a valid encoding, as a record cut off in the middle would look.
    const std::vector<uint8_t> damaged = [] {
        auto b = cw::puzzle::encodeProgress(someValues());
        b.resize(b.size() / 2);
        return b;
    }();
    // Names already in use in each round. In the last round .damaged and .damaged.1 both exist, so
    // the file has to end up as .damaged.2.
    const std::vector<std::vector<std::string>> taken = {
        {}, {"game.data.damaged"}, {"game.data.damaged", "game.data.damaged.1"}};
    const std::string expected[] = {"game.data.damaged", "game.data.damaged.1", "game.data.damaged.2"};
    for (std::size_t i = 0; i < taken.size(); ++i) {
        cwtest::TempDir d;
        fs::path f = d.path() / "game.data";
        // The round number in the second byte gives the older files known contents, so overwriting
        // one of them would show.
        for (const auto& name : taken[i]) writeBytes(d.path() / name, {uint8_t('x'), uint8_t(i)});
        writeBytes(f, damaged);
        LoadResult r = cw::puzzle::loadProgressFile(f.string());
        EXPECT_EQ(r.status, LoadResult::Status::Damaged);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.values, cw::puzzle::newProgressValues());
        EXPECT_EQ(r.movedTo, (d.path() / expected[i]).string());
        EXPECT_EQ(readBytes(r.movedTo), damaged);
        EXPECT_FALSE(fs::exists(f));
        for (const auto& name : taken[i])
            EXPECT_EQ(readBytes(d.path() / name), (std::vector<uint8_t>{'x', uint8_t(i)}));
        // The next load finds no file and starts over.
        EXPECT_EQ(cw::puzzle::loadProgressFile(f.string()).status, LoadResult::Status::Missing);
    }
}

TEST_F(ProgressFile, StartSceneReaderLeavesADamagedFileWhereItIs) {
    // An empty file, plain text, and an encoded record whose levelStars2 has been resized to 749
    // entries. The loader must call all three damaged.
    const std::vector<std::vector<uint8_t>> contents = {
        {}, {'h', 'e', 'l', 'l', 'o'}, cw::puzzle::encodeProgress([] {
            ProgressValues v = someValues();
            v.levelStars2.resize(749);
            return v;
        }())};
    for (const auto& bytes : contents) {
        writeBytes(file, bytes);
        EXPECT_EQ(cw::puzzle::readProgressForStartScene(file.string()), cw::puzzle::newProgressValues());
        // The bytes and the listing are checked before the full load below, because that load does
        // move the file away.
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"game.data"});
        EXPECT_EQ(cw::puzzle::loadProgressFile(file.string()).status, LoadResult::Status::Damaged);
        // The load has just renamed the file to this name; left there, it would break the next
        // round's check for a single entry.
        fs::remove(dir.path() / "game.data.damaged");
    }
}

TEST_F(ProgressFile, SaveCutShortKeepsTheOldRecord) {
    ASSERT_TRUE(cw::puzzle::saveProgressFile(file.string(), someValues()));
    const std::vector<uint8_t> before = readBytes(file);

    ProgressValues next = someValues();
    next.coins = 1234;
    struct Case {
        const char* name;
        // Takes the place of the system write: it returns the number of bytes taken, or -1 with
        // errno set.
        cw::puzzle::ProgressWriteFn write;
    };
    // The first writer passes on 3000 bytes in total and then fails, so it needs a record that
    // encodes to more than that. The last one returns 0 without an error, which a save must report
    // as a failure rather than retry for ever.
    const Case cases[] = {
        {"fails half way",
         [sent = std::size_t(0)](int fd, const uint8_t* data, std::size_t size) mutable -> long {
             // The comma sets errno first and then yields -1 as the returned value.
             if (sent >= 3000) return errno = EIO, -1;
             long n = ::write(fd, data, std::min<std::size_t>(size, 3000 - sent));
             sent += std::size_t(n);
             return n;
         }},
        {"disk full at once", [](int, const uint8_t*, std::size_t) -> long { return errno = ENOSPC, -1; }},
        {"writes nothing", [](int, const uint8_t*, std::size_t) -> long { return 0; }},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(cw::puzzle::saveProgressFile(file.string(), next, &error, c.write)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(readBytes(file), before) << c.name;
        EXPECT_EQ(cw::puzzle::loadProgressFile(file.string()).values, someValues()) << c.name;
        // A partly written new record must not stay behind under another name either.
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"game.data"}) << c.name;
    }

    // Short and interrupted writes are carried on, not taken for failures.
    bool interrupted = false;
    // The first call fails with EINTR and each later one takes at most 7 bytes, so a record of
    // over 3000 bytes needs at least 429 successful writes.
    auto trickle = [&](int fd, const uint8_t* data, std::size_t size) -> long {
        if (!interrupted) return interrupted = true, errno = EINTR, -1;
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    };
    std::string error;
    ASSERT_TRUE(cw::puzzle::saveProgressFile(file.string(), next, &error, trickle)) << error;
    EXPECT_EQ(cw::puzzle::loadProgressFile(file.string()).values, next);
}

TEST_F(ProgressFile, SaveRefusesWhatItCannotWrite) {
    std::string error;
    // The parent directory does not exist, and the empty listing at the end shows that the save
    // did not create it.
    EXPECT_FALSE(cw::puzzle::saveProgressFile((dir.path() / "no-such-dir" / "game.data").string(),
                                              someValues(), &error));
    EXPECT_FALSE(error.empty());
    ProgressValues bad = someValues();
    // A record with an array of the wrong length is refused before any file appears.
    bad.levelBestSteps2.resize(10);
    EXPECT_FALSE(cw::puzzle::saveProgressFile(file.string(), bad, &error));
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(ProgressFile, AFileThatCannotBeOpenedOrReadIsUnreadableAndLeftAlone) {
    ::alarm(60);  // a blocking open of a FIFO fails the test instead of stalling the suite
    // Each entry puts something other than a readable file at the given path. The lambdas return
    // nothing because ASSERT_EQ leaves its function with a plain return.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"dangling link", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); }},
    };
    for (const auto& [what, make] : cases) {
        cwtest::TempDir d;
        const fs::path f = d.path() / "game.data";
        make(f);
        LoadResult r = cw::puzzle::loadProgressFile(f.string());
        // The dangling link matters here: its target does not exist, yet it must count as
        // unreadable and not as missing.
        EXPECT_EQ(r.status, LoadResult::Status::Unreadable) << what;
        EXPECT_FALSE(r.error.empty()) << what;
        EXPECT_EQ(r.values, cw::puzzle::newProgressValues()) << what;
        EXPECT_EQ(entries(d.path()), std::set<std::string>{"game.data"}) << what;

        // Over a run the file is held: saves stay in memory and loads give them back.
        auto& keeper = cw::puzzle::ProgressKeeper::of(f.string());
        EXPECT_EQ(keeper.load().status, LoadResult::Status::Unreadable) << what;
        EXPECT_TRUE(keeper.held()) << what;
        EXPECT_EQ(keeper.save(someValues()), cw::puzzle::ProgressKeeper::SaveOutcome::Held) << what;
        EXPECT_EQ(keeper.load().values, someValues()) << what;
        EXPECT_EQ(keeper.peek(), someValues()) << what;
        EXPECT_EQ(entries(d.path()), std::set<std::string>{"game.data"}) << what;
        // Catches a held save that put a regular file in place of the original entry, which the
        // name listing alone would not show.
        EXPECT_FALSE(fs::is_regular_file(f)) << what;
    }
    ::alarm(0);

    // A record its reader may not open: wrong owner or mode.
    ASSERT_TRUE(cw::puzzle::saveProgressFile(file.string(), someValues()));
    ::chmod(file.c_str(), 0);
    // Root can open a file whatever its mode bits say, so the check has to run as an ordinary
    // user. The lambda folds its results into 0 or 1, which comes back as the status.
    const int status = cwtest::asOrdinaryUser([&] {
        LoadResult r = cw::puzzle::loadProgressFile(file.string());
        auto& keeper = cw::puzzle::ProgressKeeper::of(file.string());
        // The && runs left to right, so the keeper has tried to load, and found the file
        // unreadable, before it is asked to save.
        bool ok = r.status == LoadResult::Status::Unreadable && keeper.load().newlyHeld &&
                  keeper.save(cw::puzzle::newProgressValues()) == cw::puzzle::ProgressKeeper::SaveOutcome::Held;
        return ok ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    ::chmod(file.c_str(), 0600);
    // The old values are still there, so the new record given to the held keeper never reached the
    // file.
    EXPECT_EQ(cw::puzzle::readProgressFile(file.string()), someValues());
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"game.data"});
}

TEST_F(ProgressFile, KeeperSavesAndMovesADamagedRecordAsideWhileTheFileCanBeRead) {
    auto& keeper = cw::puzzle::ProgressKeeper::of(file.string());
    EXPECT_EQ(keeper.load().status, LoadResult::Status::Missing);
    EXPECT_EQ(keeper.save(someValues()), cw::puzzle::ProgressKeeper::SaveOutcome::Saved);
    EXPECT_EQ(keeper.load().values, someValues());
    writeBytes(file, {'x'});
    LoadResult r = keeper.load();
    EXPECT_EQ(r.status, LoadResult::Status::Damaged);
    // Damage does not put the keeper on hold as an unreadable file does: the bad bytes are out of
    // the way under another name and the path is free for the next save.
    EXPECT_FALSE(r.newlyHeld);
    EXPECT_EQ(r.values, cw::puzzle::newProgressValues());
    EXPECT_FALSE(keeper.held());
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"game.data.damaged"});
}

TEST_F(ProgressFile, SaveReplacesOnlyARegularFileAndFollowsALinkToOne) {
    const fs::path fifo = dir.path() / "fifo", folder = dir.path() / "folder", toDevice = dir.path() / "dev";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    // Writing through this link would appear to succeed while the device discarded every byte.
    fs::create_symlink("/dev/null", toDevice);
    for (const fs::path& p : {fifo, folder, toDevice}) {
        std::string error;
        EXPECT_FALSE(cw::puzzle::saveProgressFile(p.string(), someValues(), &error)) << p;
        // The refusal has to give the kind of file as its reason, not just some failure.
        EXPECT_NE(error.find("regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_symlink(toDevice));
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"dev", "fifo", "folder"}));

    const fs::path link = dir.path() / "link";
    // The target is relative, so it resolves inside the link's own directory. game.data does not
    // exist yet, which makes the first save below a save through a link to nothing.
    fs::create_symlink("game.data", link);
    EXPECT_FALSE(cw::puzzle::saveProgressFile(link.string(), someValues())) << "a link to nothing";
    writeBytes(file, {'o', 'l', 'd'});
    ASSERT_TRUE(cw::puzzle::saveProgressFile(link.string(), someValues()));
    // Renaming a new file over the link itself would have destroyed it; the save has to replace
    // the file the link points to.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(cw::puzzle::readProgressFile(file.string()), someValues());
}

}  // namespace
