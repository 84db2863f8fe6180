/*
 * Turns level text into checked collections, and collections into a stored text and back.
 * readCollection takes what the plain reader finds, cleans the titles, checks each map and keeps
 * the levels without faults. encodeCollection writes a header, the levels and a fingerprint line
 * over the bytes before it. decodeCollection tests that frame first and then passes the body
 * through readCollection, so stored levels meet the same checks as freshly read ones.
 */
#include "collections/LevelCollection.h"

#include <cstdio>

#include "play/ResumeRecord.h"
#include "puzzle/LevelLayout.h"
#include "solver/PlainLevelReader.h"
#include "solver/PuzzleMap.h"

namespace cw::collections {

namespace {

// decodeCollection compares this line byte for byte, so changing it makes collections that are
// already stored unreadable.
constexpr const char* kHeader = "; Cratewise collection 1";
constexpr const char* kCheckPrefix = "; check ";

// Sixteen zero-padded digits and the terminator fill the 17 bytes: 255 gives "00000000000000ff".
std::string hex16(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// A title as it is kept: control characters become spaces, ";" (which would start a comment in the
// stored form) becomes ",", and the ends are trimmed.
std::string cleanTitle(std::string title) {
    for (char& c : title) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
        if (c == ';') c = ',';
    }
    const std::size_t a = title.find_first_not_of(' ');
    // A title of spaces alone ends here, since substr throws when its start is npos.
    if (a == std::string::npos) return {};
    return title.substr(a, title.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::string levelName(int number, const std::string& title) {
    std::string name = "level " + std::to_string(number);
    if (!title.empty()) name += " \"" + title + "\"";
    return name;
}

std::string mapText(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    return text;
}

CollectionRead readCollection(const std::string& text, const std::string& source, const std::string& fallbackTitle) {
    CollectionRead out;
    levels::PlainCollection plain = levels::readPlainCollection(text);
    out.collection.title = cleanTitle(plain.title.empty() ? fallbackTitle : plain.title);
    int number = 0;
    for (levels::PlainLevel& level : plain.levels) {
        // Faulty levels count too, so the number matches the file and not the position among the
        // kept levels.
        ++number;
        level.title = cleanTitle(std::move(level.title));
        const std::string name = source + ": " + levelName(number, level.title);
        const std::vector<levels::MapFault> faults =
            levels::mapFaults(puzzle::LevelLayout::fromRows(level.rows));
        for (const levels::MapFault& f : faults) {
            std::string line = name;
            if (f.row >= 0)
                line += ", row " + std::to_string(f.row + 1) + " (line " + std::to_string(level.firstLine + f.row) + ")";
            out.faults.push_back(line + ": " + f.text);
            out.reasons.push_back({CollectionFault::Kind::Map, number, level.title, level.firstLine + f.row, f});
        }
        if (!faults.empty()) {
            ++out.skipped;
            continue;
        }
        out.collection.levels.push_back({std::move(level.title), std::move(level.rows)});
        // Runs parallel to collection.levels: when level 2 of three is skipped, this holds 1 and
        // 3.
        out.fileNumbers.push_back(number);
    }
    if (plain.truncated) {
        out.faults.push_back(source + ": more than " + std::to_string(levels::kMaxLevelsPerFile) +
                             " levels; the rest are left out");
        out.reasons.push_back({CollectionFault::Kind::TooManyLevels});
    }
    // Tests what was read, not what was kept, so a file whose levels are all faulty reports only
    // their own faults.
    if (plain.levels.empty()) {
        out.faults.push_back(source + ": no level found");
        out.reasons.push_back({CollectionFault::Kind::NoLevel});
    }
    return out;
}

std::string encodeCollection(const Collection& collection) {
    std::string body = std::string(kHeader) + "\n";
    body += "Collection: " + collection.title + "\n";
    for (const CollectionLevel& level : collection.levels) {
        body += "\n" + mapText(level.rows);
        // Every level carries a title line, so no later comment is ever taken for one.
        body += "Title: " + level.title + "\n";
    }
    body += "\n";
    // The fingerprint covers the blank line above too; decodeCollection has to cut the text at
    // exactly this point to get the same value.
    return body + kCheckPrefix + hex16(play::mapFingerprint(body)) + "\n";
}

std::optional<Collection> decodeCollection(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Collection> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (text.rfind(std::string(kHeader) + "\n", 0) != 0) return fail("no collection header");
    const std::size_t check = text.rfind(kCheckPrefix);
    if (check == std::string::npos || check == 0 || text[check - 1] != '\n') return fail("no closing check line");
    const std::string body = text.substr(0, check);
    // Compares the whole tail, so extra text after the check line, or a missing final newline,
    // also fails.
    if (text.substr(check) != kCheckPrefix + hex16(play::mapFingerprint(body)) + "\n") return fail("the check line does not match");
    CollectionRead read = readCollection(body, "stored", "");
    // One fault rejects the whole collection, unlike a first read, which skips the level and keeps
    // the rest.
    if (!read.faults.empty()) return fail(read.faults.front());
    return std::move(read.collection);
}

std::string cleanFileName(const std::string& title) {
    std::string out;
    for (std::size_t i = 0; i < title.size();) {
        const auto c = static_cast<unsigned char>(title[i]);
        // The lead byte gives the length of a UTF-8 character: 0xC3 shifted right by 5 is 6, so
        // two bytes. A stray continuation byte gives 0 and is replaced on its own below.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool whole = len > 1 && i + len <= title.size();
        for (std::size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(title[i + k]) & 0xC0) == 0x80;
        if (whole) {
            // Stops before a character that would be cut in half: 47 bytes kept and a two-byte
            // character next ends the name at 47.
            if (out.size() + len > 48) break;
            out.append(title, i, len);
            i += len;
            continue;
        }
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                          c == '-' || c == '_';
        if (out.size() + 1 > 48) break;
        out.push_back(keep ? static_cast<char>(c) : '_');
        i += 1;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '_')) out.pop_back();
    while (!out.empty() && (out.front() == ' ' || out.front() == '_')) out.erase(0, 1);
    // A title such as "..." becomes "___", is trimmed to nothing and takes this name.
    return out.empty() ? "levels" : out;
}

}  // namespace cw::collections
