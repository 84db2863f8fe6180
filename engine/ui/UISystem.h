#pragma once
// Internal to the engine: the UI passes run by the presentation layer each frame.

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

}  // namespace cw::ui
