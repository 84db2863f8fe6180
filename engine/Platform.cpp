#include "Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

#include "Log.h"

namespace cw::Platform {
namespace {

std::function<bool(const std::string&)>& handlerSlot() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

// SDL hands a link to xdg-open on Linux desktops and reports success without waiting for it, so an
// opener that is not installed is looked for first.
bool openerMissing(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const auto end = dirs.find(':');
        const std::string dir(dirs.substr(0, end));
        if (!dir.empty() && access((dir + "/xdg-open").c_str(), X_OK) == 0) return false;
        dirs = end == std::string_view::npos ? std::string_view() : dirs.substr(end + 1);
    }
    why = "xdg-open is not installed";
    return true;
#else
    (void)why;
    return false;
#endif
}

}  // namespace

bool openUrl(const std::string& url) {
    bool opened = false;
    std::string why;
    if (auto& handler = handlerSlot()) {
        opened = handler(url);
    } else if (!openerMissing(why)) {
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
