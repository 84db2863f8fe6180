/*
 * Keeps the enabled listeners in the order they were enabled, so main() picks the earliest that is
 * active; disabling or destroying one removes its pointer, and enabling it again puts it last.
 */
#include "audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace cw {

namespace {
std::vector<AudioListener*>& listeners() {
    static std::vector<AudioListener*> all;
    return all;
}
}  // namespace

AudioListener* AudioListener::main() {
    for (auto* l : listeners())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioListener::onEnable() {
    auto& all = listeners();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void AudioListener::onDisable() {
    std::erase(listeners(), this);
}

AudioListener::~AudioListener() {
    std::erase(listeners(), this);
}

}  // namespace cw
