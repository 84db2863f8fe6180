#pragma once
#include "Object.h"

/// A panel that shows, hides or flips its own object; every message box of the play scenes is one.
class SettingsPopup : public cw::ComponentOf<SettingsPopup> {
  public:
    void Open();
    void Close();
    void checkEnable();
};
