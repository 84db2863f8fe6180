#pragma once
// What the level tools share: the packs' names and where the packs are.
#include <filesystem>
#include <system_error>

#include "solver/SolveWithin.h"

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

// The thread clock and the limited solve live with the solver, which the game's own-level references
// use too.
using cw::levels::solveWithin;
using cw::levels::threadSeconds;

}  // namespace cw::tools
