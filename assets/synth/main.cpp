// cratewise-synth OUTDIR: writes every sound effect and music loop of the game as WAV files.
#include <cstdio>

#include "Synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const int written = cw::synth::writeAll(argv[1]);
    if (written < 0) {
        std::fprintf(stderr, "cratewise-synth: cannot write sounds into %s\n", argv[1]);
        return 1;
    }
    std::printf("cratewise-synth: %d sounds in %s\n", written, argv[1]);
    return 0;
}
