#include "play/ResumeRecord.h"

#include "puzzle/ProgressRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace cw::play {

namespace {

constexpr const char* kHeader = "cratewise-resume 1";
constexpr off_t kMaxFileSize = 8 << 20;

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::optional<uint64_t> readHex(const std::string& s) {
    if (s.size() != 16) return std::nullopt;
    uint64_t v = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<uint64_t>(d);
    }
    return v;
}

bool historyLetters(const std::string& s) {
    return s.find_first_not_of("RLUDSMVE") == std::string::npos;
}

std::string errnoText() {
    return std::strerror(errno);
}


}  // namespace

uint64_t mapFingerprint(const std::string& mapText) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : mapText) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// ---- the book -------------------------------------------------------------------------------------

std::optional<ResumeEntry> ResumeBook::find(int level, uint64_t mapPrint) const {
    for (const ResumeEntry& e : entries_)
        if (e.level == level && e.mapPrint == mapPrint) return e;
    return std::nullopt;
}

void ResumeBook::put(const ResumeEntry& entry) {
    forget(entry.level);
    if (entry.history.empty()) return;
    entries_.insert(entries_.begin(), entry);
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

bool ResumeBook::forget(int level) {
    const auto before = entries_.size();
    std::erase_if(entries_, [&](const ResumeEntry& e) { return e.level == level; });
    return entries_.size() != before;
}

std::string ResumeBook::encode() const {
    std::string text = std::string(kHeader) + "\n";
    for (const ResumeEntry& e : entries_)
        text += std::to_string(e.level) + " " + hex(e.mapPrint) + " " + e.history + "\n";
    return text + "end " + hex(mapFingerprint(text)) + "\n";
}

std::optional<ResumeBook> ResumeBook::decode(const std::string& text, std::string* error) {
    std::string ignored;
    std::string& err = error ? *error : ignored;
    const std::size_t endAt = text.rfind("end ");
    if (endAt == std::string::npos || (endAt > 0 && text[endAt - 1] != '\n')) {
        err = "no closing line";
        return std::nullopt;
    }
    const std::string body = text.substr(0, endAt);
    std::string closing = text.substr(endAt + 4);
    if (!closing.empty() && closing.back() == '\n') closing.pop_back();
    const auto print = readHex(closing);
    if (!print || *print != mapFingerprint(body)) {
        err = "fingerprint does not match";
        return std::nullopt;
    }
    if (body.rfind(std::string(kHeader) + "\n", 0) != 0) {
        err = "not a resume file";
        return std::nullopt;
    }

    ResumeBook book;
    std::size_t at = std::strlen(kHeader) + 1;
    while (at < body.size()) {
        const std::size_t eol = body.find('\n', at);
        const std::string line = body.substr(at, eol - at);
        at = eol + 1;
        const std::size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos) {
            err = "bad entry line";
            return std::nullopt;
        }
        const std::string number = line.substr(0, a), history = line.substr(b + 1);
        const auto mapPrint = readHex(line.substr(a + 1, b - a - 1));
        if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos ||
            !mapPrint || history.empty() || history.size() > kMaxHistory || !historyLetters(history)) {
            err = "bad entry line";
            return std::nullopt;
        }
        const int level = std::stoi(number);
        if (book.find(level, *mapPrint) || book.entries_.size() >= kMaxEntries) {
            err = "repeated or extra entry";
            return std::nullopt;
        }
        book.entries_.push_back({level, *mapPrint, history});
    }
    return book;
}

// ---- the file -------------------------------------------------------------------------------------

ResumeLoad loadResumeFile(const std::string& path) {
    ResumeLoad result;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return result;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status = ResumeLoad::Status::Unreadable;
        result.error = "cannot open: " + errnoText();
        return result;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = ResumeLoad::Status::Unreadable;
        result.error = "not a regular file";
        return result;
    }
    std::string text;
    bool tooLarge = st.st_size > kMaxFileSize;
    char buf[8192];
    while (!tooLarge) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            result.status = ResumeLoad::Status::Unreadable;
            result.error = "cannot read: " + errnoText();
            return result;
        }
        if (got == 0) break;
        text.append(buf, static_cast<std::size_t>(got));
        tooLarge = text.size() > static_cast<std::size_t>(kMaxFileSize);
    }
    ::close(fd);
    std::optional<ResumeBook> book;
    if (tooLarge)
        result.error = "file is too large";
    else
        book = ResumeBook::decode(text, &result.error);
    if (book) {
        result.status = ResumeLoad::Status::Ok;
        result.book = std::move(*book);
        return result;
    }
    result.status = ResumeLoad::Status::Damaged;
    std::string moveError;
    result.movedTo = puzzle::moveAside(path, &moveError);
    if (result.movedTo.empty()) result.error += "; " + moveError;
    return result;
}

bool saveResumeFile(const std::string& path, const ResumeBook& book, std::string* error) {
    std::string ignored;
    std::string& err = error ? *error : ignored;
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        err = "exists and is not a regular file";
        return false;
    }
    if (book.entries().empty()) {
        if (exists && ::unlink(path.c_str()) != 0) {
            err = "cannot remove: " + errnoText();
            return false;
        }
        return true;
    }

    const std::string bytes = book.encode();
    return puzzle::replaceFileAtomically(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &err);
}

}  // namespace cw::play
