#pragma once
// Lays out the start scene's pages for the screen's shape, again at every resize.
#include <map>
#include <string>

#include "Object.h"
#include "ui/RectTransform.h"

namespace cw {

/// Arranges the title, pack and level pages (children of the canvas it sits on, found by name) for the
/// screen: the backdrop covers the whole screen, the pack cards stand in one column where two would be
/// cut off, the level grid takes as many columns as the width holds (its 150 tiles all reached by
/// scrolling), and the level page's header keeps its title clear of its counters.
class StartScreenLayout : public ComponentOf<StartScreenLayout> {
  public:
    /// Tile columns of the level grid on a wide screen, and the grid's height with them: the start
    /// controller puts the grid's first row in view by this height.
    static constexpr int kWideColumns = 6;
    static constexpr float kWideGridHeight = 4850;

    void onStart() override;
    void onScreenResize() override { apply(); }
    /// The start controller shows the grid from the top by its six-column height.
    void onBeforeRender() override;

    void apply();
    int columns() const { return columns_; }
    float gridHeight() const { return gridHeight_; }

  private:
    RectTransform* find(const std::string& path) const;
    std::map<std::string, Vec2> builtSize_, builtPosition_;
    int columns_ = kWideColumns;
    float gridHeight_ = kWideGridHeight;
};

}  // namespace cw
