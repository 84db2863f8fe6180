#include "play/Box.h"

#include "physics/Physics2D.h"
#include "play/LevelControl.h"
#include "render/Renderer.h"

#include <algorithm>
#include <memory>

using namespace cw;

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
    // The tilted view's model (a child) shows the on-target picture on every face, as the flat picture
    // does; its own materials, since a template's copies share theirs.
    if (auto* model = gameObject()->getComponentInChildren<MeshRenderer>(true)) {
        if (builtMaterials_.empty()) builtMaterials_ = model->materials;
        if (picture == onTarget && onTarget) {
            auto look = std::make_shared<Material>(Shader{}, onTarget);
            model->materials.assign(std::max<std::size_t>(1, builtMaterials_.size()), look);
        } else {
            model->materials = builtMaterials_;
        }
        model->color = Color::white();
    }
}
