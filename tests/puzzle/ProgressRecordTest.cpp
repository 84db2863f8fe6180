/*
 * Checks the conversion of ProgressValues to MS-NRBF bytes and back, without touching the disk
 * except to read fixtures. Fixture records fix the exact byte form, and the Stream builder
 * composes other layouts by hand, some that must decode and some that must be refused. A refusal
 * has to give a reason on one line. Random values, mangled records and streams with huge counts
 * then probe round trips, stability and memory use, the last in a child process with a limited
 * address space.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "puzzle/ProgressRecord.h"

namespace {

using cw::puzzle::decodeProgress;
using cw::puzzle::encodeProgress;
using cw::puzzle::ProgressValues;

// The library name stored in the fixtures. Encoding must be given the same name to reproduce their
// bytes.
const std::string kGameScripts = "GameScripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> vector(const std::string& name) {
    std::ifstream in(std::string(CW_FIXTURE_DIR) + "/nrbf/" + name, std::ios::binary);
    // Without this check a missing fixture would read as an empty stream and look like a decoding
    // failure.
    if (!in) throw std::runtime_error("test vector missing: " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Describes by hand what played.data contains; entries not set here keep their new-record values.
// If the fixture changes, this must change with it.
ProgressValues playedValues() {
    ProgressValues v = cw::puzzle::newProgressValues();
    v.levelBestSteps2[0] = 30;
    v.levelBestSteps2[4] = 12;
    v.levelBestSteps2[7] = -1;
    v.levelStars2[0] = 2;
    v.levelStars2[4] = 2;
    v.coins = 37;
    return v;
}

// Hand-made MS-NRBF streams, for layouts other than the one the writer uses.
struct Stream {
    std::vector<uint8_t> b;
    // The comma expression appends the byte and then yields the stream, so that calls can be
    // chained.
    Stream& u8(uint8_t v) { return b.push_back(v), *this; }
    Stream& i32(int32_t v) {
        // Little-endian, lowest byte first: 750 is 0x2EE and becomes EE 02 00 00. Going through
        // uint32_t keeps negative values well defined, so -1 becomes FF FF FF FF.
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Stream& str(const std::string& s) {
        // The format stores string lengths seven bits to a byte, with the high bit meaning that
        // more follows. A single byte is thus right only below 128; "coins" gives 05 and then its
        // five letters.
        u8(uint8_t(s.size()));  // names here are shorter than 128
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, the id of the root object, the header id, then major version 1 and minor
    // version 0: 17 bytes in all. A valid stream starts with this record.
    Stream& header(int32_t root) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& library(int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
    Stream& intArray(int32_t id, const std::vector<int32_t>& v) {
        // An ArraySinglePrimitive record: type 15, object id, element count, and primitive type 8
        // for Int32, with the elements following directly.
        u8(15).i32(id).i32(int32_t(v.size())).u8(8);
        for (int32_t x : v) i32(x);
        return *this;
    }
    // BinaryArray record of shape Single, rank 1, Int32 elements.
    Stream& binaryIntArray(int32_t id, const std::vector<int32_t>& v) {
        // After the id come shape 0 for Single, rank 1, the one length, element kind 0 for
        // primitive, and primitive type 8 for Int32.
        u8(7).i32(id).u8(0).i32(1).i32(int32_t(v.size())).u8(0).u8(8);
        for (int32_t x : v) i32(x);
        return *this;
    }
    // ClassWithMembersAndTypes head for ChallengeData; the member values follow.
    Stream& typedClass(int32_t id, int32_t library,
                       const std::vector<std::string>& names = {"levelBestSteps2", "levelStars2", "coins",
                                                                "israte"},
                       const std::string& className = "ChallengeData", uint8_t arrayElement = 8) {
        u8(5).i32(id).str(className).i32(int32_t(names.size()));
        for (const auto& n : names) str(n);
        // The format lists the kinds of all members first and their extra type information
        // afterwards, hence two loops. Names starting with "level" are primitive arrays (7), the
        // others primitives (0). The default names give 7 7 0 0, then 8 8 8 8.
        for (const auto& n : names) u8(n.rfind("level", 0) == 0 ? 7 : 0);
        for (const auto& n : names) u8(n.rfind("level", 0) == 0 ? arrayElement : 8);
        // The library id closes the head, so a caller must append one value per name next, in the
        // order of names.
        return i32(library);
    }
    // A MemberReference stands in for an object that is stored elsewhere in the stream, before or
    // after this point.
    Stream& ref(int32_t id) { return u8(9).i32(id); }
    Stream& end() { return u8(11); }
};

TEST(ProgressRecord, ReadsRecordsWrittenByTheDotNetSerializer) {
    const std::pair<const char*, ProgressValues> cases[] = {{"new.data", cw::puzzle::newProgressValues()},
                                                            {"played.data", playedValues()}};
    for (const auto& [file, expected] : cases) {
        std::vector<uint8_t> bytes = vector(file);
        // Both fixtures have the same size because numbers take four bytes whatever their value;
        // the two arrays account for 6000 of the 6204 bytes.
        ASSERT_EQ(bytes.size(), 6204u) << file;
        std::string error;
        auto values = decodeProgress(bytes, &error);
        ASSERT_TRUE(values) << file << ": " << error;
        EXPECT_EQ(*values, expected) << file;
        // Same library name, same values: the very same bytes.
        EXPECT_EQ(encodeProgress(expected, kGameScripts), bytes) << file;
    }
}

TEST(ProgressRecord, NewRecordValues) {
    ProgressValues v = cw::puzzle::newProgressValues();
    EXPECT_EQ(v.levelBestSteps2, std::vector<int32_t>(750, 0));
    EXPECT_EQ(v.levelStars2, std::vector<int32_t>(750, -1));
    // The constant table is checked separately from the vector that newProgressValues returns.
    EXPECT_TRUE(std::all_of(cw::puzzle::kInitialStars.begin(), cw::puzzle::kInitialStars.end(),
                            [](int32_t s) { return s == -1; }));
    EXPECT_EQ(v.coins, 10);
    EXPECT_EQ(v.israte, 0);
}

TEST(ProgressRecord, RandomValuesRoundTripUnderAnyLibraryName) {
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    // The 300-letter name needs a two-byte length prefix: 300 = 2 * 128 + 44, stored as AC 02.
    // That path is not reached by the shorter names.
    const std::string names[] = {cw::puzzle::kCratewiseLibraryName, "", std::string(300, 'L')};
    for (int round = 0; round < 20; ++round) {
        ProgressValues v;
        for (int i = 0; i < 750; ++i) {
            v.levelBestSteps2.push_back(any(rng));
            v.levelStars2.push_back(any(rng));
        }
        v.coins = any(rng);
        v.israte = any(rng);
        // The 20 rounds cycle through the three names, so the first two are used seven times each
        // and the last six times.
        std::vector<uint8_t> bytes = encodeProgress(v, names[round % 3]);
        std::string error;
        auto back = decodeProgress(bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, v);
    }
    const std::vector<uint8_t> ours = encodeProgress(cw::puzzle::newProgressValues());
    const std::string lib = cw::puzzle::kCratewiseLibraryName;
    // Called without a library name, encodeProgress has to use the default one; its letters must
    // appear somewhere in the bytes.
    EXPECT_NE(std::search(ours.begin(), ours.end(), lib.begin(), lib.end()), ours.end());
}

TEST(ProgressRecord, AcceptsOtherValidLayouts) {
    // All layouts below carry these same values, so one expected result serves for the whole
    // table.
    const ProgressValues v = playedValues();
    const auto& steps = v.levelBestSteps2;
    const auto& stars = v.levelStars2;
    const std::string other =
        "Other.Scripts, Version=3.2.1.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
    // What must hold across the layouts is that values are matched by member name and arrays by
    // object id, not by position. In the first, the stars come first as id 500 and the steps later
    // as id -3, yet the references put each in its place.
    const std::pair<const char*, Stream> cases[] = {
        {"arrays before the class, other ids and library", Stream()
                                                               .header(77)
                                                               .intArray(500, stars)
                                                               .library(9, other)
                                                               .intArray(-3, steps)
                                                               .typedClass(77, 9)
                                                               .ref(-3)
                                                               .ref(500)
                                                               .i32(37)
                                                               .i32(0)
                                                               .end()},
        {"members in another order",
         Stream()
             .header(1)
             .library(2, other)
             .typedClass(1, 2, {"coins", "levelStars2", "israte", "levelBestSteps2"})
             .i32(37)
             .ref(4)
             .i32(0)
             .ref(3)
             .intArray(3, steps)
             .intArray(4, stars)
             .end()},
        {"arrays inline as member values", Stream()
                                               .header(1)
                                               .library(2, other)
                                               .typedClass(1, 2)
                                               .intArray(3, steps)
                                               .intArray(4, stars)
                                               .i32(37)
                                               .i32(0)
                                               .end()},
        {"general array records, library declared just before use", Stream()
                                                                        .header(1)
                                                                        .library(2, other)
                                                                        .typedClass(1, 2)
                                                                        .ref(3)
                                                                        .ref(4)
                                                                        .i32(37)
                                                                        .i32(0)
                                                                        .binaryIntArray(3, steps)
                                                                        .binaryIntArray(4, stars)
                                                                        .end()},
        {"class without member types",
         [&] {
             Stream s;
             // Record type 3, ClassWithMembers, has names but no member types; the library id
             // follows the names directly.
             s.header(1).library(2, other).u8(3).i32(1).str("ChallengeData").i32(4);
             for (const char* n : {"levelBestSteps2", "levelStars2", "coins", "israte"}) s.str(n);
             // With no declared types, each plain number has to carry its own: record type 8,
             // primitive type 8 for Int32, then the value. The arrays need no such wrapper, as
             // their records state their element type.
             s.i32(2).ref(3).ref(4).u8(8).u8(8).i32(37).u8(8).u8(8).i32(0);
             return s.intArray(3, steps).intArray(4, stars).end();
         }()},
        {"an unrelated string object beside the record", Stream()
                                                             .header(1)
                                                             .u8(6)
                                                             .i32(90)
                                                             .str("note")
                                                             .library(2, other)
                                                             .typedClass(1, 2)
                                                             .ref(3)
                                                             .ref(4)
                                                             .i32(37)
                                                             .i32(0)
                                                             .intArray(3, steps)
                                                             .intArray(4, stars)
                                                             .end()},
    };
    for (const auto& [name, stream] : cases) {
        std::string error;
        auto back = decodeProgress(stream.b, &error);
        ASSERT_TRUE(back) << name << ": " << error;
        EXPECT_EQ(*back, v) << name;
    }
}

TEST(ProgressRecord, RejectsEverythingElseWithOneLineReason) {
    const std::vector<uint8_t> good = vector("new.data");
    const std::vector<int32_t> zeros(750, 0), stars(750, -1);
    // Overwrites the first match in place. Both texts must be equally long, so that length
    // prefixes and offsets stay valid and only the name is wrong; the text searched for must occur
    // in the fixture.
    auto patched = [&](const std::string& from, const std::string& to) {
        std::vector<uint8_t> b = good;
        auto at = std::search(b.begin(), b.end(), from.begin(), from.end());
        std::copy(to.begin(), to.end(), at);
        return b;
    };
    // The encoder writes whatever lengths it is given, so these two records are well-formed
    // streams that break only the rule of 750 entries per array.
    ProgressValues shortStars = cw::puzzle::newProgressValues();
    shortStars.levelStars2.pop_back();
    ProgressValues longSteps = cw::puzzle::newProgressValues();
    longSteps.levelBestSteps2.push_back(0);
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> version = good;
    // The type byte, root id and header id take 1 + 4 + 4 bytes, so the major version begins at
    // offset 9, and its low byte is changed from 1 to 2.
    version[9] = 2;  // major version

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'{', '"', 'c', 'o', 'i', 'n', 's', '"', ':', '1', '}'}},
        {"trailing byte", trailing},
        {"version 2.0", version},
        {"other class", patched("ChallengeData", "ChallengeDatb")},
        {"other member", patched("coins", "coinz")},
        {"749 stars", encodeProgress(shortStars)},
        {"751 steps", encodeProgress(longSteps)},
        {"Int64 arrays",
         [&] {
             Stream s;
             s.header(1)
                 .library(2, "L")
                 .typedClass(1, 2, {"levelBestSteps2", "levelStars2", "coins", "israte"}, "ChallengeData", 9)
                 .ref(3)
                 .ref(4)
                 .i32(10)
                 .i32(0);
             for (int id : {3, 4}) {
                 // Primitive type 9 is Int64. The 750 elements of 8 bytes equal 1500 zero Int32
                 // values, so the array is complete and only its element type is unacceptable.
                 s.u8(15).i32(id).i32(750).u8(9);
                 for (int i = 0; i < 1500; ++i) s.i32(0);
             }
             return s.end().b;
         }()},
        {"three members", Stream()
                              .header(1)
                              .library(2, "L")
                              .typedClass(1, 2, {"levelBestSteps2", "levelStars2", "coins"})
                              .ref(3)
                              .ref(4)
                              .i32(10)
                              .intArray(3, zeros)
                              .intArray(4, stars)
                              .end()
                              .b},
        {"null array",
         [&] {
             Stream s = Stream().header(1).library(2, "L").typedClass(1, 2);
             // Record type 10 is a null in the place of the reference to the stars.
             return s.ref(3).u8(10).i32(10).i32(0).intArray(3, zeros).end().b;
         }()},
        {"dangling reference", Stream()
                                   .header(1)
                                   .library(2, "L")
                                   .typedClass(1, 2)
                                   .ref(3)
                                   .ref(4)
                                   .i32(10)
                                   .i32(0)
                                   .intArray(3, zeros)
                                   .end()
                                   .b},
        {"undeclared library", Stream()
                                   .header(1)
                                   .typedClass(1, 2)
                                   .ref(3)
                                   .ref(4)
                                   .i32(10)
                                   .i32(0)
                                   .intArray(3, zeros)
                                   .intArray(4, stars)
                                   .end()
                                   .b},
        {"root is an array", Stream()
                                 .header(3)
                                 .library(2, "L")
                                 .typedClass(1, 2)
                                 .ref(3)
                                 .ref(4)
                                 .i32(10)
                                 .i32(0)
                                 .intArray(3, zeros)
                                 .intArray(4, stars)
                                 .end()
                                 .b},
        {"duplicate id", Stream()
                             .header(1)
                             .library(2, "L")
                             .typedClass(1, 2)
                             .ref(3)
                             .ref(4)
                             .i32(10)
                             .i32(0)
                             .intArray(3, zeros)
                             .intArray(3, stars)
                             .end()
                             .b},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(decodeProgress(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        // The reason must stay on one line, because the command-line tests expect an error of
        // exactly one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << name;
    }
    // Every cut of a real record is refused.
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::string error;
        // Sizes run from 0 to one byte less than the whole record. ASSERT stops at the first
        // accepted cut instead of reporting thousands of failures.
        ASSERT_FALSE(decodeProgress(std::vector<uint8_t>(good.begin(), good.begin() + size), &error)) << size;
        ASSERT_FALSE(error.empty()) << size;
    }
}

TEST(ProgressRecord, MangledRecordsNeverCrashTheReader) {
    const std::vector<uint8_t> good = vector("played.data");
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> b = good;
        // One to three edits per round, each overwriting, deleting or inserting a byte. The
        // position is drawn from the current size, since an earlier edit may have changed it.
        for (int k = 1 + rng() % 3; k > 0; --k) {
            std::size_t at = rng() % b.size();
            switch (rng() % 3) {
                case 0:
                    b[at] = uint8_t(rng());
                    break;
                case 1:
                    b.erase(b.begin() + at);
                    break;
                default:
                    b.insert(b.begin() + at, uint8_t(rng()));
                    break;
            }
        }
        std::string error;
        auto values = decodeProgress(b, &error);
        // Either outcome is allowed, since a changed byte inside an array element still leaves a
        // valid record. What must hold is that an accepted record has 750 entries in each array
        // and a refused one has a one-line reason.
        if (values) {
            EXPECT_EQ(values->levelBestSteps2.size(), 750u);
            EXPECT_EQ(values->levelStars2.size(), 750u);
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The feature test is
// nested because a compiler without __has_feature could not parse the call in the same condition.
#define CW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CW_ADDRESS_SANITIZER 1
#endif
#endif

// Streams of 16 MB whose counts claim far more than a progress record holds.
std::vector<std::pair<const char*, std::vector<uint8_t>>> hostileStreams() {
    constexpr std::size_t kSize = 16u << 20;
    // Takes the stream by value and repeats unit as long as another whole copy fits within kSize,
    // so the result may end a few bytes short of it.
    auto fill = [&](Stream s, const std::vector<uint8_t>& unit) {
        while (s.b.size() + unit.size() <= kSize) s.b.insert(s.b.end(), unit.begin(), unit.end());
        return s.b;
    };
    auto members = [&](const std::string& className) {
        Stream s = Stream().header(1).library(2, "L");
        s.u8(5).i32(1).str(className).i32(0);
        // The count was just written as 0 in the last four bytes; its offset is kept so it can be
        // patched once the final size is known.
        const std::size_t at = s.b.size() - 4;
        std::vector<uint8_t> b = fill(s, {0});  // empty names, one byte each: all that remains
        // The count equals the bytes that remain, so a check that it fits in the stream would
        // pass. For "ChallengeData" the fields up to and including the count take 47 bytes, which
        // leaves 16777216 - 47 = 16777169 claimed names.
        const uint32_t count = uint32_t(b.size() - at - 4);
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(count >> (8 * i));
        return b;
    };
    // Six bytes per object, so about 2.8 million of them fit. A reader that keeps a large entry
    // for each would use many times the size of the stream.
    std::vector<uint8_t> oneString = Stream().u8(6).i32(7).str("").b;
    // A ClassWithId record of 9 bytes: object 9 reuses the class description of object 5, which
    // the stream below defines with no members, so no values follow.
    std::vector<uint8_t> oneInstance = Stream().u8(1).i32(9).i32(5).b;
    return {
        {"ChallengeData claiming 16 million members", members("ChallengeData")},
        {"another class with 16 million members", members("Other")},
        {"16 MB of string objects", fill(Stream().header(1), oneString)},
        {"16 MB of class instances",
         fill(Stream().header(1).u8(2).i32(5).str("Other").i32(0), oneInstance)},
        {"an array claiming 2^31 - 1 integers", Stream().header(1).u8(15).i32(3).i32(INT32_MAX).u8(8).end().b},
        {"an object array of 2^31 - 1 nulls in runs",
         [] {
             Stream s = Stream().header(1).u8(16).i32(3).i32(INT32_MAX);
             // Each record of type 14 stands for a run of nulls. Seven runs of 2^28 and one of
             // 268435455 add up to 2147483647, so 40 bytes of runs fill the whole claimed array.
             for (int i = 0; i < 8; ++i) s.u8(14).i32(i < 7 ? 1 << 28 : INT32_MAX - 7 * (1 << 28));
             return s.end().b;
         }()},
    };
}

TEST(ProgressRecord, HostileCountsCostMemoryWithinASmallMultipleOfTheStream) {
#ifdef CW_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit and the sanitizer's shadow memory do not mix";
#else
    // Built before the fork, so that their memory is already part of the child's size when the
    // limit is worked out and doesn't use up the allowance.
    const auto streams = hostileStreams();
    // The child may map little more than it has now: 8 times the stream size.
    pid_t pid = ::fork();
    if (pid == 0) {
        long pages = 0;
        // The first field of statm is the process's total mapped size in pages.
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit{};
        // The current size plus 128 MiB, which is 8 * 16 MiB. Limiting the address space makes an
        // oversized allocation fail at once, even if its pages would never be touched.
        limit.rlim_cur = limit.rlim_max = rlim_t(pages) * ::sysconf(_SC_PAGESIZE) + (128u << 20);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(100);
        int refused = 0;
        for (const auto& [name, bytes] : streams) {
            std::string error;
            try {
                // Adds 1 only if the stream was refused and a reason was given, so exit code 102
                // also covers a refusal with an empty error.
                refused += !decodeProgress(bytes, &error) && !error.empty();
            } catch (const std::bad_alloc&) {
                ::_exit(101);
            }
        }
        ::_exit(refused == int(streams.size()) ? 0 : 102);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // If a signal ended the child, as in a crash, there is no exit code to read, so the test stops
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "101: out of memory, 102: a stream was accepted";
#endif
}

}  // namespace
