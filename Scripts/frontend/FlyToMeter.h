#pragma once
#include "Object.h"

/// Glides its object toward `meter`, closing a fixed share of the gap every frame.
class FlyToMeter : public cw::ComponentOf<FlyToMeter> {
  public:
    cw::Ref<cw::SceneObject> meter;

    void onFrame() override;
};
