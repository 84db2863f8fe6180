#pragma once
// Where a line-puzzle editor puts its board and its control panel for the screen's shape.
#include <functional>

#include "Object.h"
#include "linepuzzle/LineBoardControl.h"
#include "ui/RectTransform.h"

namespace cw::linepuzzle {

/// Puts the board and the control panel where the screen's shape wants them, now and after a resize:
/// the panel beside the board on a wide screen, under it on an upright one.
class EditorLayout : public ComponentOf<EditorLayout> {
  public:
    Ref<RectTransform> panel, header, developer;
    std::function<LineBoardControl*()> editor;

    void apply();
    void onScreenResize() override { apply(); }
};

}  // namespace cw::linepuzzle
