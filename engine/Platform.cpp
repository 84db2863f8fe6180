#include "Platform.h"

#include <SDL.h>

#include "Log.h"

namespace cw::Platform {
namespace {
std::function<bool(const std::string&)>& handlerSlot() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}
}  // namespace

bool openUrl(const std::string& url) {
    bool opened;
    std::string why;
    if (auto& handler = handlerSlot()) {
        opened = handler(url);
    } else {
        opened = SDL_OpenURL(url.c_str()) == 0;
        if (!opened) why = SDL_GetError();
    }
    if (!opened) log::info("No handler opened \"" + url + "\"" + (why.empty() ? std::string() : ": " + why));
    return opened;
}

void setUrlHandler(std::function<bool(const std::string&)> handler) {
    handlerSlot() = std::move(handler);
}

}  // namespace cw::Platform
