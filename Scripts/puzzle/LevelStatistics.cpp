/*
 * Holds the best result per level in memory and mirrors it to a JSON file. A keeper is made once
 * per path and reads the file in its constructor, where decode both judges the bytes and yields
 * the records. After that, lookups use memory alone, while a completion that improves something is
 * merged in and the whole file written again. Trouble with reading or writing the file is kept as
 * a line of text for the caller to fetch.
 */
#include "puzzle/LevelStatistics.h"

#include <nlohmann/json.hpp>

#include "puzzle/RecordHead.h"

#include <memory>
#include <mutex>

namespace cw::puzzle {

namespace {

constexpr const char* kFormat = "cratewise-statistics";
constexpr int kVersion = 1;
// The same bound, 1073741824, holds in record and in decode, so a count accepted while playing is
// also accepted when read back.
constexpr int32_t kMaxCount = 1 << 30;

/// "YYYY-MM-DD" with digits where digits belong.
bool isDate(const std::string& d) {
    // The length test comes first because the indexes rely on ten characters. Only the shape
    // counts: 9999-99-99 passes.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

}  // namespace

// ---- the file form ----------------------------------------------------------------------------------

std::string StatisticsRecords::encode() const {
    nlohmann::json levelList = nlohmann::json::object();
    for (const auto& [key, best] : levels)
        levelList[key] = {{"moves", best.moves}, {"pushes", best.pushes}, {"date", best.date}};
    const nlohmann::json all = {{"format", kFormat}, {"version", kVersion}, {"levels", levelList}};
    return all.dump(1) + "\n";
}

std::optional<StatisticsRecords> StatisticsRecords::decode(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<StatisticsRecords> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string fault;
    const std::optional<nlohmann::json> head = puzzle::readRecordHead(text, kFormat, kVersion, "statistics", fault);
    if (!head) return fail(fault);
    const nlohmann::json& all = *head;
    if (!all.contains("levels") || !all["levels"].is_object()) return fail("missing level list");
    // Compares as int64_t before the narrowing to int32_t below, so a number too big for the field
    // is refused, not cut down.
    auto count = [](const nlohmann::json& e, const char* field, int32_t low) {
        return e.contains(field) && e[field].is_number_integer() && e[field].get<int64_t>() >= low &&
               e[field].get<int64_t>() <= kMaxCount;
    };
    StatisticsRecords records;
    // One bad entry rejects the whole record; the caller never gets a partial list.
    for (const auto& [key, e] : all["levels"].items()) {
        if (key.empty()) return fail("a level without a key");
        if (!e.is_object() || !count(e, "moves", 1) || !count(e, "pushes", 0) || !e.contains("date") ||
            !e["date"].is_string() || !isDate(e["date"].get<std::string>()))
            return fail("level " + nlohmann::json(key).dump() + " is out of range");
        records.levels[key] = {e["moves"].get<int32_t>(), e["pushes"].get<int32_t>(),
                               e["date"].get<std::string>()};
    }
    return records;
}

// ---- keys -------------------------------------------------------------------------------------------

std::string LevelStatistics::shippedKey(int level) {
    return std::to_string(level);
}

// The index follows the last slash, so a slash inside the collection's name cannot make two keys
// meet: "a/1" with index 2 gives "collection:a/1/2".
std::string LevelStatistics::collectionKey(std::string_view collection, int index) {
    // The shipped keys are bare numbers, so a collection's key never meets one.
    return "collection:" + std::string(collection) + "/" + std::to_string(index);
}

// ---- the file over a run ----------------------------------------------------------------------------

LevelStatistics& LevelStatistics::of(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<LevelStatistics>> keepers;
    std::lock_guard<std::mutex> lock(mutex);
    auto& keeper = keepers[path];
    // The constructor is private, so std::make_unique could not call it. It runs under the lock,
    // so two first callers for one path still read the file once.
    if (!keeper) keeper.reset(new LevelStatistics(path));
    return *keeper;
}

LevelStatistics::LevelStatistics(std::string path) : file_(std::move(path)) {
    std::optional<StatisticsRecords> read;
    // The callback leaves the decoded records in read, which saves a second parse. The dereference
    // below relies on Ok being reported only for bytes the callback accepted.
    const KeptFile::Load load = file_.load([&](const std::vector<uint8_t>& bytes) {
        read = StatisticsRecords::decode(std::string(bytes.begin(), bytes.end()));
        return read.has_value();
    });
    if (load.status == KeptFile::Status::Ok) {
        records_ = std::move(*read);
    } else if (load.status == KeptFile::Status::Damaged && !load.movedTo.empty()) {
        loadProblem_ = "Statistics " + file_.path() + " is damaged (" + load.error + "); moved to " +
                       load.movedTo + " and started afresh";
    } else if (load.status != KeptFile::Status::Missing) {
        // Covers an unreadable file and a damaged one that could not be moved. Both are held, so
        // best and record go on in memory only.
        loadProblem_ = "Statistics " + file_.path() + " cannot be read (" + load.error +
                       "); it is left as it is and nothing is saved this run";
    }
}

std::optional<LevelBest> LevelStatistics::best(const std::string& key) const {
    const auto it = records_.levels.find(key);
    if (it == records_.levels.end()) return std::nullopt;
    return it->second;
}

// Moves and pushes improve independently: a best of 50 moves and 20 pushes met by 60 and 18
// becomes 50 and 18 with the new date. Equal counts change nothing. True speaks of the records in
// memory, even when the save fails.
bool LevelStatistics::record(const std::string& key, int32_t moves, int32_t pushes, const std::string& date) {
    if (key.empty() || moves < 1 || moves > kMaxCount || pushes < 0 || pushes > kMaxCount || !isDate(date))
        return false;
    auto [it, fresh] = records_.levels.try_emplace(key, LevelBest{moves, pushes, date});
    LevelBest& best = it->second;
    if (!fresh) {
        const bool better = moves < best.moves || pushes < best.pushes;
        if (!better) return false;
        best.moves = std::min(best.moves, moves);
        best.pushes = std::min(best.pushes, pushes);
        best.date = date;
    }
    save();
    return true;
}

void LevelStatistics::save() {
    const std::string text = records_.encode();
    std::string error;
    // Drops the message of an earlier failure. A held file leaves this empty, as loadProblem_
    // already tells of it.
    saveProblem_.clear();
    if (file_.save(std::vector<uint8_t>(text.begin(), text.end()), &error) == KeptFile::SaveOutcome::Failed)
        saveProblem_ = "Statistics " + file_.path() + " not saved: " + error;
}

}  // namespace cw::puzzle
