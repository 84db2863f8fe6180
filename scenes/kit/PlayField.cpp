#include "kit/PlayField.h"

#include <string>

#include "anim/Animator.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"
#include "play/Box.h"
#include "play/LevelControl.h"
#include "play/LevelTarget.h"
#include "render/Renderer.h"

namespace cw::kit {
namespace {

// A box and a target overlap while their centres are less than 1 unit apart (half of each size). A
// glide of 2 units at up to 0.6 units per frame (speed 6, frames capped at 0.1 s) always has a frame
// start within the last 0.6 units, so both the begin of a contact (box arriving) and its end (box
// leaving) reach the count before the box comes to rest.
constexpr Vec2 kBoxColliderSize{1.0f, 1.0f};
constexpr Vec2 kTargetTriggerSize{1.0f, 1.0f};
constexpr Vec2 kWallColliderSize{1.8f, 1.8f};

// Low enough that a wall hides little more than one cell behind it from the tilted camera.
constexpr Vec3 kWallModelSize{2.0f, 2.0f, 1.2f};

/// Moves a model of the tilted view `distance` units toward the tilted camera along its line of sight:
/// it stays on the same place of the screen but is drawn after the walls around it, so a box or the
/// worker is never hidden behind a wall.
Vec3 towardTiltedCamera(float distance) {
    return -(quatFromEuler(LevelControl::tiltedCameraTurn()) * Vec3(0, 0, 1)) * distance;
}

/// Gives a wall or box template its tilted-view model: a lit box of `size` standing on its cell and
/// rising toward +z, which the tilted camera shows as up. Seen from there, the cube's -z face lies on the
/// floor at the bottom of the block (its front, `front`) and its +y face rises above it (its top,
/// `top`, as are the faces the camera does not see). The flat picture draws only in the flat view and
/// the model only in the tilted one.
void addStandingModel(Scene& scene, SceneObject* holder, const char* front, const char* top, Vec3 size,
                      float forward = 0) {
    holder->getComponent<SpriteRenderer>()->visibleIn = ProjectionFilter::OrthographicOnly;
    SceneObject* model = scene.createObject("Model", holder);
    model->localPosition = Vec3(0, 0, size.z / 2) + towardTiltedCamera(forward);
    model->localScale = size;
    auto* mesh = model->addComponent<MeshRenderer>(Mesh::boxCapAndSides());
    mesh->materials = {std::make_shared<Material>(Shader{}, Picture::load(front)),
                       std::make_shared<Material>(Shader{}, Picture::load(top))};
    mesh->lit = true;
    mesh->visibleIn = ProjectionFilter::PerspectiveOnly;
}

/// The worker of the tilted view: his picture on an upright card standing on his cell, facing the
/// tilted camera, drawn over every block.
void addStandingWorker(Scene& scene, SceneObject* worker, const Picture& picture) {
    worker->getComponent<SpriteRenderer>()->visibleIn = ProjectionFilter::OrthographicOnly;
    SceneObject* card = scene.createObject("StandingWorker", worker);
    card->localPosition = Vec3(0, -0.3f, kWorkerCardSize / 2) + towardTiltedCamera(kWorkerForward);
    card->localEulerAngles = Vec3(90, 0, 0);
    card->localScale = Vec3(kWorkerCardSize, kWorkerCardSize, 1);
    auto* mesh = card->addComponent<MeshRenderer>(Mesh::quad());
    mesh->material = std::make_shared<Material>(Shader{}, picture);
    mesh->visibleIn = ProjectionFilter::PerspectiveOnly;
}

const char* facingName(int position) {
    switch (position) {
        case 0:
            return "Up";
        case 1:
            return "Right";
        case 3:
            return "Left";
        default:
            return "Down";
    }
}

void addWorkerClips(Animator& animator) {
    for (const char* facing : {"Up", "Down", "Left", "Right"}) {
        const std::string base = std::string("Sprites/Worker_") + facing + "_";
        animator.addClip({std::string("Idle_") + facing, {base + "Idle"}, 1.0f, true});
        animator.addClip({std::string("Walk_") + facing,
                          {base + "Walk1", base + "Walk2", base + "Walk3", base + "Walk4"},
                          12.0f,
                          true});
        animator.addClip({std::string("Push_") + facing, {base + "Push1", base + "Push2"}, 6.0f, true});
    }
    animator.addClip(
        {"Win",
         {"Sprites/Worker_Win1", "Sprites/Worker_Win2", "Sprites/Worker_Win3", "Sprites/Worker_Win4"},
         8.0f,
         true});
    animator.clipSelector = [](const Animator& a) {
        if (a.getBool("win")) return std::string("Win");
        const std::string facing = facingName(a.getInteger("Position"));
        if (a.getBool("push")) return "Push_" + facing;
        if (a.getBool("walk")) return "Walk_" + facing;
        return "Idle_" + facing;
    };
    animator.onFrameChanged = [](Animator& a, const std::string& picture) {
        if (auto* sprite = a.gameObject()->getComponent<SpriteRenderer>()) sprite->setPicture(picture);
        if (auto* card = a.gameObject()->getComponentInChildren<MeshRenderer>(true); card && card->material)
            card->material->mainTexture = Picture::load(picture);
    };
    animator.play("Idle_Down");
}

}  // namespace

SceneObject* spriteTemplate(Scene& scene, const char* name, const char* tag, const char* picture, int order) {
    SceneObject* o = scene.createObject(name);
    o->setActive(false);
    o->tag = tag;
    o->addComponent<SpriteRenderer>(Picture::load(picture), kCellSize)->sortingOrder = order;
    return o;
}

PlayFieldTemplates pictureTemplates(Scene& scene, const char* floorName) {
    PlayFieldTemplates t;
    t.floor = spriteTemplate(scene, floorName, "bg", "Sprites/Floor", kFloorOrder);
    t.wall = spriteTemplate(scene, "Wall", "wall", "Sprites/Wall", kBlockOrder);
    t.target = spriteTemplate(scene, "Target", "target", "Sprites/Target", kTargetOrder);
    t.box = spriteTemplate(scene, "Box", "box", "Sprites/Box", kBlockOrder);
    return t;
}

PlayFieldTemplates playTemplates(Scene& scene) {
    PlayFieldTemplates t = pictureTemplates(scene);
    t.wall->addComponent<BoxCollider2D>(kWallColliderSize);
    addStandingModel(scene, t.wall, "Sprites/WallSide", "Sprites/Wall", kWallModelSize);
    t.target->addComponent<BoxCollider2D>(kTargetTriggerSize, true);
    // Each box counts its own contacts; the target's counter stays off so no contact counts twice.
    t.target->addComponent<LevelTarget>()->setEnabled(false);
    t.box->addComponent<BoxCollider2D>(kBoxColliderSize);
    t.box->addComponent<Rigidbody2D>();
    addStandingModel(scene, t.box, "Sprites/BoxSide", "Sprites/BoxSide", kBoxModelSize, kBoxForward);
    auto* behaviour = t.box->addComponent<Box>();
    behaviour->notOnTarget = Picture::load("Sprites/Box");
    behaviour->onTarget = Picture::load("Sprites/BoxOnTarget");
    return t;
}

SceneObject* pictureWorker(Scene& scene) {
    SceneObject* worker = scene.createObject("Worker");
    worker->tag = "Player";
    worker->addComponent<SpriteRenderer>(Picture::load("Sprites/Worker_Down_Idle"), kCellSize)->sortingOrder =
        kWorkerOrder;
    return worker;
}

SceneObject* playWorker(Scene& scene) {
    SceneObject* worker = pictureWorker(scene);
    addStandingWorker(scene, worker, worker->getComponent<SpriteRenderer>()->picture);
    addWorkerClips(*worker->addComponent<Animator>());
    return worker;
}

}  // namespace cw::kit
