// Rendering: a headless 1920 x 1080 frame on the software renderer with 400 sprites (a 20 x 20 level of
// the shipped pictures) and 40 UI texts, two of which change every frame like the step counters;
// through the flat camera, and through the tilted perspective camera with box models for walls.
#include <benchmark/benchmark.h>

#include "Engine.h"
#include "Log.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// Besides filling in the config, this turns off the log's stderr output, so log lines do not mix
// with the benchmark's table.
EngineConfig fullHd() {
    EngineConfig c;
    // Headless also makes the engine use its virtual clock and start with rendering off; build()
    // turns rendering back on.
    c.headless = true;
    c.seed = 1;
    c.device.screenWidth = 1920;
    c.device.screenHeight = 1080;
    log::setStderrEnabled(false);
    return c;
}

struct Level {
    // The scene owns these texts, so the pointers hold only while that scene stays the engine's
    // active one.
    std::vector<UIText*> counters;
};

// Fills the engine's empty active scene by hand instead of loading a registered one. boxModels
// changes only the 76 border cells (4 x 20 - 4); the other 324 stay sprites.
Level build(Engine& engine, bool perspective, bool boxModels) {
    Scene& s = engine.activeScene();
    auto* camObj = s.createObject("Main Camera");
    auto* cam = camObj->addComponent<Camera>();
    if (perspective) {
        cam->orthographic = false;
        camObj->localPosition = {20, -16, -26};
        camObj->localEulerAngles = {-40, 0, 0};
    } else {
        cam->orthographicSize = 21;
        // The cells cover 0 to 40 on both axes, so the camera looks at their middle.
        camObj->localPosition = {20, 20, -10};
    }
    auto* light = s.createObject("Directional Light");
    light->localEulerAngles = {50, -30, 0};
    light->addComponent<Light>();
    Picture floor = Picture::load("Sprites/Floor"), wall = Picture::load("Sprites/Wall"),
            box = Picture::load("Sprites/Box"), wallSide = Picture::load("Sprites/WallSide");
    auto wallCap = std::make_shared<Material>(Shader{}, wall);
    auto wallSides = std::make_shared<Material>(Shader{}, wallSide);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c) {
            auto* o = s.createObject("Cell");
            o->localPosition = {2.0f * c + 1, 2.0f * r + 1, 0};
            bool edge = r == 0 || c == 0 || r == 19 || c == 19;
            if (edge && boxModels) {
                // Half the scale of 2, moved towards the camera's side, which is negative z.
                o->localPosition.z = -1;
                o->localScale = {2, 2, 2};
                auto* m = o->addComponent<MeshRenderer>(Mesh::boxCapAndSides());
                m->materials = {wallCap, wallSides};
                m->lit = true;
                continue;
            }
            // The pattern depends only on the cell, so each run draws the same level: row 1,
            // column 5 gives 7 + 15 = 22, a multiple of 11 and so a box, while column 6 gives 25
            // and floor.
            Picture p = edge ? wall : ((r * 7 + c * 3) % 11 == 0 ? box : floor);
            auto* sr = o->addComponent<SpriteRenderer>(p, Vec2(2, 2));
            sr->sortingOrder = edge ? r : 0;
        }
    auto* canvas = s.createObject("Canvas");
    canvas->addComponent<Canvas>();
    Level level;
    for (int i = 0; i < 40; ++i) {
        auto* t = s.createObject("Text", canvas);
        // Four columns and ten rows: text 5 is in column 1, row 1, at x = 480 and y = -120.
        t->addComponent<RectTransform>()->set({0, 1}, {0, 1}, {0, 1},
                                              {20.0f + (i % 4) * 460, -20.0f - (i / 4) * 100}, {440, 90});
        auto* text = t->addComponent<UIText>(i % 3 == 0   ? "Level " + std::to_string(i + 1)
                                             : i % 3 == 1 ? "レベル完成した " + std::to_string(i)
                                                          : "Rate this game 5 stars?",
                                             40);
        text->alignment = TextAnchor::MiddleLeft;
        // runFrames reads counters 0 and 1 without a check, so at least two must be kept.
        if (i < 2) level.counters.push_back(text);
    }
    // Without this the headless engine would skip the modules' render calls and the benchmark
    // would time no drawing.
    engine.setRenderEnabled(true);
    return level;
}

void runFrames(benchmark::State& state, bool perspective, bool boxModels) {
    Engine engine(fullHd());
    Level level = build(engine, perspective, boxModels);
    // This frame also runs the queued onStart calls, which keeps them out of the timed loop.
    engine.frame();  // pictures rasterised, fonts opened
    long step = 0;
    for (auto _ : state) {
        ++step;
        level.counters[0]->text = std::to_string(step);
        // Both texts differ from the frame before: step 7 shows "7" and "0/7", step 8 shows "8"
        // and "1/7".
        level.counters[1]->text = std::to_string(step % 7) + "/7";
        engine.frame();
    }
}

}  // namespace

static void BM_RenderFrameOrthographic(benchmark::State& state) {
    runFrames(state, false, false);
}
BENCHMARK(BM_RenderFrameOrthographic)->Unit(benchmark::kMillisecond);

static void BM_RenderFramePerspective(benchmark::State& state) {
    runFrames(state, true, false);
}
BENCHMARK(BM_RenderFramePerspective)->Unit(benchmark::kMillisecond);

static void BM_RenderFramePerspectiveBoxWalls(benchmark::State& state) {
    runFrames(state, true, true);
}
BENCHMARK(BM_RenderFramePerspectiveBoxWalls)->Unit(benchmark::kMillisecond);
