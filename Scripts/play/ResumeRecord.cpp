/*
 * Turns the list of unfinished levels into sealed text and back, and moves that text to and from
 * the disk. Encoding writes the entries in order and closes them with a fingerprint; decoding
 * checks that seal, then the header, then the entry lines, so a caller gets a complete book or
 * none. The load and save functions keep no state of their own: they share the path's KeptFile,
 * which remembers for the run whether the file is held. Load before the first save, because it is
 * loading that finds out whether the file must be held.
 */
#include "play/ResumeRecord.h"

#include "puzzle/KeptFile.h"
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

// The decoder compares this line exactly, so changing it makes existing files fail as "not a
// resume file".
constexpr const char* kHeader = "cratewise-resume 1";

// Pads with zeros to 16 digits, the one length readHex takes: 255 ends in "ff" after fourteen
// zeros. The buffer has room for the digits and the closing null.
std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Sixteen digits of four bits fill the 64 exactly, so the shift never loses one. Capitals are
// refused, since hex writes none.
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

// An empty string passes too, so decode tests for that separately.
bool historyLetters(const std::string& s) {
    return s.find_first_not_of("RLUDSMVE") == std::string::npos;
}


}  // namespace

// Each byte is mixed in before the multiplication, which wraps at 64 bits. The bytes are read
// unsigned: a signed 0xC3 would widen to a value with all its upper bits set and change the
// result. Stored entries and closing lines both depend on this exact sequence.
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
    // An entry whose level matches but whose map does not is passed over, not removed.
    for (const ResumeEntry& e : entries_)
        if (e.level == level && e.mapPrint == mapPrint) return e;
    return std::nullopt;
}

void ResumeBook::put(const ResumeEntry& entry) {
    // Goes by level alone, so an entry made for an earlier map of the level is dropped as well.
    forget(entry.level);
    if (entry.history.empty()) return;
    entries_.insert(entries_.begin(), entry);
    // New entries go in at the front, so a 65th pushes out the one at the back, left longest ago.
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
    // Searched from the back, because the closing line comes last. It must also start a line of
    // its own, unless it starts the text.
    const std::size_t endAt = text.rfind("end ");
    if (endAt == std::string::npos || (endAt > 0 && text[endAt - 1] != '\n')) {
        err = "no closing line";
        return std::nullopt;
    }
    // Keeps its last newline, so this is the same text that encode took the fingerprint of.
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
        // Always found: the closing line had to follow a newline, so the body ends with one, and
        // an empty body has already failed the header check.
        const std::size_t eol = body.find('\n', at);
        const std::string line = body.substr(at, eol - at);
        at = eol + 1;
        // For "12 ", sixteen digits and " RRU", a is 2 and b is 19, which leaves the 16 characters
        // from 3 on for the fingerprint.
        const std::size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos) {
            err = "bad entry line";
            return std::nullopt;
        }
        const std::string number = line.substr(0, a), history = line.substr(b + 1);
        const auto mapPrint = readHex(line.substr(a + 1, b - a - 1));
        // Four plain digits at most keep the number within 0 to 9999, so stoi below can neither
        // throw nor meet a sign.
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
    puzzle::KeptFile& file = puzzle::KeptFile::of(path);
    std::optional<ResumeBook> book;
    std::string why;
    // Runs inside load, and only when the bytes could be read, so book and why are settled before
    // they are used below.
    const puzzle::KeptFile::Load load = file.load([&](const std::vector<uint8_t>& bytes) {
        book = ResumeBook::decode(std::string(bytes.begin(), bytes.end()), &why);
        return book.has_value();
    });
    result.movedTo = load.movedTo;
    // Asked after load, which may itself have put the file on hold.
    result.held = file.held();
    result.error = load.error;
    result.status = load.status;
    if (load.status == puzzle::LoadStatus::Ok) result.book = std::move(*book);
    // The decoder's reason says more than "not a whole record".
    if (load.status == puzzle::LoadStatus::Damaged && !why.empty() &&
        result.error.rfind("does not read as a whole record", 0) == 0)
        result.error = why + result.error.substr(std::strlen("does not read as a whole record"));
    return result;
}

bool saveResumeFile(const std::string& path, const ResumeBook& book, std::string* error, bool waitForDisk) {
    std::string ignored;
    std::string& err = error ? *error : ignored;
    puzzle::KeptFile& file = puzzle::KeptFile::of(path);
    struct stat st {};
    // lstat looks at the link, not at what it points to. KeptFile::remove refuses a link, so an
    // empty book behind one is saved as just a header and a closing line.
    const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    const std::string bytes = book.encode();
    const puzzle::KeptFile::SaveOutcome outcome =
        book.entries().empty() && !link ? file.remove(&err)
        : waitForDisk                   ? file.save(std::vector<uint8_t>(bytes.begin(), bytes.end()), &err)
                                        : file.saveSoon(std::vector<uint8_t>(bytes.begin(), bytes.end()), &err);
    if (outcome == puzzle::KeptFile::SaveOutcome::Held) err = "held: it could not be read this run, so it is left as it is";
    // Removing a file that is already gone counts as saved too.
    return outcome == puzzle::KeptFile::SaveOutcome::Saved;
}

bool flushResumeFile(const std::string& path, std::string* error) {
    return puzzle::KeptFile::of(path).flush(error);
}

bool resumeFileUnflushed(const std::string& path) {
    return puzzle::KeptFile::of(path).unflushed();
}

}  // namespace cw::play
