#pragma once
// A short notice at the top of the screen (a copied solution, a pasted collection, a move that could
// not be played): shown for a few seconds, or until the next one replaces it.
#include <string>

#include "Object.h"

namespace cw {
class UIText;
}

class NoticeBar : public cw::ComponentOf<NoticeBar> {
  public:
    static cw::Ref<NoticeBar> control;

    /// The panel shown while a notice is up, and its text.
    cw::Ref<cw::SceneObject> Panel;
    cw::Ref<cw::UIText> Text;
    float seconds = 4.0f;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    /// Shows `text` on the scene's notice bar (a line each for its lines, up to three times as long);
    /// logged as an info line either way.
    static void show(const std::string& text);
    /// Takes the notice down at once if `text` is the one on screen (a notice of a state that ended).
    static void withdraw(const std::string& text);
    /// The notice on screen now, or "".
    std::string showing() const;
    /// Puts the bar at the foot of the screen, growing upwards (for a page whose top it would cover),
    /// or back where the scene made it.
    void setAtFoot(bool foot);

  private:
    float left_ = 0;
    float oneLineHeight_ = 0;  // the bar's height as the scene made it
    bool atFoot_ = false;
    cw::Vec2 builtAnchorMin_, builtAnchorMax_, builtPivot_, builtPosition_;  // where the scene made it
};
