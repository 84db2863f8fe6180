/*
 * Answers point, line and ray queries by turning them into segments tested against the Box2D
 * worlds of the active and persistent scenes. Each segment query syncs transforms first, gathers
 * hits from both worlds into one list and sorts it, so the single-result forms just take the
 * front. A point is a segment of zero length. With no current engine there are no worlds to visit,
 * and queries come back empty.
 */
#include "physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "physics/PhysicsWorld2D.h"

namespace cw {

namespace {

// The active scene first: an object that moved to the persistent scene is handed over by the
// active world's sync before the persistent world is synced.
template <class F>
void forEachWorld(F&& f) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    for (Scene* s : {&e->activeScene(), &e->persistentScene()})
        if (auto* w = s->findExtension<PhysicsWorld2D>()) f(*w);
}

void syncAll() {
    forEachWorld([](PhysicsWorld2D& w) { w.sync(); });
}

// Hits at exactly equal distance fall back to creation order, so the result does not depend on the
// order in which Box2D reports shapes.
bool nearerFirst(const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->creationOrder() < y.collider->creationOrder();
}

std::vector<RaycastHit2D> segment(Vec2 a, Vec2 b) {
    syncAll();
    std::vector<RaycastHit2D> hits;
    forEachWorld([&](PhysicsWorld2D& w) { w.collectSegmentHits(a, b, hits); });
    std::sort(hits.begin(), hits.end(), nearerFirst);
    return hits;
}

RaycastHit2D firstOf(const std::vector<RaycastHit2D>& hits) {
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::linecastAll(Vec2 a, Vec2 b) {
    return segment(a, b);
}

RaycastHit2D Physics2D::linecast(Vec2 a, Vec2 b) {
    return firstOf(segment(a, b));
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float maxDistance) {
    float length = glm::length(direction);
    // The negated comparisons also catch NaN. A zero, overflowing or NaN direction, or a limit of
    // 0 or less, becomes a point test at the origin.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return segment(origin, origin);
    // Bounds are read from fixtures, which a sync creates and moves, so this must come before
    // growBounds.
    syncAll();
    // An unlimited ray ends just beyond the farthest shape, which keeps Box2D's fractions precise.
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    // growBounds stands left of the || so that the second world is still measured after the first
    // has returned true.
    forEachWorld([&](PhysicsWorld2D& w) { any = w.growBounds(lo, hi) || any; });
    if (!any) return {};
    // Per axis, the farther side of the bounds from the origin. From (0, 0) with bounds (2, -1) to
    // (3, 4) this gives (3, 4), length 5, so an unlimited ray reaches 6.
    Vec2 corner = glm::max(glm::abs(lo - origin), glm::abs(hi - origin));
    float reach = std::min(maxDistance, glm::length(corner) + 1.0f);
    return segment(origin, origin + direction / length * reach);
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float maxDistance) {
    return firstOf(raycastAll(origin, direction, maxDistance));
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) {
    std::vector<Collider2D*> out;
    for (auto& h : segment(point, point)) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 point) {
    return firstOf(segment(point, point)).collider;
}

Collider2D* Physics2D::pointerDown(Vec2 worldPoint) {
    Collider2D* top = nullptr;
    float topZ = 0;
    for (auto& h : segment(worldPoint, worldPoint)) {
        float z = h.object->position().z;
        // Point hits all have distance 0 and so arrive in creation order; the strict comparison
        // keeps the earliest on equal z.
        if (!top || z < topZ) {
            top = h.collider;
            topZ = z;
        }
    }
    if (!top) return nullptr;
    SceneObject* o = top->gameObject();
    // The size is read again on each pass because a hook may add components, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (c.isActiveAndEnabled()) guardedCall(c, "onPointerDown", [](Component& x) { x.onPointerDown(); });
    }
    return top;
}

void Physics2D::syncTransforms() {
    syncAll();
}

}  // namespace cw
