#pragma once
// The builder of the play scene "Game", shared with the scenes that open the same play scene in
// another way (the tilted "Game3D").
namespace cw {
class Scene;

/// Builds the whole play scene: controller, templates, worker, camera, light, level screen, popups.
void buildGameScene(Scene& scene);

}  // namespace cw
