#pragma once
#include <string>
#include <vector>

#include "Engine.h"

namespace cw {

struct LaunchOptions {
    EngineConfig engine;
    std::string scene;     // empty: the app's first scene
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
/// The options, with the app's program name and first scene.
std::string commandLineHelp(const AppDescription& app);

/// Runs the app's command line: returns the process exit status (0 fine, 1 no display, 2 bad usage).
/// Messages start with `app.program`; without --scene the run opens `app.firstScene`, or the first
/// registered scene when that is not registered.
int runGame(const AppDescription& app, const std::vector<std::string>& args);

}  // namespace cw
