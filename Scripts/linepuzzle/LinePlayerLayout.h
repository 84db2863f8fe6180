#pragma once
// Where the line player puts its board and read-outs for the screen's shape.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "linepuzzle/SolvedSummary.h"
#include "render/Screen.h"

namespace cw {

/// The full width and the middle `share` of the height: the board fills the width while it fits there.
inline linepuzzle::ScreenArea boardArea(float share) {
    return {0, (1 - share) / 2, 1, (1 + share) / 2};
}

// The board takes at most this share of the screen's height; the labels and buttons share the rest.
// Upright, the buttons stand in a row under the board; on a wide screen they move beside it.
constexpr float kUprightBoardShare = 0.68f;
constexpr float kWideBoardShare = 0.8f;

/// Places the bands and buttons for the screen's shape, now and after every resize.
class LinePlayerLayout : public ComponentOf<LinePlayerLayout> {
  public:
    Ref<RectTransform> top, bottom, devStrip, previous, restart, next, size, counter;

    void apply();
    void onScreenResize() override { apply(); }
};

}  // namespace cw
