// 2D physics: trigger contacts, line casts, ray casts and pointer presses in a headless scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "physics/Physics2D.h"

using namespace cw;

namespace {

/// Writes "<self> begin <other>" / "<self> end <other>" for every trigger hook it gets.
struct ContactLog : ComponentOf<ContactLog> {
    std::vector<std::string>* lines = nullptr;
    std::vector<long>* frames = nullptr;
    explicit ContactLog(std::vector<std::string>* l = nullptr, std::vector<long>* f = nullptr)
        : lines(l), frames(f) {}
    void note(const char* what, Collider2D& other) {
        if (lines) lines->push_back(gameObject()->name + " " + what + " " + other.gameObject()->name);
        if (frames) frames->push_back(Time::frameCount());
    }
    void onTriggerBegin(Collider2D& other) override { note("begin", other); }
    void onTriggerEnd(Collider2D& other) override { note("end", other); }
};

struct PressLog : ComponentOf<PressLog> {
    std::vector<std::string>* lines = nullptr;
    explicit PressLog(std::vector<std::string>* l = nullptr) : lines(l) {}
    void onPointerDown() override { lines->push_back(gameObject()->name + " pressed"); }
};

/// Calls a function in its onFrame.
struct OnFrame : ComponentOf<OnFrame> {
    std::function<void(SceneObject&)> fn;
    explicit OnFrame(std::function<void(SceneObject&)> f = {}) : fn(std::move(f)) {}
    void onFrame() override {
        if (fn) fn(*gameObject());
    }
};

std::string names(const std::vector<RaycastHit2D>& hits) {
    std::string s;
    for (auto& h : hits) s += "," + h.object->name;
    return s;
}

std::string tags(const std::vector<RaycastHit2D>& hits) {
    std::string s;
    for (auto& h : hits) s += "," + h.object->tag;
    return s;
}

/// The cell probe of the box puzzle: the short diagonal through the cell centre.
std::vector<RaycastHit2D> probe(Vec2 p) {
    return Physics2D::linecastAll(p - Vec2(0.1f), p + Vec2(0.1f));
}

class Physics : public ::testing::Test {
  protected:
    cwtest::HeadlessEngine h;
    std::vector<std::string> events;

    struct ColliderSetup {
        Vec2 size{2, 2};
        bool trigger = false;
        bool moves = false;  // carries a Rigidbody2D
        std::string tag = "Untagged";
        bool logged = true;
    };

    SceneObject* make(const std::string& name, Vec2 at, ColliderSetup s) {
        SceneObject* o = h.scene().createObject(name);
        o->tag = s.tag;
        o->localPosition = Vec3(at, 0);
        o->addComponent<BoxCollider2D>(s.size, s.trigger);
        if (s.moves) o->addComponent<Rigidbody2D>();
        if (s.logged) o->addComponent<ContactLog>(&events);
        return o;
    }
    SceneObject* box(const std::string& name, Vec2 at, Vec2 size = {1.9f, 1.9f}) {
        return make(name, at, {size, false, true, "box"});
    }
    SceneObject* target(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
        return make(name, at, {size, true, false, "target"});
    }
    /// What the trigger hooks wrote over some frames, sorted (the order is tested on its own).
    std::vector<std::string> frameEvents(int frames = 1) {
        events.clear();
        for (int i = 0; i < frames; ++i) h.engine.frame();
        std::sort(events.begin(), events.end());
        return events;
    }
    using Lines = std::vector<std::string>;
};

// ---- trigger contacts -------------------------------------------------------------------------------

TEST_F(Physics, ContactsNeedAMovingBodyAndATrigger) {
    struct Case {
        bool moverBody, moverTrigger, otherBody, otherTrigger;
        float landX;  // mover's x after the move; the other stands at 0, both 2 wide
        bool contact;
    };
    const Case cases[] = {
        {true, false, false, true, 0.5f, true},    // a box put onto a still target
        {true, true, false, true, 0.5f, true},     // two triggers
        {true, false, true, true, 0.5f, true},     // both move
        {true, false, false, false, 0.5f, false},  // no trigger: a box against a wall
        {false, false, false, true, 0.5f, false},  // neither moves
        {true, false, false, true, 2.0f, false},   // edges only touch: the box stands next to the target
        {true, false, false, true, 1.99f, true},   // a sliver of overlap counts
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row);
        float y = 10.0f * row;
        std::string m = "mover" + std::to_string(row), o = "other" + std::to_string(row);
        ++row;
        SceneObject* mover = make(m, {-6, y}, {{2, 2}, c.moverTrigger, c.moverBody});
        make(o, {0, y}, {{2, 2}, c.otherTrigger, c.otherBody});
        EXPECT_EQ(frameEvents(), Lines{});
        mover->localPosition.x = c.landX;
        Lines began = c.contact ? Lines{m + " begin " + o, o + " begin " + m} : Lines{};
        EXPECT_EQ(frameEvents(3), began);
        mover->localPosition.x = -6;
        Lines ended = c.contact ? Lines{m + " end " + o, o + " end " + m} : Lines{};
        EXPECT_EQ(frameEvents(3), ended);
    }
}

TEST_F(Physics, LeavingThePhysicsEndsContactsWithoutEndHook) {
    enum class How { Destroy, Deactivate, DisableCollider };
    struct Case {
        How how;
        bool onBox;  // done to the box, else to the target
    };
    const Case cases[] = {{How::Destroy, true},         {How::Destroy, false},
                          {How::Deactivate, true},      {How::Deactivate, false},
                          {How::DisableCollider, true}, {How::DisableCollider, false}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row);
        float y = 10.0f * row++;
        SceneObject* b = box("b", {0, y});
        SceneObject* t = target("t", {0, y});
        EXPECT_EQ(frameEvents(), (Lines{"b begin t", "t begin b"}));
        SceneObject* gone = c.onBox ? b : t;
        if (c.how == How::Destroy) destroy(gone);
        if (c.how == How::Deactivate) gone->setActive(false);
        if (c.how == How::DisableCollider) gone->getComponent<BoxCollider2D>()->setEnabled(false);
        EXPECT_EQ(frameEvents(3), Lines{});

        // What comes back (or a fresh copy) begins anew, once.
        if (c.how == How::Destroy)
            (c.onBox ? b : t) = c.onBox ? box("b", {0, y}) : target("t", {0, y});
        else if (c.how == How::Deactivate)
            gone->setActive(true);
        else
            gone->getComponent<BoxCollider2D>()->setEnabled(true);
        EXPECT_EQ(frameEvents(3), (Lines{"b begin t", "t begin b"}));
        destroy(b);
        destroy(t);
        EXPECT_EQ(frameEvents(), Lines{});
    }
}

TEST_F(Physics, BoxThatStopsMovingEndsItsContactsAndStartsAgain) {
    SceneObject* b = box("b", {0, 0});
    target("t", {0, 0});
    EXPECT_EQ(frameEvents(), (Lines{"b begin t", "t begin b"}));
    // Without its Rigidbody2D the box no longer moves in the physics: two still objects never touch.
    b->getComponent<Rigidbody2D>()->setEnabled(false);
    EXPECT_EQ(frameEvents(), (Lines{"b end t", "t end b"}));
    b->getComponent<Rigidbody2D>()->setEnabled(true);
    EXPECT_EQ(frameEvents(), (Lines{"b begin t", "t begin b"}));
}

TEST_F(Physics, ChildCollidersMoveWithTheRigidbodyAbove) {
    // A worker whose trigger sits on a child: the pair with the target reports, the worker's own
    // colliders never meet each other.
    SceneObject* worker = make("worker", {-6, 0}, {{1, 1}, true, true});
    SceneObject* feet = h.scene().createObject("feet", worker);
    feet->addComponent<BoxCollider2D>(Vec2(1, 1), true);
    feet->addComponent<ContactLog>(&events);
    target("t", {0, 0});
    EXPECT_EQ(frameEvents(), Lines{});
    feet->localPosition = Vec3(6, 0, 0);
    EXPECT_EQ(frameEvents(), (Lines{"feet begin t", "t begin feet"}));
    worker->localPosition.x = 0;  // both on the target now
    EXPECT_EQ(frameEvents(), (Lines{"feet end t", "t begin worker", "t end feet", "worker begin t"}));
}

TEST_F(Physics, GlidingBoxBeginsAndEndsOnceAtEveryFrameLength) {
    struct Case {
        double dt;
        float speed;
    };
    for (const Case& c : {Case{1.0 / 60, 6}, Case{0.1, 6}, Case{0.1, 20}}) {
        SCOPED_TRACE(std::to_string(c.dt) + " s at " + std::to_string(c.speed));
        h.engine.setFixedDelta(c.dt);
        events.clear();
        std::vector<long> frames;
        long firstOverlap = -1, firstClear = -1;
        SceneObject* t = target("t", {0, 0});
        SceneObject* b = box("b", {-6.03f, 0});
        b->getComponent<ContactLog>()->frames = &frames;
        // The game moves a box by setting its position each frame, toward a cell 12 units away.
        b->addComponent<OnFrame>([&](SceneObject& o) {
            o.localPosition.x =
                std::min(6.03f, o.localPosition.x + c.speed * static_cast<float>(Time::deltaTime()));
            bool overlaps = std::abs(o.localPosition.x) < (1.9f + 2.0f) / 2;
            if (overlaps && firstOverlap < 0) firstOverlap = Time::frameCount();
            if (!overlaps && firstOverlap >= 0 && firstClear < 0) firstClear = Time::frameCount();
        });
        h.engine.runFor(14.0 / c.speed);
        // Both objects hear each, the earlier created first.
        EXPECT_EQ(events, (Lines{"t begin b", "b begin t", "t end b", "b end t"}));
        // Each is reported by the physics step that follows the move, at the start of the next frame.
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0], firstOverlap + 1);
        EXPECT_EQ(frames[1], firstClear + 1);
        destroy(b);
        destroy(t);
        h.engine.frame();
    }
}

TEST_F(Physics, OverlapsAreFoundAsFarFromTheOriginAsNearIt) {
    // The box puzzle's shapes (1 x 1 in 2-unit cells) on a 30 x 20 level lie up to about 30 units out.
    struct Case {
        Vec2 at;
        bool circle;
    };
    const Case cases[] = {{{0, 0}, false},    {{-27, 15}, false}, {{27, -17}, false},
                          {{-101, 57}, false}, {{27, 15}, true},  {{-1001, -17}, true}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        SceneObject* t = target("t", c.at, {1, 1});
        SceneObject* b = c.circle ? h.scene().createObject("b") : box("b", c.at + Vec2(3, 0), {1, 1});
        if (c.circle) {
            b->tag = "box";
            b->localPosition = Vec3(c.at + Vec2(3, 0), 0);
            b->addComponent<CircleCollider2D>(0.5f);
            b->addComponent<Rigidbody2D>();
            b->addComponent<ContactLog>(&events);
        }
        frameEvents();
        int missed = 0, false_ = 0;
        for (int k = 1; k <= 120; ++k) {
            const float d = 0.01f * k;  // centre distance; the shapes overlap below 1
            b->localPosition = Vec3(c.at.x + d, c.at.y + (k % 3) * 0.001f, 0);
            const Lines got = frameEvents();
            const bool touching = !b->getComponent<Collider2D>()->touching().empty();
            if (d < 0.995f && !touching) ++missed;
            if (d > 1.005f && touching) ++false_;
            b->localPosition.x = c.at.x + 3;
            frameEvents();
        }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(false_, 0);
        destroy(b);
        destroy(t);
        frameEvents();
    }
}

TEST_F(Physics, EndsComeBeforeBeginsWithinOneStep) {
    // A box that leaves one target for the next within one step hears the end first, whichever
    // target was made first.
    for (bool nextFirst : {false, true}) {
        SCOPED_TRACE(nextFirst);
        SceneObject* next = nextFirst ? target("next", {2, 0}) : nullptr;
        SceneObject* last = target("last", {0, 0});
        if (!next) next = target("next", {2, 0});
        SceneObject* b = box("b", {0, 0}, {1, 1});
        frameEvents();
        events.clear();
        b->localPosition.x = 2;
        h.engine.frame();
        ASSERT_EQ(events.size(), 4u);
        EXPECT_NE(events[0].find(" end "), std::string::npos) << events[0];
        EXPECT_NE(events[1].find(" end "), std::string::npos) << events[1];
        EXPECT_NE(events[2].find(" begin "), std::string::npos) << events[2];
        EXPECT_NE(events[3].find(" begin "), std::string::npos) << events[3];
        for (SceneObject* o : {b, last, next}) destroy(o);
        frameEvents();
    }
}

TEST_F(Physics, AnObjectMarkedForDestructionHasNoMoreContacts) {
    // Marked outside a frame (as a tool does between frames), the objects stay until the end of the
    // next frame; whatever they move onto or off meanwhile is never reported.
    SceneObject* on = box("on", {0, 0}, {1, 1});
    SceneObject* off = box("off", {10, 0}, {1, 1});
    target("t1", {0, 0}, {1, 1});
    target("t2", {0, 10}, {1, 1});
    EXPECT_EQ(frameEvents(), (Lines{"on begin t1", "t1 begin on"}));
    destroy(on);
    destroy(off);
    on->localPosition.x = 5;
    off->localPosition = Vec3(0, 10, 0);
    EXPECT_EQ(frameEvents(2), Lines{});
}

TEST_F(Physics, HookThatThrowsIsLoggedAndTheOtherSideStillHearsIt) {
    struct Thrower : ComponentOf<Thrower> {
        void onTriggerBegin(Collider2D&) override { throw std::runtime_error("bad contact"); }
    };
    SceneObject* b = make("b", {0, 0}, {{1.9f, 1.9f}, false, true, "box", false});
    b->addComponent<Thrower>();
    b->addComponent<ContactLog>(&events);
    target("t", {0, 0});
    EXPECT_EQ(frameEvents(), (Lines{"b begin t", "t begin b"}));
    EXPECT_TRUE(h.log.contains("bad contact"));
}

// ---- line casts and ray casts -------------------------------------------------------------------------

TEST_F(Physics, CellProbeFindsEveryColliderInTheCell) {
    // A row of 2-unit cells over background tiles that carry no collider.
    for (int x = -2; x <= 12; x += 2) {
        SceneObject* bg = h.scene().createObject("bg");
        bg->tag = "bg";
        bg->localPosition = Vec3(x, 0, 0);
    }
    make("wall", {0, 0}, {{2, 2}, false, false, "wall", false});
    target("t1", {2, 0});
    box("b1", {2, 0});
    box("b2", {4, 0});
    target("t2", {6, 0});
    box("b3", {10, 0});
    target("t3", {10, 0});
    h.engine.frame();

    struct Case {
        float x;
        const char* tags;
    };
    const Case cases[] = {{0, ",wall"}, {2, ",target,box"}, {4, ",box"}, {6, ",target"},
                          {8, ""},      {10, ",box,target"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto hits = probe({c.x, 0});
        EXPECT_EQ(tags(hits), c.tags);  // same distance: in creation order
        for (auto& hit : hits) {
            EXPECT_EQ(hit.distance, 0.0f);
            EXPECT_EQ(hit.point, Vec2(c.x - 0.1f, -0.1f));
            EXPECT_EQ(hit.collider->gameObject(), hit.object);
        }
    }
}

TEST_F(Physics, RaysDownAColumnOfSquares) {
    for (int i = 0; i < 3; ++i) make("S" + std::to_string(i), {0, -2.0f * i}, {{1.9f, 1.9f}});
    struct Case {
        Vec2 origin, direction;
        float maxDistance;
        const char* hit;
        float distance;
    };
    const float inf = Physics2D::kInfinity;
    const Case cases[] = {
        {{0, 5}, {0, -1}, inf, "S0", 4.05f},     // from above: the top square
        {{0, 5}, {0, -3}, inf, "S0", 4.05f},     // the direction's length does not matter
        {{0.5f, -2.5f}, {0, -1}, inf, "S1", 0},  // from inside: that square, at once
        {{0, -1}, {0, -1}, inf, "S1", 0.05f},    // from the gap: the next one down
        {{0, 5}, {0, -1}, 4.0f, "", 0},          // too short to reach
        {{3, 5}, {0, -1}, inf, "", 0},           // beside the column
        {{0, 5}, {0, 0}, inf, "", 0},            // zero direction outside every square
        {{0, -4.5f}, {0, 0}, inf, "S2", 0},      // zero direction inside one
        {{0, -6}, {0, 1}, inf, "S2", 1.05f},     // upward from below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hit) + " from " + std::to_string(c.origin.y));
        RaycastHit2D hit = Physics2D::raycast(c.origin, c.direction, c.maxDistance);
        EXPECT_EQ(hit.object ? hit.object->name : "", c.hit);
        if (hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
    EXPECT_EQ(names(Physics2D::raycastAll({0, 5}, {0, -1})), ",S0,S1,S2");
    EXPECT_EQ(names(Physics2D::raycastAll({0, -2}, {0, -1})), ",S1,S2");
    EXPECT_EQ(names(Physics2D::linecastAll({0, -3}, {0, 5})), ",S1,S0");
    RaycastHit2D first = Physics2D::linecast({0, 5}, {0, -10});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.object->name, "S0");
    EXPECT_NEAR(first.point.y, 0.95f, 1e-3f);
}

TEST_F(Physics, CollidersOutOfThePhysicsAreNeverReported) {
    SceneObject* parent = h.scene().createObject("parent");
    SceneObject* o = h.scene().createObject("o", parent);
    o->addComponent<BoxCollider2D>(Vec2(2, 2));
    o->addComponent<PressLog>(&events);
    auto seen = [&] {
        int n = !Physics2D::linecastAll({-3, 0}, {3, 0}).empty();
        n += bool(Physics2D::raycast({0, 5}, {0, -1}));
        n += Physics2D::overlapPoint({0, 0}) != nullptr;
        n += Physics2D::pointerDown({0, 0}) != nullptr;
        return n;
    };
    const std::function<void(bool)> switches[] = {
        [&](bool on) { o->getComponent<BoxCollider2D>()->setEnabled(on); },
        [&](bool on) { o->setActive(on); },
        [&](bool on) { parent->setActive(on); },
    };
    for (auto& turn : switches) {
        turn(false);
        EXPECT_EQ(seen(), 0);
        turn(true);
        EXPECT_EQ(seen(), 4);
    }
    EXPECT_EQ(events, Lines(3, "o pressed"));  // only while it was in the physics
}

TEST_F(Physics, QueriesSeeTransformsSetEarlierInTheFrame) {
    SceneObject* parent = h.scene().createObject("parent");
    SceneObject* child = h.scene().createObject("child", parent);
    SceneObject* root = h.scene().createObject("root");
    root->localPosition = Vec3(100, 0, 0);
    auto* c = child->addComponent<BoxCollider2D>(Vec2(4, 1));
    auto* r = root->addComponent<BoxCollider2D>(Vec2(4, 1));
    h.engine.frame();
    struct Case {
        std::function<void()> change;
        Collider2D* collider;
        Vec2 now, before;  // found at `now`, no longer at `before`
    };
    const Case cases[] = {
        {[&] { child->localPosition = Vec3(10, 0, 0); }, c, {10, 0}, {0, 0}},
        {[&] { parent->localPosition = Vec3(0, 10, 0); }, c, {10, 10}, {10, 0}},
        {[&] { parent->localScale = Vec3(0.5f, 1, 1); }, c, {5, 10}, {10, 10}},
        {[&] {
             parent->localScale = Vec3(1, 1, 1);
             child->localEulerAngles = Vec3(0, 0, 90);
         },
         c,
         {10, 11.5f},
         {5, 10}},
        {[&] { c->offset = Vec2(0, -3); }, c, {13, 11.5f}, {10, 11.5f}},
        {[&] { c->size = Vec2(4, 0.2f); }, c, {13, 11.5f}, {13.3f, 10}},
        {[&] { root->localPosition = Vec3(110, 0, 0); }, r, {110, 0}, {100, 0}},
        {[&] { root->localScale = Vec3(0.5f, 1, 1); }, r, {110, 0}, {111.5f, 0}},
        {[&] {
             root->localScale = Vec3(1, 1, 1);
             root->localEulerAngles = Vec3(0, 0, 90);
         },
         r,
         {110, 1.5f},
         {111.5f, 0}},
        {[&] { r->offset = Vec2(0, -3); }, r, {113, 1.5f}, {110, 1.5f}},
        {[&] { r->size = Vec2(4, 0.2f); }, r, {113, 1.5f}, {113.3f, 0}},
        {[&] { root->setParent(parent, true); }, r, {113, 1.5f}, {10, 11.5f}},
        {[&] { parent->localPosition = Vec3(0, 0, 0); }, r, {113, -8.5f}, {113, 1.5f}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Inside a frame, after the physics step: the query alone must push the change.
        bool ran = false;
        auto* hook = h.scene().createObject("hook")->addComponent<OnFrame>([&](SceneObject&) {
            if (ran) return;
            ran = true;
            cases[i].change();
            EXPECT_EQ(Physics2D::overlapPoint(cases[i].now), cases[i].collider);
            EXPECT_EQ(Physics2D::overlapPoint(cases[i].before), nullptr);
        });
        h.engine.frame();
        EXPECT_TRUE(ran);
        destroy(hook->gameObject());
    }
}

TEST_F(Physics, TriggerFlagSetLaterTakesEffect) {
    box("b", {0, 0});
    SceneObject* wall = make("w", {0, 0}, {});
    EXPECT_EQ(frameEvents(), Lines{});
    wall->getComponent<BoxCollider2D>()->isTrigger = true;
    EXPECT_EQ(frameEvents(), (Lines{"b begin w", "w begin b"}));
    wall->getComponent<BoxCollider2D>()->isTrigger = false;
    EXPECT_EQ(frameEvents(), (Lines{"b end w", "w end b"}));
}

TEST_F(Physics, PointerPressGoesToTheTopmostCollider) {
    auto pressable = [&](const std::string& name, Vec3 at) {
        SceneObject* o = h.scene().createObject(name);
        o->localPosition = at;
        o->addComponent<BoxCollider2D>(Vec2(2, 2));
        o->addComponent<PressLog>(&events);
        return o;
    };
    pressable("back", {0, 0, 0});
    pressable("front", {1, 0, -1});
    pressable("twin", {0, 0, 0});  // same depth as "back", created later
    struct Case {
        Vec2 at;
        const char* pressed;
    };
    for (const Case& c : {Case{{0.5f, 0}, "front"}, Case{{-0.5f, 0}, "back"}, Case{{5, 5}, ""}}) {
        events.clear();
        Collider2D* hit = Physics2D::pointerDown(c.at);
        EXPECT_EQ(hit ? hit->gameObject()->name : "", c.pressed);
        EXPECT_EQ(events, *c.pressed ? Lines{std::string(c.pressed) + " pressed"} : Lines{});
    }
}

// ---- objects that move between scenes and templates --------------------------------------------------

TEST_F(Physics, TemplateCopiesCarryTheirCollidersAndBody) {
    SceneObject* tpl = make("Box", {0, 0}, {{1.9f, 1.9f}, false, true, "box"});
    tpl->setActive(false);
    target("t", {4, 0});
    EXPECT_EQ(probe({0, 0}).size(), 0u);  // an inactive template is not in the physics
    instantiate(*tpl, Vec3(4, 0, 0), Quat(1, 0, 0, 0))->name = "copy";
    EXPECT_EQ(tags(probe({4, 0})), ",target,box");
    EXPECT_EQ(frameEvents(), (Lines{"copy begin t", "t begin copy"}));
}

TEST_F(Physics, ObjectKeptAcrossSceneLoadsStaysFindable) {
    registerScene("PhysicsTestNext", "",
                  [](Scene& s) { s.createObject("fresh")->addComponent<BoxCollider2D>(Vec2(2, 2)); });
    SceneObject* kept = make("kept", {10, 0}, {});
    h.engine.frame();
    dontDestroyOnLoad(kept);
    h.engine.loadScene("PhysicsTestNext");
    EXPECT_EQ(names(Physics2D::linecastAll({-5, 0}, {15, 0})), ",fresh,kept");
    kept->localPosition.x = 20;
    EXPECT_EQ(Physics2D::overlapPoint({20, 0}), kept->getComponent<Collider2D>());
}

}  // namespace
