#pragma once
// The line-puzzle board's square tints, shared by the player and the editors: a square covered by a
// line takes a light tint of that line's colour, as the line pictures draw it.
#include <cstdint>
#include <functional>
#include <string>

#include "Object.h"
#include "linepuzzle/LineBoard.h"
#include "linepuzzle/LineBoardControl.h"
#include "render/Color.h"
#include "render/Renderer.h"

namespace cw::kit {

/// Line colours of "A" to "P".
inline constexpr uint32_t kLineColours[16] = {0x2F80ED, 0xEB3B3B, 0x2FB85A, 0xFFD43B, 0xFF8C1A, 0x1E3A8A,
                                              0xF7F7F2, 0x8B5A2B, 0x14603A, 0xEFDDB8, 0xFF6EB4, 0x8E44AD,
                                              0x7F1D2A, 0x8D939E, 0xB4530B, 0xC9A070};
inline constexpr float kCoveredTint = 0.38f;

/// White for a free square or an endpoint; a light tint of its line for a square a line covers.
inline Color squareTint(char16_t cell) {
    if (!linepuzzle::hasColour(cell) || !linepuzzle::isLowerLetter(cell)) return Color::white();
    const Color line = Color::rgb(kLineColours[linepuzzle::toUpperLetter(cell) - u'A']);
    return Color(1 + (line.r - 1) * kCoveredTint, 1 + (line.g - 1) * kCoveredTint,
                 1 + (line.b - 1) * kCoveredTint, 1);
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
