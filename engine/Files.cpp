/*
 * Reads and writes the app's files and settles the folder they live in. The data path is worked
 * out on first request, then kept in a static string that later calls return; a refused folder
 * leaves it empty and stores the reason. Appends funnel through one function that makes a single
 * write and undoes a partial one, while whole-file replacement goes through a temporary file and a
 * rename. Successful writes end in `keepWrites`, and failed appends raise a shared atomic count.
 */
#include "Files.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Log.h"

namespace cw::Files {
namespace {
std::string& dataPath() {
    static std::string p;
    return p;
}
std::string& appName() {
    static std::string name;
    return name;
}
std::atomic<int> failures{0};
std::string& refusal() {
    static std::string why;
    return why;
}

// `path` as a folder only this user can enter: made 0700 when absent; an existing one must be a real
// folder (no link) of this user's, closed to everyone else. Empty and the reason when it is not.
std::string privateFolder(const std::string& path, std::string& why) {
    // An existing entry is no error here, because the checks below decide whether it can be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot make the data folder " + path + ": " + std::strerror(errno);
        return "";
    }
    struct stat st {};
    // `lstat` looks at the entry itself; `stat` would follow a link and report its target as a
    // folder.
    if (::lstat(path.c_str(), &st) != 0) {
        why = "cannot read the data folder " + path + ": " + std::strerror(errno);
        return "";
    }
    if (!S_ISDIR(st.st_mode)) why = "the data folder " + path + " is not a folder (a link or a file stands there)";
    else if (st.st_uid != ::getuid()) why = "the data folder " + path + " belongs to another user";
    else if ((st.st_mode & 077) != 0) why = "the data folder " + path + " is open to other users";
    if (!why.empty()) {
        why += "; set HOME or XDG_DATA_HOME, or give --data-dir";
        return "";
    }
    return path;
}
}  // namespace

bool writeWhole(const std::string& path, std::string_view bytes, std::string* reason) {
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system. The process id keeps two running programs from sharing it.
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    std::string why;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
    } else {
        // One `write` may take only part of the bytes, so the loop goes on from `done`. Empty
        // `bytes` skip the loop and leave an empty file.
        for (std::size_t done = 0; done < bytes.size() && why.empty();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) why = n < 0 ? std::strerror(errno) : "nothing written";
            else done += static_cast<std::size_t>(n);
        }
        // The data must reach the disk before the rename; otherwise a crash could leave the final
        // name on incomplete contents.
        if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
        // The descriptor is closed even after an earlier failure, and the first reason is the one
        // kept.
        if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
        if (why.empty() && ::rename(temp.c_str(), path.c_str()) != 0) why = std::strerror(errno);
        if (!why.empty()) ::unlink(temp.c_str());
    }
    if (why.empty()) {
        keepWrites();
        return true;
    }
    if (reason) *reason = why;
    return false;
}

int failedWrites() {
    return failures.load();
}

void countFailedWrite() {
    ++failures;
}

const std::string& persistentDataPath() {
    auto& p = dataPath();
    // A refusal leaves the path empty, so the next call tries again. Once a path is set, a later
    // `setAppName` no longer changes it.
    if (p.empty()) {
        // Without a name there is no per-user folder to choose: a scratch folder keeps runs working.
        const std::string& name = appName();
        char* pref = name.empty() ? nullptr : SDL_GetPrefPath(name.c_str(), name.c_str());
        if (pref) {
            p = pref;
            SDL_free(pref);
            while (p.size() > 1 && p.back() == '/') p.pop_back();
            std::error_code ec;
            std::filesystem::create_directories(p, ec);
        } else {
            // No per-user folder (HOME and XDG_DATA_HOME unset): a private one in the temporary folder.
            std::string why;
            p = privateFolder(std::filesystem::temp_directory_path().string() + "/" + (name.empty() ? "app-data" : name) +
                                  "-" + std::to_string(::getuid()),
                              why);
            if (p.empty()) refusal() = why;
        }
    }
    return p;
}

const std::string& dataPathRefusal() {
    persistentDataPath();
    return refusal();
}

void setPersistentDataPath(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    std::error_code ec;
    if (!d.empty()) std::filesystem::create_directories(d, ec);
    // Replaces a path already in use. An empty `dir` clears it, so the next `persistentDataPath`
    // call chooses a folder again.
    dataPath() = d;
}

void setAppName(const std::string& name) {
    appName() = name;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool appendLine(const std::string& path, std::string_view line) {
    return appendLines(path, {std::string(line)});
}

bool appendLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    // Joining first lets one write carry all the lines: "a" and "b" become "a\nb\n".
    for (const std::string& line : lines) text += line + "\n";
    std::string reason;
    if (appendRecord(path, text, &reason)) return true;
    log::error("Cannot append to " + path + ": " + reason);
    return false;
}

bool appendRecord(const std::string& path, std::string_view record, std::string* reason) {
    auto fail = [&](const std::string& why) {
        ++failures;
        if (reason) *reason = why;
        return false;
    };
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        const std::string why = S_ISREG(before.st_mode) ? std::strerror(errno) : "not a regular file";
        ::close(fd);
        return fail(why);
    }
    const ssize_t written = ::write(fd, record.data(), record.size());
    std::string why;
    if (written < 0)
        why = std::strerror(errno);
    else if (static_cast<size_t>(written) != record.size())
        why = "only " + std::to_string(written) + " of " + std::to_string(record.size()) + " bytes written";
    if (!why.empty()) {
        // A part of the record may have gone in: take it out again.
        if (written > 0 && ::ftruncate(fd, before.st_size) != 0) why += "; the file could not be cut back";
        ::close(fd);
        return fail(why);
    }
    if (::close(fd) != 0) return fail(std::strerror(errno));
    keepWrites();
    return true;
}

}  // namespace cw::Files
