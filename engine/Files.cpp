#include "Files.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "Log.h"

namespace cw::Files {
namespace {
std::string& dataPath() {
    static std::string p;
    return p;
}
}  // namespace

const std::string& persistentDataPath() {
    auto& p = dataPath();
    if (p.empty()) {
        char* pref = SDL_GetPrefPath("Cratewise", "Cratewise");
        if (pref) {
            p = pref;
            SDL_free(pref);
        } else {
            p = std::filesystem::temp_directory_path().string() + "/cratewise";
        }
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        std::error_code ec;
        std::filesystem::create_directories(p, ec);
    }
    return p;
}

void setPersistentDataPath(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    std::error_code ec;
    if (!d.empty()) std::filesystem::create_directories(d, ec);
    dataPath() = d;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool appendLine(const std::string& path, std::string_view line) {
    return appendLines(path, {std::string(line)});
}

bool appendLines(const std::string& path, const std::vector<std::string>& lines) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        log::error("Cannot open for appending: " + path);
        return false;
    }
    bool ok = true;
    for (const std::string& line : lines)
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) log::error("Cannot write: " + path);
    return ok;
}

}  // namespace cw::Files
