/*
 * Drives a demo scene with a turning cube, a click counter with sound, and a camera that switches
 * between flat and tilted views. Key presses and the headless frame count both go through the same
 * view switch, which also updates the matching toggle. The references are checked before use, so a
 * scene lacking one skips that part.
 */
#include "utilities/ShowcaseControl.h"

namespace cw {

void ShowcaseControl::setTilted(bool tilted) {
    Camera* c = cam.get();
    if (!c) return;
    c->orthographic = !tilted;
    c->object().localPosition = tilted ? kTiltedPosition : kFlatPosition;
    c->object().localEulerAngles = tilted ? kTiltedRotation : Vec3(0, 0, 0);
    if (UIToggle* t = tilted ? tiltedToggle.get() : flatToggle.get()) t->setIsOn(true);
}

void ShowcaseControl::click() {
    ++clicks;
    if (UIText* t = clickLabel.get()) t->text = "Clicks: " + std::to_string(clicks);
    if (AudioSource* s = sound.get()) s->play();
}

void ShowcaseControl::onFrame() {
    // Scaling by the frame's duration turns the cube 40 degrees a second at any frame rate.
    if (SceneObject* c = cube.get())
        c->localEulerAngles.y += static_cast<float>(Time::deltaTime()) * 40.0f;
    if (Input::getKeyDown(Key::P) && cam) setTilted(cam->orthographic);
    if (Input::getKeyDown(Key::Escape)) Engine::current().quit();
    if (Input::getKeyDown(Key::C)) capture();
    // A headless run writes the scene once it has settled, in both views.
    if (Engine::current().config().headless) {
        ++frames_;
        if (frames_ == 3) capture("Showcase.png");
        // The view changes only after the flat capture, and frame 5 passes before the tilted one.
        if (frames_ == 4) setTilted(true);
        if (frames_ == 6) capture("Showcase3D.png");
    }
}

void ShowcaseControl::capture(const std::string& file) {
    std::string path = Files::persistentDataPath() + "/" + file;
    ScreenCapture::captureToPng(path);
    log::info("Showcase capture: " + path);
}

}  // namespace cw
