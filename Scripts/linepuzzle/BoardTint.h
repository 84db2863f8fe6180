#pragma once
// The line-puzzle board's square tints, shared by the player and the editors: a square covered by a
// line takes a light tint of that line's colour, as the line pictures draw it.
#include <cstdint>
#include <functional>
#include <string>

#include "Object.h"
#include "linepuzzle/LineBoardControl.h"
#include "render/Color.h"

namespace cw::linepuzzle {

inline constexpr float kCoveredTint = 0.38f;
inline constexpr float kWashedOut = 0.85f;
inline constexpr float kLightLineShade = 0.8f;

/// White for a free square or an endpoint; a light tint of its line for a square a line covers. A line
/// so light that its tint would leave the square looking free (white, cream) tints it with a darker
/// shade of itself instead.
Color squareTint(char16_t cell);

/// Tints the square object of every cell; `square(i)` gives the object of cell i or null.
void tintSquares(const std::u16string& cells, const std::function<SceneObject*(int32_t)>& square);

/// Tints every square of a line board with the colour of the line that covers it; works only in the
/// frames where the cells changed.
class BoardTint : public ComponentOf<BoardTint> {
  public:
    std::function<LineBoardControl*()> board;

    void onLateFrame() override;

  private:
    std::u16string shown_;
};

}  // namespace cw::linepuzzle
