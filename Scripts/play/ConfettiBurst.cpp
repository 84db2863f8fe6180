#include "play/ConfettiBurst.h"

#include <algorithm>
#include <cmath>

#include "render/Camera.h"

using namespace cw;

void ConfettiBurst::burst() {
    ParticleSystem* ps = effect.get();
    Camera* cam = Camera::main();
    if (!ps || !cam) return;
    const SceneObject& eye = cam->object();
    const Quat turn = eye.rotation();
    const Vec3 forward = turn * Vec3(0, 0, 1), up = turn * Vec3(0, 1, 0);
    // The view's extent at the play field's distance, so pieces keep their size on screen whatever the
    // level's fit or the projection.
    float distance = 10.0f;
    if (std::fabs(forward.z) > 1e-3f) distance = std::clamp(-eye.position().z / forward.z, 1.0f, 200.0f);
    const float halfHeight = cam->orthographic ? cam->orthographicSize
                                               : distance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const Vec2 view = Camera::viewportSize();
    const float aspect = view.y > 0 ? view.x / view.y : 16.0f / 9.0f;
    const float height = 2.0f * halfHeight;

    // A band along the top edge, most of it just above the screen, so pieces keep arriving.
    SceneObject& o = ps->object();
    o.setPosition(eye.position() + forward * distance + up * (halfHeight + 0.1f * height));
    o.setRotation(turn);
    const Vec3 band = turn * Vec3(height * aspect * 0.95f, 0.3f * height, 0);
    ps->boxSize = {std::fabs(band.x), std::fabs(band.y), std::fabs(band.z)};
    ps->direction = {0, -1, 0};
    ps->coneAngle = 40;
    ps->startSpeed = {0.05f * height, 0.3f * height};
    ps->startSize = {0.028f * height, 0.042f * height};
    ps->gravity = -up * (0.4f * height);
    ps->gravityModifier = 1;
    ps->emit(count);
}
