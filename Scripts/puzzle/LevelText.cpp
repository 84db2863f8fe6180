/*
 * Finds one level's block in the lines of a pack text and takes it apart into map, author and
 * solution. The text is split first, then the header is searched for, and the rest is read by line
 * distances from it. The map is kept both as raw text and as rows with one byte per character, so
 * that a byte's position is its column.
 */
#include "puzzle/LevelText.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace cw::puzzle {

namespace {

constexpr std::string_view kWhite = " \t\r\n\v\f";

bool isBlank(const std::string& s) {
    return s.find_first_not_of(kWhite) == std::string::npos;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    lines.reserve(std::count(text.begin(), text.end(), '\n') + 1);
    std::size_t start = 0;
    for (;;) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.emplace_back(text, start);
            return lines;
        }
        lines.emplace_back(text, start, lf - start);
        start = lf + 1;
    }
}

std::string packResourceName(int level) {
    static const char* const kPacks[] = {"Entrance", "Easy", "Medium", "Hard", "Extreme"};
    if (level < 1 || level > kLevelCount) return "";
    // Levels count from 1, hence the shift: 150 gives 149 / 150 = 0, the first pack, and 151 gives
    // 1.
    return kPacks[(level - 1) / kLevelsPerPack];
}

std::string trimWhite(const std::string& s) {
    std::size_t first = s.find_first_not_of(kWhite);
    if (first == std::string::npos) return "";
    std::size_t last = s.find_last_not_of(kWhite);
    return s.substr(first, last - first + 1);
}

LevelBlock readLevelBlock(const std::vector<std::string>& lines, int level) {
    // A header index past the last line means not found: readLevelBlockAt then leaves found false
    // and returns one empty row.
    std::size_t h = lines.size();
    if (level >= 1 && level <= kLevelCount) {
        // The search is a plain substring test: the key for level 1 also occurs in "Level 10", so
        // the lower number has to come first.
        const std::string key = "Level " + std::to_string(level);
        h = 0;
        while (h < lines.size() && lines[h].find(key) == std::string::npos) ++h;
    }
    return readLevelBlockAt(lines, h);
}

LevelBlock readLevelBlockAt(const std::vector<std::string>& lines, std::size_t h) {
    LevelBlock b;
    const std::size_t n = lines.size();
    if (h < n) {
        b.found = true;
        std::size_t i = h + 2;
        for (; i < n && lines[i].find('#') != std::string::npos; ++i) {
            b.data += lines[i];
            b.data += '\n';
        }
        const std::size_t e = i;
        std::size_t s = e + 2;
        if (e + 1 < n && lines[e + 1].find("Author") != std::string::npos) {
            const std::string& line = lines[e + 1];
            std::size_t colon = line.find(':');
            b.author = trimWhite(colon == std::string::npos ? line : line.substr(colon + 1));
            s = e + 3;
        }
        for (; s < n && !isBlank(lines[s]); ++s) b.solution += lines[s];
    }

    // Only the very end loses its white space: the last row's trailing spaces do not count in the
    // width, those of earlier rows do.
    std::size_t end = b.data.find_last_not_of(kWhite);
    b.rows = splitLines(end == std::string::npos ? std::string() : b.data.substr(0, end + 1));
    for (std::string& row : b.rows) row = oneBytePerCharacter(row);
    return b;
}

std::string oneBytePerCharacter(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A well-formed sequence is one character; a stray byte is one character on its own.
        const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                          : 1;
        // A sequence cut short counts as stray bytes: for E2 82 before an "x", n stops at 2 of 3,
        // so only E2 is consumed and 82 gets its own '?' next.
        int n = 1;
        while (n < length && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out += kOtherCharacter;
        i += n == length ? n : 1;
    }
    return out;
}

std::string formatPlayerPosition(float x, float y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
    return buf;
}

}  // namespace cw::puzzle
