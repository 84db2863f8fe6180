/*
 * Answers a lone --version itself; otherwise it installs the advert service factory and hands the
 * arguments to the engine, whose result becomes the exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CratewiseApp.h"
#include "ads/AdControl.h"
#include "ads/LocalAdService.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("cratewise %s\n", CRATEWISE_VERSION);
        return 0;
    }
    // The advert service's settings come from the environment, read once here.
    const auto adverts = cw::ads::LocalAdSettings::read([](const char* name) { return std::getenv(name); });
    // The factory keeps its own copy of the settings and is installed before the game runs.
    AdControl::serviceFactory = [adverts]() -> std::unique_ptr<cw::ads::AdService> {
        return std::make_unique<cw::ads::LocalAdService>(adverts);
    };
    return cw::runGame(cratewiseApp(), args);
}
