#include "play/Box.h"

#include "physics/Physics2D.h"
#include "play/LevelControl.h"
#include "render/Renderer.h"

using namespace cw;

namespace {
constexpr Color kOnTargetTint = Color::rgb(0x9BE58A);
}  // namespace

void Box::onTriggerBegin(Collider2D& other) {
    if (other.gameObject()->tag != "target") return;
    ++targetsTouched_;
    show(onTarget);
    if (LevelControl::control) ++LevelControl::control->Completed;
}

void Box::onTriggerEnd(Collider2D& other) {
    if (other.gameObject()->tag != "target") return;
    --targetsTouched_;
    // Pushed from one target onto the next, the box may meet the next before it leaves the last.
    show(targetsTouched_ > 0 ? onTarget : notOnTarget);
    if (LevelControl::control) --LevelControl::control->Completed;
}

void Box::checkIfInTarget() {
    const Vec3 p = gameObject()->position();
    for (const RaycastHit2D& hit :
         Physics2D::linecastAll(Vec2(p.x - 0.1f, p.y - 0.1f), Vec2(p.x + 0.1f, p.y + 0.1f))) {
        if (!hit.collider || hit.collider->gameObject()->tag != "target") continue;
        show(onTarget);
        if (LevelControl::control) ++LevelControl::control->Completed;
        return;
    }
}

void Box::show(const Picture& picture) {
    if (auto* sprite = gameObject()->getComponent<SpriteRenderer>()) sprite->picture = picture;
    // The tilted view's model (a child) turns green on a target, as the flat picture does.
    if (auto* model = gameObject()->getComponentInChildren<MeshRenderer>(true))
        model->color = picture == onTarget ? kOnTargetTint : Color::white();
}
