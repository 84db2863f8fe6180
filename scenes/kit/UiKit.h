#pragma once
// The scenes' screen kit: rectangles and labels on the reference canvas, pictures, buttons and switches
// that play the click sound, message boxes, icon strips (the counters) and the diamond line.
#include <functional>
#include <string>

#include "Ref.h"
#include "kit/Colours.h"
#include "kit/UiBuilder.h"
#include "render/Color.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

class SettingsPopup;

namespace cw {
class AudioSource;

/// Builds screen elements of one scene in the game's look.
struct UiKit : UiBuilder {
    /// Played by every button and switch while sound is on. A scene whose controller plays the click
    /// itself leaves it empty.
    Ref<AudioSource> click;
    /// Whether pictures keep their aspect ratio inside their rectangles.
    bool preserveAspect = true;

    // ---- pictures, buttons, switches ----
    UIImage* image(SceneObject* o, const Picture& picture, bool takesPointer = false);
    UIImage* image(SceneObject* o, const char* sprite, bool takesPointer = false);
    /// A nine-sliced panel picture that lets presses through.
    UIImage* sliced(SceneObject* o, const char* sprite, float border, float pixelsPerUnit = 1.0f);
    /// A picture button: a click plays the click sound and runs `onClick`.
    UIButton* button(SceneObject* o, const char* sprite, std::function<void()> onClick);
    /// A switch, on at first: the off track with the on track over it while on; a flip plays the click.
    UIToggle* toggle(SceneObject* o);
    /// Plays the click sound while sound is on.
    std::function<void()> clickSound() const;

    // ---- panels ----
    /// A panel strip with an icon on its left and a text beside it; returns the text.
    Ref<UIText> iconStrip(SceneObject* strip, const char* icon, const std::string& value, float size);
    /// A counter: a panel strip with an icon, a caption line over the value; returns the value's text.
    Ref<UIText> counterStrip(SceneObject* strip, const char* icon, const std::string& caption,
                             const std::string& value, float size);
    /// A message box: a dim veil over the whole screen that keeps presses off what lies under it, and a
    /// panel of `size` in its middle. Returns the panel; the popup sits on the veil.
    SceneObject* messageBox(SceneObject* canvas, const char* name, Vec2 size, Ref<SettingsPopup>& popup);
    /// The notice bar at the top of the canvas (`NoticeBar`), over everything built before it; it takes
    /// no pointer, so play goes on under it.
    SceneObject* noticeBar(SceneObject* canvas);
    /// "<lead-in> [diamond] <amount>" on one line of a panel, `y` below its top.
    void diamondLine(SceneObject* panel, float y, Ref<UIText>& leadIn, Ref<UIText>* amount,
                     const std::string& fixedAmount = "");
};

/// Closes a popup, if it is still there.
std::function<void()> closing(const Ref<SettingsPopup>& popup);

}  // namespace cw
