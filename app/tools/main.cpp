#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("cratewise-tools %s\n", CRATEWISE_VERSION);
        return 0;
    }
    // Past a file-size limit a write fails (EFBIG) and the command says so, instead of dying.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = cw::tools::dispatch(args);
    // What a command printed must have reached its reader: a full disk under standard output is a failure.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "cratewise-tools: cannot write standard output\n");
        return status ? status : 1;
    }
    return status;
}
