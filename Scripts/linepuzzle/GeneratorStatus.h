#pragma once
// The link tools scene: the generator's state on its screen.
#include <string>

#include "linepuzzle/GenerateOnStart.h"
#include "ui/Widgets.h"

namespace cw {

/// The generator's button label: what it does, or how far the run is.
class GeneratorStatus : public ComponentOf<GeneratorStatus> {
  public:
    Ref<AutoGenerateLevel> generator;
    Ref<UIText> label;
    void onFrame() override;
};

}  // namespace cw
