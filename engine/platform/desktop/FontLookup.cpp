/*
 * Asks fontconfig for the file of an installed font, by family name or by a character it must
 * contain. Both lookups build a pattern, let fontconfig fill in its configured substitutions and
 * defaults, and take the single best match. Fontconfig answers with the nearest font it has even
 * when nothing fits, so each lookup checks the match against the request and returns an empty
 * string when it falls short.
 */
#include "platform/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

namespace cw::fonts {
namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string findFamily(const std::string& family, bool bold) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    std::string out;
    if (match) {
        FcChar8* fam = nullptr;
        FcChar8* file = nullptr;
        // A missing family comes back as a substitute under another name, so the names must agree,
        // ignoring case.
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            lower(reinterpret_cast<char*>(fam)) == lower(family))
            out = reinterpret_cast<char*>(file);
        // The strings belong to the match, so the path is copied into out before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return out;
}

std::string findFontFor(char32_t cp) {
    FcPattern* pat = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, cp);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    std::string out;
    if (match) {
        FcCharSet* have = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch && FcCharSetHasChar(have, cp) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            out = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    // The pattern holds its own reference to the set, so both are released.
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    return out;
}

}  // namespace cw::fonts
