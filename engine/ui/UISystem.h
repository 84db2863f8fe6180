#pragma once
// Internal to the engine: the UI passes run by the presentation layer each frame.

namespace cw {
class SceneObject;
}

namespace cw::ui {

/// Lays out every canvas (anchors, grids, scroll clamping) and mirrors the result into transforms.
/// The last layout holds while nothing it reads has changed: the tree's shape, the screen, the
/// canvases, and each element's rectangle, grid, position and scale; state tints are set each time.
void layout();
/// Layouts worked out since the engine started (kept ones not counted).
long layoutCount();
/// Routes this frame's touches, wheel and keys to widgets; a press that no widget takes goes to the
/// world (colliders under it get onPointerDown).
void processEvents();
/// Forgets pointer state (a new engine).
void reset();
/// Drops the laid-out entries of an object that is going, so no hit test or pointer reads it before the
/// next layout.
void forget(const SceneObject& object);

}  // namespace cw::ui
