#include "render/Picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <map>
#include <set>

#include "Engine.h"
#include "Log.h"
#include "Resources.h"
#include "render/RenderDevice.h"
#include "render/SoftRaster.h"

namespace cw {

struct PictureData {
    std::string name;
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;  // bitmap pictures, ARGB8888
    std::string svg;                 // vector pictures: the source, rasterised per size step
    bool uniform = false;            // every pixel the same colour, `uniformRgba`
    std::uint32_t uniformRgba = 0;
    struct Tex {
        int step;  // larger side in pixels; 0 for a bitmap; an exact size's key below 0
        SDL_Texture* texture;
        int w, h;
        long lastUse = 0;  // frame, for exact sizes
    };
    std::vector<Tex> textures;
    int generation = -1;
    // Frames of the latest exact-size rasterisations, oldest first: a picture whose drawn size keeps
    // changing (a zoom, a pulse) is drawn from its size steps instead of rasterised every frame, and
    // gets an exact size again once that size has held for a few frames.
    std::vector<long> exactMade;
    struct Waiting {
        int key;
        long since, last;  // frames the size has been asked for without a break
    };
    std::vector<Waiting> waiting;
    long lastRefused = -1000000;

    ~PictureData() {
        dropTextures();
        if (surface) SDL_FreeSurface(surface);
    }
    void dropTextures() {
        // SDL frees a renderer's textures together with it, so textures of an earlier generation
        // are only dropped from the list; destroying them would touch freed memory.
        if (generation == render::generation())
            for (auto& t : textures) {
                render::forgetTexture(t.texture);
                SDL_DestroyTexture(t.texture);
            }
        textures.clear();
    }
};

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<PictureData>, std::less<>> byName;
    // Names that failed to load, so that each is searched for and logged once rather than on every
    // request.
    std::set<std::string, std::less<>> missing;
};
Cache& cache() {
    static Cache c;
    return c;
}

// Takes over the surface: it comes back as it is or is freed after conversion, so the caller must
// use only the result. Null passes through, and a failed conversion also gives null.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Rasterisation steps of vector pictures: about 1.5x apart, so a picture is never drawn from more than
// 1.5 times too few pixels and few sizes get made.
constexpr int kSteps[] = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};

// Picks the smallest step that covers the size: 100 gives 128, and anything above 2048 gets 2048.
int stepFor(float px) {
    for (int s : kSteps)
        if (px <= s) return s;
    return kSteps[std::size(kSteps) - 1];
}

// The size a vector picture declares on its root element, read without rasterising it (start-up loads
// every picture of a scene, and most are drawn later or, headless, never). Numbers with no unit or one
// of px, mm, cm, in, pt, pc (96 pixels to the inch, as the rasteriser counts).
bool parseSvgLength(std::string_view v, float* out) {
    std::string s(v);
    float unit = 1;
    struct Unit {
        const char* name;
        float pixels;
    };
    for (Unit u : {Unit{"px", 1}, Unit{"mm", 96 / 25.4f}, Unit{"cm", 96 / 2.54f}, Unit{"in", 96}, Unit{"pt", 96 / 72.0f},
                   Unit{"pc", 16}})
        if (s.size() > 2 && s.compare(s.size() - 2, 2, u.name) == 0) {
            s.resize(s.size() - 2);
            unit = u.pixels;
            break;
        }
    if (s.empty()) return false;
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !(f > 0) || f > 1e9f) return false;
    *out = f * unit;
    return true;
}

std::optional<std::string_view> svgAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        char before = at ? tag[at - 1] : ' ';
        std::size_t eq = at + name.size();
        // The name must follow white space and be followed directly by '=', so a search for
        // "width" passes over "stroke-width".
        if ((before != ' ' && before != '\t' && before != '\n' && before != '\r') || eq >= tag.size() ||
            tag[eq] != '=' || eq + 1 >= tag.size())
            continue;
        char quote = tag[eq + 1];
        if (quote != '"' && quote != '\'') continue;
        std::size_t close = tag.find(quote, eq + 2);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(eq + 2, close - eq - 2);
    }
    return std::nullopt;
}

bool svgDeclaredSize(std::string_view svg, int* w, int* h) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return false;
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return false;
    std::string_view tag = svg.substr(open + 4, close - open - 4);
    float fw = 0, fh = 0;
    auto aw = svgAttribute(tag, "width"), ah = svgAttribute(tag, "height");
    if (aw && ah && parseSvgLength(*aw, &fw) && parseSvgLength(*ah, &fh)) {
        // width and height in lengths the rasteriser reads
    } else if (auto box = svgAttribute(tag, "viewBox")) {
        float x, y;
        std::string b(*box);
        for (char& c : b)
            if (c == ',') c = ' ';
        if (std::sscanf(b.c_str(), "%f %f %f %f", &x, &y, &fw, &fh) != 4 || !(fw > 0) || !(fh > 0)) return false;
    } else {
        return false;
    }
    *w = static_cast<int>(std::min(fw, 1e9f));
    *h = static_cast<int>(std::min(fh, 1e9f));
    return *w > 0 && *h > 0;
}

// The size in the header of a PNG file, read before anything is decoded.
bool pngSize(std::string_view bytes, int* w, int* h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](std::size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    };
    const uint32_t pw = be32(16), ph = be32(20);
    *w = static_cast<int>(std::min<uint32_t>(pw, 1u << 30));
    *h = static_cast<int>(std::min<uint32_t>(ph, 1u << 30));
    return true;
}

bool withinPixelLimit(int w, int h) {
    return static_cast<int64_t>(w) * h <= Picture::kMaxPixels;
}

SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, render::isSoftware() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (render::softwareTarget()) render::keepTextureSurface(t, s);
    return t;
}

}  // namespace

const std::string& Picture::name() const {
    // The function returns a reference, so an empty handle needs a string that outlives the call.
    static const std::string none;
    return data_ ? data_->name : none;
}
int Picture::width() const {
    return data_ ? data_->width : 0;
}
int Picture::height() const {
    return data_ ? data_->height : 0;
}

Picture Picture::load(std::string_view name) {
    auto& c = cache();
    if (auto it = c.byName.find(name); it != c.byName.end()) return Picture(it->second);
    if (c.missing.count(name)) return Picture();
    auto fail = [&](const std::string& why) {
        c.missing.emplace(name);
        log::error("Picture " + why + ": " + std::string(name));
        return Picture();
    };
    auto path = Resources::findFile(name, {".png", ".svg"});
    if (!path && !Resources::isValidName(name)) {
        c.missing.emplace(name);  // the refusal is logged already
        return Picture();
    }
    if (!path) return fail("not found");
    auto bytes = Resources::readFile(*path);
    if (!bytes) return fail("unreadable");
    auto d = std::make_shared<PictureData>();
    d->name = std::string(name);
    // A picture past the pixel limit would cost its size in memory however small its file: refused.
    auto tooLarge = [&](int w, int h) {
        c.missing.emplace(name);
        log::warning("Picture too large: " + std::string(name) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels; the limit is " + std::to_string(kMaxPixels) + " pixels (4096 x 4096)");
        return Picture();
    };
    if (path->extension() == ".svg") {
        std::string_view text(bytes->data(), bytes->size());
        // Measured from the root element only: rasterising at the natural size to measure could cost any
        // amount of memory.
        if (!svgDeclaredSize(text, &d->width, &d->height))
            return fail("unreadable (no width and height or viewBox on the svg element)");
        if (!withinPixelLimit(d->width, d->height)) return tooLarge(d->width, d->height);
        d->svg = std::move(*bytes);
    } else {
        int w = 0, h = 0;
        if (pngSize(*bytes, &w, &h) && !withinPixelLimit(w, h)) return tooLarge(w, h);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* s = rw ? toArgb(IMG_Load_RW(rw, 1)) : nullptr;
        if (!s) return fail(std::string("unreadable (") + IMG_GetError() + ")");
        if (!withinPixelLimit(s->w, s->h)) {
            SDL_FreeSurface(s);
            return tooLarge(s->w, s->h);
        }
        d->surface = s;
        d->width = s->w;
        d->height = s->h;
    }
    c.byName.emplace(d->name, d);
    return Picture(d);
}

Picture Picture::fromPixels(int width, int height, const std::uint32_t* rgba, std::string name) {
    if (width <= 0 || height <= 0 || !rgba) return Picture();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return Picture();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = rgba[y * width + x];
            row[x] = (v << 24) | (v >> 8);  // RRGGBBAA -> AARRGGBB
        }
    }
    auto d = std::make_shared<PictureData>();
    d->name = std::move(name);
    d->surface = s;
    d->width = width;
    d->height = height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    d->uniform = std::all_of(rgba, rgba + count, [&](std::uint32_t v) { return v == rgba[0]; });
    d->uniformRgba = rgba[0];
    return Picture(d);
}

bool Picture::isUniform(std::uint32_t* rgba) const {
    if (!data_ || !data_->uniform) return false;
    if (rgba) *rgba = data_->uniformRgba;
    return true;
}

Picture Picture::solid(std::uint32_t rgba, int width, int height) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(std::max(1, width) * std::max(1, height)), rgba);
    return fromPixels(std::max(1, width), std::max(1, height), px.data(), "solid");
}

void Picture::clearCache() {
    auto& c = cache();
    // Pictures still held elsewhere keep their data through the shared pointer; a later load of
    // the same name reads the file again into separate data.
    c.byName.clear();
    c.missing.clear();
}

namespace {
void checkRenderer(PictureData* d) {
    if (d->generation == render::generation()) return;
    d->textures.clear();  // made by a renderer that is gone (and freed with it)
    d->exactMade.clear();
    d->waiting.clear();
    d->lastRefused = -1000000;
    d->generation = render::generation();
}
// Exact sizes kept per picture, up to a pixel budget (the thumbnails of many level sizes reuse them),
// the least recently drawn going first.
constexpr long kExactPixelsKept = 2048L * 1024L;
// New exact sizes of one picture within kSettleFrames frames; beyond that a new size is drawn from
// the size steps until it has been asked for in every frame for kHoldFrames.
constexpr std::size_t kExactBurst = 4;
constexpr long kSettleFrames = 30;
constexpr long kHoldFrames = 10;

std::atomic<long> g_rasterisations{0};

SDL_Surface* rasterise(const std::string& svg, int w, int h) {
    g_rasterisations.fetch_add(1, std::memory_order_relaxed);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? toArgb(IMG_LoadSizedSVG_RW(rw, w, h)) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

long frameNow() {
    Engine* e = Engine::currentOrNull();
    return e ? e->frameCount() : 0;
}
}  // namespace

SDL_Texture* render::pictureTextureExact(SDL_Renderer* r, const Picture& p, int w, int h, int* texW,
                                         int* texH) {
    PictureData* d = p.data();
    if (!r || !d) return nullptr;
    if (d->svg.empty() || w <= 0 || h <= 0 || w > 1024 || h > 1024)
        return pictureTexture(r, p, static_cast<float>(std::max(w, h)), texW, texH);
    checkRenderer(d);
    const long now = frameNow();
    int key = -(w * 4096 + h);  // exact sizes use negative keys, size steps positive ones
    for (auto& t : d->textures)
        if (t.step == key) {
            t.lastUse = now;
            *texW = t.w;
            *texH = t.h;
            return t.texture;
        }
    const bool moving = now - d->lastRefused < kSettleFrames ||
                        (d->exactMade.size() >= kExactBurst && now - d->exactMade.front() < kSettleFrames);
    if (moving) {
        std::erase_if(d->waiting, [&](const PictureData::Waiting& q) { return q.last < now - 1; });
        auto it = std::find_if(d->waiting.begin(), d->waiting.end(), [&](auto& q) { return q.key == key; });
        if (it == d->waiting.end()) it = d->waiting.insert(d->waiting.end(), {key, now, now});
        it->last = now;
        const bool held = now - it->since >= kHoldFrames;
        if (!held) {
            d->lastRefused = now;
            render::requestRedraw();  // the exact size follows once the size holds still
            return pictureTexture(r, p, static_cast<float>(std::max(w, h)), texW, texH);
        }
    }
    long kept = static_cast<long>(w) * h;
    for (auto& t : d->textures)
        if (t.step < 0) kept += static_cast<long>(t.w) * t.h;
    while (kept > kExactPixelsKept) {
        auto oldest = d->textures.end();
        for (auto it = d->textures.begin(); it != d->textures.end(); ++it)
            if (it->step < 0 && (oldest == d->textures.end() || it->lastUse < oldest->lastUse)) oldest = it;
        if (oldest == d->textures.end()) break;
        kept -= static_cast<long>(oldest->w) * oldest->h;
        render::forgetTexture(oldest->texture);
        SDL_DestroyTexture(oldest->texture);
        d->textures.erase(oldest);
    }
    d->exactMade.push_back(now);
    if (d->exactMade.size() > kExactBurst) d->exactMade.erase(d->exactMade.begin());
    SDL_Surface* s = rasterise(d->svg, w, h);
    if (!s) return nullptr;
    SDL_Texture* tex = makeTexture(r, s);
    int sw = s->w, sh = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    d->textures.push_back({key, tex, sw, sh, now});
    *texW = sw;
    *texH = sh;
    return tex;
}

SDL_Texture* render::pictureTexture(SDL_Renderer* r, const Picture& p, float drawPixels, int* texW,
                                    int* texH) {
    PictureData* d = p.data();
    if (!r || !d) return nullptr;
    checkRenderer(d);
    int step = d->svg.empty() ? 0 : stepFor(drawPixels);
    for (auto& t : d->textures)
        if (t.step == step) {
            *texW = t.w;
            *texH = t.h;
            return t.texture;
        }
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    if (d->surface) {
        tex = makeTexture(r, d->surface);
        w = d->surface->w;
        h = d->surface->h;
    } else if (!d->svg.empty()) {
        bool wide = d->width >= d->height;
        SDL_Surface* s = rasterise(d->svg, wide ? step : 0, wide ? 0 : step);
        if (s) {
            tex = makeTexture(r, s);
            w = s->w;
            h = s->h;
            SDL_FreeSurface(s);
        }
    }
    if (!tex) return nullptr;
    d->textures.push_back({step, tex, w, h});
    *texW = w;
    *texH = h;
    return tex;
}

long render::vectorRasterisations() {
    return g_rasterisations.load(std::memory_order_relaxed);
}

}  // namespace cw
