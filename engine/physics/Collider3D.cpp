/*
 * Casts rays against 3D boxes and passes pointer presses to the object hit first. Colliders add
 * themselves to a shared list when enabled and leave it when disabled or destroyed; raycastAll()
 * walks that list, asks each active collider for its entry distance and sorts the hits. raycast()
 * and pointerDown() build on that result. The list has no lock, so enabling colliders and casting
 * must not overlap across threads.
 */
#include "physics/Collider3D.h"

#include <algorithm>
#include <cmath>

namespace cw {

namespace {
std::vector<Collider3D*>& registry() {
    static std::vector<Collider3D*> v;
    return v;
}
}  // namespace

void Collider3D::onEnable() {
    auto& r = registry();
    // The check keeps a collider enabled twice from being hit twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Collider3D::onDisable() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
Collider3D::~Collider3D() {
    // Leaves the list even if the collider was never disabled; otherwise a dangling pointer would
    // remain for the next cast.
    Collider3D::onDisable();
}
const std::vector<Collider3D*>& Collider3D::all() {
    return registry();
}

std::optional<float> BoxCollider3D::intersect(const Ray& ray) const {
    // In local space the box is axis-aligned; an affine map keeps the ray's parameter, so the local
    // entry parameter is the world one.
    const Mat4 toLocal = glm::inverse(object().localToWorld());
    const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f));
    // With w = 0 the direction ignores translation. It is not normalised again, as that would
    // change the parameter.
    const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    const Vec3 half = glm::abs(size) * 0.5f;
    const Vec3 lo = center - half, hi = center + half;
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        // The ray runs parallel to this pair of faces: it misses if it starts outside them, and
        // otherwise the axis sets no limit.
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box where all three intervals overlap. From z = -5 along +z, a box
        // from -1 to 1 gives 4 to 6, so the result is 4.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    // The box lies wholly behind the origin. A ray starting inside gets 0.
    if (tMax < 0) return std::nullopt;
    return std::max(tMin, 0.0f);
}

std::vector<RaycastHit3D> Physics3D::raycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit3D> hits;
    const float length = glm::length(ray.direction);
    if (length < 1e-12f) return hits;
    // With unit length the parameter is the distance in world units, comparable with maxDistance.
    const Ray unit{ray.origin, ray.direction / length};
    for (Collider3D* c : Collider3D::all()) {
        if (!c->isActiveAndEnabled()) continue;
        std::optional<float> t = c->intersect(unit);
        if (!t || *t > maxDistance) continue;
        hits.push_back({c, c->gameObject(), unit.origin + unit.direction * *t, *t});
    }
    // Stable, so hits at equal distance keep the order in which their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit3D& a, const RaycastHit3D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit3D Physics3D::raycast(const Ray& ray, float maxDistance) {
    auto hits = raycastAll(ray, maxDistance);
    return hits.empty() ? RaycastHit3D{} : hits.front();
}

Collider3D* Physics3D::pointerDown(const Ray& ray) {
    RaycastHit3D hit = raycast(ray);
    if (!hit) return nullptr;
    SceneObject* o = hit.object;
    // Every active component of the object is called, not just the collider. The size is read
    // again on each pass because a handler may change the list.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (c.isActiveAndEnabled()) guardedCall(c, "onPointerDown", [](Component& x) { x.onPointerDown(); });
    }
    return hit.collider;
}

}  // namespace cw
