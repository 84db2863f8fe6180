// 2D physics over a level-sized scene: the box puzzle's cell probe and one step with a box moving.
#include <benchmark/benchmark.h>

#include "Engine.h"
#include "Log.h"
#include "physics/Physics2D.h"
#include "physics/PhysicsWorld2D.h"

using namespace cw;

namespace {

struct Level {
    Engine engine;
    std::vector<SceneObject*> boxes;
    Vec2 boxOnTarget{0, 0};

    static EngineConfig headless() {
        EngineConfig c;
        c.headless = true;
        c.seed = 1;
        log::setStderrEnabled(false);
        return c;
    }

    // 299 background tiles (no collider), 120 walls, 10 boxes, 10 targets on 2-unit cells; the
    // first box stands on the first target.
    Level() : engine(headless()) {
        Scene& s = engine.activeScene();
        auto place = [&](const char* tag, int cx, int cy) {
            SceneObject* o = s.createObject(tag);
            o->tag = tag;
            o->localPosition = Vec3(2.0f * cx, 2.0f * cy, 0);
            return o;
        };
        for (int i = 0; i < 299; ++i) place("bg", i % 23, i / 23);
        for (int i = 0; i < 120; ++i) {
            // The border of a 23 x 13 board (68 cells), then rows of inner walls.
            int cx, cy;
            if (i < 23)
                cx = i, cy = 0;
            else if (i < 46)
                cx = i - 23, cy = 12;
            else if (i < 57)
                cx = 0, cy = i - 45;
            else if (i < 68)
                cx = 22, cy = i - 56;
            else
                cx = 2 + (i - 68) % 19, cy = 2 + 2 * ((i - 68) / 19);
            place("wall", cx, cy)->addComponent<BoxCollider2D>(Vec2(2, 2));
        }
        for (int i = 0; i < 10; ++i) {
            place("target", 2 + 2 * i, 3)->addComponent<BoxCollider2D>(Vec2(2, 2), true);
            SceneObject* b = place("box", 2 + 2 * i, i == 0 ? 3 : 5);
            b->addComponent<BoxCollider2D>(Vec2(1.9f, 1.9f));
            b->addComponent<Rigidbody2D>();
            boxes.push_back(b);
        }
        boxOnTarget = Vec2(4, 6);
        engine.frame();
    }
};

}  // namespace

static void BM_CellProbe(benchmark::State& state) {
    Level level;
    Vec2 p = level.boxOnTarget;
    std::size_t found = 0;
    for (auto _ : state) {
        auto hits = Physics2D::linecastAll(p - Vec2(0.1f), p + Vec2(0.1f));
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    if (found != 2) state.SkipWithError("the probe should see the box and the target");
}
BENCHMARK(BM_CellProbe)->Unit(benchmark::kMicrosecond);

static void BM_StepWithOneBoxMoving(benchmark::State& state) {
    Level level;
    auto& world = level.engine.activeScene().extension<PhysicsWorld2D>();
    SceneObject* moving = level.boxes[1];
    const float x0 = moving->localPosition.x;
    int frame = 0;
    for (auto _ : state) {
        // Glides up and down across the target row at 6 units per second, 1/60 s frames.
        moving->localPosition.y = 10.0f - 0.1f * static_cast<float>(frame % 60);
        moving->localPosition.x = x0;
        ++frame;
        world.step();
    }
}
BENCHMARK(BM_StepWithOneBoxMoving)->Unit(benchmark::kMicrosecond);
