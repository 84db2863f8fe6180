#pragma once
// The line player's keys.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "Engine.h"
#include "frontend/PopupKeys.h"
#include "input/Input.h"
#include "linepuzzle/SolvedSummary.h"

namespace cw {

/// Keys for the developer: the level operations and a jump to a typed level number.
class LinePlayerKeys : public ComponentOf<LinePlayerKeys> {
  public:
    Ref<UIText> typed;

    void onFrame() override;

  private:
    static constexpr const char* kHint = "Left/Right: level   type a number + Enter: go to it   U: data";
    std::string number_;
};

}  // namespace cw
