/*
 * Runs a fireworks scene that can be seen flat or tilted. Keys and clicks launch rockets and
 * switch the view, while a fit to the viewport sets the camera, the launch height, the rocket
 * speeds and the skyline. The fit leaves the tilted position and launch height in members that the
 * view switch and the launch read later, so it has to come first. A headless run also counts
 * frames and captures both views.
 */
#include "utilities/FireworksControl.h"

namespace cw {

void FireworksControl::setTilted(bool tilted) {
    Camera* c = cam.get();
    if (!c) return;
    c->orthographic = !tilted;
    c->object().localPosition = tilted ? tiltedPosition_ : kFlatPosition;
    c->object().localEulerAngles = tilted ? kTiltedRotation : Vec3(0, 0, 0);
}

void FireworksControl::launch(float x) {
    if (ParticleSystem* r = rockets.get()) r->emitAt({x, launchHeight_, 0}, 1);
}

void FireworksControl::onFrame() {
    if (Input::getKeyDown(Key::Escape)) Engine::current().quit();
    // The camera is orthographic in the flat view, so passing that flag unchanged flips the view.
    if (Input::getKeyDown(Key::P) && cam) setTilted(cam->orthographic);
    if (Input::getKeyDown(Key::Space)) launch(0);
    if (Input::getMouseButtonDown(0) && cam)
        if (auto at = cam->screenToWorldPlane(Input::mousePosition())) launch(at->x);
    if (Engine::current().config().headless) {
        ++frames_;
        if (frames_ == kFlatCaptureFrame) capture("Fireworks.png");
        if (frames_ == kFlatCaptureFrame + 1) setTilted(true);
        if (frames_ == kTiltedCaptureFrame) capture("Fireworks3D.png");
    }
}

void FireworksControl::fit() {
    Camera* c = cam.get();
    ParticleSystem* r = rockets.get();
    if (!c || !r) return;
    const Vec2 view = Camera::viewportSize();
    const float aspect = view.x / view.y;
    // The half height grows only when the width needs it: at aspect 0.5, half is max(8, 9 / 0.5) =
    // 18 and k is 2.25.
    const float half = std::max(kFlatHalfHeight, kHalfWidth / aspect);
    const float k = half / kFlatHalfHeight;
    c->orthographicSize = half;
    // The tilted camera keeps the same width of sky in view.
    const float vertical = 2.0f * std::atan(std::tan(glm::radians(kTiltedFieldOfView) * 0.5f) * k);
    c->fieldOfView = std::min(100.0f, glm::degrees(vertical));
    tiltedPosition_ = kTiltedPosition * Vec3(1, k, 1);
    launchHeight_ = -half + 0.5f;
    r->object().localPosition = {0, launchHeight_, 0};
    r->boxSize = {1.5f * half * aspect, 0, 0};
    // Speed and lifetime each take the square root of k, so their product, the climb, scales by k:
    // at k = 2.25 both grow by 1.5.
    r->startSpeed = {kRocketSpeed.min * std::sqrt(k), kRocketSpeed.max * std::sqrt(k)};
    r->startLifetime = {kRocketLife.min * std::sqrt(k), kRocketLife.max * std::sqrt(k)};
    const float width = 2.0f * half * aspect;
    for (std::size_t i = 0; i < skyline.size(); ++i)
        if (SceneObject* b = skyline[i].get()) {
            const Vec2 size = b->getComponent<SpriteRenderer>()->size;
            const float x = -0.5f * width + (static_cast<float>(i) + 0.5f) * width / skyline.size();
            b->localPosition = {x, -half + size.y * 0.5f, 0.5f};
            // The 0.4 added to the sprite's width leaves a gap between neighbours once each is
            // scaled to its slot.
            b->localScale = {width / skyline.size() / (size.x + 0.4f), 1, 1};
        }
    // Only setTilted copies the new tilted position to the camera, so a tilted view has to be set
    // again here.
    if (!c->orthographic) setTilted(true);
}

void FireworksControl::capture(const std::string& file) {
    const std::string path = Files::persistentDataPath() + "/" + file;
    ScreenCapture::captureToPng(path);
    log::info("Fireworks capture: " + path);
}

}  // namespace cw
