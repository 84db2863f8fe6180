/*
 * Guards one file on disk for the length of a run: it reads it, replaces it or removes it, and
 * refuses to touch it once it is held. Loading decides the hold, when the file cannot be read or a
 * damaged one cannot be moved away; saving and removing test it first. A save that does not wait
 * leaves its target's name behind for a later flush.
 */
#include "puzzle/KeptFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "puzzle/ProgressRecord.h"

namespace cw::puzzle {

// Runs before this keeper can save, so it clears only temporary files left from earlier.
KeptFile::KeptFile(std::string path) : path_(std::move(path)) {
    removeStaleSaveTemps(path_);
}

KeptFile& KeptFile::of(const std::string& path) {
    // The lock covers finding and creating a keeper, not the calls made on it afterwards. Keepers
    // stay until the program ends, so the reference remains valid. The path's text is the key:
    // spell it the same way to share a hold.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<KeptFile>> files;
    std::lock_guard<std::mutex> lock(mutex);
    auto& file = files[path];
    if (!file) file = std::make_unique<KeptFile>(path);
    return *file;
}

KeptFile::Load KeptFile::load(const std::function<bool(const std::vector<uint8_t>&)>& whole) {
    Load result;
    struct stat st {};
    // No file is no fault: the result stays as it began and nothing is held.
    if (::lstat(path_.c_str(), &st) != 0) return result;
    ReadFault fault;
    auto bytes = readWholeFile(path_, &result.error, &fault);
    if (!bytes && fault == ReadFault::Unreadable) {
        result.status = Status::Unreadable;
    } else if (bytes && whole(*bytes)) {
        result.status = Status::Ok;
        result.bytes = std::move(*bytes);
        return result;
    } else {
        result.status = Status::Damaged;
        if (bytes) result.error = "does not read as a whole record";
        if (held_) return result;  // a held file is never moved
        std::string moveError;
        result.movedTo = moveAside(path_, &moveError);
        if (!result.movedTo.empty()) return result;
        result.error += "; " + moveError;
    }
    // Reached by an unreadable file and by a damaged one that could not be moved. Set before
    // held_, so only the first such load reports the hold as new. A later good read does not lift
    // it.
    if (!held_) result.newlyHeld = true;
    held_ = true;
    return result;
}

KeptFile::SaveOutcome KeptFile::save(const std::vector<uint8_t>& bytes, std::string* error) {
    return replace(bytes, error, true);
}

KeptFile::SaveOutcome KeptFile::saveSoon(const std::vector<uint8_t>& bytes, std::string* error) {
    return replace(bytes, error, false);
}

KeptFile::SaveOutcome KeptFile::replace(const std::vector<uint8_t>& bytes, std::string* error, bool waitForDisk) {
    if (held_) return SaveOutcome::Held;
    std::string ignored;
    std::string& err = error ? *error : ignored;
    std::string target;
    // The target can differ from path_, as with a link, so the replacement and the later flush
    // both use the target.
    if (!saveTarget(path_, &target, &err)) return SaveOutcome::Failed;
    const bool replaced = waitForDisk ? replaceFileAtomically(target, bytes.data(), bytes.size(), &err)
                                      : replaceFileAtomicallySoon(target, bytes.data(), bytes.size(), &err);
    if (!replaced) return SaveOutcome::Failed;
    // A save that waited flushed the folder too: what an earlier saveSoon left is on the disk, or gone.
    unflushed_ = waitForDisk ? std::string() : target;
    return SaveOutcome::Saved;
}

bool KeptFile::flush(std::string* error) {
    // An empty name means that no save is waiting.
    if (unflushed_.empty()) return true;
    const bool flushed = flushFileToDisk(unflushed_, error);
    unflushed_.clear();
    return flushed;
}

}  // namespace cw::puzzle

namespace cw::puzzle {

KeptFile::SaveOutcome KeptFile::remove(std::string* error) {
    if (held_) return SaveOutcome::Held;
    struct stat st {};
    // Already gone is what the caller wanted, so it counts as done.
    if (::lstat(path_.c_str(), &st) != 0) return SaveOutcome::Saved;
    std::string ignored;
    std::string& err = error ? *error : ignored;
    // lstat does not follow links, so a link is refused here along with folders and devices.
    if (!S_ISREG(st.st_mode)) {
        err = "exists and is not a regular file";
        return SaveOutcome::Failed;
    }
    // A save still waiting for the disk is pointless once its file goes, and a later flush would
    // look for a missing file.
    unflushed_.clear();
    if (::unlink(path_.c_str()) != 0) {
        err = std::string("cannot remove: ") + std::strerror(errno);
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

}  // namespace cw::puzzle
