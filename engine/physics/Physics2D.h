#pragma once
// Queries of the 2D physics over the active scene and the persistent scene.
#include <limits>
#include <vector>

#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

namespace cw {

/// One collider met by a query.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;
    /// Where the query met the shape; for a shape that contains the start, the start itself.
    Vec2 point{0, 0};
    /// From the start along the query, in world units; 0 for a shape that contains the start.
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

/// Queries of the active engine's 2D physics. Every query first pushes the current transforms into
/// the physics, so it sees positions set earlier in the same frame. Only colliders in the physics
/// are seen: enabled, on objects active in the hierarchy (objects waiting for destruction at the end
/// of the frame still count). Hits come in order of distance; equal distances in creation order
/// (object creation, then component order).
class Physics2D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Every collider along the segment from `a` to `b`, including each one that contains `a`
    /// (distance 0). A zero-length segment gives the colliders that contain `a`.
    static std::vector<RaycastHit2D> linecastAll(Vec2 a, Vec2 b);
    /// The first of linecastAll, or an empty hit.
    static RaycastHit2D linecast(Vec2 a, Vec2 b);
    /// Every collider along the ray from `origin` in `direction` (any length but zero) up to
    /// `maxDistance`, including each one that contains the origin. A zero direction gives only the
    /// colliders that contain the origin.
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float maxDistance = kInfinity);
    /// The first of raycastAll, or an empty hit.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float maxDistance = kInfinity);
    /// The colliders that contain the point, in creation order.
    static std::vector<Collider2D*> overlapPointAll(Vec2 point);
    /// The first of overlapPointAll, or null.
    static Collider2D* overlapPoint(Vec2 point);

    /// A pointer press at a world point (touch began or mouse button down, not taken by the UI):
    /// calls onPointerDown of the enabled components of the object of the topmost collider that
    /// contains the point and returns that collider (null when none does). Topmost is the one nearest
    /// to the camera, which looks along +z: the smallest world z; on equal z the first created.
    static Collider2D* pointerDown(Vec2 worldPoint);

    /// Pushes the current transforms into the physics (queries and steps do this themselves).
    static void syncTransforms();
};

}  // namespace cw
