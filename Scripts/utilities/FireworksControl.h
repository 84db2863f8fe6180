#pragma once
// The fireworks scene's controller: launches, bursts and their sounds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "render/ScreenCapture.h"

namespace cw {

const Vec3 kFlatPosition{0, 0, -10};
const Vec3 kTiltedPosition{0, -7.5f, -15};
const Vec3 kTiltedRotation{-22, 0, 0};
constexpr float kLaunchHeight = -7.5f;
constexpr float kFlatHalfHeight = 8.0f, kHalfWidth = 9.0f;
constexpr float kTiltedFieldOfView = 60.0f;
constexpr ParticleRange kRocketSpeed{8.5f, 10.5f}, kRocketLife{1.1f, 1.5f};
constexpr int kFlatCaptureFrame = 150, kTiltedCaptureFrame = 330;

class FireworksControl : public ComponentOf<FireworksControl> {
  public:
    Ref<Camera> cam;
    Ref<ParticleSystem> rockets;
    std::vector<Ref<SceneObject>> skyline;

    void setTilted(bool tilted);
    void launch(float x);
    void onStart() override { fit(); }
    void onScreenResize() override { fit(); }
    void onFrame() override;

  private:
    // The sky is at least 18 units wide; in portrait it grows taller and the rockets climb as far
    // in proportion, so bursts fill the screen in either orientation.
    void fit();
    void capture(const std::string& file);
    int frames_ = 0;
    float launchHeight_ = kLaunchHeight;
    Vec3 tiltedPosition_ = kTiltedPosition;
};

}  // namespace cw
