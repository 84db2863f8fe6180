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
        std::string row;
        if (mapRow(line, row)) {
            if (!inMap) {
                if (levels.size() == maxLevels) {
                    out.truncated = true;
                    break;
                }
                levels.push_back({});
                levels.back().firstLine = lineNo;
                titled = false;
            }
            inMap = true;
            levels.back().rows.push_back(row);
            continue;
        }
        inMap = false;
        std::string plain = trim(line);
        if (plain.rfind("Collection:", 0) == 0 && out.title.empty()) {
            out.title = trim(plain.substr(11));
            continue;
        }
        if (levels.empty()) {
            // Before the first map: the collection's own title.
            if (plain.rfind("Title:", 0) == 0 && out.title.empty()) out.title = trim(plain.substr(6));
            continue;
        }
        if (titled) continue;
        if (plain.rfind("Title:", 0) == 0) {
            levels.back().title = trim(plain.substr(6));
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
