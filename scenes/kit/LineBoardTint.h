#pragma once
// The line-puzzle board's square tints, shared by the player and the editors: a square covered by a
// line takes a light tint of that line's colour, as the line pictures draw it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "Object.h"
#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineBoardControl.h"
#include "render/Color.h"
#include "render/Renderer.h"

namespace cw::kit {

inline constexpr float kCoveredTint = 0.38f;
inline constexpr float kWashedOut = 0.85f;
inline constexpr float kLightLineShade = 0.8f;

/// White for a free square or an endpoint; a light tint of its line for a square a line covers. A line
/// so light that its tint would leave the square looking free (white, cream) tints it with a darker
/// shade of itself instead.
inline Color squareTint(char16_t cell) {
    if (!linepuzzle::hasColour(cell) || !linepuzzle::isLowerLetter(cell)) return Color::white();
    const Color line = Color::rgb(linepuzzle::lineColour(cell));
    const Color tint(1 + (line.r - 1) * kCoveredTint, 1 + (line.g - 1) * kCoveredTint,
                     1 + (line.b - 1) * kCoveredTint, 1);
    if (std::min({tint.r, tint.g, tint.b}) < kWashedOut) return tint;
    return Color(line.r * kLightLineShade, line.g * kLightLineShade, line.b * kLightLineShade, 1);
}

/// Tints the square object of every cell; `square(i)` gives the object of cell i or null.
template <class SquareOf>
void tintSquares(const std::u16string& cells, SquareOf square) {
    for (size_t i = 0; i < cells.size(); ++i) {
        SceneObject* o = square(static_cast<int32_t>(i));
        if (auto* sprite = o ? o->getComponent<SpriteRenderer>() : nullptr) sprite->color = squareTint(cells[i]);
    }
}

/// Tints every square of a line board with the colour of the line that covers it; works only in the
/// frames where the cells changed.
class BoardTint : public ComponentOf<BoardTint> {
  public:
    std::function<linepuzzle::LineBoardControl*()> board;

    void onLateFrame() override {
        linepuzzle::LineBoardControl* b = board ? board() : nullptr;
        if (!b || b->GameData == shown_) return;
        shown_ = b->GameData;
        tintSquares(shown_, [b](int32_t i) { return b->cellObject(i); });
    }

  private:
    std::u16string shown_;
};

}  // namespace cw::kit
