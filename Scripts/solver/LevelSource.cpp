#include "solver/LevelSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "puzzle/LevelText.h"
#include "solver/PlainLevelReader.h"

namespace cw::levels {

namespace {

// The number of a header line "Level n...", or 0.
int headerNumber(std::string_view line) {
    if (line.rfind("Level ", 0) != 0 || line.size() < 7 || !std::isdigit(static_cast<unsigned char>(line[6])))
        return 0;
    int n = 0;
    for (size_t i = 6; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && n < 100000;
         ++i)
        n = n * 10 + (line[i] - '0');
    return n;
}

// For every number n, the first line that contains "Level " + n: the line the game's reader takes for
// level n's header. One pass: "Level 123" contains the search texts of 1, 12 and 123.
std::unordered_map<int, std::size_t> firstHeaderLines(const std::vector<std::string>& lines) {
    std::unordered_map<int, std::size_t> first;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        for (std::size_t at = line.find("Level "); at != std::string::npos; at = line.find("Level ", at + 1)) {
            int v = 0;
            for (std::size_t k = at + 6; k < line.size() && k < at + 12; ++k) {
                if (!std::isdigit(static_cast<unsigned char>(line[k]))) break;
                v = v * 10 + (line[k] - '0');
                first.emplace(v, i);
                if (v == 0) break;  // numbers are written without leading zeros
            }
        }
    }
    return first;
}

}  // namespace

bool isPackText(const std::string& text) {
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (headerNumber(std::string_view(text).substr(start, end - start)) > 0) return true;
        start = end + 1;
    }
    return false;
}

bool readLevelInput(const std::string& path, std::string& text, std::string& error) {
    // Opening without blocking keeps a FIFO that nobody writes from hanging the open; reads block
    // again, and such a FIFO reads as empty.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = "cannot read " + path + ": it is a directory";
        return false;
    }
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        // Devices and pipes have no size to check first; reading stops one buffer past the cap.
        if (text.size() + std::size_t(got) > kMaxLevelFileBytes) {
            ::close(fd);
            text.clear();
            error = path + " is larger than " + std::to_string(kMaxLevelFileBytes >> 20) + " MB";
            return false;
        }
        text.append(buf, std::size_t(got));
    }
    ::close(fd);
    return true;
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
    const auto first = firstHeaderLines(lines);
    std::unordered_map<int, puzzle::LevelBlock> blocks;  // a number heading several blocks reads one
    for (size_t i = 0; i < lines.size(); ++i) {
        int n = headerNumber(lines[i]);
        if (n <= 0) continue;
        auto it = blocks.find(n);
        if (it == blocks.end()) {
            // "Level 05" heads a block but holds no search text "Level 5": then nothing is found.
            const auto at = first.find(n);
            const std::size_t header = n <= puzzle::kLevelCount && at != first.end() ? at->second : lines.size();
            it = blocks.emplace(n, puzzle::readLevelBlockAt(lines, header)).first;
        }
        const puzzle::LevelBlock& block = it->second;
        LevelEntry e;
        e.number = n;
        e.title = i + 1 < lines.size() ? puzzle::trimWhite(lines[i + 1]) : std::string();
        if (block.found) {
            e.rows = block.rows;
            e.solution = block.solution;
            e.author = block.author;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace cw::levels
