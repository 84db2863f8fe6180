#pragma once
// The link tools scene: the generator started with the scene.
#include <string>

#include "linepuzzle/AutoGenerateLevel.h"

namespace cw {

/// Starts the generator before the first frame when the developer option asks for it.
class GenerateOnStart : public ComponentOf<GenerateOnStart> {
  public:
    Ref<AutoGenerateLevel> generator;
    void onStart() override;
};

}  // namespace cw
