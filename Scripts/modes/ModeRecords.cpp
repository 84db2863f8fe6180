/*
 * Turns the record of solved puzzles into JSON text and back, and decides which strings may name
 * an own board. Encoding lists just what has been solved; decoding starts from a blank record and
 * fills in the entries it finds, so whatever is absent reads as unsolved. Decoding is all or
 * nothing: the first malformed, out of range or repeated entry ends it with a reason and no partly
 * filled record. Field names and ranges have to change on both sides together.
 */
#include <nlohmann/json.hpp>

#include "puzzle/RecordHead.h"

#include "modes/ModeProgress.h"

namespace cw::modes {

namespace {

constexpr const char* kFormat = "cratewise modes";
constexpr int kVersion = 1;

}  // namespace

bool isOwnBoardKey(const std::string& key) {
    // Stops at the first side whose square reaches the length: 9 cells give 3, while 10 cells give
    // 4 and fail below because 16 is not 10. An empty key stops at 2 and fails the same way.
    int side = 2;
    while (side * side < static_cast<int>(key.size())) ++side;
    if (side > 16 || side * side != static_cast<int>(key.size())) return false;
    for (char c : key)
        if (c != '#' && (c < 'A' || c > 'Z')) return false;
    return true;
}

std::string ModeRecords::encode() const {
    nlohmann::json line = nlohmann::json::array();
    for (int p = 0; p < kLinePacks; ++p)
        for (int l = 0; l < kLineLevelsPerPack; ++l) {
            const LineLevelRecord& r = this->line[p][l];
            // Decoding marks each listed level as solved and demands a best of at least 1, so an
            // unsolved level must not be written.
            if (!r.solved) continue;
            line.push_back({{"pack", p}, {"level", l}, {"best", r.bestMoves}, {"perfect", r.perfect}});
        }
    nlohmann::json slide = nlohmann::json::array();
    for (std::size_t i = 0; i < kSlideSizes.size(); ++i) {
        const SlideRecord& r = this->slide[i];
        if (r.solves == 0) continue;
        slide.push_back({{"size", kSlideSizes[i]},
                         {"solves", r.solves},
                         {"bestMoves", r.bestMoves},
                         {"bestSeconds", r.bestSeconds}});
    }
    nlohmann::json all = {{"format", kFormat}, {"version", kVersion}, {"line", line}, {"slide", slide}};
    // Own boards only when there are some: a record without them is written as before they were
    // kept, and a build that knows no own boards reads the file as it always did.
    if (!own.empty()) {
        nlohmann::json boards = nlohmann::json::array();
        for (const auto& [key, r] : own)
            if (r.solved) boards.push_back({{"board", key}, {"best", r.bestMoves}, {"perfect", r.perfect}});
        all["own"] = boards;
    }
    return all.dump(1) + "\n";
}

std::optional<ModeRecords> ModeRecords::decode(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ModeRecords> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string fault;
    std::optional<nlohmann::json> head = puzzle::readRecordHead(text, kFormat, kVersion, "modes", fault);
    if (!head) return fail(fault);
    nlohmann::json& all = *head;
    ModeRecords records;
    // A missing list becomes null here and fails the array check below, unlike the own boards,
    // which may be absent. value() returns a copy, kept alive by the const reference.
    const auto& line = all.value("line", nlohmann::json());
    const auto& slide = all.value("slide", nlohmann::json());
    if (!line.is_array() || !slide.is_array()) return fail("missing line or slide list");
    // Tests the type first, so 3.0 is refused, and compares in 64 bits, so a number too large for
    // int is refused rather than narrowed. Both bounds are included.
    auto whole = [](const nlohmann::json& v, int low, int high) {
        return v.is_number_integer() && v.get<int64_t>() >= low && v.get<int64_t>() <= high;
    };
    for (const auto& e : line) {
        if (!e.is_object() || !e.contains("pack") || !e.contains("level") || !e.contains("best") ||
            !e.contains("perfect"))
            return fail("a line entry lacks a field");
        if (!whole(e["pack"], 0, kLinePacks - 1) || !whole(e["level"], 0, kLineLevelsPerPack - 1) ||
            !whole(e["best"], 1, 1 << 30) || !e["perfect"].is_boolean())
            return fail("a line entry is out of range");
        LineLevelRecord& r = records.line[e["pack"].get<int>()][e["level"].get<int>()];
        // The record started blank, so a set flag means an earlier entry named the same pack and
        // level.
        if (r.solved) return fail("a line level is listed twice");
        r = {true, e["best"].get<int>(), e["perfect"].get<bool>()};
    }
    for (const auto& e : slide) {
        if (!e.is_object() || !e.contains("size") || !e.contains("solves") || !e.contains("bestMoves") ||
            !e.contains("bestSeconds"))
            return fail("a slide entry lacks a field");
        const int index = e["size"].is_number_integer() ? slideSizeIndex(e["size"].get<int>()) : -1;
        // Zero seconds pass. The negated comparison also refuses a NaN, for which >= is false.
        if (index < 0 || !whole(e["solves"], 1, 1 << 30) || !whole(e["bestMoves"], 1, 1 << 30) ||
            !e["bestSeconds"].is_number() || !(e["bestSeconds"].get<double>() >= 0))
            return fail("a slide entry is out of range");
        SlideRecord& r = records.slide[index];
        if (r.solves) return fail("a slide size is listed twice");
        r = {e["solves"].get<int>(), e["bestMoves"].get<int>(), e["bestSeconds"].get<double>()};
    }
    if (all.contains("own")) {
        const auto& own = all["own"];
        if (!own.is_array()) return fail("the own boards are not a list");
        for (const auto& e : own) {
            if (!e.is_object() || !e.contains("board") || !e.contains("best") || !e.contains("perfect"))
                return fail("an own board entry lacks a field");
            if (!e["board"].is_string() || !isOwnBoardKey(e["board"].get<std::string>()) ||
                !whole(e["best"], 1, 1 << 30) || !e["perfect"].is_boolean())
                return fail("an own board entry is out of range");
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // board is noticed.
            const bool added = records.own.emplace(
                e["board"].get<std::string>(),
                LineLevelRecord{true, e["best"].get<int>(), e["perfect"].get<bool>()}).second;
            if (!added) return fail("an own board is listed twice");
        }
    }
    return records;
}

}  // namespace cw::modes
