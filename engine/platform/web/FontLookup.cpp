#include "platform/FontLookup.h"

#include <SDL_ttf.h>

#include <cctype>

#include "Resources.h"

// A browser has no font service to ask: the app carries its fonts in "Fonts/" of its data (the same
// families the desktop asks fontconfig for), and these lookups name those files.
namespace cw::fonts {
namespace {

struct Bundled {
    const char* family;
    const char* regular;
    const char* bold;  // null: the family has no bold face
};

constexpr Bundled kFonts[] = {
    {"noto sans", "Fonts/NotoSans-Regular", "Fonts/NotoSans-Bold"},
    {"sans-serif", "Fonts/NotoSans-Regular", "Fonts/NotoSans-Bold"},
    {"droid sans fallback", "Fonts/DroidSansFallbackFull", nullptr},
};

std::string fileOf(const char* name) {
    auto path = Resources::findFile(name, {".ttf"});
    return path ? path->string() : std::string();
}

}  // namespace

std::string findFamily(const std::string& family, bool bold) {
    std::string wanted;
    for (char c : family) wanted += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Bundled& f : kFonts)
        if (wanted == f.family) return fileOf(bold && f.bold ? f.bold : f.regular);
    return {};
}

std::string findFontFor(char32_t cp) {
    for (const Bundled& f : kFonts) {
        std::string file = fileOf(f.regular);
        if (file.empty()) continue;
        TTF_Font* font = TTF_OpenFont(file.c_str(), 16);
        if (!font) continue;
        const bool has = TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp));
        TTF_CloseFont(font);
        if (has) return file;
    }
    return {};
}

}  // namespace cw::fonts
