#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Scene.h"
#include "render/Color.h"

namespace cw {

/// Covers the whole screen, world and UI, with a colour that fades in and out over game time, and can
/// change the scene while the screen is covered. While a fade runs, new presses reach no widget and
/// no collider. Every frame draws while a fade moves (see active()).
namespace ScreenFade {

/// A short fade for page and scene changes.
inline constexpr float kSceneChangeSeconds = 0.2f;

/// Fades from the present cover to `color` over `seconds`; then calls `whenCovered` (if any).
void fadeOut(float seconds, Color color = Color::black(), std::function<void()> whenCovered = {});
/// Uncovers the screen over `seconds`.
void fadeIn(float seconds);
/// Fades out over `seconds`, changes to the scene while the screen is covered, and fades back in once
/// the new scene has run its first frame.
///
/// At once (`background` false): the scene loads when the screen is covered. In the background: the
/// load starts now, so its progress can be shown while the screen darkens, and the built scene waits
/// until the screen is covered. Returns the background load (null for one at once, or for an unknown
/// scene, which is logged and leaves the screen uncovered). A call while a scene change is under way
/// changes nothing and returns that change's load.
std::shared_ptr<SceneLoad> fadeToScene(const std::string& name, float seconds = kSceneChangeSeconds,
                                       Color color = Color::black(), bool background = false);

/// Share of the screen's colour that the cover takes, 0 (clear) to 1 (covered).
float alpha();
Color color();
/// A fade is moving or the screen is covered (frames must keep being drawn).
bool active();
/// A scene change through fadeToScene is under way.
bool changingScene();

}  // namespace ScreenFade

}  // namespace cw
