#pragma once
// The play scenes' view of the level, flat or tilted: the player's choice, the tilted camera's framing
// in the part of the screen the controls leave free, and the standing models shown on their cells.
#include <optional>
#include <string>
#include <vector>

#include "Object.h"
#include "render/Color.h"
#include "render/Picture.h"

namespace cw {
class UIImage;
}  // namespace cw

/// Where a camera turned `turn` with a vertical lens of `fieldOfView` degrees stands to show the world
/// box `lo`..`hi` as large as it fits in `field` (screen pixels, origin bottom-left; empty: the whole
/// screen), filling `fill` of it about its middle and clear of `controls`. The camera keeps its turn and
/// moves sideways instead, so the box shows in the middle of the field, not of the screen.
cw::Vec3 tiltedCameraPlace(const cw::Vec3& lo, const cw::Vec3& hi, float screenW, float screenH, cw::Rect field,
                           const std::vector<cw::Rect>& controls, float fieldOfView, const cw::Vec3& turn,
                           float fill = 0.96f);

/// Owns the view of the level being played. The chosen view holds in every drawn frame: a fit of the
/// controller (a new level, a restart, an automatic solution, a new free field) comes back flat, and
/// this puts the tilted view back before the frame is drawn. Its object comes after the level screen's,
/// so it runs after the screen's layout has fitted the camera.
class PlayView : public cw::ComponentOf<PlayView> {
  public:
    enum class View { Flat, Tilted };

    /// A model of the tilted view drawn nearer the camera than its cell, so that no wall hides it: the
    /// tag of its holders, the model's name among their children, its height and how much nearer.
    struct StandingModel {
        std::string tag, model;
        float height = 0, nearer = 0;
    };
    std::vector<StandingModel> standingModels;
    /// The tallest model's height over the floor, kept inside the framing.
    float tallestModel = 0;
    /// What the tilted camera shows past the floor grid: the lit floor's own colour, so the floor seems
    /// to run on to the screen's edges instead of ending in a dark band.
    cw::Color tiltedSurround = cw::Color::rgb(0xDAE1EA);

    /// The view the scene opens in ("Game3D" opens tilted); the player's choice replaces it.
    void startIn(View view) { chosen_ = view; }
    /// The view button: the other view from now on.
    void toggle();
    View chosen() const { return chosen_; }
    /// The view button's picture shows the view it turns to.
    void showOn(cw::UIImage* image, cw::Picture tiltedPicture, cw::Picture flatPicture);

    void onBeforeRender() override;

  private:
    void frameTiltedCamera();
    void standOnCells() const;

    View chosen_ = View::Flat;
    View shown_ = View::Flat;
    std::optional<cw::Color> flatSurround_;
    cw::Ref<cw::UIImage> image_;
    cw::Picture tiltedPicture_, flatPicture_;
};
