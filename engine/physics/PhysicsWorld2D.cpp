#include "physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "Engine.h"
#include "physics/Physics2D.h"

namespace cw {

namespace {

// Shapes are taken this much smaller on every side, so that neighbours which only touch (a box in
// the cell next to a target) never overlap. Box2D counts touching shapes as overlapping.
constexpr float kTouchMargin = 1e-4f;
constexpr float kMinExtent = 1e-5f;

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2Vec2 toB2(Vec2 v) {
    return b2Vec2(v.x, v.y);
}

void fillPolygon(b2PolygonShape& p, const ColliderShape2D& s, Vec2 scale) {
    float hx = std::max(std::abs(s.size.x * scale.x) * 0.5f - kTouchMargin, kMinExtent);
    float hy = std::max(std::abs(s.size.y * scale.y) * 0.5f - kTouchMargin, kMinExtent);
    p.SetAsBox(hx, hy, b2Vec2(s.offset.x * scale.x, s.offset.y * scale.y), 0.0f);
    // No skin: sensors never collide, so the polygon is the whole shape for overlaps and queries.
    p.m_radius = 0.0f;
}

void fillCircle(b2CircleShape& c, const ColliderShape2D& s, Vec2 scale) {
    float k = std::max(std::abs(scale.x), std::abs(scale.y));
    c.m_p = b2Vec2(s.offset.x * scale.x, s.offset.y * scale.y);
    c.m_radius = std::max(std::abs(s.size.x) * 0.5f * k - kTouchMargin, kMinExtent);
}

}  // namespace

/// The Box2D body of one scene object that carries colliders.
struct PhysicsBody2D {
    struct LocalPose {
        const SceneObject* object;
        Vec3 position, euler, scale;
    };

    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    std::vector<LocalPose> chain;        // the object, then its ancestors, as last pushed
    const SceneObject* mover = nullptr;  // carrier of the Rigidbody2D that moves this body
    Vec2 position{0, 0}, scale{1, 1};
    float angle = 0;
    std::size_t index = 0;
    bool typeKnown = false;
};

struct PhysicsWorld2D::Impl : b2ContactFilter {
    /// A reported pair: begin delivered, end not yet. `a` was created first.
    struct Pair {
        Collider2D* a;
        Collider2D* b;
    };

    /// What a quiet body (one collider, no parent: walls, targets, boxes) looked like when last
    /// pushed, kept side by side so that a sync over a level costs a few reads per body.
    struct Watch {
        const SceneObject* object;
        Collider2D* solo;  // null: the body needs the full comparison
        Vec3 position, euler, scale;
        ColliderShape2D shape;
        bool trigger;
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<std::unique_ptr<PhysicsBody2D>> bodies;
    std::vector<Watch> watch;  // one per body, same index
    std::unordered_map<const SceneObject*, PhysicsBody2D*> byObject;
    std::vector<Pair> reported;

    Impl() {
        world.SetAllowSleeping(false);  // a sleeping body's contacts are never updated
        world.SetContinuousPhysics(false);
        world.SetContactFilter(this);
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a->isTrigger && !b->isTrigger) return false;
        // Colliders moved by the same Rigidbody2D never meet each other.
        return !(a->body_->mover && a->body_->mover == b->body_->mover);
    }
};

PhysicsWorld2D::PhysicsWorld2D(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Colliders still registered (only when a scene goes without its objects leaving) forget us.
    for (auto& r : impl_->bodies)
        for (Collider2D* c : r->colliders) {
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->fixture_ = nullptr;
            c->touching_.clear();
        }
}

std::size_t PhysicsWorld2D::colliderCount() const {
    std::size_t n = 0;
    for (auto& r : impl_->bodies) n += r->colliders.size();
    return n;
}

// ---- membership -----------------------------------------------------------------------------------

void PhysicsWorld2D::add(Collider2D& c) {
    if (unloading_ || c.world_) return;
    Impl& I = *impl_;
    SceneObject* o = c.gameObject();
    PhysicsBody2D*& slot = I.byObject[o];
    if (!slot) {
        auto r = std::make_unique<PhysicsBody2D>();
        r->object = o;
        r->index = I.bodies.size();
        slot = r.get();
        I.bodies.push_back(std::move(r));
        I.watch.push_back({o, nullptr, {}, {}, {}, {}, false});
    }
    I.watch[slot->index].solo = nullptr;
    slot->colliders.push_back(&c);
    std::uint64_t place = 0;
    for (auto& comp : o->components()) {
        if (comp.get() == &c) break;
        ++place;
    }
    c.order_ = (o->id() << 16) | place;
    c.world_ = this;
    c.worldLife_ = life_.weak();
    c.body_ = slot;
    c.fixture_ = nullptr;  // made by the next sync, when the body's kind and pose are known
    c.builtTrigger_ = c.isTrigger;
    ++c.generation_;
}

void PhysicsWorld2D::remove(Collider2D& c) {
    if (c.world_ != this) return;
    Impl& I = *impl_;
    PhysicsBody2D* r = c.body_;
    // Its contacts end silently: the pairs it was in are dropped below, without hooks.
    if (!unloading_ && c.fixture_ && r->body) r->body->DestroyFixture(c.fixture_);
    if (!c.touching_.empty()) {
        for (Collider2D* p : c.touching_) std::erase(p->touching_, &c);
        std::erase_if(I.reported, [&](const Impl::Pair& p) { return p.a == &c || p.b == &c; });
        c.touching_.clear();
    }
    std::erase(r->colliders, &c);
    if (r->colliders.empty()) {
        if (!unloading_ && r->body) I.world.DestroyBody(r->body);
        I.byObject.erase(r->object);
        std::size_t at = r->index;
        if (at + 1 != I.bodies.size()) {
            I.bodies[at] = std::move(I.bodies.back());
            I.bodies[at]->index = at;
            I.watch[at] = I.watch.back();
        }
        I.bodies.pop_back();
        I.watch.pop_back();
    } else {
        I.watch[r->index].solo = nullptr;
    }
    c.world_ = nullptr;
    c.worldLife_.reset();
    c.body_ = nullptr;
    c.fixture_ = nullptr;
    ++c.generation_;
}

// ---- pushing the scene into Box2D -----------------------------------------------------------------

void PhysicsWorld2D::handOver() {
    Impl& I = *impl_;
    for (std::size_t i = 0; i < I.bodies.size();) {
        PhysicsBody2D& r = *I.bodies[i];
        if (r.object->scene() == &scene_) {
            ++i;
            continue;
        }
        // Moved to another scene (kept across scene loads): its colliders follow it there.
        std::vector<Collider2D*> moving = r.colliders;
        for (Collider2D* c : moving) remove(*c);  // erases r; bodies[i] is now another one
        if (Scene* to = moving.front()->gameObject()->scene()) {
            auto& there = to->extension<PhysicsWorld2D>();
            for (Collider2D* c : moving) there.add(*c);
        }
    }
}

void PhysicsWorld2D::beginUnload() {
    handOver();
    unloading_ = true;
}

void PhysicsWorld2D::sync() {
    if (unloading_) return;
    Impl& I = *impl_;
    const bool allTypes = std::exchange(typesDirty_, false);
    bool strayed = false;
    for (std::size_t i = 0; i < I.bodies.size(); ++i) {
        const Impl::Watch& w = I.watch[i];
        const SceneObject* o = w.object;
        if (o->scene() != &scene_) {
            strayed = true;
            continue;
        }
        if (w.solo && !allTypes && !o->parent() && o->localPosition == w.position &&
            o->localEulerAngles == w.euler && o->localScale == w.scale && w.solo->isTrigger == w.trigger &&
            w.solo->shape() == w.shape)
            continue;
        PhysicsBody2D& r = *I.bodies[i];
        syncBody(r, allTypes);
        Impl::Watch& fresh = I.watch[i];
        fresh.solo = nullptr;
        if (r.colliders.size() == 1 && r.chain.size() == 1) {
            Collider2D* c = r.colliders.front();
            fresh = {
                o, c, o->localPosition, o->localEulerAngles, o->localScale, c->builtShape_, c->builtTrigger_};
        }
    }
    if (strayed) handOver();
}

void PhysicsWorld2D::syncBody(PhysicsBody2D& r, bool allTypes) {
    Impl& I = *impl_;
    // Compare the transform chain with what Box2D holds; only changed bodies are recomputed.
    bool moved = false, structure = false;
    std::size_t n = 0;
    for (const SceneObject* o = r.object; o; o = o->parent(), ++n) {
        if (n == r.chain.size()) {
            r.chain.push_back({o, o->localPosition, o->localEulerAngles, o->localScale});
            structure = true;
            continue;
        }
        auto& p = r.chain[n];
        if (p.object != o) {
            p.object = o;
            structure = true;
        }
        if (p.position != o->localPosition || p.euler != o->localEulerAngles || p.scale != o->localScale) {
            p.position = o->localPosition;
            p.euler = o->localEulerAngles;
            p.scale = o->localScale;
            moved = true;
        }
    }
    if (n != r.chain.size()) {
        r.chain.resize(n);
        structure = true;
    }
    moved = moved || structure || !r.body;

    if (structure || allTypes || !r.typeKnown) {
        const SceneObject* was = r.mover;
        r.mover = nullptr;
        for (const SceneObject* o = r.object; o && !r.mover; o = o->parent())
            for (auto* rb : o->getComponents<Rigidbody2D>())
                if (rb->isActiveAndEnabled()) r.mover = o;
        r.typeKnown = true;
        // Pairs within one mover are filtered out; a new mover changes which ones those are.
        if (r.body && was != r.mover) {
            for (Collider2D* c : r.colliders)
                if (c->fixture_) c->fixture_->Refilter();
            moved = true;
        }
    }
    if (moved) {
        Vec3 p = r.object->position();
        Vec3 ax = r.object->rotation() * Vec3(1, 0, 0);
        Vec3 s = r.object->lossyScale();
        r.position = Vec2(p.x, p.y);
        r.angle = (ax.x == 0 && ax.y == 0) ? 0.0f : std::atan2(ax.y, ax.x);
        r.scale = Vec2(s.x, s.y);
    }

    b2BodyType type = r.mover ? b2_dynamicBody : b2_staticBody;
    bool fresh = false;
    if (!r.body) {
        b2BodyDef def;
        def.type = type;
        def.position = toB2(r.position);
        def.angle = r.angle;
        def.allowSleep = false;
        def.awake = true;
        def.fixedRotation = true;
        def.gravityScale = 0.0f;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
        r.body = I.world.CreateBody(&def);
        fresh = true;
    } else if (r.body->GetType() != type) {
        // Box2D drops the body's contacts and finds the pairs again; reported pairs are checked by
        // the next step whatever Box2D holds.
        r.body->SetType(type);
        moved = true;
    }

    bool reshaped = false;
    for (Collider2D* c : r.colliders) {
        ColliderShape2D s = c->shape();
        if (!c->fixture_) {
            b2FixtureDef fd;
            fd.isSensor = true;
            fd.density = 0.0f;
            fd.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
            b2PolygonShape poly;
            b2CircleShape circle;
            if (s.kind == ColliderShape2D::Kind::Circle) {
                fillCircle(circle, s, r.scale);
                fd.shape = &circle;
            } else {
                fillPolygon(poly, s, r.scale);
                fd.shape = &poly;
            }
            c->builtTrigger_ = c->isTrigger;
            c->fixture_ = r.body->CreateFixture(&fd);
            reshaped = true;
            c->builtShape_ = s;
            c->builtScale_ = r.scale;
            reshaped = true;
        } else if (s != c->builtShape_ || r.scale != c->builtScale_) {
            b2Shape* shape = c->fixture_->GetShape();
            if (shape->GetType() == b2Shape::e_circle)
                fillCircle(*static_cast<b2CircleShape*>(shape), s, r.scale);
            else
                fillPolygon(*static_cast<b2PolygonShape*>(shape), s, r.scale);
            c->builtShape_ = s;
            c->builtScale_ = r.scale;
            reshaped = true;
        }
        if (c->isTrigger != c->builtTrigger_) {
            c->builtTrigger_ = c->isTrigger;
            c->fixture_->Refilter();  // pairs are looked for again after the SetTransform below
            reshaped = true;
        }
    }
    // SetTransform also moves the broad-phase proxies and makes the next Step look for new pairs,
    // so a body put somewhere this frame gets its contacts in the next step.
    if (!fresh && (moved || reshaped)) r.body->SetTransform(toB2(r.position), r.angle);
}

// ---- contacts -------------------------------------------------------------------------------------

namespace {

void notify(Collider2D& self, Collider2D& other, bool begin) {
    SceneObject* o = self.gameObject();
    if (!o) return;
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& comp = *o->components()[i];
        if (!comp.isActiveAndEnabled()) continue;
        if (begin)
            guardedCall(comp, "onTriggerBegin", [&](Component& x) { x.onTriggerBegin(other); });
        else
            guardedCall(comp, "onTriggerEnd", [&](Component& x) { x.onTriggerEnd(other); });
    }
}

/// A shape in the frame of a reference body: vertices (or the centre) and face normals in double
/// precision, relative to that body's origin, so that the test does not depend on how far from the
/// world's origin the pair lies.
struct PlacedShape {
    bool circle = false;
    double radius = 0;
    int count = 0;
    double vx[b2_maxPolygonVertices], vy[b2_maxPolygonVertices];
    double nx[b2_maxPolygonVertices], ny[b2_maxPolygonVertices];
};

PlacedShape place(const b2Fixture* f, const b2Vec2& origin) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const double c = xf.q.c, sn = xf.q.s;
    const double px = double(xf.p.x) - double(origin.x), py = double(xf.p.y) - double(origin.y);
    auto at = [&](const b2Vec2& v, double& x, double& y) {
        x = c * v.x - sn * v.y + px;
        y = sn * v.x + c * v.y + py;
    };
    PlacedShape out;
    if (f->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        out.circle = true;
        out.radius = circle->m_radius;
        out.count = 1;
        at(circle->m_p, out.vx[0], out.vy[0]);
        return out;
    }
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    out.count = poly->m_count;
    for (int i = 0; i < poly->m_count; ++i) {
        at(poly->m_vertices[i], out.vx[i], out.vy[i]);
        const b2Vec2& n = poly->m_normals[i];
        out.nx[i] = c * n.x - sn * n.y;
        out.ny[i] = sn * n.x + c * n.y;
    }
    return out;
}

/// Whether some face normal of `p` separates it from `q` (touching counts as separated).
bool faceSeparates(const PlacedShape& p, const PlacedShape& q) {
    for (int i = 0; i < p.count; ++i) {
        const double limit = p.nx[i] * p.vx[i] + p.ny[i] * p.vy[i];
        double nearest = std::numeric_limits<double>::max();
        for (int j = 0; j < q.count; ++j) nearest = std::min(nearest, p.nx[i] * q.vx[j] + p.ny[i] * q.vy[j]);
        if (q.circle) nearest -= q.radius;
        if (nearest >= limit) return true;
    }
    return false;
}

double segmentDistanceSquared(double px, double py, double ax, double ay, double bx, double by) {
    const double ex = bx - ax, ey = by - ay;
    const double len = ex * ex + ey * ey;
    double t = len > 0 ? ((px - ax) * ex + (py - ay) * ey) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = px - (ax + t * ex), dy = py - (ay + t * ey);
    return dx * dx + dy * dy;
}

/// Whether two fixtures' shapes overlap with some area. Box2D's own test carries an absolute
/// tolerance of a few float epsilons, which rounding exceeds some tens of units from the origin:
/// there it misses overlapping pairs.
bool shapesOverlap(const b2Fixture* fa, const b2Fixture* fb) {
    const b2Vec2 origin = fa->GetBody()->GetPosition();
    const PlacedShape a = place(fa, origin), b = place(fb, origin);
    if (a.circle && b.circle) {
        const double dx = b.vx[0] - a.vx[0], dy = b.vy[0] - a.vy[0], r = a.radius + b.radius;
        return dx * dx + dy * dy < r * r;
    }
    if (a.circle || b.circle) {
        const PlacedShape& poly = a.circle ? b : a;
        const PlacedShape& circle = a.circle ? a : b;
        if (faceSeparates(poly, circle)) return false;
        bool inside = true;
        for (int i = 0; i < poly.count; ++i)
            inside = inside && poly.nx[i] * (circle.vx[0] - poly.vx[i]) + poly.ny[i] * (circle.vy[0] - poly.vy[i]) <= 0;
        if (inside) return true;
        double nearest = std::numeric_limits<double>::max();
        for (int i = 0; i < poly.count; ++i) {
            const int j = (i + 1) % poly.count;
            nearest = std::min(nearest, segmentDistanceSquared(circle.vx[0], circle.vy[0], poly.vx[i], poly.vy[i],
                                                               poly.vx[j], poly.vy[j]));
        }
        return nearest < circle.radius * circle.radius;
    }
    return !faceSeparates(a, b) && !faceSeparates(b, a);
}

bool dying(const Collider2D& c) {
    const SceneObject* o = c.gameObject();
    return !o || o->isDestroyPending();
}

}  // namespace

void PhysicsWorld2D::step() {
    if (unloading_) return;
    sync();
    Impl& I = *impl_;
    // A zero time step: Box2D finds the pairs whose bounds meet and simulates nothing. Whether a pair
    // touches is decided here, by an exact test, for the pairs Box2D holds and the reported ones.
    I.world.Step(0.0f, 1, 1);

    // A pair reports contact while both are in the world and alive, one is a trigger, at least one is
    // moved by a Rigidbody2D (not the same one) and the shapes overlap.
    auto pairTouches = [](const Collider2D& a, const Collider2D& b) {
        if (!a.world_ || !b.world_ || dying(a) || dying(b)) return false;
        if (!a.isTrigger && !b.isTrigger) return false;
        const SceneObject* ma = a.body_->mover;
        const SceneObject* mb = b.body_->mover;
        if ((!ma && !mb) || (ma && ma == mb)) return false;
        return a.fixture_ && b.fixture_ && shapesOverlap(a.fixture_, b.fixture_);
    };
    struct Change {
        Collider2D* a;
        Collider2D* b;
        std::uint32_t genA, genB;
    };
    auto byOrder = [](const Change& x, const Change& y) {
        return x.a->order_ != y.a->order_ ? x.a->order_ < y.a->order_ : x.b->order_ < y.b->order_;
    };
    std::vector<Change> ended, begun;
    for (std::size_t i = 0; i < I.reported.size();) {
        Collider2D* a = I.reported[i].a;
        Collider2D* b = I.reported[i].b;
        if (pairTouches(*a, *b)) {
            ++i;
            continue;
        }
        // A pair with a collider on its way out of the scene ends silently, like one taken out.
        if (!dying(*a) && !dying(*b)) ended.push_back({a, b, a->generation_, b->generation_});
        std::erase(a->touching_, b);
        std::erase(b->touching_, a);
        I.reported[i] = I.reported.back();
        I.reported.pop_back();
    }
    for (b2Contact* k = I.world.GetContactList(); k; k = k->GetNext()) {
        Collider2D* a = colliderOf(k->GetFixtureA());
        Collider2D* b = colliderOf(k->GetFixtureB());
        if (a->order_ > b->order_) std::swap(a, b);
        if (std::find(a->touching_.begin(), a->touching_.end(), b) != a->touching_.end()) continue;
        if (!pairTouches(*a, *b)) continue;
        a->touching_.push_back(b);
        b->touching_.push_back(a);
        I.reported.push_back({a, b});
        begun.push_back({a, b, a->generation_, b->generation_});
    }

    // Ends before begins, each in creation order: a box that leaves one target for the next within
    // one step is on the next one when its hooks are done, whatever order Box2D keeps.
    std::sort(ended.begin(), ended.end(), byOrder);
    std::sort(begun.begin(), begun.end(), byOrder);
    // Hooks run after the decisions; each may take colliders out of the world (checked by generation).
    auto live = [](Collider2D* c, std::uint32_t gen) { return c->generation_ == gen && c->world_; };
    for (bool begin : {false, true})
        for (const Change& e : begin ? begun : ended) {
            if (!live(e.a, e.genA) || !live(e.b, e.genB)) continue;
            notify(*e.a, *e.b, begin);
            notify(*e.b, *e.a, begin);
        }
}

// ---- queries --------------------------------------------------------------------------------------

void PhysicsWorld2D::collectSegmentHits(Vec2 a, Vec2 b, std::vector<RaycastHit2D>& out) {
    Impl& I = *impl_;
    if (I.bodies.empty()) return;
    const std::size_t first = out.size();

    // Box2D's ray cast skips a shape that contains the start, so those come from a point test.
    struct PointQuery : b2QueryCallback {
        b2Vec2 p;
        std::vector<RaycastHit2D>* out;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p)) {
                Collider2D* c = colliderOf(f);
                out->push_back({c, c->gameObject(), Vec2(p.x, p.y), 0.0f});
            }
            return true;
        }
    } point;
    point.p = toB2(a);
    point.out = &out;
    b2AABB box;
    box.lowerBound = point.p;
    box.upperBound = point.p;
    I.world.QueryAABB(&point, box);

    if (a == b) return;
    struct RayQuery : b2RayCastCallback {
        std::vector<RaycastHit2D>* out;
        std::size_t first, inside;
        float length;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
            Collider2D* c = colliderOf(f);
            for (std::size_t i = first; i < inside; ++i)
                if ((*out)[i].collider == c) return 1.0f;
            out->push_back({c, c->gameObject(), Vec2(p.x, p.y), fraction * length});
            return 1.0f;  // keep the whole segment: every shape along it is wanted
        }
    } ray;
    ray.out = &out;
    ray.first = first;
    ray.inside = out.size();
    ray.length = glm::length(b - a);
    I.world.RayCast(&ray, toB2(a), toB2(b));
}

bool PhysicsWorld2D::growBounds(Vec2& lo, Vec2& hi) const {
    bool any = false;
    for (auto& r : impl_->bodies)
        for (Collider2D* c : r->colliders) {
            if (!c->fixture_) continue;
            const b2AABB& box = c->fixture_->GetAABB(0);
            lo = glm::min(lo, Vec2(box.lowerBound.x, box.lowerBound.y));
            hi = glm::max(hi, Vec2(box.upperBound.x, box.upperBound.y));
            any = true;
        }
    return any;
}

bool PhysicsWorld2D::overlapPoint(const Collider2D& c, Vec2 p) {
    if (c.world_ != this) return false;
    sync();
    return c.fixture_ && c.fixture_->TestPoint(toB2(p));
}

// ---- components -----------------------------------------------------------------------------------

void Collider2D::onEnable() {
    if (Scene* s = object().scene()) s->extension<PhysicsWorld2D>().add(*this);
}

void Collider2D::onDisable() {
    if (world_ && !worldLife_.expired()) world_->remove(*this);
}

Collider2D::~Collider2D() {
    onDisable();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const SceneObject* o = gameObject(); o; o = o->parent())
        for (auto* rb : o->getComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider2D::overlapPoint(Vec2 point) const {
    return world_ && !worldLife_.expired() && world_->overlapPoint(*this, point);
}

namespace {
// Which bodies move is worked out again at the next sync.
void bodyTypesChanged(Component& c) {
    if (Scene* s = c.object().scene())
        if (auto* w = s->findExtension<PhysicsWorld2D>()) w->bodyTypesChanged();
}
}  // namespace

void Rigidbody2D::onEnable() {
    bodyTypesChanged(*this);
}
void Rigidbody2D::onDisable() {
    bodyTypesChanged(*this);
}

// ---- engine module --------------------------------------------------------------------------------

namespace {

class Physics2DModule : public EngineModule {
  public:
    const char* moduleName() const override { return "physics2d"; }
    void physicsStep(Engine&, Scene& scene, float) override {
        if (auto* w = scene.findExtension<PhysicsWorld2D>()) w->step();
    }
    void sceneUnloading(Engine&, Scene& scene) override {
        if (auto* w = scene.findExtension<PhysicsWorld2D>()) w->beginUnload();
    }
};

}  // namespace

CW_ENGINE_MODULE(Physics2DModule, 20);

}  // namespace cw
