/*
 * Keeps the best results of the line and sliding puzzles in memory and on disk. The first request
 * for a path reads its file, and later requests get the same keeper. Each record call refuses
 * input out of range, updates the record in memory and, where something changed, writes the whole
 * set at once. Lookups of unknown levels, boards or sizes give a default record.
 */
#include "modes/ModeProgress.h"

#include <map>
#include <memory>
#include <mutex>

#include "Files.h"
#include "Log.h"

namespace cw::modes {

namespace {

bool inLineRange(int pack, int level) {
    return pack >= 0 && pack < kLinePacks && level >= 0 && level < kLineLevelsPerPack;
}

}  // namespace

// ---- the file over a run ----------------------------------------------------------------------------

ModeProgress& ModeProgress::of(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<ModeProgress>> keepers;
    // The lock covers finding or making the keeper, including its first read of the file, but not
    // later calls on it.
    std::lock_guard<std::mutex> lock(mutex);
    auto& keeper = keepers[path];
    if (!keeper) keeper.reset(new ModeProgress(path));
    return *keeper;
}

ModeProgress& ModeProgress::shared() {
    return of(Files::persistentDataPath() + "/modes.data");
}

ModeProgress::ModeProgress(std::string path) : file_(std::move(path)) {
    std::optional<ModeRecords> read;
    const puzzle::KeptFile::Load load = file_.load([&](const std::vector<uint8_t>& bytes) {
        // Decoding doubles as the validity test, so the bytes are decoded just once.
        read = ModeRecords::decode(std::string(bytes.begin(), bytes.end()));
        return read.has_value();
    });
    using Status = puzzle::KeptFile::Status;
    if (load.status == Status::Ok) {
        // Relies on Ok being reported only after the callback has accepted the bytes; otherwise
        // `read` would be empty.
        records_ = *read;
    } else if (load.status == Status::Damaged && !load.movedTo.empty()) {
        log::warning("Modes progress " + file_.path() + " is damaged (" + load.error + "); moved to " +
                     load.movedTo + " and started afresh");
    } else if (load.status != Status::Missing) {
        // A damaged file that could not be moved away ends up here too. The records stay at their
        // defaults.
        log::warning("Modes progress " + file_.path() + " cannot be read (" + load.error +
                     "); it is left as it is and nothing is saved this run");
    }
}

void ModeProgress::save() {
    const std::string text = records_.encode();
    std::string error;
    // Only Failed is logged; another outcome passes silently.
    if (file_.save(std::vector<uint8_t>(text.begin(), text.end()), &error) ==
        puzzle::KeptFile::SaveOutcome::Failed)
        log::error("Modes progress " + file_.path() + " not saved: " + error);
}

// ---- line puzzle ------------------------------------------------------------------------------------

LineLevelRecord ModeProgress::line(int pack, int level) const {
    return inLineRange(pack, level) ? records_.line[pack][level] : LineLevelRecord{};
}

namespace {

/// A solve in `moves` strokes of a board with `lines` lines; true if `r` improved.
bool improve(LineLevelRecord& r, int moves, int lines) {
    // With 5 lines, a first solve in 7 moves sets solved and bestMoves 7. A later one in 5 sets
    // bestMoves 5 and perfect. A third in 6 changes nothing, so it returns false and the caller
    // skips the save.
    const LineLevelRecord before = r;
    r.solved = true;
    // Zero stands for no solve yet, which is why the callers refuse moves of 0 or less.
    if (r.bestMoves == 0 || moves < r.bestMoves) r.bestMoves = moves;
    if (moves <= lines) r.perfect = true;
    return r != before;
}

}  // namespace

bool ModeProgress::recordLine(int pack, int level, int moves, int lines) {
    if (!inLineRange(pack, level) || moves <= 0) return false;
    if (!improve(records_.line[pack][level], moves, lines)) return false;
    save();
    return true;
}

LineLevelRecord ModeProgress::ownBoard(const std::string& key) const {
    // find() rather than [], so that looking up an unplayed board adds no entry.
    const auto it = records_.own.find(key);
    return it == records_.own.end() ? LineLevelRecord{} : it->second;
}

bool ModeProgress::recordOwnBoard(const std::string& key, int moves, int lines) {
    // Must come before the [] below, which would add an entry for whatever key it is given.
    if (!isOwnBoardKey(key) || moves <= 0) return false;
    if (!improve(records_.own[key], moves, lines)) return false;
    save();
    return true;
}

int ModeProgress::lineSolved(int pack) const {
    if (pack < 0 || pack >= kLinePacks) return 0;
    int n = 0;
    for (const auto& r : records_.line[pack]) n += r.solved;
    return n;
}

int ModeProgress::linePerfect(int pack) const {
    if (pack < 0 || pack >= kLinePacks) return 0;
    int n = 0;
    for (const auto& r : records_.line[pack]) n += r.perfect;
    return n;
}

// ---- sliding puzzle ---------------------------------------------------------------------------------

SlideRecord ModeProgress::slide(int size) const {
    const int i = slideSizeIndex(size);
    return i < 0 ? SlideRecord{} : records_.slide[i];
}

bool ModeProgress::recordSlide(int size, int moves, double seconds) {
    const int i = slideSizeIndex(size);
    // Written as a negation so that NaN is refused along with negative times.
    if (i < 0 || moves <= 0 || !(seconds >= 0)) return false;
    SlideRecord& r = records_.slide[i];
    bool improved = false;
    if (r.bestMoves == 0 || moves < r.bestMoves) {
        r.bestMoves = moves;
        improved = true;
    }
    // Tests solves, not bestSeconds, because 0 seconds is an accepted time. The two bests are
    // independent: 80 moves in 60 s, then 90 moves in 50 s, leave 80 and 50.
    if (r.solves == 0 || seconds < r.bestSeconds) {
        r.bestSeconds = seconds;
        improved = true;
    }
    // The count grows with each accepted solve, so this saves even when no best improved, unlike
    // the line records.
    ++r.solves;
    save();
    return improved;
}

}  // namespace cw::modes
