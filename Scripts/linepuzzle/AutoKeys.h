#pragma once
// The automatic line editor's keys.
#include <string>

#include "Engine.h"
#include "input/Input.h"
#include "linepuzzle/Auto.h"

namespace cw {

/// Escape ends the run; Tab switches the editor's mode.
class AutoKeys : public ComponentOf<AutoKeys> {
  public:
    void onFrame() override;
};

}  // namespace cw
