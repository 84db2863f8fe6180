/*
 * Declares a component that ties a scene's camera, light, object, labels, toggles and sound to two
 * public handlers and a per-frame hook. The constants give it a flat and a tilted position; only
 * the tilted one comes with a rotation.
 */
#pragma once
// The showcase scene's controller.
#include <cmath>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "audio/AudioSource.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/ScreenCapture.h"
#include "ui/Widgets.h"

namespace cw {

const Vec3 kFlatPosition{1.0f, -0.5f, -10};
const Vec3 kTiltedPosition{0.5f, -8.5f, -13};
const Vec3 kTiltedRotation{-32, 0, 0};

class ShowcaseControl : public ComponentOf<ShowcaseControl> {
  public:
    Ref<Camera> cam;
    Ref<Light> light;
    Ref<SceneObject> cube;
    Ref<UIText> clickLabel, holdLabel;
    Ref<UIToggle> flatToggle, tiltedToggle;
    Ref<AudioSource> sound;
    int clicks = 0;

    void setTilted(bool tilted);
    void click();
    void onFrame() override;

  private:
    void capture(const std::string& file = "Showcase.png");
    int frames_ = 0;
};

}  // namespace cw
