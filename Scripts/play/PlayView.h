#pragma once
// The play scenes' view of the level, flat or tilted: the player's choice, the camera and the light of
// each view worked out from the level's walls and the part of the screen the controls leave free, and
// the standing models shown on their cells.
#include <optional>
#include <string>
#include <vector>

#include "Object.h"
#include "render/Color.h"
#include "render/Picture.h"

namespace cw {
class Camera;
class UIImage;
}  // namespace cw
class LevelControl;

/// Where a camera turned `turn` with a vertical lens of `fieldOfView` degrees stands to show the world
/// box `lo`..`hi` as large as it fits in `field` (screen pixels, origin bottom-left; empty: the whole
/// screen), filling `fill` of it about its middle and clear of `controls`. The camera keeps its turn and
/// moves sideways instead, so the box shows in the middle of the field, not of the screen.
cw::Vec3 tiltedCameraPlace(const cw::Vec3& lo, const cw::Vec3& hi, float screenW, float screenH, cw::Rect field,
                           const std::vector<cw::Rect>& controls, float fieldOfView, const cw::Vec3& turn,
                           float fill = 0.96f);

/// Owns the camera and the light of the level being played. The camera of the chosen view is worked out
/// from the level's walls and the layout's free field whenever the controller fits it (a new level, a
/// restart, a new free field) and again before every drawn frame, so the frame shows the same view
/// whichever object's hook runs first.
class PlayView : public cw::ComponentOf<PlayView> {
  public:
    enum class View { Flat, Tilted };

    /// The view of the play scene running now, or null.
    static cw::Ref<PlayView> control;

    /// A model of the tilted view drawn nearer the camera than its cell, so that no wall hides it: the
    /// tag of its holders, the model's name among their children, its height and how much nearer.
    struct StandingModel {
        std::string tag, model;
        float height = 0, nearer = 0;
    };
    std::vector<StandingModel> standingModels;
    /// The tallest model's height over the floor, kept inside the framing.
    float tallestModel = 0;
    /// What the tilted camera shows past the farthest ground tiles: the lit ground's own colour, so the
    /// ground seems to run on to the horizon instead of ending in a band.
    cw::Color tiltedSurround = cw::Color::rgb(0x7A8CAD);

    /// The view the scene opens in ("Game3D" opens tilted); the player's choice replaces it.
    void startIn(View view) { chosen_ = view; }
    /// The view button: the other view from now on.
    void toggle();
    View chosen() const { return chosen_; }
    /// The view button's picture shows the view it turns to.
    void showOn(cw::UIImage* image, cw::Picture tiltedPicture, cw::Picture flatPicture);

    void onCreate() override;
    void onBeforeRender() override;

    /// `LevelControl::setupCamera`: the flat fit (orthographic size by the map's shape, centred on the
    /// walls, looking straight at them), then the tilted view when it is the chosen one. Without a view
    /// in the scene the fit stays flat.
    static void fitCamera(LevelControl& lc);
    /// `LevelControl::SwitchTo3D`: the tilted camera and light now, the choice unchanged.
    static void tiltCamera(LevelControl& lc);

  private:
    static cw::Camera* sceneCamera(LevelControl& lc);
    static void frameFlatCamera(LevelControl& lc);
    static void frameTiltedCamera(LevelControl& lc, float tallestModel);
    void lightFlat(LevelControl& lc);
    void standOnCells() const;
    /// A wall standing in front of a target (the target's cell is the one above it on the screen) is
    /// drawn see-through in the tilted view, so no wall hides a target; the others are solid.
    void fadeWallsBeforeTargets() const;

    View chosen_ = View::Flat;
    std::optional<cw::Color> flatSurround_;
    /// The scene's light as the flat view has it: turn and intensity.
    std::optional<std::pair<cw::Vec3, float>> flatLight_;
    cw::Ref<cw::UIImage> image_;
    cw::Picture tiltedPicture_, flatPicture_;
};
