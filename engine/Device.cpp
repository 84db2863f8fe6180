/*
 * Keeps one process-wide State that pairs the last reported window size with optional overrides
 * for device facts. A getter returns its override when one is set; otherwise the size comes from
 * the last setScreenSize and the rest from SDL, the environment or the system clock.
 */
#include "Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace cw::Device {
namespace {
struct State {
    int width = 1280, height = 720;
    std::optional<int> forcedWidth, forcedHeight;
    std::optional<float> dpi;
    std::optional<std::string> platform, language, today;
};
State& state() {
    static State s;
    return s;
}

// "zh_TW.UTF-8" -> "zh-TW"; "C"/"POSIX" -> "en".
std::string tagFromPosix(std::string s) {
    // The cut comes before the tests, so "C.UTF-8" counts as "C" and gives "en"; "sr_RS@latin"
    // loses its modifier and becomes "sr-RS".
    auto cut = s.find_first_of(".@");
    if (cut != std::string::npos) s = s.substr(0, cut);
    if (s.empty() || s == "C" || s == "POSIX") return "en";
    for (auto& ch : s)
        if (ch == '_') ch = '-';
    return s;
}
}  // namespace

int screenWidth() { return state().forcedWidth.value_or(state().width); }
int screenHeight() { return state().forcedHeight.value_or(state().height); }
void setScreenSize(int w, int h) {
    // The size seen last wins over the one asked for on the command line: a window that was resized,
    // or a headless run that turns its screen.
    state().width = w;
    state().height = h;
    state().forcedWidth.reset();
    state().forcedHeight.reset();
}

float dpi() {
    auto& s = state();
    if (s.dpi) return *s.dpi;
    float ddpi = 0;
    // SDL is asked only once its video part is up; a failed query falls through to 0, the
    // "unknown" that callers must handle.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) return ddpi;
    return 0.0f;
}

std::string platform() {
    auto& s = state();
    if (s.platform) return *s.platform;
    std::string p = SDL_GetPlatform();
    // The cast is needed because tolower is undefined for most negative char values. "Mac OS X"
    // leaves this loop as "mac os x".
    for (auto& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (p == "mac os x") return "macos";
    return p;
}

std::string today() {
    if (state().today) return *state().today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void setTodayOverride(const std::string& date) {
    if (date.empty())
        state().today.reset();
    else
        state().today = date;
}

std::string systemLanguage() {
    auto& s = state();
    if (s.language) return *s.language;
    // The environment wins over SDL's guess so that LANG=ja_JP.UTF-8 works as people expect.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable is skipped like an unset one, but LC_ALL=C ends the search with "en"
        // before SDL is asked.
        const char* v = std::getenv(var);
        if (v && *v) return tagFromPosix(v);
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string tag;
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        // This one call frees the whole list, strings included, so the tag had to be copied out
        // first.
        SDL_free(locales);
        if (!tag.empty()) return tag;
    }
    return "en";
}

void setOverrides(int width, int height, float d, const std::string& platformName, const std::string& language,
                  bool hasWidth, bool hasDpi, bool hasPlatform, bool hasLanguage) {
    auto& s = state();
    if (hasWidth) {
        s.forcedWidth = width;
        s.forcedHeight = height;
    }
    if (hasDpi) s.dpi = d;
    if (hasPlatform) s.platform = platformName;
    if (hasLanguage) s.language = language;
}

void setLanguageOverride(const std::string& language) { state().language = language; }

// This also puts the recorded size back to 1280x720, so the real size has to be set again
// afterwards.
void clearOverrides() { state() = State{}; }

}  // namespace cw::Device
