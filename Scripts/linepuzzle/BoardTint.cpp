/*
 * Recolours the board's squares from its cell string once per frame, after the other updates, but
 * only when that string differs from the last one painted.
 */
#include "linepuzzle/BoardTint.h"

#include <algorithm>

#include "linepuzzle/LineBoard.h"
#include "render/Renderer.h"

namespace cw::linepuzzle {

Color squareTint(char16_t cell) {
    if (!hasColour(cell) || !isLowerLetter(cell)) return Color::white();
    const Color line = Color::rgb(lineColour(cell));
    const Color tint(1 + (line.r - 1) * kCoveredTint, 1 + (line.g - 1) * kCoveredTint,
                     1 + (line.b - 1) * kCoveredTint, 1);
    // Cream `j` (0xEFDDB8) has its lowest channel at 0.72, so its tint is 1 - 0.28 * 0.38 = 0.89,
    // too near white; it takes the line colour times 0.8. Blue `a` gives about 0.69 and keeps its
    // tint.
    if (std::min({tint.r, tint.g, tint.b}) < kWashedOut) return tint;
    return Color(line.r * kLightLineShade, line.g * kLightLineShade, line.b * kLightLineShade, 1);
}

void tintSquares(const std::u16string& cells, const std::function<SceneObject*(int32_t)>& square) {
    for (size_t i = 0; i < cells.size(); ++i) {
        SceneObject* o = square(static_cast<int32_t>(i));
        if (auto* sprite = o ? o->getComponent<SpriteRenderer>() : nullptr) sprite->color = squareTint(cells[i]);
    }
}

void BoardTint::onLateFrame() {
    LineBoardControl* b = board ? board() : nullptr;
    if (!b || b->GameData == shown_) return;
    shown_ = b->GameData;
    tintSquares(shown_, [b](int32_t i) { return b->cellObject(i); });
}

}  // namespace cw::linepuzzle
