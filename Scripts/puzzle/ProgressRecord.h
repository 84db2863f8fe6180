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

#include "puzzle/KeptFile.h"
#include "puzzle/LevelText.h"

namespace cw::puzzle {

constexpr int32_t kNewRecordCoins = 10;

/// Library name written into new records.
inline constexpr const char* kCratewiseLibraryName =
    "Cratewise, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// Stars of a level never completed, the `levelStars2` of a new record.
extern const std::array<int32_t, kLevelCount> kInitialStars;

/// The four members of `ChallengeData`, in declaration order; arrays indexed by level - 1.
struct ProgressValues {
    std::vector<int32_t> levelBestSteps2;
    std::vector<int32_t> levelStars2;
    int32_t coins = kNewRecordCoins;
    int32_t israte = 0;
    bool operator==(const ProgressValues&) const = default;
};

/// `balance` + `amount`, held within the int32 range instead of wrapping round.
inline int32_t addCoins(int32_t balance, int32_t amount) {
    const int64_t sum = int64_t(balance) + amount;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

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
    using Status = LoadStatus;
    Status status = Status::Missing;
    ProgressValues values;  // the file's record, or a new record when Missing, Damaged or Unreadable
    std::string error;      // why the file could not be read (and why it could not be moved)
    std::string movedTo;    // where a Damaged file now lies; empty if it could not be moved
    bool newlyHeld = false;  // ProgressKeeper only: from this load on the file is left alone
};

/// Reads the record at `path` and nothing else: no file is moved or written. A missing, unreadable or
/// foreign file gives nothing and a one-line reason.
std::optional<ProgressValues> readProgressFile(const std::string& path, std::string* error = nullptr);

/// Reads the record at `path`. A file that cannot be opened or read (no permission, not a regular
/// file, a read error) is Unreadable and left where it is. A regular file that was read and holds no
/// readable record is Damaged; it is never deleted but renamed to path + ".damaged" (or ".damaged.1",
/// ".damaged.2", ... when taken), and stays where it is when even that fails. Writes nothing.
LoadResult loadProgressFile(const std::string& path);

enum class ReadFault { None, Unreadable, TooLarge };

/// A whole regular file of at most 16 MB, or nothing, a one-line reason and why: Unreadable when it
/// cannot be opened or read (no permission, not a regular file), TooLarge beyond the limit. Opens
/// without blocking, so a FIFO or device under the name never hangs the reader.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::string* error, ReadFault* fault);

/// Where a save to `path` writes: `path` itself, or the regular file a symbolic link at `path` points
/// to. False with a reason for anything else under the name (a folder, a device, a dangling link).
bool saveTarget(const std::string& path, std::string* target, std::string* error);

/// Writes `size` bytes to `fd`; returns bytes written or -1 with errno set, like POSIX write(2).
using ProgressWriteFn = std::function<long(int fd, const uint8_t* data, std::size_t size)>;

/// Replaces the record at `path` atomically: writes a temporary file beside it, flushes it to disk and
/// renames it over `path`, so an interrupted save leaves the old record or the new one. `write`
/// replaces write(2), for tests that cut a save short. On failure the old file is untouched and the
/// temporary file removed. A `path` that exists and is neither a regular file nor a symbolic link to
/// one is refused; a link keeps pointing where it did and its target gets the record.
bool saveProgressFile(const std::string& path, const ProgressValues& values, std::string* error = nullptr,
                      const ProgressWriteFn& write = {});

/// Replaces `target` with `size` bytes atomically: a temporary file beside it (target + ".tmp." + pid +
/// "." + n), flushed to disk and renamed over it, then the folder flushed; on failure the old file stays
/// and the temporary file goes. Shared by every file the game keeps.
bool replaceFileAtomically(const std::string& target, const uint8_t* data, std::size_t size,
                           std::string* error = nullptr, const ProgressWriteFn& write = {});
/// As replaceFileAtomically, but nothing waits for the disk: the rename still replaces the file whole,
/// so the program (and a crash of it) sees the old bytes or the new; a crash of the whole system before
/// the bytes reach the disk (flushFileToDisk, or the system's own write-back) may lose them.
bool replaceFileAtomicallySoon(const std::string& target, const uint8_t* data, std::size_t size,
                               std::string* error = nullptr);
/// Waits until `target`'s bytes and its name in its folder are on the disk.
bool flushFileToDisk(const std::string& target, std::string* error = nullptr);

/// Moves a damaged file aside to the first free name of path.damaged, path.damaged.1, ...; never
/// replaces a file. Returns the new name, or "" with `error` set when it cannot be moved.
std::string moveAside(const std::string& path, std::string* error);

/// The start scene's view of the record: the file's values, or a new record's when the file is missing
/// or unreadable. Never writes, moves or creates anything.
ProgressValues readProgressForStartScene(const std::string& path);

/// Removes the temporary files that saves killed half way left beside `path`: only names of the form
/// path + ".tmp." + pid + "." + n whose pid runs no process now. Returns how many went.
int removeStaleSaveTemps(const std::string& path);

/// The game's save file over one run. A file that could not be opened or read, or a damaged one that
/// could not be moved aside, is held: for the rest of the run it is never moved, replaced or written,
/// and play goes on with the values in memory (those last read or saved, or a new record's).
class ProgressKeeper {
  public:
    using SaveOutcome = puzzle::SaveOutcome;

    /// The keeper of the file at `path`, one per path for the whole run. Its first use removes the
    /// stale temporary files beside the file.
    static ProgressKeeper& of(const std::string& path);

    /// As `loadProgressFile`; an Unreadable file, or a Damaged one still in place, gives the values in
    /// memory. A held file is read again but never moved.
    LoadResult load();
    /// Saves the values and keeps them in memory; a held file is not touched.
    SaveOutcome save(const ProgressValues& values, std::string* error = nullptr);
    /// The start scene's read: the file's record, else the values in memory. Never writes.
    ProgressValues peek();

    bool held() const { return held_; }
    int staleTempsRemoved() const { return staleTempsRemoved_; }

  private:
    explicit ProgressKeeper(std::string path);
    ProgressValues remembered() const;

    std::string path_;
    bool held_ = false;
    int staleTempsRemoved_ = 0;
    std::optional<ProgressValues> memory_;
};

}  // namespace cw::puzzle
