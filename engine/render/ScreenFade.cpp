/*
 * Runs a full-screen colour cover as a small state machine held by one engine module. The free
 * functions only set its fields and phase; uiEvents() then moves alpha by the frame's time, and
 * drawScreenFade() paints the result over the frame. A scene change passes through Out, Covered,
 * WaitLoad, WaitFrame and In, so the cover stays closed until the new scene is ready. Without a
 * current engine the calls do nothing and the queries report a clear screen.
 */
#include "render/ScreenFade.h"

#include <algorithm>

#include "Engine.h"
#include "Log.h"
#include "render/RenderDevice.h"

namespace cw {

namespace {

class ScreenFadeModule final : public EngineModule {
  public:
    enum class Phase { Idle, Out, Covered, WaitLoad, WaitFrame, In };

    const char* moduleName() const override { return "ScreenFade"; }
    // Replacing the whole object drops any phase, callback or load left from an earlier run.
    void start(Engine&) override { *this = ScreenFadeModule(); }

    // After the frame's game work, so a change asked for in it is seen before the frame is drawn.
    void uiEvents(Engine& engine) override { step(engine, static_cast<float>(engine.deltaTime())); }

    void step(Engine& engine, float dt) {
        switch (phase) {
            case Phase::Idle:
            case Phase::Covered:
                break;
            case Phase::Out:
                // Moves on from the present alpha: with dt 0.05 and outSeconds 0.2 each step adds
                // 0.25. A duration of zero covers in one step and avoids the division.
                alpha = outSeconds > 0 ? std::min(1.0f, alpha + dt / outSeconds) : 1.0f;
                if (alpha >= 1.0f) {
                    // Set before the callback runs, because the callback may choose the next phase
                    // itself, as the one from fadeToScene() does with WaitLoad.
                    phase = Phase::Covered;
                    // Taken out of the member first, so the callback can start another fadeOut()
                    // with its own callback without replacing the function being run.
                    if (auto call = std::move(whenCovered)) {
                        whenCovered = {};
                        call();
                    }
                }
                break;
            case Phase::WaitLoad:
                // A change made at once has no load object and passes straight through. A failed
                // load passes too, otherwise the screen would stay covered.
                if (!load || load->isDone || load->failed) {
                    phase = Phase::WaitFrame;
                    // Holds the cover until the frame count has moved on: a load seen finished in
                    // frame 100 starts uncovering in 101.
                    inFrame = engine.frameCount() + 1;
                }
                break;
            case Phase::WaitFrame:
                if (engine.frameCount() >= inFrame) {
                    phase = Phase::In;
                    load.reset();
                    changing = false;
                    // Spends this frame's time on the In phase instead of showing one more fully
                    // covered frame.
                    step(engine, dt);
                }
                break;
            case Phase::In:
                alpha = inSeconds > 0 ? std::max(0.0f, alpha - dt / inSeconds) : 0.0f;
                if (alpha <= 0.0f) phase = Phase::Idle;
                break;
        }
    }

    Phase phase = Phase::Idle;
    float alpha = 0;
    Color color = Color::black();
    float outSeconds = 0, inSeconds = 0;
    std::function<void()> whenCovered;
    std::shared_ptr<SceneLoad> load;
    long inFrame = 0;
    bool changing = false;
};

CW_ENGINE_MODULE(ScreenFadeModule, 45);

ScreenFadeModule* fade() {
    Engine* e = Engine::currentOrNull();
    return e ? e->module<ScreenFadeModule>() : nullptr;
}

}  // namespace

namespace ScreenFade {

// Alpha is left as it is, so a fade can start from a half-covered screen. A callback still waiting
// from an earlier fade is replaced without being called.
void fadeOut(float seconds, Color c, std::function<void()> whenCovered) {
    ScreenFadeModule* f = fade();
    if (!f) return;
    f->color = c;
    f->outSeconds = std::max(0.0f, seconds);
    f->whenCovered = std::move(whenCovered);
    f->phase = ScreenFadeModule::Phase::Out;
}

void fadeIn(float seconds) {
    ScreenFadeModule* f = fade();
    if (!f) return;
    f->inSeconds = std::max(0.0f, seconds);
    f->phase = ScreenFadeModule::Phase::In;
}

std::shared_ptr<SceneLoad> fadeToScene(const std::string& name, float seconds, Color c, bool background) {
    ScreenFadeModule* f = fade();
    if (!f) return nullptr;
    if (f->changing) return f->load;
    if (!findScene(name)) {
        log::error("Unknown scene: " + name);
        return nullptr;
    }
    f->changing = true;
    f->inSeconds = std::max(0.0f, seconds);
    std::shared_ptr<SceneLoad> load;
    if (background) {
        load = Engine::current().loadSceneAsync(name);
        // Holds the built scene back until the callback below allows it, once the screen is
        // covered.
        if (load) load->allowSceneActivation = false;
        f->load = load;
    }
    // Runs inside step() when alpha reaches 1. A background load is released here; without one,
    // the scene is loaded by name at this point.
    fadeOut(seconds, c, [f, name, load] {
        if (load) {
            load->allowSceneActivation = true;
        } else {
            Engine::current().loadScene(name);
        }
        f->phase = ScreenFadeModule::Phase::WaitLoad;
    });
    return load;
}

float alpha() {
    ScreenFadeModule* f = fade();
    return f ? f->alpha : 0.0f;
}

Color color() {
    ScreenFadeModule* f = fade();
    return f ? f->color : Color::black();
}

bool active() {
    ScreenFadeModule* f = fade();
    // The phase counts as well, since a fade that has just been asked for still has alpha 0.
    return f && (f->alpha > 0 || f->phase != ScreenFadeModule::Phase::Idle);
}

bool changingScene() {
    ScreenFadeModule* f = fade();
    return f && f->changing;
}

}  // namespace ScreenFade

namespace render {
void drawScreenFade(SDL_Renderer* r, int width, int height) {
    const float a = ScreenFade::alpha();
    if (a <= 0) return;
    Color c = ScreenFade::color();
    // The cover's share scales the colour's own alpha: 0.8 halfway through a fade gives 0.4.
    c.a *= a;
    const SDL_Color s = toSdl(c);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
    SDL_Rect all{0, 0, width, height};
    SDL_RenderFillRect(r, &all);
}
}  // namespace render

}  // namespace cw
