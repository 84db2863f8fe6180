#pragma once
// The best each box-puzzle level has been solved in: fewest moves, fewest pushes and the day of the
// last improvement, kept in "statistics.data" beside "game.data" under the save file's rules. The
// progress record keeps the latest completion as it always has; this file keeps what a replay must not
// hide. A level is named by a text key, so the shipped levels (by their global number) and levels of
// other collections share one file. Pure code: `Settings::statistics()` opens the app's own file.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/KeptFile.h"

namespace cw::puzzle {

struct LevelBest {
    int32_t moves = 0;   // fewest moves of any completion
    int32_t pushes = 0;  // fewest pushes of any completion (not always the same one)
    std::string date;    // "YYYY-MM-DD" of the last improvement
    bool operator==(const LevelBest&) const = default;
};

/// Every level's best, by key, with its file form (JSON text).
struct StatisticsRecords {
    std::map<std::string, LevelBest> levels;
    bool operator==(const StatisticsRecords&) const = default;

    std::string encode() const;
    /// Nothing and a one-line reason for anything but a whole record of this form.
    static std::optional<StatisticsRecords> decode(const std::string& text, std::string* error = nullptr);
};

/// The statistics over one run, saved after every improvement.
class LevelStatistics {
  public:
    /// The key of shipped level `level` (1 to 750): its number.
    static std::string shippedKey(int level);
    /// The key of level `index` of the collection named `collection` (a player's own, say).
    static std::string collectionKey(std::string_view collection, int index);

    /// The keeper of the file at `path`, one per path for the run; the first use reads the file.
    static LevelStatistics& of(const std::string& path);

    /// The level's best, or nothing while it has never been completed.
    std::optional<LevelBest> best(const std::string& key) const;
    /// A completion in `moves` and `pushes` on `date`: each best keeps the fewer, the date moves on
    /// when either improves, and the file is saved. True if anything improved. A count below 1 move is
    /// refused.
    bool record(const std::string& key, int32_t moves, int32_t pushes, const std::string& date);

    const StatisticsRecords& records() const { return records_; }
    bool held() const { return file_.held(); }
    /// What went wrong reading the file at the first use (damaged and moved aside, unreadable and
    /// held), as one line; empty when it read or was missing.
    const std::string& loadProblem() const { return loadProblem_; }
    /// Why the last save failed; empty when it did not.
    const std::string& saveProblem() const { return saveProblem_; }

  private:
    explicit LevelStatistics(std::string path);
    void save();

    KeptFile file_;
    StatisticsRecords records_;
    std::string loadProblem_, saveProblem_;
};

/// dataDir + "/statistics.data", beside the save file.
inline std::string statisticsFilePath(const std::string& dataDir) {
    return dataDir + "/statistics.data";
}

}  // namespace cw::puzzle
