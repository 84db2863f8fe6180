/*
 * Turns level text into entries, choosing the parser by content: one header line with a positive
 * number makes the whole text a pack, otherwise the plain reader gets it. The pack path scans for
 * headers and fetches the block of each by number from the full line list. Both steps use the same
 * header test, so a pack yields at least one entry.
 */
#include "tools/levels/LevelSource.h"

#include <cctype>

#include "puzzle/LevelText.h"
#include "tools/levels/PlainLevelReader.h"

namespace cw::levels {

namespace {

// The number of a header line "Level n...", or 0.
int headerNumber(const std::string& line) {
    if (line.rfind("Level ", 0) != 0 || line.size() < 7 || !std::isdigit(static_cast<unsigned char>(line[6])))
        return 0;
    int n = 0;
    // The bound on n stops reading after at most six significant digits, so a long number cannot
    // overflow: "Level 1234567" gives 123456.
    for (size_t i = 6; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && n < 100000;
         ++i)
        n = n * 10 + (line[i] - '0');
    return n;
}

}  // namespace

bool isPackText(const std::string& text) {
    for (const auto& line : puzzle::splitLines(text))
        if (headerNumber(line) > 0) return true;
    return false;
}

std::vector<LevelEntry> readLevelFile(const std::string& text) {
    std::vector<LevelEntry> out;
    if (!isPackText(text)) {
        int n = 0;
        for (auto& plain : readPlainLevels(text)) {
            LevelEntry e;
            e.number = ++n;
            e.title = plain.title;
            e.rows = std::move(plain.rows);
            out.push_back(std::move(e));
        }
        return out;
    }
    std::vector<std::string> lines = puzzle::splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        int n = headerNumber(lines[i]);
        if (n <= 0) continue;
        puzzle::LevelBlock block = puzzle::readLevelBlock(lines, n);
        LevelEntry e;
        e.number = n;
        e.title = i + 1 < lines.size() ? puzzle::trimWhite(lines[i + 1]) : std::string();
        if (block.found) {
            e.rows = block.rows;
            e.solution = block.solution;
            e.author = block.author;
        }
        // A header whose block is not found still gets an entry, with empty rows.
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace cw::levels
