/*
 * Turns a resource name into a file under an ordered list of directories and reads it whole. The
 * list is shared by the whole process and has to be set before the first lookup, since an empty
 * list finds nothing. Text passes the name check, the search and a size limit before it is read.
 */
#include "Resources.h"

#include <fstream>
#include <sstream>

#include "Log.h"

namespace cw::Resources {
namespace {
std::vector<std::filesystem::path>& dirs() {
    static std::vector<std::filesystem::path> d;
    return d;
}
}  // namespace

void setSearchDirs(std::vector<std::filesystem::path> d) { dirs() = std::move(d); }
const std::vector<std::filesystem::path>& searchDirs() { return dirs(); }

bool isValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> findFile(std::string_view name, std::initializer_list<std::string_view> exts) {
    if (!isValidName(name)) {
        log::error("Resource name refused: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    // Directory order outranks extension order: with {".png", ".jpg"}, a .jpg in the first
    // directory wins over a .png in the second.
    for (auto& dir : dirs()) {
        for (auto ext : exts) {
            std::filesystem::path p = dir / (std::string(name) + std::string(ext));
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> loadText(std::string_view name) {
    auto p = findFile(name, {".txt"});
    if (!p) return std::nullopt;
    std::error_code ec;
    // On failure file_size returns the largest value and sets ec; testing ec keeps that from being
    // logged as an oversized file, and readFile then decides.
    if (std::filesystem::file_size(*p, ec) > kMaxTextBytes && !ec) {
        log::error("Text resource \"" + p->string() + "\" is larger than 16 MB; not read");
        return std::nullopt;
    }
    return readFile(*p);
}

}  // namespace cw::Resources
