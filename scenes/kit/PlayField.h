#pragma once
// The box puzzle's play-field templates, shared by every scene that shows a level (play, thumbnail
// capture): cell size, pictures, drawing orders, and in the play scene the colliders, behaviours and the
// standing models of the tilted view.
#include "Scene.h"
#include "render/Picture.h"

namespace cw {
class Animator;

namespace kit {

constexpr Vec2 kCellSize{2, 2};
// Drawing orders of the play field, back to front.
constexpr int kGridOrder = -3;
constexpr int kFloorOrder = -2;
constexpr int kTargetOrder = -1;
constexpr int kBlockOrder = 0;
constexpr int kWorkerOrder = 1000;
// The tilted view's box model and worker card, and how far toward the tilted camera each is drawn so
// that no wall hides it.
constexpr Vec3 kBoxModelSize{1.7f, 1.7f, 1.2f};
constexpr float kBoxForward = 3.0f;
constexpr float kWorkerCardSize = 1.7f;
constexpr float kWorkerForward = 6.0f;

/// The four templates a level is built from: the floor ("BG"), "Wall", "Target", "Box".
struct PlayFieldTemplates {
    SceneObject* floor = nullptr;
    SceneObject* wall = nullptr;
    SceneObject* target = nullptr;
    SceneObject* box = nullptr;
};

/// An inactive sprite of one cell, the base of every play-field template.
SceneObject* spriteTemplate(Scene& scene, const char* name, const char* tag, const char* picture, int order);

/// The play scene's templates: walls and boxes with their colliders and standing models, the target's
/// trigger and the box's behaviour.
PlayFieldTemplates playTemplates(Scene& scene);
/// Pictures only, as a thumbnail shows them.
PlayFieldTemplates pictureTemplates(Scene& scene, const char* floorName = "BG");

/// The worker "Worker" (tag "Player") with his picture; in the play scene also his standing card of the
/// tilted view and his animations.
SceneObject* playWorker(Scene& scene);
SceneObject* pictureWorker(Scene& scene);

}  // namespace kit
}  // namespace cw
