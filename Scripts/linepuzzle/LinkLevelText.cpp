/*
 * Converts between level blocks and the lines of a pack text. Reading finds a header, takes board
 * rows from two lines below it, then joins solution lines until a blank one. Writing lays out the
 * same shape, so the fixed line offsets of the two must change together.
 */
#include "linepuzzle/LinkLevelText.h"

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

LinkLevelBlock readLinkLevel(const std::vector<std::string>& lines, int32_t level) {
    LinkLevelBlock b;
    // This is a substring match: "Level 1" is also found in "Level 12".
    const std::string search = "Level " + std::to_string(level);
    size_t h = 0;
    while (h < lines.size() && lines[h].find(search) == std::string::npos) ++h;
    if (h == lines.size()) return b;
    b.found = true;
    auto offEnd = [&](const char* where) {
        // Rows already gathered are dropped, while `found` tells a cut-off block from an absent
        // one.
        b = LinkLevelBlock{};
        b.found = true;
        b.error = "Level " + std::to_string(level) + " runs off the end of the text " + where;
        return b;
    };
    // Skips the header and the size line. The first line without "#" ends the rows, so each row
    // needs at least one path cell.
    size_t k = h + 2;
    for (;; ++k) {
        if (k >= lines.size()) return offEnd("before its rows end");
        if (lines[k].find('#') == std::string::npos) break;
        b.data += lines[k] + "\n";
        b.values += lines[k];
    }
    // Skips the line that ended the rows and the "Solution" heading.
    for (size_t m = k + 2;; ++m) {
        if (m >= lines.size()) return offEnd("before its closing empty line");
        if (cw::puzzle::trimWhite(lines[m]).empty()) break;
        b.solution += lines[m];
    }
    b.cells = cw::puzzle::trimWhite(b.values);
    b.rows = cw::puzzle::splitLines(trimEnd(b.data));
    b.dimension = dimensionFor(b.cells.size());
    b.complete = true;
    return b;
}

std::vector<int32_t> linkLevelNumbers(const std::vector<std::string>& lines) {
    std::vector<int32_t> out;
    for (const auto& line : lines) {
        size_t at = line.find("Level ");
        if (at == std::string::npos) continue;
        size_t p = at + 6, q = p;
        while (q < line.size() && q - p < 9 && std::isdigit(static_cast<unsigned char>(line[q]))) ++q;
        // The nine-digit cap keeps stoi in range; a longer number is cut to its first nine digits.
        if (q > p) out.push_back(std::stoi(line.substr(p, q - p)));
    }
    return out;
}

std::string formatLinkBlock(int32_t level, const std::string& board, const std::string& solved) {
    const int32_t d = dimensionFor(board.size());
    std::string out = "Level " + std::to_string(level) + "\n";
    out += std::to_string(d) + " x " + std::to_string(d) + "\n";
    for (int32_t r = 0; r < d; ++r)
        out += board.substr(static_cast<size_t>(r * d), static_cast<size_t>(d)) + "\n";
    // The last newline makes the empty line that reading needs to close the block.
    out += "\nSolution\n" + solved + "\n\n";
    return out;
}

}  // namespace cw::linepuzzle
