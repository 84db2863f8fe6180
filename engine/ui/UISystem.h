#pragma once
// Internal to the engine: the UI passes run by the presentation layer each frame.

namespace cw::ui {

/// Lays out every canvas (anchors, grids, scroll clamping) and mirrors the result into transforms.
void layout();
/// Routes this frame's touches, wheel and keys to widgets; a press that no widget takes goes to the
/// world (colliders under it get onPointerDown).
void processEvents();
/// Forgets pointer state (a new engine).
void reset();

}  // namespace cw::ui
