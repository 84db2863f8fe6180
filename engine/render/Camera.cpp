/*
 * Converts between world positions and screen pixels for orthographic and perspective cameras, and
 * keeps the list of enabled lights from which the main one is picked. Both projections scale by
 * half the viewport height, so the aspect ratio changes only how much is visible sideways.
 * worldToScreenPoint and screenPointToRay undo each other through the same scale factors, so a
 * change to one needs the matching change in the other. The plane and point conversions build on
 * that ray.
 */
#include "render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine.h"
#include "render/Screen.h"

namespace cw {

namespace {
std::vector<Light*>& lights() {
    static std::vector<Light*> v;
    return v;
}
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    SceneObject* o = find("Main Camera");
    return o ? o->getComponent<Camera>() : nullptr;
}

Vec2 Camera::viewportSize() {
    return {static_cast<float>(std::max(1, Screen::width())),
            static_cast<float>(std::max(1, Screen::height()))};
}

Mat4 Camera::worldToCameraMatrix() const {
    // Rigid part of the object's transform only: a camera's scale does not change the view.
    Mat4 m = glm::translate(Mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
    return glm::inverse(m);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    Vec2 size = viewportSize();
    Vec3 v = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
    float half = size.y * 0.5f;
    if (orthographic) {
        // Pixels per world unit: with a viewport 1000 pixels high and orthographicSize 5, k is
        // 100, so a point 2 units right of the camera lands 200 pixels right of the centre.
        float k = half / std::max(1e-6f, orthographicSize);
        return {size.x * 0.5f + v.x * k, half + v.y * k, v.z};
    }
    float f = half / std::tan(glm::radians(fieldOfView) * 0.5f);
    // Keeps a point in the camera's own plane from dividing by zero; the returned z is still the
    // unchanged distance.
    float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    return {size.x * 0.5f + f * v.x / z, half + f * v.y / z, v.z};
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    Vec2 size = viewportSize();
    float half = size.y * 0.5f;
    Quat rot = object().rotation();
    Vec3 pos = object().position();
    float sx = screen.x - size.x * 0.5f;
    float sy = screen.y - half;
    if (orthographic) {
        float k = std::max(1e-6f, orthographicSize) / half;
        return {pos + rot * Vec3(sx * k, sy * k, 0.0f), rot * Vec3(0, 0, 1)};
    }
    float f = half / std::tan(glm::radians(fieldOfView) * 0.5f);
    return {pos, glm::normalize(rot * Vec3(sx / f, sy / f, 1.0f))};
}

std::optional<Vec3> Camera::screenToWorldPlane(const Vec2& screen) const {
    Ray r = screenPointToRay(screen);
    // Parallel to the plane: the only answer left is the origin, and only if it lies in the plane
    // itself.
    if (std::fabs(r.direction.z) < 1e-7f) {
        if (std::fabs(r.origin.z) < 1e-6f) return r.origin;
        return std::nullopt;
    }
    float t = -r.origin.z / r.direction.z;
    // An orthographic ray is a line: the plane may lie behind its origin and still be on screen.
    if (!orthographic && t < 0) return std::nullopt;
    return r.origin + r.direction * t;
}

Vec3 Camera::screenToWorldPoint(const Vec2& screen) const {
    if (auto p = screenToWorldPlane(screen)) return *p;
    Ray r = screenPointToRay(screen);
    return r.origin + r.direction;
}

// ---- Light ----------------------------------------------------------------------------------------

Light* Light::main() {
    for (Light* l : lights())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

Vec3 Light::direction() const {
    return glm::normalize(object().rotation() * Vec3(0, 0, 1));
}

float Light::shade(const Vec3& normal) const {
    float len = glm::length(normal);
    if (len < 1e-9f) return std::clamp(ambient + intensity, 0.0f, 1.0f);
    // The direction is the way the light travels, so a face turned towards it has a normal
    // opposite to it.
    float lambert = std::max(0.0f, glm::dot(normal / len, -direction()));
    return std::clamp(ambient + intensity * lambert, 0.0f, 1.0f);
}

void Light::onEnable() {
    if (std::find(lights().begin(), lights().end(), this) == lights().end()) lights().push_back(this);
}
void Light::onDisable() {
    lights().erase(std::remove(lights().begin(), lights().end(), this), lights().end());
}
Light::~Light() {
    // A pointer left in the list would be dereferenced by the next main().
    onDisable();
}

}  // namespace cw
