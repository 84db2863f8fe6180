#pragma once
// The level chooser scene's first page, shown once the chooser knows its page count.
#include <string>

#include "frontend/SelectLevel.h"

namespace cw {

/// Shows the first page once the chooser has set its page count.
class ChooserStart : public ComponentOf<ChooserStart> {
  public:
    Ref<SelectLevel> chooser;
    void onStart() override;
};

}  // namespace cw
