#pragma once
// What the level tools share: the packs' names, where the packs are, the memory flag, and (from the
// solver) a clock of the calling thread's own CPU time and how a level is solved within a limit.
#include <cctype>
#include <string>
#include <filesystem>
#include <functional>
#include <system_error>

#include "ToolCommand.h"
#include "solver/LevelSolver.h"
#include "solver/SolveWithin.h"

namespace cw::tools {

inline const char* const kShippedPacks[] = {"Entrance", "Easy", "Medium", "Hard", "Extreme"};

/// A pack is named, never reached by a path: letters, digits, "_" and "-" only, so `--pack ../x` or an
/// absolute name cannot read or write outside the pack folder. Empty when `name` is one; else the reason.
inline std::string packNameFault(const std::string& name) {
    if (name.empty()) return "--pack: the pack name is empty";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return "--pack: \"" + name + "\" is not a pack name (letters, digits, _ and - only; use --resources DIR for the folder)";
    return "";
}

/// The data folder beside the program when there is one, else "data" of the working folder.
inline std::filesystem::path packFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::exists(exe.parent_path() / "data")) return exe.parent_path() / "data";
    return "data";
}

/// `--max-memory MB`: the state table's cap per search, in MiB (1 to 1 048 576).
inline bool memoryFlag(FlagReader& f, uint64_t& bytes) {
    uint64_t mib = 0;
    if (!f.unsignedValue(uint64_t(1) << 20, mib)) return false;
    if (mib == 0) {
        f.error = "--max-memory: 0 MiB leaves no room for a single state";
        return false;
    }
    bytes = mib << 20;
    return true;
}

/// What a search that ended without a verdict ran out of, for a tool's line.
inline const char* gaveUpReason(const cw::levels::SolveResult& r) {
    return r.memoryFull ? "the state table reached its memory cap" : "not solved within the limit";
}

// The thread clock and the limited solve live with the solver: the game's own-level references use
// them too.
using cw::levels::solveWithin;
using cw::levels::threadSeconds;

}  // namespace cw::tools
