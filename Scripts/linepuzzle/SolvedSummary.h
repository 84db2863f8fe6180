#pragma once
// The line player's solved panel line.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "frontend/Settings.h"
#include "linepuzzle/CreateLevels.h"
#include "ui/Widgets.h"

namespace cw {

/// The solved panel's line: the level and its moves, filled in when the panel opens.
class SolvedSummary : public ComponentOf<SolvedSummary> {
  public:
    Ref<UIText> text;
    void onEnable() override;
};

}  // namespace cw
