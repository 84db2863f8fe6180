#pragma once
// One file the game keeps beside the save file, under the save file's rules: replaced atomically, a
// damaged one moved aside and never deleted, an unreadable one held (never moved, replaced or written
// for the rest of the run). Pure code: the caller decides what reads as whole and logs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cw::puzzle {

/// How reading one of the kept files (the save file, the resume file, the modes' file) went.
enum class LoadStatus { Missing, Ok, Damaged, Unreadable };
/// How saving one went: written, left alone because it is held, or failed.
enum class SaveOutcome { Saved, Held, Failed };

class KeptFile {
  public:
    using Status = LoadStatus;
    using SaveOutcome = puzzle::SaveOutcome;
    struct Load {
        Status status = Status::Missing;
        std::vector<uint8_t> bytes;  // the file's bytes when Ok
        std::string error;           // why it was not read (and why it could not be moved)
        std::string movedTo;         // where a Damaged file now lies; empty if it stayed
        bool newlyHeld = false;      // from this load on the file is left alone
    };

    explicit KeptFile(std::string path);
    /// The run's one keeper of `path`, for callers that come and go (a scene's component): a file held
    /// once stays held for the rest of the run, however many of them load and save it.
    static KeptFile& of(const std::string& path);

    /// Reads the file. `whole` tells whether its bytes hold a readable record; a regular file that does
    /// not is Damaged and moved aside. Unreadable, or Damaged and still in place, holds the file.
    Load load(const std::function<bool(const std::vector<uint8_t>&)>& whole);
    /// Replaces the file with `bytes` unless it is held; a link to a regular file writes its target.
    SaveOutcome save(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// As save, but without waiting for the disk: the file is replaced whole at once, and its bytes
    /// reach the disk at the next flush (or save), or when the system writes them back.
    SaveOutcome saveSoon(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// Waits for the disk to hold what saveSoon wrote; nothing when it holds it already.
    bool flush(std::string* error = nullptr);
    /// A saveSoon whose bytes may not be on the disk yet.
    bool unflushed() const { return !unflushed_.empty(); }
    /// Removes the file unless it is held; only a regular file is removed (a link or anything else
    /// under the name is refused). A missing file counts as removed.
    SaveOutcome remove(std::string* error = nullptr);

    bool held() const { return held_; }
    const std::string& path() const { return path_; }

  private:
    SaveOutcome replace(const std::vector<uint8_t>& bytes, std::string* error, bool waitForDisk);

    std::string path_;
    bool held_ = false;
    std::string unflushed_;  // the file saveSoon last replaced, until it is flushed
};

}  // namespace cw::puzzle
