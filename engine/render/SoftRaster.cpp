/*
 * Fills triangles on the CPU into an ARGB8888 surface, sampling pixel copies kept per texture.
 * rasterTriangles() hands each index triple to triangle(), which works out the covered span of
 * every row from three edge equations, steps through the texture along it, and passes each texel
 * through modulate() and blend(). The map in kept() owns its surfaces, so a pointer from
 * textureSurface() is valid only until that texture is forgotten or kept again.
 */
#include "render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace cw::render {

namespace {
std::unordered_map<SDL_Texture*, SDL_Surface*>& kept() {
    static std::unordered_map<SDL_Texture*, SDL_Surface*> m;
    return m;
}

// Source over destination with straight alpha; fully opaque and fully clear pixels, the common
// cases, skip the arithmetic.
inline std::uint32_t blend(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    std::uint32_t ia = 255 - a;
    // Red and blue together, then green and alpha.
    std::uint32_t rb = ((src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia + 0x00800080u);
    // Divides two channels by 255 at once, rounded, using (t + (t >> 8)) >> 8 with 128 already
    // added. Source 200 at alpha 128 over 100 gives 38428, then 150. A channel's sum is at most
    // 65153, so it fits its 16 bits and does not carry into the other.
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t g = ((src & 0x0000FF00u) >> 8) * a + ((dst & 0x0000FF00u) >> 8) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    std::uint32_t da = dst >> 24;
    // Coverage adds up: alpha 128 over 128 gives 128 + 64 = 192.
    std::uint32_t outA = a + ((da * ia + 127) / 255);
    return (outA << 24) | rb | (g << 8);
}

inline std::uint32_t modulate(std::uint32_t texel, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
                              std::uint32_t ma) {
    // Adding 127 before the division rounds to nearest, and 255 times 255 stays 255.
    std::uint32_t a = ((texel >> 24) * ma + 127) / 255;
    std::uint32_t r = (((texel >> 16) & 255) * mr + 127) / 255;
    std::uint32_t g = (((texel >> 8) & 255) * mg + 127) / 255;
    std::uint32_t b = ((texel & 255) * mb + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void triangle(SDL_Surface* dst, SDL_Surface* tex, const SDL_Vertex& v0, const SDL_Vertex& v1,
              const SDL_Vertex& v2) {
    float x0 = v0.position.x, y0 = v0.position.y, x1 = v1.position.x, y1 = v1.position.y;
    float x2 = v2.position.x, y2 = v2.position.y;
    // Twice the signed area; its sign tells the winding. Slivers near zero are dropped, which also
    // protects the division by area below.
    float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (std::fabs(area) < 1e-6f) return;
    float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    // Takes rows whose centre, row + 0.5, lies from minY up to but not including maxY: 2.0 to 5.0
    // gives rows 2 to 4, and a triangle starting at 5.0 begins with row 5.
    int rowStart = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
    int rowEnd = std::min(dst->h - 1, static_cast<int>(std::ceil(maxY - 0.5f)) - 1);
    if (rowStart > rowEnd) return;

    // Edges as half-planes A x + B y + C >= 0 (inside), oriented by the winding.
    float sign = area > 0 ? 1.0f : -1.0f;
    struct Edge {
        float a, b, c;
        bool top;
    } e[3];
    const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        // Multiplying by the sign makes the inside positive for either winding, so both are drawn;
        // culling is left to the caller.
        float a = (ys[i] - ys[j]) * sign, b = (xs[j] - xs[i]) * sign;
        e[i] = {a, b, -(a * xs[i] + b * ys[i]), b > 0};
    }

    // Texture coordinates as planes over the screen.
    int tw = tex ? tex->w : 1, th = tex ? tex->h : 1;
    float u0 = v0.tex_coord.x * tw, u1 = v1.tex_coord.x * tw, u2 = v2.tex_coord.x * tw;
    float w0 = v0.tex_coord.y * th, w1 = v1.tex_coord.y * th, w2 = v2.tex_coord.y * th;
    float inv = 1.0f / area;
    // Change of u, in texels, per pixel to the right, from the plane through the three vertices;
    // the next three are its counterparts for y and v.
    float dudx = ((u1 - u0) * (y2 - y0) - (u2 - u0) * (y1 - y0)) * inv;
    float dudy = ((u2 - u0) * (x1 - x0) - (u1 - u0) * (x2 - x0)) * inv;
    float dvdx = ((w1 - w0) * (y2 - y0) - (w2 - w0) * (y1 - y0)) * inv;
    float dvdy = ((w2 - w0) * (x1 - x0) - (w1 - w0) * (x2 - x0)) * inv;

    SDL_Color c = v0.color;
    bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    std::uint32_t flat =
        (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    const auto* texPixels = tex ? static_cast<const std::uint8_t*>(tex->pixels) : nullptr;
    int texPitch = tex ? tex->pitch : 0;

    for (int row = rowStart; row <= rowEnd; ++row) {
        float py = row + 0.5f;
        float lo = -1e30f, hi = 1e30f;
        bool empty = false;
        for (auto& ed : e) {
            // With the row fixed, the edge reads a * x + k >= 0: a positive a bounds the span on
            // the left, a negative one on the right. A horizontal edge takes or rejects the whole
            // row, and a row exactly on it counts only for a top edge.
            float k = ed.b * py + ed.c;
            if (ed.a > 0) {
                lo = std::max(lo, -k / ed.a);
            } else if (ed.a < 0) {
                hi = std::min(hi, -k / ed.a);
            } else if (k < 0 || (k == 0 && !ed.top)) {
                empty = true;
            }
        }
        if (empty) continue;
        // Columns follow the same centre rule: lo = 2.5 and hi = 6.5 give columns 2 to 5, so a
        // centre exactly on a shared edge goes to one side only.
        int colStart = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
        int colEnd = std::min(dst->w, static_cast<int>(std::ceil(hi - 0.5f)));  // exclusive
        if (colStart >= colEnd) continue;
        auto* out =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + row * dst->pitch);
        if (!tex) {
            for (int x = colStart; x < colEnd; ++x) out[x] = blend(out[x], flat);
            continue;
        }
        float px = colStart + 0.5f;
        float u = u0 + dudx * (px - x0) + dudy * (py - y0);
        float v = w0 + dvdx * (px - x0) + dvdy * (py - y0);
        // 16.16 fixed point along the row.
        std::int32_t fu = static_cast<std::int32_t>(u * 65536.0f),
                     fv = static_cast<std::int32_t>(v * 65536.0f);
        std::int32_t du = static_cast<std::int32_t>(dudx * 65536.0f),
                     dv = static_cast<std::int32_t>(dvdx * 65536.0f);
        for (int x = colStart; x < colEnd; ++x, fu += du, fv += dv) {
            // Coordinates outside the picture repeat its border texel; without the clamp, rounding
            // at an edge could read past the pixels.
            int tx = std::clamp(fu >> 16, 0, tw - 1), ty = std::clamp(fv >> 16, 0, th - 1);
            std::uint32_t texel = reinterpret_cast<const std::uint32_t*>(texPixels + ty * texPitch)[tx];
            if (!plain) texel = modulate(texel, c.r, c.g, c.b, c.a);
            out[x] = blend(out[x], texel);
        }
    }
}
}  // namespace

SDL_Surface* textureSurface(SDL_Texture* texture) {
    auto it = kept().find(texture);
    return it == kept().end() ? nullptr : it->second;
}

void keepTextureSurface(SDL_Texture* texture, SDL_Surface* pixels) {
    // The sampler reads whole 32-bit ARGB words, so other formats are not kept; textureSurface()
    // then returns null and Batch draws through SDL.
    if (!texture || !pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_Surface* copy = SDL_DuplicateSurface(pixels);
    if (!copy) return;
    // The old copy is freed only after the new one exists, so a failed duplicate leaves the
    // earlier pixels in place.
    forgetTexture(texture);
    kept()[texture] = copy;
}

void forgetTexture(SDL_Texture* texture) {
    auto it = kept().find(texture);
    if (it == kept().end()) return;
    SDL_FreeSurface(it->second);
    kept().erase(it);
}

void forgetAllTextures() {
    for (auto& [t, s] : kept()) SDL_FreeSurface(s);
    kept().clear();
}

void rasterTriangles(SDL_Surface* target, SDL_Surface* texture, const SDL_Vertex* v, const int* idx, int n) {
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // One or two indices left over at the end are ignored.
    for (int i = 0; i + 2 < n; i += 3) triangle(target, texture, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
}

}  // namespace cw::render
