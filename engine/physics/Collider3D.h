#pragma once
// 3D colliders: shapes in the world that the pointer pick sees. A press that no widget takes casts the
// ray from "Main Camera" through the pointer; the nearest 3D collider it meets gets the press.
#include <limits>
#include <optional>
#include <vector>

#include "Object.h"
#include "render/Camera.h"

namespace cw {

/// Base of every 3D collider. It is seen while it is enabled and its object is active in the hierarchy.
class Collider3D : public Component {
  public:
    /// Distance along the ray (direction of any length but zero, distance in units of that length)
    /// at which the ray enters the shape at the object's current transform; 0 when the origin lies
    /// inside; none when the ray misses or the shape lies behind the origin.
    virtual std::optional<float> intersect(const Ray& ray) const = 0;

    void onEnable() final;
    void onDisable() final;
    ~Collider3D() override;

    /// Colliders enabled on active objects, in the order they were enabled.
    static const std::vector<Collider3D*>& all();

  protected:
    Collider3D() = default;
    Collider3D(const Collider3D& o) = default;
};

/// A box of `size` centred on `center`, in the object's local space: it turns and scales with the
/// object. A size of 0 along one axis is a flat rectangle that a ray still meets.
class BoxCollider3D : public ComponentOf<BoxCollider3D, Collider3D> {
  public:
    BoxCollider3D() = default;
    explicit BoxCollider3D(Vec3 sz, Vec3 c = {0, 0, 0}) : center(c), size(sz) {}

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    std::optional<float> intersect(const Ray& ray) const override;
};

/// One collider met by a 3D query.
struct RaycastHit3D {
    Collider3D* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point{0, 0, 0};
    /// From the ray's origin, in world units.
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

/// Queries over the 3D colliders of every loaded scene.
class Physics3D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Every collider the ray meets within `maxDistance`, nearest first; equal distances in the
    /// order the colliders were enabled. A zero direction meets nothing.
    static std::vector<RaycastHit3D> raycastAll(const Ray& ray, float maxDistance = kInfinity);
    /// The nearest of raycastAll, or an empty hit.
    static RaycastHit3D raycast(const Ray& ray, float maxDistance = kInfinity);
    /// A pointer press along a ray: calls onPointerDown of the enabled components of the nearest
    /// collider's object and returns that collider (null when the ray meets none).
    static Collider3D* pointerDown(const Ray& ray);
};

}  // namespace cw
