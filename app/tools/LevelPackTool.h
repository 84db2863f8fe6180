#pragma once
// What the level tools that walk the shipped packs share: the packs' names, where the packs are, and a
// clock of the calling thread's own CPU time (time limits stay fair on a loaded machine).
#include <ctime>
#include <filesystem>
#include <system_error>

namespace cw::tools {

inline const char* const kShippedPacks[] = {"Entrance", "Easy", "Medium", "Hard", "Extreme"};

/// The data folder beside the program when there is one, else "data" of the working folder.
inline std::filesystem::path packFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::exists(exe.parent_path() / "data")) return exe.parent_path() / "data";
    return "data";
}

/// CPU seconds this thread has used.
inline double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace cw::tools
