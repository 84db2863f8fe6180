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

std::vector<PlainLevel> readPlainLevels(const std::string& text) {
    std::vector<PlainLevel> levels;
    bool inMap = false;
    bool titled = false;
    size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string comment;
        size_t semi = line.find(';');
        if (semi != std::string::npos) {
            comment = trim(line.substr(semi + 1));
            line.erase(semi);
        }
        std::string row;
        if (mapRow(line, row)) {
            if (!inMap) {
                levels.push_back({});
                levels.back().firstLine = lineNo;
                titled = false;
            }
            inMap = true;
            levels.back().rows.push_back(row);
            continue;
        }
        inMap = false;
        if (levels.empty() || titled) continue;
        std::string plain = trim(line);
        if (plain.rfind("Title:", 0) == 0) {
            levels.back().title = trim(plain.substr(6));
            titled = true;
        } else if (plain.empty() && !comment.empty() && levels.back().title.empty()) {
            levels.back().title = comment;
        }
    }
    return levels;
}

}  // namespace cw::levels
