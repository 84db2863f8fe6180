#pragma once
// 2D colliders: the shapes that trigger contacts, line casts, ray casts and pointer presses see.
#include <cstdint>
#include <vector>

#include "Object.h"

class b2Fixture;

namespace cw {

class PhysicsWorld2D;
class Rigidbody2D;
struct PhysicsBody2D;

/// Outline of a collider in its object's local space, before the object's scale is applied.
struct ColliderShape2D {
    enum class Kind : std::uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 size{1, 1};  // box: width and height; circle: the diameter (x) twice
    Vec2 offset{0, 0};
    bool operator==(const ColliderShape2D&) const = default;
};

/// Base of every 2D collider. A collider is in the physics while it is enabled and its object is
/// active in the hierarchy; taking it out (disabling it, deactivating or destroying its object) ends
/// its contacts without onTriggerEnd.
///
/// The shape follows the object's world position, rotation about z and lossy scale (x, y); changes
/// made by game code are seen by the next query or physics step. Shapes that only touch along an edge
/// do not overlap: each shape is taken 0.0001 units smaller than it is given.
///
/// Contacts: only objects with a Rigidbody2D (on the object or an ancestor) move in the physics; a
/// pair reports contacts when at least one of the two moves and at least one is a trigger. Two
/// objects without a Rigidbody2D never report contacts with each other. Whether two shapes overlap
/// does not depend on how far from the origin they lie. An object marked for destruction has no
/// more contacts: those it is in end without onTriggerEnd, and none begins. Within one step every
/// end is delivered before every begin, each group in creation order.
class Collider2D : public Component {
  public:
    /// Centre of the shape relative to the object, in the object's local units.
    Vec2 offset{0, 0};
    /// A trigger reports begin and end of contacts to both objects' components.
    bool isTrigger = false;

    /// Whether the collider takes part in contacts and queries now.
    bool inWorld() const { return world_ != nullptr; }
    /// The Rigidbody2D that moves this collider (on its object or an ancestor), or null.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether the world point lies inside the shape at the object's current transform.
    bool overlapPoint(Vec2 point) const;
    /// Colliders this one is in a reported contact with (begin delivered, end not yet).
    const std::vector<Collider2D*>& touching() const { return touching_; }
    /// Orders colliders by creation: object creation, then place among its components.
    std::uint64_t creationOrder() const { return order_; }

    virtual ColliderShape2D shape() const = 0;

    void onEnable() final;
    void onDisable() final;
    ~Collider2D() override;

  protected:
    Collider2D() = default;
    // Copies keep the settings, never the place in a physics world.
    Collider2D(const Collider2D& o) : Component(o), offset(o.offset), isTrigger(o.isTrigger) {}

  private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world_ = nullptr;
    std::weak_ptr<void> worldLife_;
    PhysicsBody2D* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    ColliderShape2D builtShape_;
    Vec2 builtScale_{0, 0};
    bool builtTrigger_ = false;
    std::uint64_t order_ = 0;       // creation order: object id, then place among its components
    std::uint32_t generation_ = 0;  // raised whenever the collider enters or leaves a world
    std::vector<Collider2D*> touching_;
};

/// A rectangle of `size` (times the object's scale) centred on `offset`.
class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 sz, bool trigger = false, Vec2 off = {0, 0}) : size(sz) {
        isTrigger = trigger;
        offset = off;
    }

    Vec2 size{1, 1};

    ColliderShape2D shape() const override { return {ColliderShape2D::Kind::Box, size, offset}; }
};

/// A circle of `radius` (times the larger of the object's x and y scale) centred on `offset`.
class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float r, bool trigger = false, Vec2 off = {0, 0}) : radius(r) {
        isTrigger = trigger;
        offset = off;
    }

    float radius = 0.5f;

    ColliderShape2D shape() const override {
        return {ColliderShape2D::Kind::Circle, Vec2(2 * radius, 2 * radius), offset};
    }
};

}  // namespace cw
