#pragma once
// The sliding tile puzzle scene's view of its board.
#include <algorithm>
#include <cmath>
#include <memory>

#include "render/Camera.h"
#include "render/Screen.h"
#include "ui/Widgets.h"
#include "utilities/ST_PuzzleDisplay.h"

namespace cw {

// Camera pitch: the near edge of the board is the bottom. Meshes are drawn far to near by face, so the
// tilt stays small enough that every tile face stays nearer than the tray behind it.
constexpr float kTilt = -8.0f;
constexpr float kFieldOfView = 40.0f;
constexpr float kHalfContent = 6.2f;      // half the tray plus a margin, in world units
constexpr float kScreenForBoard = 0.74f;  // share of the screen height left between title and hint

/// Keeps the whole board in view between the title and the hint, in landscape and portrait, and says
/// when the picture is whole again.
class PuzzleView : public ComponentOf<PuzzleView> {
  public:
    Ref<Camera> cam;
    Ref<ST_PuzzleDisplay> board;
    Ref<UIText> hint;

    void onStart() override { fit(); }
    void onFrame() override;

  private:
    void fit();
    float width_ = 0, height_ = 0;
    bool shownComplete_ = false;
};

}  // namespace cw
