#include "solver/PlainLevelReader.h"

namespace cw::levels {

namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A map row: only map characters, at least one wall; returns the row with floor as spaces.
bool mapRow(const std::string& line, std::string& row) {
    row.clear();
    bool wall = false;
    for (char ch : line) {
        switch (ch) {
            case '#':
                wall = true;
                [[fallthrough]];
            case '@':
            case '+':
            case '$':
            case '*':
            case '.':
            case ' ':
                row.push_back(ch);
                break;
            case '-':
            case '_':
                row.push_back(' ');
                break;
            case '\t':
                row.append(8 - row.size() % 8, ' ');
                break;
            default:
                return false;
        }
    }
    row.erase(row.find_last_not_of(' ') + 1);
    return wall;
}

}  // namespace

PlainCollection readPlainCollection(const std::string& text, std::size_t maxLevels) {
    PlainCollection out;
    std::vector<PlainLevel>& levels = out.levels;
    bool inMap = false;
    bool titled = false;
    // A file whose first map comes right under a "Title:" line gives each title to the map below it;
    // otherwise a title belongs to the map above it, the common form.
    bool titlesBefore = false;
    std::string lastTitle;  // the "Title:" of the line just read, or empty
    bool lastWasTitle = false;
    std::string pending;  // titles before maps: the title waiting for its map
    bool collectionTitleFromTitleLine = false;
    size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        // Lines end in LF, CR LF or a lone CR.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        ++lineNo;
        std::string comment;
        size_t semi = line.find(';');
        if (semi != std::string::npos) {
            comment = trim(line.substr(semi + 1));
            line.erase(semi);
        }
        const bool afterTitle = lastWasTitle;
        lastWasTitle = false;
        std::string row;
        if (mapRow(line, row)) {
            if (!inMap) {
                if (levels.size() == maxLevels) {
                    out.truncated = true;
                    break;
                }
                if (levels.empty() && afterTitle) {
                    // The title right above the first map is that level's, not the collection's.
                    titlesBefore = true;
                    pending = lastTitle;
                    if (collectionTitleFromTitleLine) out.title.clear();
                }
                levels.push_back({});
                levels.back().firstLine = lineNo;
                titled = false;
                if (titlesBefore) {
                    levels.back().title = pending;
                    titled = !pending.empty();
                    pending.clear();
                }
            }
            inMap = true;
            levels.back().rows.push_back(row);
            continue;
        }
        inMap = false;
        std::string plain = trim(line);
        if (plain.rfind("Collection:", 0) == 0 && out.title.empty()) {
            out.title = trim(plain.substr(11));
            collectionTitleFromTitleLine = false;
            continue;
        }
        const bool titleLine = plain.rfind("Title:", 0) == 0;
        if (titleLine) {
            lastTitle = trim(plain.substr(6));
            lastWasTitle = true;
        }
        if (levels.empty()) {
            // Before the first map: the collection's own title.
            if (titleLine && out.title.empty()) {
                out.title = lastTitle;
                collectionTitleFromTitleLine = true;
            }
            continue;
        }
        if (titlesBefore) {
            if (titleLine) pending = lastTitle;
            continue;
        }
        if (titled) continue;
        if (titleLine) {
            levels.back().title = lastTitle;
            titled = true;
        } else if (plain.empty() && !comment.empty() && levels.back().title.empty()) {
            levels.back().title = comment;
        }
    }
    return out;
}

std::vector<PlainLevel> readPlainLevels(const std::string& text) {
    return readPlainCollection(text).levels;
}

}  // namespace cw::levels
