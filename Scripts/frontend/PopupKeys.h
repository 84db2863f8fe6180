#pragma once
// Keys for the popup it sits on: Enter (pad A) answers with its confirm button, Escape or Backspace
// (pad Start or B) with its back button, so a key does exactly what the click does. Only the topmost
// open popup answers.
#include <functional>

#include "Object.h"

namespace cw {
class UIButton;
}

class PopupKeys : public cw::ComponentOf<PopupKeys> {
  public:
    /// Enter; none: Enter does nothing here, or closes a popup that has no answers at all.
    cw::Ref<cw::UIButton> confirm;
    /// Escape and Backspace; none: `back` below, or else the popup closes.
    cw::Ref<cw::UIButton> backButton;
    std::function<void()> back;

    /// The open popup drawn over the others (the last made among those open), or null.
    static PopupKeys* topmost();
    /// Gives this frame's Enter, Escape or Backspace to the topmost open popup. True when a popup is
    /// open and one of those keys went down: the key is used up, whether or not the popup had an
    /// answer for it.
    static bool handleKeys();

    /// A popup is open or an advert covers the screen: keys and presses meant for the screen behind
    /// go nowhere (the popup's own keys are `handleKeys`).
    static bool screenCovered();

    void pressConfirm();
    void pressBack();
};
