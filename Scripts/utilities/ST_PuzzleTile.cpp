/*
 * Moves one tile and passes its slide requests to the board. Every move sets `TargetPosition`
 * first and then starts `UpdatePosition`, which rereads the target each frame, so a new target
 * redirects a glide under way.
 */
#include "utilities/ST_PuzzleTile.h"

#include <algorithm>

#include "Engine.h"
#include "physics/Collider3D.h"
#include "render/Renderer.h"
#include "utilities/ST_PuzzleDisplay.h"

using namespace cw;

void ST_PuzzleTile::onCreate() {
    TargetPosition = gameObject()->localPosition;
    startTask(UpdatePosition());
}

void ST_PuzzleTile::onPointerDown() {
    ExecuteAdditionalMove();
}

Task ST_PuzzleTile::UpdatePosition() {
    SceneObject& o = object();
    while (true) {
        const Vec3 d = TargetPosition - o.localPosition;
        if (glm::dot(d, d) < 1e-10f) break;
        // The clamp prevents overshoot: a frame of 0.1 s or longer lands on the target at once.
        const float t = std::clamp(10.0f * static_cast<float>(Time::deltaTime()), 0.0f, 1.0f);
        o.localPosition = o.localPosition + (TargetPosition - o.localPosition) * t;
        co_await nextFrame();
    }
    // Judged only at rest, so `CorrectLocation` keeps its previous value during a glide.
    const Vec2 home = ArrayLocation - GridLocation;
    CorrectLocation = glm::dot(home, home) < 1e-10f;
    if (!Active) {
        if (auto* r = o.getComponent<Renderer>()) r->setEnabled(false);
        if (auto* c = o.getComponent<Collider3D>()) c->setEnabled(false);
    }
    co_await nextFrame();
}

void ST_PuzzleTile::ExecuteAdditionalMove() {
    SceneObject* parent = gameObject()->parent();
    ST_PuzzleDisplay* board = parent ? parent->getComponent<ST_PuzzleDisplay>() : nullptr;
    // Without a board as parent the request is ignored.
    if (!board) return;
    TargetPosition = board->GetTargetLocation(this);
    startTask(UpdatePosition());
}

void ST_PuzzleTile::LaunchPositionCoroutine(const Vec3& newPosition) {
    TargetPosition = newPosition;
    startTask(UpdatePosition());
}
