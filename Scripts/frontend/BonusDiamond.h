#pragma once
#include "Object.h"

/// The one-diamond bonus mark: shows and hides its own object.
class BonusDiamond : public cw::ComponentOf<BonusDiamond> {
  public:
    void Open();
    void Close();
};
