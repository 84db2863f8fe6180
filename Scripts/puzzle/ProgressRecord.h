#pragma once
// The progress record `ChallengeData` as bytes and as a file. The byte form is MS-NRBF, the .NET binary
// serialization format, so records written by earlier installations read unchanged. Pure code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cw::puzzle {

constexpr int kProgressLevelCount = 750;
constexpr int32_t kNewRecordCoins = 10;

/// Library name written into new records.
inline constexpr const char* kCratewiseLibraryName =
    "Cratewise, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// Stars of a level never completed, the `levelStars2` of a new record.
extern const std::array<int32_t, kProgressLevelCount> kInitialStars;

/// The four members of `ChallengeData`, in declaration order; arrays indexed by level - 1.
struct ProgressValues {
    std::vector<int32_t> levelBestSteps2;
    std::vector<int32_t> levelStars2;
    int32_t coins = kNewRecordCoins;
    int32_t israte = 0;
    bool operator==(const ProgressValues&) const = default;
};

/// A first run's record: 750 zeros, `kInitialStars`, 10 coins, israte 0.
ProgressValues newProgressValues();

/// One `ChallengeData` as a complete MS-NRBF stream. Both arrays must hold 750 entries.
std::vector<uint8_t> encodeProgress(const ProgressValues& values,
                                    const std::string& libraryName = kCratewiseLibraryName);

/// Reads any valid MS-NRBF stream whose root is one `ChallengeData` (any library name, object ids and
/// record order). Returns nothing and a one-line reason for anything else.
std::optional<ProgressValues> decodeProgress(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

/// The record's file in the app's persistent data directory: dataDir + "/game.data".
inline std::string progressFilePath(const std::string& dataDir) {
    return dataDir + "/game.data";
}

// ---- the save file ----------------------------------------------------------------------------------

struct LoadResult {
    enum class Status { Missing, Ok, Damaged };
    Status status = Status::Missing;
    ProgressValues values;  // the file's record, or a new record when Missing or Damaged
    std::string error;      // why a Damaged file could not be read (and why it could not be moved)
    std::string movedTo;    // where a Damaged file now lies; empty if it could not be moved
};

/// Reads the record at `path` and nothing else: no file is moved or written. A missing, unreadable or
/// foreign file gives nothing and a one-line reason.
std::optional<ProgressValues> readProgressFile(const std::string& path, std::string* error = nullptr);

/// Reads the record at `path`. A file that exists but holds no readable record is never deleted: it is
/// renamed to path + ".damaged" (or ".damaged.1", ".damaged.2", ... when taken). Writes nothing.
LoadResult loadProgressFile(const std::string& path);

/// Writes `size` bytes to `fd`; returns bytes written or -1 with errno set, like POSIX write(2).
using ProgressWriteFn = std::function<long(int fd, const uint8_t* data, std::size_t size)>;

/// Replaces the record at `path` atomically: writes a temporary file beside it, flushes it to disk and
/// renames it over `path`, so an interrupted save leaves the old record or the new one. `write`
/// replaces write(2), for tests that cut a save short. On failure the old file is untouched and the
/// temporary file removed.
bool saveProgressFile(const std::string& path, const ProgressValues& values, std::string* error = nullptr,
                      const ProgressWriteFn& write = {});

/// The start scene's view of the record: the file's values, or a new record's when the file is missing
/// or unreadable. Never writes, moves or creates anything.
ProgressValues readProgressForStartScene(const std::string& path);

}  // namespace cw::puzzle
