#pragma once
// Reports the direction of a swipe of the first touch as text; it moves nothing.
#include "Object.h"

namespace cw {
class UIText;
}  // namespace cw

class swipDetect : public cw::ComponentOf<swipDetect> {
  public:
    float minSwipeDistY = 0;
    float minSwipeDistX = 0;
    cw::Vec2 startPos{0, 0};
    cw::Ref<cw::UIText> Log1;
    cw::Ref<cw::UIText> Log2;

    /// Remembers where the first touch began; when it ends, names its vertical and horizontal swipe.
    void onFrame() override;
};
