/*
 * Reads line-puzzle packs from split lines and writes blocks in the same layout. `readLinkLevel`
 * looks for one header and `readLinkPack` collects all of them first; both hand the header's index
 * and a stop index to `readBlockAt`, which gathers the rows, then the solution, then checks the
 * size. A block that cannot be read comes back with `found` set and `error` filled, so callers can
 * tell it from a level that has no header.
 */
#include "linepuzzle/LinkLevelText.h"

#include <algorithm>
#include <cctype>

#include "linepuzzle/LineBoard.h"
#include "puzzle/LevelText.h"

namespace cw::linepuzzle {

namespace {

std::string trimEnd(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(0, end);
}

}  // namespace

std::vector<std::string> splitPackLines(const std::string& text) {
    std::vector<std::string> lines = cw::puzzle::splitLines(text);
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

namespace {

// The number of a header line ("Level " + digits anywhere in it), or -1.
int32_t headerNumber(const std::string& line) {
    const size_t at = line.find("Level ");
    if (at == std::string::npos) return -1;
    // At most nine digits are taken, so `stoi` cannot overflow; "Level 12 x" gives 12 and "Level
    // x" gives -1.
    size_t p = at + 6, q = p;
    while (q < line.size() && q - p < 9 && std::isdigit(static_cast<unsigned char>(line[q]))) ++q;
    return q > p ? std::stoi(line.substr(p, q - p)) : -1;
}

// The block whose header is line h. `end` is where the block must stop: the end of the text, or the
// next header.
LinkLevelBlock readBlockAt(const std::vector<std::string>& lines, size_t h, size_t end, int32_t level) {
    LinkLevelBlock b;
    b.number = level;
    b.found = true;
    // Starts from a fresh block, so no half-read rows or solution survive a fault.
    auto fault = [&](const std::string& what) {
        b = LinkLevelBlock{};
        b.number = level;
        b.found = true;
        b.error = "Level " + std::to_string(level) + " " + what;
        return b;
    };
    const char* where = end == lines.size() ? "runs off the end of the text" : "runs into the next level's header";
    // Line h + 1, the "D x D" line, is skipped and its numbers are not used; the rows last as long
    // as the lines hold a "#".
    size_t k = h + 2;
    for (;; ++k) {
        if (k >= end) return fault(std::string(where) + " before its rows end");
        if (lines[k].find('#') == std::string::npos) break;
        // Rows far past the largest board are not gathered at all.
        if (b.values.size() + lines[k].size() > static_cast<size_t>(4 * kMaxLinkSide * kMaxLinkSide))
            return fault("has a board larger than the largest, 16 x 16 cells");
        b.data += lines[k] + "\n";
        b.values += lines[k];
    }
    // Line k is the separator that ended the rows and k + 1 the "Solution" heading, so the
    // solution text starts at k + 2.
    for (size_t m = k + 2;; ++m) {
        if (m >= end) return fault(std::string(where) + " before its closing empty line");
        if (cw::puzzle::trimWhite(lines[m]).empty()) break;
        b.solution += lines[m];
    }
    b.cells = cw::puzzle::trimWhite(b.values);
    b.dimension = dimensionFor(b.cells.size());
    if (b.dimension > kMaxLinkSide)
        return fault("has a board of " + std::to_string(b.dimension) + " x " + std::to_string(b.dimension) +
                     " cells; the largest is 16 x 16");
    b.rows = cw::puzzle::splitLines(trimEnd(b.data));
    b.complete = true;
    return b;
}

}  // namespace

LinkLevelBlock readLinkLevel(const std::vector<std::string>& lines, int32_t level) {
    // "Level 1" is also part of "Level 10", which is why the first match is right only in
    // ascending packs.
    const std::string search = "Level " + std::to_string(level);
    size_t h = 0;
    while (h < lines.size() && lines[h].find(search) == std::string::npos) ++h;
    if (h == lines.size()) return LinkLevelBlock{};
    return readBlockAt(lines, h, lines.size(), level);
}

std::vector<LinkLevelBlock> readLinkPack(const std::vector<std::string>& lines) {
    std::vector<size_t> headers;
    std::vector<int32_t> numbers;
    for (size_t i = 0; i < lines.size(); ++i)
        if (const int32_t n = headerNumber(lines[i]); n >= 0) {
            headers.push_back(i);
            numbers.push_back(n);
        }
    std::vector<LinkLevelBlock> blocks;
    // Kept sorted for the binary search; it decides which numbers are repeats.
    std::vector<int32_t> seen;
    for (size_t j = 0; j < headers.size(); ++j) {
        const auto at = std::lower_bound(seen.begin(), seen.end(), numbers[j]);
        if (at != seen.end() && *at == numbers[j]) continue;
        seen.insert(at, numbers[j]);
        // The next header bounds the block even when its own number is a repeat and gets skipped.
        const size_t end = j + 1 < headers.size() ? headers[j + 1] : lines.size();
        blocks.push_back(readBlockAt(lines, headers[j], end, numbers[j]));
    }
    return blocks;
}

std::vector<int32_t> linkLevelNumbers(const std::vector<std::string>& lines) {
    std::vector<int32_t> out;
    for (const auto& line : lines)
        if (const int32_t n = headerNumber(line); n >= 0) out.push_back(n);
    return out;
}

std::string formatLinkBlock(int32_t level, const std::string& board, const std::string& solved) {
    const int32_t d = dimensionFor(board.size());
    std::string out = "Level " + std::to_string(level) + "\n";
    out += std::to_string(d) + " x " + std::to_string(d) + "\n";
    for (int32_t r = 0; r < d; ++r)
        out += board.substr(static_cast<size_t>(r * d), static_cast<size_t>(d)) + "\n";
    // The empty line holds no "#", which is what ends the rows when the block is read back.
    out += "\nSolution\n" + solved + "\n\n";
    return out;
}

}  // namespace cw::linepuzzle
