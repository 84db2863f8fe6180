#pragma once
// Lays out the level screen of the play scenes for the screen's shape, again at every resize.
#include <map>
#include <string>
#include <string_view>

#include "Object.h"
#include "ui/RectTransform.h"

namespace cw {

/// Arranges the level screen's controls (children of the canvas it sits on, found by name) for the
/// screen: side columns on landscape screens, rows above and below the level on portrait ones; keeps
/// every button at least a finger wide, the popups within the screen, and tells the play controller
/// the part of the screen the level may use, fitting the camera again when that changes.
class PlayScreenLayout : public ComponentOf<PlayScreenLayout> {
  public:
    /// Canvas units of the screen's width the portrait rows need.
    static constexpr float kPortraitWidth = 800;
    /// ... and the landscape columns' screen: the canvas never shows less than this.
    static constexpr float kLandscapeWidth = 1280, kLandscapeHeight = 720;

    void onStart() override;
    void onScreenResize() override { apply(); }
    /// The pad's size is set again at every level start: keep it within reach and clear of the field.
    void onBeforeRender() override;

    /// Lays the screen out now.
    void apply();
    /// Canvas scale (pixels per canvas unit) chosen for the current screen.
    float scale() const { return scale_; }
    bool portrait() const { return portrait_; }

  private:
    struct Place {
        Vec2 anchorMin, anchorMax, pivot, position, size;
    };
    RectTransform* child(std::string_view name) const;
    void place(const std::string& name, Vec2 anchor, Vec2 position, Vec2 pivot, Vec2 size = {0, 0});
    void restore(const std::string& name);
    void fitPad();
    void updateField();
    bool thirdRowShown() const;

    std::map<std::string, Place> landscape_;  // the layout as built, for landscape screens
    // The controls found by name (null: none of that name), kept while the canvas keeps its
    // children: the layout reads them in every frame.
    mutable std::map<std::string, Ref<RectTransform>, std::less<>> found_;
    mutable std::size_t foundAmong_ = 0;
    float scale_ = 1;
    bool portrait_ = false;
    bool thirdRow_ = false;  // the pushes' and star target's row above the field, portrait
    float fieldTop_ = 0, fieldBottom_ = 0;  // canvas units from the bottom, portrait
    float solveHeight_ = 64;
};

}  // namespace cw
