/*
 * Holds the rules of the line board that need no scene: letter colours, cell geometry, neighbour
 * tests, the list of drawn segments and conversion between text and cells. Cells are numbered row
 * by row from the top left, and the side is derived from their count. `LineSegments` hands out
 * growing ids, on which its lookups by id depend.
 */
#include "linepuzzle/LineBoard.h"

#include <algorithm>
#include <cmath>

namespace cw::linepuzzle {

const std::vector<std::string>& colourTags() {
    static const std::vector<std::string> tags = {"blue",  "red",   "green",   "yellow", "orange", "blueD",
                                                  "white", "brown", "greenD",  "milk",   "pink",   "purple",
                                                  "redD",  "gray",  "orangeD", "brownL"};
    return tags;
}

const std::string& colourTag(char16_t letter) {
    static const std::string none;
    // This test keeps the index inside the sixteen tags: `q` would give 16. Both cases of a letter
    // share one entry, so `b` and `B` give index 1.
    if (!hasColour(letter)) return none;
    return colourTags()[toUpperLetter(letter) - u'A'];
}

uint32_t lineColour(char16_t letter) {
    static constexpr uint32_t kColours[16] = {0x2F80ED, 0xEB3B3B, 0x2FB85A, 0xFFD43B, 0xFF8C1A, 0x1E3A8A,
                                              0xF7F7F2, 0x8B5A2B, 0x14603A, 0xEFDDB8, 0xFF6EB4, 0x8E44AD,
                                              0x7F1D2A, 0x8D939E, 0xB4530B, 0xC9A070};
    return hasColour(letter) ? kColours[toUpperLetter(letter) - u'A'] : 0;
}

int32_t dimensionFor(size_t cellCount) {
    // The fraction is dropped, so 16 cells give 4 and 17 also give 4; the caller must check if it
    // needs an exact square.
    return static_cast<int32_t>(std::sqrt(static_cast<float>(cellCount)));
}

float startPositionXFor(int32_t dimension) {
    return 0.5f - static_cast<float>(dimension) * 0.5f;
}
float startPositionYFor(int32_t dimension) {
    return static_cast<float>(dimension) * 0.5f - 0.5f;
}

float cameraSizeFor(int32_t dimension, int screenWidth, int screenHeight) {
    const int32_t across = dimension * screenHeight;
    const int32_t twice = 2 * screenWidth;
    // Side 6 on a 1080 x 1920 screen gives 11520 / 2160 = 5.33, half the visible height; the width
    // shown is then 10.67 * 1080 / 1920 = 6 units.
    return static_cast<float>(across) / static_cast<float>(twice);
}

bool cellsConnected(int32_t v1, int32_t v2, int32_t dimension) {
    if (dimension <= 0) return false;
    const int32_t r1 = v1 / dimension, r2 = v2 / dimension;
    // Within a row only the difference counts; across rows the column must match too. On side 4,
    // cells 3 and 4 differ by one but lie in rows 0 and 1 and columns 3 and 0, so they are not
    // neighbours.
    if (r1 == r2) return std::abs(v1 - v2) == 1;
    return std::abs(r1 - r2) == 1 && v1 % dimension == v2 % dimension;
}

CellPosition cellPosition(int32_t cell, int32_t dimension) {
    if (dimension <= 0) return {};
    const int32_t row = cell / dimension, col = cell % dimension;
    // On side 4, cell 6 is row 1, column 2: x = -1.5 + 2 = 0.5 and y = 1.5 - 1 = 0.5. Rows run
    // downwards, hence the minus.
    return {startPositionXFor(dimension) + static_cast<float>(col),
            startPositionYFor(dimension) - static_cast<float>(row), -5.0f};
}

std::string segmentName(int32_t from, int32_t to) {
    return "Line" + std::to_string(from) + "-" + std::to_string(to);
}

const LineSegment& LineSegments::add(int32_t from, int32_t to, char16_t letter) {
    // Appending with a growing id keeps `live_` sorted by id, which the binary searches need.
    // `clear` does not reset the counter, so an old id cannot match a newer segment. The returned
    // reference lasts only until the list next changes.
    live_.push_back(LineSegment{from, to, toUpperLetter(letter), nextId_++});
    return live_.back();
}

void LineSegments::remove(uint32_t id) {
    auto it = std::lower_bound(live_.begin(), live_.end(), id,
                               [](const LineSegment& s, uint32_t v) { return s.id < v; });
    // The search yields the first id not below the wanted one, so equality must be checked; an id
    // already removed is ignored.
    if (it != live_.end() && it->id == id) live_.erase(it);
}

bool LineSegments::alive(uint32_t id) const {
    auto it = std::lower_bound(live_.begin(), live_.end(), id,
                               [](const LineSegment& s, uint32_t v) { return s.id < v; });
    return it != live_.end() && it->id == id;
}

// Direction matters: a segment from 3 to 4 is not found as 4 to 3.
const LineSegment* LineSegments::find(int32_t from, int32_t to) const {
    for (const auto& s : live_)
        if (s.from == from && s.to == to) return &s;
    return nullptr;
}

// Returns copies, so the caller may remove segments while walking the result and test each with
// `alive`.
std::vector<LineSegment> LineSegments::ofLetter(char16_t letter) const {
    std::vector<LineSegment> out;
    const char16_t upper = toUpperLetter(letter);
    for (const auto& s : live_)
        if (s.letter == upper) out.push_back(s);
    return out;
}

std::u16string toCells(const std::string& ascii) {
    std::u16string out;
    out.reserve(ascii.size());
    // Reading bytes as unsigned keeps those above 127 in the range 128 to 255 instead of
    // sign-extending them.
    for (unsigned char c : ascii) out.push_back(static_cast<char16_t>(c));
    return out;
}

std::string fromCells(const std::u16string& cells) {
    std::string out;
    out.reserve(cells.size());
    // A cell outside ASCII becomes one `?`, so the text keeps one byte per cell and the side still
    // follows from its length.
    for (char16_t c : cells) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

LineBoard LineBoard::fromCells(const std::string& cells) {
    LineBoard b;
    b.GameData = toCells(cells);
    b.Dimension = dimensionFor(b.GameData.size());
    return b;
}

std::string LineBoard::cellsText() const {
    return linepuzzle::fromCells(GameData);
}

}  // namespace cw::linepuzzle
