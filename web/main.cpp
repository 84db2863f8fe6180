// The web build's entry: the sounds are computed in the browser (the same synthesiser the desktop
// build runs at build time) instead of being downloaded, which keeps about 15 MB of WAV files out of
// the data bundle; then the game's own main runs.
#include <cstdio>

#include "Synth.h"

int cratewise_main(int argc, char** argv);

int main(int argc, char** argv) {
    if (cw::synth::writeAll("/data/Sounds") < 0) std::fprintf(stderr, "Error: cannot make the sounds\n");
    return cratewise_main(argc, argv);
}
