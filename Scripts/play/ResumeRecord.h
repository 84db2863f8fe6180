#pragma once
// Positions of levels left unfinished, so that opening one again can continue it. Kept in its own
// text file beside the save file ("resume.data"), replaced atomically like it; a file that does not
// read back whole is moved aside and never trusted. Pure code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/KeptFile.h"

namespace cw::play {

/// One unfinished level: its number, a fingerprint of its map (so a changed level is never resumed
/// with an old history) and the letters played so far.
struct ResumeEntry {
    int level = 0;
    uint64_t mapPrint = 0;
    std::string history;
    bool operator==(const ResumeEntry&) const = default;
};

/// The fingerprint of a level's map text (FNV-1a, 64 bits).
uint64_t mapFingerprint(const std::string& mapText);

/// The unfinished levels, most recently left first; at most `kMaxEntries`.
class ResumeBook {
  public:
    static constexpr std::size_t kMaxEntries = 64;
    static constexpr std::size_t kMaxHistory = 100000;

    /// The entry of `level` whose map fingerprint is `mapPrint`, or nothing.
    std::optional<ResumeEntry> find(int level, uint64_t mapPrint) const;
    /// Keeps `entry` as the most recent one, replacing the level's earlier entry. An empty history
    /// forgets the level instead.
    void put(const ResumeEntry& entry);
    /// Forgets `level`; true if it was kept.
    bool forget(int level);
    const std::vector<ResumeEntry>& entries() const { return entries_; }
    bool operator==(const ResumeBook&) const = default;

    /// The file form: a header line, one line per entry, and a closing line with the fingerprint of
    /// everything above it.
    std::string encode() const;
    /// Reads the file form back; nothing and a one-line reason for anything that is not one whole.
    static std::optional<ResumeBook> decode(const std::string& text, std::string* error = nullptr);

  private:
    std::vector<ResumeEntry> entries_;
};

/// dataDir + "/resume.data".
inline std::string resumeFilePath(const std::string& dataDir) {
    return dataDir + "/resume.data";
}

struct ResumeLoad {
    using Status = puzzle::LoadStatus;
    Status status = Status::Missing;
    ResumeBook book;      // empty unless Ok
    std::string error;    // why the file was not read
    std::string movedTo;  // where a Damaged file now lies; empty if it could not be moved
    bool held = false;    // the file is left alone for the rest of the run
};

/// Reads the book at `path` under the save file's rules, with the run's keeper of the path
/// (`puzzle::KeptFile::of`): a regular file that does not decode is moved to path + ".damaged" (or
/// ".damaged.1", ...), never deleted; one that cannot be opened or read (no permission, not a regular
/// file), or a damaged one that cannot be moved, is held: never moved, replaced or written for the rest
/// of the run. A link to a regular file is read through.
ResumeLoad loadResumeFile(const std::string& path);

/// Replaces the book at `path`: a temporary file beside it, flushed, then renamed over it, so a cut
/// save leaves the old book or the new one; a link to a regular file keeps its link and its target gets
/// the book. An empty book removes a regular file (a link's target gets the empty book). A held file is
/// not touched: false, with `error` saying so. Without `waitForDisk` the book replaces the file at once
/// all the same, and reaches the disk with flushResumeFile (or the system's own write-back).
bool saveResumeFile(const std::string& path, const ResumeBook& book, std::string* error = nullptr,
                    bool waitForDisk = true);
/// Waits for the disk to hold the book last saved without waiting; true when nothing waits.
bool flushResumeFile(const std::string& path, std::string* error = nullptr);
/// A book saved without waiting that may not be on the disk yet.
bool resumeFileUnflushed(const std::string& path);

}  // namespace cw::play
