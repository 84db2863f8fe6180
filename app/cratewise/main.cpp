#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CratewiseApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("cratewise %s\n", CRATEWISE_VERSION);
        return 0;
    }
    return cw::runGame(cratewiseApp(), args);
}
