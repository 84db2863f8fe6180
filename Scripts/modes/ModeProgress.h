#pragma once
// What a player earned in the line-puzzle and sliding-puzzle modes: one file, "modes.data", beside
// "game.data" (which keeps its record unchanged), under the save file's rules.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/KeptFile.h"

namespace cw::modes {

inline constexpr int kLinePacks = 5;            // 5 x 5 to 9 x 9
inline constexpr int kLineLevelsPerPack = 150;
inline constexpr std::array<int, 3> kSlideSizes{3, 4, 5};

/// The index of a sliding-puzzle size in kSlideSizes, or -1.
constexpr int slideSizeIndex(int size) {
    for (std::size_t i = 0; i < kSlideSizes.size(); ++i)
        if (kSlideSizes[i] == size) return int(i);
    return -1;
}

struct LineLevelRecord {
    bool solved = false;
    int bestMoves = 0;     // fewest strokes of any solve; 0 while unsolved
    bool perfect = false;  // solved once in as many strokes as the board has lines
    bool operator==(const LineLevelRecord&) const = default;
};

struct SlideRecord {
    int solves = 0;
    int bestMoves = 0;        // 0 while unsolved
    double bestSeconds = 0;   // 0 while unsolved
    bool operator==(const SlideRecord&) const = default;
};

/// The dots of an own board ("#" and "A" to "Z", a square of 2 x 2 to 16 x 16 cells): the key of its
/// record, so a board edited or removed later never hands its record to another.
bool isOwnBoardKey(const std::string& key);

/// The whole record, with its file form (JSON text).
struct ModeRecords {
    std::array<std::array<LineLevelRecord, kLineLevelsPerPack>, kLinePacks> line{};
    /// The boards of the line mode's "My boards", by their dots; only solved ones are kept.
    std::map<std::string, LineLevelRecord> own;
    std::array<SlideRecord, kSlideSizes.size()> slide{};
    bool operator==(const ModeRecords&) const = default;

    std::string encode() const;
    /// Nothing and a one-line reason for anything but a whole record of this form.
    static std::optional<ModeRecords> decode(const std::string& text, std::string* error = nullptr);
};

/// The record over one run, saved after every change.
class ModeProgress {
  public:
    /// The keeper of the file at `path`, one per path for the run; the first use reads the file.
    static ModeProgress& of(const std::string& path);
    /// The keeper of the app's data folder + "/modes.data".
    static ModeProgress& shared();

    /// `pack` 0 to 4 (5 x 5 to 9 x 9), `level` 0 to 149; out of range reads as unsolved.
    LineLevelRecord line(int pack, int level) const;
    /// A solve in `moves` strokes of a board with `lines` lines. Keeps the best; true if it improved.
    bool recordLine(int pack, int level, int moves, int lines);
    int lineSolved(int pack) const;
    int linePerfect(int pack) const;

    /// An own board by its dots (`isOwnBoardKey`); another key reads as unsolved.
    LineLevelRecord ownBoard(const std::string& key) const;
    /// As `recordLine`, for an own board.
    bool recordOwnBoard(const std::string& key, int moves, int lines);

    /// `size` 3, 4 or 5.
    SlideRecord slide(int size) const;
    /// A solve in `moves` slides and `seconds`; true if either best improved.
    bool recordSlide(int size, int moves, double seconds);

    const ModeRecords& records() const { return records_; }
    bool held() const { return file_.held(); }

  private:
    explicit ModeProgress(std::string path);
    void save();

    puzzle::KeptFile file_;
    ModeRecords records_;
};

}  // namespace cw::modes
