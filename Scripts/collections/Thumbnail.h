#pragma once
// A small picture of a level's map for the level page, drawn when a tile first shows it (own levels
// ship no thumbnails): walls, floor, targets, boxes and the worker as squares in the game's colours,
// centred on a transparent square. Pure code.
#include <cstdint>
#include <string>
#include <vector>

namespace cw::collections {

struct ThumbnailPixels {
    int side = 0;
    std::vector<uint32_t> rgba;  // side x side, 0xRRGGBBAA, top row first
};

/// The map of `rows` on a square of `side` pixels; each cell a whole number of pixels (1 at the least,
/// so a map wider than `side` cells is cut at the right and bottom).
ThumbnailPixels drawThumbnail(const std::vector<std::string>& rows, int side);

}  // namespace cw::collections
