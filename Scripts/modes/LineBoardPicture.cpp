/*
 * Paints a board string into a square pixel buffer and turns it into a `Picture`.
 * `lineBoardPicture` works in layers, each painting over the last: cell plates, bars between
 * neighbours of one letter, then endpoint dots. `Canvas` clips what is drawn to its edges. Colours
 * are passed as 0xRRGGBB and stored with an alpha byte behind them.
 */
#include "modes/LineBoardPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "linepuzzle/LineBoard.h"

namespace cw::modes {

namespace {

constexpr uint32_t kPlate = 0x1C2033;
constexpr uint32_t kCell = 0x313852;
constexpr uint32_t kRim = 0xC9D3E6;

// Moves the colour up a byte and makes it opaque: 0x1C2033 becomes 0x1C2033FF.
uint32_t rgba(uint32_t rgb) {
    return (rgb << 8) | 0xFF;
}

// Blends each channel by itself: t = 0 gives a, t = 1 gives b, and channels 0 and 200 at 0.42 give
// 84. Outside 0 to 1 a channel could spill into its neighbour.
uint32_t mix(uint32_t a, uint32_t b, float t) {
    auto ch = [&](int shift) {
        const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<uint32_t>(std::lround(x + (y - x) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

struct Canvas {
    int size;
    std::vector<uint32_t> px;
    explicit Canvas(int n) : size(n), px(static_cast<size_t>(n) * static_cast<size_t>(n), rgba(kPlate)) {}
    void rect(float x0, float y0, float x1, float y1, uint32_t rgb) {
        // Edges on whole pixels, so the gaps between cells stay even.
        const int a = std::max(0, static_cast<int>(std::lround(x0))), b = std::min(size, static_cast<int>(std::lround(x1)));
        const int c = std::max(0, static_cast<int>(std::lround(y0))), d = std::min(size, static_cast<int>(std::lround(y1)));
        for (int y = c; y < d; ++y)
            for (int x = a; x < b; ++x) px[static_cast<size_t>(y * size + x)] = rgba(rgb);
    }
    void disc(float cx, float cy, float r, uint32_t rgb) {
        // The box is a little larger than the circle so that its soft edge is not cut off.
        const int a = std::max(0, static_cast<int>(cx - r - 1)), b = std::min(size, static_cast<int>(cx + r + 2));
        const int c = std::max(0, static_cast<int>(cy - r - 1)), d = std::min(size, static_cast<int>(cy + r + 2));
        for (int y = c; y < d; ++y)
            for (int x = a; x < b; ++x) {
                // Measured from the pixel's centre. With r = 10, a distance of 9.5 or less gives
                // full cover, 10 gives half and 10.5 none.
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                // A pixel of edge blended by how far it lies inside the circle.
                const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                if (cover <= 0) continue;
                uint32_t& p = px[static_cast<size_t>(y * size + x)];
                // The shift drops alpha, since `mix` takes plain RGB.
                p = rgba(mix(p >> 8, rgb, cover));
            }
    }
};

}  // namespace

Picture lineBoardPicture(const std::string& cells, int pixels) {
    const int d = linepuzzle::dimensionFor(cells.size());
    Canvas canvas(std::max(8, pixels));
    if (d <= 0) return Picture::fromPixels(canvas.size, canvas.size, canvas.px.data(), "line board");
    // For 100 pixels and d = 4 the margin is 4, a cell (100 - 8) / 4 = 23 and the gap 1.38.
    const float margin = static_cast<float>(canvas.size) * 0.04f;
    const float cell = (static_cast<float>(canvas.size) - 2 * margin) / static_cast<float>(d);
    const float gap = std::max(1.0f, cell * 0.06f);
    // Gives the letter in upper case, so an endpoint and its path cells compare equal; 0 means off
    // the board or no colour.
    auto letterAt = [&](int r, int c) -> char16_t {
        if (r < 0 || c < 0 || r >= d || c >= d) return 0;
        const char16_t ch = static_cast<unsigned char>(cells[static_cast<size_t>(r * d + c)]);
        return linepuzzle::hasColour(ch) ? linepuzzle::toUpperLetter(ch) : char16_t(0);
    };
    for (int r = 0; r < d; ++r)
        for (int c = 0; c < d; ++c) {
            const char16_t ch = static_cast<unsigned char>(cells[static_cast<size_t>(r * d + c)]);
            const float x = margin + static_cast<float>(c) * cell, y = margin + static_cast<float>(r) * cell;
            // Endpoints and "#" keep the plain cell colour; only covered cells are tinted.
            uint32_t fill = kCell;
            if (linepuzzle::hasColour(ch) && linepuzzle::isLowerLetter(ch))
                fill = mix(kCell, linepuzzle::lineColour(ch), 0.42f);
            canvas.rect(x + gap / 2, y + gap / 2, x + cell - gap / 2, y + cell - gap / 2, fill);
        }
    // Lines between neighbouring cells of one letter, then the endpoints over them.
    const float half = std::max(1.0f, cell * 0.16f);
    for (int r = 0; r < d; ++r)
        for (int c = 0; c < d; ++c) {
            const char16_t l = letterAt(r, c);
            if (!l) continue;
            const float cx = margin + (static_cast<float>(c) + 0.5f) * cell;
            const float cy = margin + (static_cast<float>(r) + 0.5f) * cell;
            const uint32_t colour = linepuzzle::lineColour(l);
            const bool lower = linepuzzle::isLowerLetter(static_cast<unsigned char>(cells[static_cast<size_t>(r * d + c)]));
            // Looking only right and down meets each pair of neighbours once. One of the two must
            // be lower case, so two endpoints side by side are not joined. The bar reaches `half`
            // past both centres, which fills the corner where a line turns.
            if (letterAt(r, c + 1) == l && (lower || linepuzzle::isLowerLetter(static_cast<unsigned char>(cells[static_cast<size_t>(r * d + c + 1)]))))
                canvas.rect(cx - half, cy - half, cx + cell + half, cy + half, colour);
            if (letterAt(r + 1, c) == l && (lower || linepuzzle::isLowerLetter(static_cast<unsigned char>(cells[static_cast<size_t>((r + 1) * d + c)]))))
                canvas.rect(cx - half, cy - half, cx + half, cy + cell + half, colour);
        }
    // A pass of its own, so no neighbour's bar is painted over a dot.
    for (int r = 0; r < d; ++r)
        for (int c = 0; c < d; ++c) {
            const char16_t ch = static_cast<unsigned char>(cells[static_cast<size_t>(r * d + c)]);
            if (!linepuzzle::hasColour(ch) || !linepuzzle::isUpperLetter(ch)) continue;
            const float cx = margin + (static_cast<float>(c) + 0.5f) * cell;
            const float cy = margin + (static_cast<float>(r) + 0.5f) * cell;
            // A light rim keeps the dark colours visible on the dark plate.
            canvas.disc(cx, cy, cell * 0.34f + std::max(1.0f, cell * 0.05f), kRim);
            canvas.disc(cx, cy, cell * 0.34f, linepuzzle::lineColour(ch));
        }
    return Picture::fromPixels(canvas.size, canvas.size, canvas.px.data(), "line board");
}

}  // namespace cw::modes
