/*
 * Serves the clipboard from a string in memory while local mode is on, and otherwise from SDL, but
 * only once SDL's video subsystem is up.
 */
#include "Clipboard.h"

#include <SDL.h>

namespace cw::Clipboard {
namespace {

struct State {
    bool local = false;
    std::string text;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::string text() {
    if (state().local) return state().text;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    char* got = SDL_GetClipboardText();
    std::string out = got ? got : "";
    // SDL allocates the text it returns, so the copy is made before the release.
    SDL_free(got);
    return out;
}

bool setText(const std::string& text) {
    if (state().local) {
        state().text = text;
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void useLocal(bool local) {
    state().local = local;
    if (!local) state().text.clear();
}

}  // namespace cw::Clipboard
