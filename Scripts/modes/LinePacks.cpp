/*
 * Gives one lookup by pack and level index over two sources: the built-in packs, parsed from text
 * resources on first request, and the player's own boards, checked in slices by a job. The own
 * boards sit in one static listing that only OwnBoardsReader writes. Its reread() empties the
 * listing and starts a check, and poll() fills it when the check ends, so boards appear only if
 * poll() keeps being called. Records are not kept here: they are fetched from ModeProgress, by
 * index for built-in levels and by the board's cells for own ones.
 */
#include "modes/LinePacks.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include "Files.h"
#include "Log.h"
#include "Resources.h"
#include "linepuzzle/Auto.h"
#include "linepuzzle/LinkLevelText.h"
#include "modes/ModeProgress.h"
#include "modes/OwnBoards.h"
#include "puzzle/LevelText.h"
#include "work/SliceClock.h"

namespace cw::modes {

std::string linePackResource(int pack) {
    // Pack 2 has side 5 + 2 = 7, which gives "LinePack7x7".
    const std::string side = std::to_string(linePackSide(pack));
    return "LinePack" + side + "x" + side;
}

const std::vector<LineLevel>& linePack(int pack) {
    static std::array<std::vector<LineLevel>, kLinePacks> packs;
    static std::array<bool, kLinePacks> read{};
    static const std::vector<LineLevel> none;
    if (pack < 0 || pack >= kLinePacks) return none;
    std::vector<LineLevel>& levels = packs[static_cast<size_t>(pack)];
    if (read[static_cast<size_t>(pack)]) return levels;
    // Set before loading, so a pack that fails is not loaded and logged again on each call.
    read[static_cast<size_t>(pack)] = true;
    const std::string name = linePackResource(pack);
    const auto text = Resources::loadText(name);
    if (!text) {
        log::error(name + ": the pack cannot be read");
        return levels;
    }
    const std::vector<std::string> lines = linepuzzle::splitPackLines(*text);
    for (int n = 1; n <= kLineLevelsPerPack; ++n) {
        const linepuzzle::LinkLevelBlock block = linepuzzle::readLinkLevel(lines, n);
        // One unreadable level empties the whole pack. Skipping it instead would shift the later
        // levels and break the rule that index i holds number i + 1, on which lineRecord relies.
        if (!block.complete || block.solution.size() != block.cells.size()) {
            log::error(name + ": level " + std::to_string(n) + " cannot be read");
            levels.clear();
            return levels;
        }
        LineLevel level;
        level.puzzle = block.cells;
        level.solved = block.solution;
        level.dimension = block.dimension;
        // Both endpoints of a pair carry the same letter, so distinct letters count the lines:
        // cells holding A, B, A, B and otherwise '#' give 2.
        std::set<char> letters;
        for (char c : block.cells)
            if (c != '#') letters.insert(c);
        level.lines = static_cast<int>(letters.size());
        level.number = n;
        levels.push_back(std::move(level));
    }
    return levels;
}

namespace {

OwnBoards& ownBoardsRead() {
    static OwnBoards boards;
    return boards;
}

/// The file's text, at most one byte past the bound (so a larger file shows as too large); empty when
/// there is none, and a warning once per run when it is there but cannot be read.
std::string ownBoardsText(const std::string& path) {
    static bool warned = false;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return {};
    std::ifstream in;
    if (status.type() == std::filesystem::file_type::regular) in.open(path, std::ios::binary);
    if (!in) {
        if (!warned) log::warning("My boards: " + path + " cannot be read; no boards are listed");
        warned = true;
        return {};
    }
    std::string text(kMaxOwnBoardsFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early; gcount() tells how many bytes are real,
    // and the zero padding is cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

}  // namespace

std::string ownBoardsPath() {
    return Files::persistentDataPath() + Auto::kDataFile;
}

const OwnBoards& ownBoards() {
    return ownBoardsRead();
}

namespace {

/// The text of the last finished check; none until one has ended.
std::optional<std::string>& checkedText() {
    // No value differs from an empty text: a missing file reads as empty, and the first reread()
    // still has to check it once.
    static std::optional<std::string> text;
    return text;
}

constexpr double kThreadSliceSeconds = 0.05;

void logLeftOut(const OwnBoards& boards) {
    if (boards.tooLarge)
        log::warning("My boards: " + ownBoardsPath() + " is larger than " +
                     std::to_string(kMaxOwnBoardsFileBytes >> 20) + " MB and is not read");
    for (const OwnBoardLeftOut& out : boards.leftOut) log::info("My boards: left out " + describe(out));
    if (boards.unreadRecords > 0)
        log::info("My boards: " + std::to_string(boards.unreadRecords) + " records past the first " +
                  std::to_string(kMaxOwnRecords) + " are not read");
}

}  // namespace

OwnBoardsReader::OwnBoardsReader() = default;

OwnBoardsReader::~OwnBoardsReader() {
    // reread() has already cleared checkedText(), and only poll() sets it again, so after a
    // cancelled check the next reader finds no match and starts over.
    if (job_) job_->cancel();
}

bool OwnBoardsReader::reread(work::Where where, std::function<double()> frameSlice) {
    std::string text = ownBoardsText(ownBoardsPath());
    // While a check runs, the file is compared with the text under check, otherwise with the last
    // finished one.
    if (job_ ? text == text_ : checkedText() && text == *checkedText()) return false;
    // What is listed now belongs to another text: nothing is listed until the new check ends.
    if (job_) job_->cancel();
    job_.reset();
    // Without this, a reader destroyed in mid-check could leave the old text behind; a file
    // changed back to it would count as checked while the listing stays empty.
    checkedText().reset();
    // This ends the life of the listed levels: pointers from lineLevel() into the own boards must
    // not be kept across it.
    ownBoardsRead() = OwnBoards{};
    text_ = std::move(text);
    check_ = std::make_shared<OwnBoardsCheck>(text_);
    where = work::possible(where);
    // The caller's slice length applies only to work that really runs on the frames, so this looks
    // at `where` after work::possible() has settled it.
    if (where != work::Where::Frame || !frameSlice) frameSlice = [] { return kThreadSliceSeconds; };
    // The check owns what it writes, so a cancelled one may end after the reader.
    job_ = work::Job::steps(where, work::slicesOf<OwnBoardsCheck>(check_, std::make_shared<work::SliceClock>(),
                                                                   std::move(frameSlice), [](OwnBoardsCheck&) {}));
    return true;
}

bool OwnBoardsReader::poll() {
    // False both when no check is under way and when one has not ended yet.
    if (!job_ || !job_->poll()) return false;
    job_.reset();
    // Listing and text are published in the same call, so ownBoards() goes from empty to complete
    // with no partial state between.
    ownBoardsRead() = std::move(check_->result());
    check_.reset();
    checkedText() = std::move(text_);
    logLeftOut(ownBoardsRead());
    return true;
}

// Back to 0 once poll() has taken the result, so it is of use for showing progress only while
// checking() is true.
int OwnBoardsReader::records() const {
    return check_ ? check_->records() : 0;
}

int OwnBoardsReader::checked() const {
    return check_ ? check_->checked() : 0;
}

const LineLevel* lineLevel(int pack, int level) {
    const std::vector<LineLevel>& levels = pack == kOwnBoardsPack ? ownBoards().boards : linePack(pack);
    // The sign is tested first, since a negative level cast to size_t would become huge. An
    // unknown pack arrives here as an empty list and also ends in null.
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return nullptr;
    return &levels[static_cast<size_t>(level)];
}

int linePackSize(int pack) {
    return static_cast<int>(pack == kOwnBoardsPack ? ownBoards().boards.size() : linePack(pack).size());
}

LineLevelRecord lineRecord(const LineLevel& level, int pack) {
    const ModeProgress& progress = ModeProgress::shared();
    // Numbers count from 1 and records from 0: level number 12 of pack 2 is line(2, 11). An own
    // board goes by its cells, so its record survives a move within the file.
    return pack == kOwnBoardsPack ? progress.ownBoard(level.puzzle) : progress.line(pack, level.number - 1);
}

LineLevelRecord lineRecord(int pack, int level) {
    const LineLevel* l = lineLevel(pack, level);
    return l ? lineRecord(*l, pack) : LineLevelRecord{};
}

int linePackSolved(int pack) {
    if (pack != kOwnBoardsPack) return ModeProgress::shared().lineSolved(pack);
    int n = 0;
    // Only boards listed now are counted, so the sum is 0 while a check runs, whatever records are
    // kept.
    for (const LineLevel& l : ownBoards().boards) n += lineRecord(l, pack).solved;
    return n;
}

int linePackPerfect(int pack) {
    if (pack != kOwnBoardsPack) return ModeProgress::shared().linePerfect(pack);
    int n = 0;
    for (const LineLevel& l : ownBoards().boards) n += lineRecord(l, pack).perfect;
    return n;
}

}  // namespace cw::modes
