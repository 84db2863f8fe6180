#pragma once
// The 2D physics of one scene: a Box2D world kept in step with the scene's colliders.
#include <memory>
#include <vector>

#include "Scene.h"
#include "physics/Collider2D.h"

namespace cw {

struct RaycastHit2D;

/// Per-scene physics state (Scene::extension<PhysicsWorld2D>()). Game code uses Physics2D; this class
/// is for the engine, tools and benchmarks that drive one scene's physics directly.
class PhysicsWorld2D : public SceneExtension {
  public:
    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Scene& scene() const { return scene_; }

    /// Pushes every collider's current transform and settings into Box2D.
    void sync();
    /// sync, then updates contacts and delivers the trigger hooks of the begun and ended ones.
    void step();

    /// Appends every collider that contains `a` (distance 0) and every one that the segment from
    /// `a` to `b` enters, unsorted.
    void collectSegmentHits(Vec2 a, Vec2 b, std::vector<RaycastHit2D>& out);
    /// Grows the box from `lo` to `hi` by the bounds of every shape; false when there is none.
    bool growBounds(Vec2& lo, Vec2& hi) const;
    /// Number of colliders in the world.
    std::size_t colliderCount() const;

    // Used by the components.
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void bodyTypesChanged() { typesDirty_ = true; }
    /// The scene is going: colliders leave without touching Box2D, which goes as a whole.
    void beginUnload();
    bool overlapPoint(const Collider2D& collider, Vec2 point);
    std::weak_ptr<void> lifeToken() const { return life_.weak(); }

    struct Impl;

  private:
    /// Gives colliders whose objects moved to another scene to that scene's world.
    void handOver();
    void syncBody(PhysicsBody2D& body, bool allTypes);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    bool typesDirty_ = false;
    bool unloading_ = false;
    LifeToken life_;
};

}  // namespace cw
