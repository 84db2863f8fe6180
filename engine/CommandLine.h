#pragma once
#include <string>
#include <vector>

#include "Engine.h"

namespace cw {

struct LaunchOptions {
    EngineConfig engine;
    std::string scene;     // empty: the default scene
    long frames = -1;      // negative: until quit
    bool listScenes = false;
    bool help = false;
};

struct ParseResult {
    bool ok = true;
    std::string error;  // one line naming the offending option or value
    LaunchOptions options;
};

/// Parses the game's command line (argv[0] excluded).
ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string commandLineHelp();

/// Runs the game's command line: returns the process exit status (0 fine, 1 no display, 2 bad usage).
int runGame(const std::vector<std::string>& args);

}  // namespace cw
