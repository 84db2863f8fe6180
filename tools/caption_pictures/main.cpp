// Draws the automatic-solving button picture of every language of the wording table: the button face
// with the language's caption, written as "<picture name>.png" into the given directory. Pictures are
// drawn at build time because a vector picture cannot carry shaped text in every script.
//
// usage: caption_pictures OUTPUT_DIR
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/Wording.h"

namespace {

// All sizes are in pixels. The icon and the left edge of the caption sit at fixed x positions in
// the code below, so another width only moves the right side, and another height needs the icon
// and caption sizes checked too.
constexpr int kWidth = 512;
constexpr int kHeight = 160;
constexpr float kRadius = 40;
constexpr float kBorder = 6;

// Channels run from 0 to 1 and the colour is not premultiplied by alpha; Canvas::blend and the PNG
// output both rely on that.
struct Rgba {
    float r, g, b, a;
};
// Linear in all four channels, with no clamping of t: 0 gives a, 1 gives b.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Takes 0xRRGGBB: 0xFFC24D becomes about (1.0, 0.761, 0.302).
Rgba hex(unsigned v, float alpha = 1) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, alpha};
}

// ---- a float canvas with "over" blending and anti-aliased shapes by signed distance ----------------

struct Canvas {
    // Row by row, starting fully transparent, so whatever no shape covers stays transparent in the
    // picture.
    std::vector<Rgba> px = std::vector<Rgba>(kWidth * kHeight, Rgba{0, 0, 0, 0});
    // Pixels off the canvas are ignored, so shapes and text may reach past its edges.
    void blend(int x, int y, Rgba c, float coverage) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0) return;
        Rgba& d = px[y * kWidth + x];
        // Each colour is weighted by its alpha and the sum divided by the resulting alpha. With a
        // = 0.5 over an opaque pixel the result is an even mix with alpha 1; over an empty pixel
        // it is c unchanged with alpha 0.5, so edges do not darken towards the black of the empty
        // canvas.
        const float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }
    // Fills where `distance` (pixels, negative inside) is inside, with `color(x, y)`.
    template <class Dist, class Color>
    void fill(Dist distance, Color color) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Distances are measured at the pixel centre, hence the half.
                const float d = distance(x + 0.5f, y + 0.5f);
                // Turns distance into a soft edge one pixel wide: -0.5 or less is full coverage, 0
                // is half, 0.5 or more is none.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage > 0) blend(x, y, color(x + 0.5f, y + 0.5f), coverage);
            }
    }
};

// Signed distance to a box with rounded corners: the box is shrunk by the radius on every side,
// the distance to that inner box is taken, and the radius is subtracted again. The radius must not
// exceed half the width or height, or the inner box turns negative. For the rim (4 to 508 by 4 to
// 152, radius 40) the point (508, 78) has qx = 40 and qy = -34, giving 40 + 0 - 40 = 0, exactly on
// the edge.
float roundedBox(float x, float y, float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The first term is zero within the inner box, where the second gives the negative depth to
    // its nearest side.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Signed distance to a triangle (negative inside).
float triangle(float px, float py, const float (&v)[6]) {
    // Larger than any distance on the canvas, so the first edge always replaces it.
    float best = 1e9f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float ax = v[2 * i], ay = v[2 * i + 1];
        // The modulo closes the shape: for the third edge the indices 6 and 7 become 0 and 1, the
        // first corner.
        const float bx = v[(2 * i + 2) % 6], by = v[(2 * i + 3) % 6];
        const float ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
        // Projects the point onto the edge and clamps it to the segment, so beyond an end the
        // distance is to the corner. Two equal corners would divide by zero.
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
        // The cross product is positive on the inner side only if the corners run clockwise on
        // screen, with y pointing down. In the opposite order inner points would count as outside
        // and the triangle would not fill.
        if (ex * wy - ey * wx < 0) inside = false;
    }
    return inside ? -best : best;
}

// Layers are painted from back to front, each over the last, so the order of the fills matters.
void drawFace(Canvas& c) {
    // The margin below is larger than above to leave room for the shadow, which reaches down to b
    // + 4 = 156 of 160.
    const float l = 4, t = 4, r = kWidth - 4, b = kHeight - 8;
    // Drop shadow, then the rim, the face with its gradient and a soft highlight on the upper half.
    c.fill([&](float x, float y) { return roundedBox(x, y, l, t + 6, r, b + 4, kRadius); },
           [](float, float) { return hex(0x000000, 0.28f); });
    c.fill([&](float x, float y) { return roundedBox(x, y, l, t, r, b, kRadius); },
           [](float, float) { return hex(0xA34700); });
    // Inset by kBorder on each side, which leaves the rim visible around it; the radius shrinks by
    // the same amount to keep the corners concentric. The gradient runs from yellow at the top to
    // orange at the bottom.
    c.fill(
        [&](float x, float y) {
            return roundedBox(x, y, l + kBorder, t + kBorder, r - kBorder, b - kBorder, kRadius - kBorder);
        },
        [&](float, float y) { return mix(hex(0xFFC24D), hex(0xF27A00), (y - t) / (b - t)); });
    c.fill(
        [&](float x, float y) {
            return roundedBox(x, y, l + kBorder + 8, t + kBorder + 4, r - kBorder - 8, (t + b) / 2,
                              kRadius - kBorder - 6);
        },
        [](float, float) { return hex(0xFFFFFF, 0.18f); });

    // The icon: a light disc with two "fast forward" triangles, the box solved by itself.
    const float cx = 84, cy = (t + b) / 2, radius = 50;
    c.fill([&](float x, float y) { return circle(x, y, cx, cy + 2, radius); },
           [](float, float) { return hex(0x7A3500, 0.35f); });
    c.fill([&](float x, float y) { return circle(x, y, cx, cy, radius); },
           [](float, float) { return hex(0xFFF6E5); });
    // Corners go top left, tip, bottom left, the clockwise order triangle() needs. The two span x
    // = 54 to 86 and 80 to 112, so they overlap a little inside the disc, which spans 34 to 134.
    const float first[6] = {cx - 30, cy - 24, cx + 2, cy, cx - 30, cy + 24};
    const float second[6] = {cx - 4, cy - 24, cx + 28, cy, cx - 4, cy + 24};
    // Subtracting 2.5 from the distance grows each triangle by 2.5 pixels and rounds its corners.
    for (const auto* tri : {&first, &second})
        c.fill([&](float x, float y) { return triangle(x, y, *tri) - 2.5f; },
               [](float, float) { return hex(0xE86A00); });
}

// ---- fonts -----------------------------------------------------------------------------------------

std::vector<FcChar32> codepoints(const std::string& utf8) {
    std::vector<FcChar32> out;
    const auto* p = reinterpret_cast<const FcChar8*>(utf8.data());
    int left = static_cast<int>(utf8.size());
    while (left > 0) {
        FcChar32 c;
        const int n = FcUtf8ToUcs4(p, &c, left);
        // Malformed UTF-8 ends the decoding; the characters read so far are returned.
        if (n <= 0) break;
        out.push_back(c);
        p += n;
        left -= n;
    }
    return out;
}

// `bold` tells whether the font file itself is bold; drawPicture adds an artificial bold style
// when it is not.
struct FontChoice {
    std::string path;
    bool bold = false;
};

// The substitutions fill in the configured rules and defaults that fontconfig expects before a
// match or sort. The caller owns the pattern and has to destroy it.
FcPattern* parsePattern(const char* name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Gives nothing if the pattern lacks a file or character set, or if a character is missing from
// the set. Spaces are exempt, and a font that states no weight counts as regular.
std::optional<FontChoice> coveringFont(FcPattern* font, const std::vector<FcChar32>& chars) {
    FcChar8* file = nullptr;
    FcCharSet* set = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch)
        return std::nullopt;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    const bool covers = std::all_of(chars.begin(), chars.end(),
                                    [&](FcChar32 c) { return c == ' ' || FcCharSetHasChar(set, c); });
    if (!covers) return std::nullopt;
    // The path is copied because `file` points into the pattern, which findFont destroys soon
    // after.
    return FontChoice{reinterpret_cast<const char*>(file), weight >= FC_WEIGHT_BOLD};
}

// The first of the preferred families whose font covers every character of the caption; failing
// those, the closest bold sans font that does.
std::optional<FontChoice> findFont(const std::string& caption) {
    const auto chars = codepoints(caption);
    for (const char* family : {"Noto Sans:bold", "Droid Sans Fallback", "NanumGothic:bold"}) {
        FcPattern* pattern = parsePattern(family);
        FcResult result;
        // fontconfig returns its closest font even when the family is not installed, so a match
        // proves nothing about the family; the coverage check decides whether it is used.
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) continue;
        auto choice = coveringFont(match, chars);
        FcPatternDestroy(match);
        if (choice) return choice;
    }
    FcPattern* pattern = parsePattern("sans:bold");
    FcResult result;
    // Sorted by closeness to the pattern. FcFalse turns trimming off: trimming drops fonts whose
    // characters already appear in earlier ones, and that could drop the single font that covers
    // the whole caption.
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::optional<FontChoice> choice;
    for (int i = 0; fonts && i < fonts->nfont && !choice; ++i) choice = coveringFont(fonts->fonts[i], chars);
    if (fonts) FcFontSetDestroy(fonts);
    return choice;
}

// ---- the picture -----------------------------------------------------------------------------------

SDL_Surface* toSurface(const Canvas& c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* bytes = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba& p = c.px[y * kWidth + x];
            // Rows are `pitch` bytes apart, which may be more than 4 * kWidth. RGBA32 means the
            // byte order R, G, B, A on every platform, so the bytes can be written one by one.
            Uint8* o = bytes + y * s->pitch + x * 4;
            o[0] = static_cast<Uint8>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
            o[1] = static_cast<Uint8>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
            o[2] = static_cast<Uint8>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
            o[3] = static_cast<Uint8>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
        }
    return s;
}

// Blends a rendered text surface onto the canvas at (x, y), tinted with `color`.
void blendText(Canvas& c, SDL_Surface* text, int x, int y, Rgba color) {
    // The conversion puts alpha in the fourth byte whatever format the text came in. Only that
    // alpha is read, as coverage, so one rendered text serves for both the shadow and the white
    // caption.
    SDL_Surface* t = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    if (!t) return;
    const auto* bytes = static_cast<const Uint8*>(t->pixels);
    for (int ty = 0; ty < t->h; ++ty)
        for (int tx = 0; tx < t->w; ++tx)
            c.blend(x + tx, y + ty, color, bytes[ty * t->pitch + tx * 4 + 3] / 255.0f);
    SDL_FreeSurface(t);
}

// Returns false after a message on stderr when no font covers the caption, the text cannot be
// rendered or the file cannot be written; main then goes on with the next language.
bool drawPicture(const std::string& caption, const std::filesystem::path& out) {
    auto font = findFont(caption);
    if (!font) {
        std::fprintf(stderr, "warning: no installed font covers the caption \"%s\"; %s not written\n",
                     caption.c_str(), out.filename().c_str());
        return false;
    }
    Canvas canvas;
    drawFace(canvas);

    // The caption fills the space right of the icon, as large as it fits.
    const int areaLeft = 150, areaRight = kWidth - 30, areaWidth = areaRight - areaLeft;
    const int maxHeight = 76;
    SDL_Surface* text = nullptr;
    // Tries sizes from 64 down to 16 in steps of 2 and keeps the first that fits 332 by 96 pixels.
    // Size 16 is kept even if it is too large, so a long caption still gets a picture, and
    // surfaces that do not fit are freed before the next try.
    for (int size = 64; size >= 16 && !text; size -= 2) {
        TTF_Font* f = TTF_OpenFont(font->path.c_str(), size);
        if (!f) break;
        if (!font->bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, caption.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(f);
        if (s && ((s->w <= areaWidth && s->h <= maxHeight + 20) || size <= 16))
            text = s;
        else if (s)
            SDL_FreeSurface(s);
    }
    if (!text) {
        std::fprintf(stderr, "warning: could not render \"%s\": %s\n", caption.c_str(), TTF_GetError());
        return false;
    }
    // Centred in the caption area: a text 300 pixels wide starts at 150 + 16 = 166.
    const int x = areaLeft + (areaWidth - text->w) / 2;
    const int y = (kHeight - 8 - text->h) / 2;
    // The shadow goes first, shifted right and down, so that the white text lies over it.
    blendText(canvas, text, x + 3, y + 4, hex(0x7A3000, 0.75f));
    blendText(canvas, text, x, y, hex(0xFFFFFF));
    SDL_FreeSurface(text);

    SDL_Surface* picture = toSurface(canvas);
    // A null surface skips the save and counts as a failure; SDL_FreeSurface accepts null, so both
    // cases share the lines below.
    const bool ok = picture && IMG_SavePNG(picture, out.string().c_str()) == 0;
    if (!ok) std::fprintf(stderr, "error: could not write %s: %s\n", out.c_str(), IMG_GetError());
    SDL_FreeSurface(picture);
    return ok;
}

}  // namespace

// Exits with 2 on wrong usage, 1 if the libraries do not start or the fallback picture was not
// written, and otherwise 0, even if some other languages failed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: caption_pictures OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // With an error_code this does not throw; a directory that cannot be made shows up as failed
    // writes.
    std::filesystem::create_directories(dir, ec);
    // SDL_Init(0) starts no subsystem, so no display is needed on the build machine.
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || !FcInit()) {
        std::fprintf(stderr, "error: could not start SDL, SDL_ttf or fontconfig\n");
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    using namespace cw::wording;
    // Holds only names whose picture was really written, so if one fails, a later language sharing
    // the name tries again.
    std::set<std::string> written;
    int failed = 0;
    for (int i = 0; i < kLanguageCount; ++i) {
        const Language language = languageAt(i);
        const std::string name(*lookup(language, kAutoSolvingPicture));
        if (written.contains(name)) continue;  // languages sharing a picture share its caption
        if (drawPicture(std::string(autoSolvingCaption(language)), dir / (name + ".png")))
            written.insert(name);
        else
            ++failed;
    }
    std::printf("caption_pictures: %zu pictures written to %s\n", written.size(), dir.c_str());

    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    // A language without a picture falls back to English at run time; without English nothing does.
    return written.contains(std::string(kFallbackAutoSolvingPicture)) ? 0 : 1;
}
