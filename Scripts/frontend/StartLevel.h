#pragma once
#include <cstdint>

#include "Object.h"

/// A level tile of the start scene: its tile number comes from its name "Level (" + n + ")".
class StartLevel : public cw::ComponentOf<StartLevel> {
  public:
    int32_t level = 0;

    /// Reads `level` from the characters after "Level (" up to the closing ")".
    void onCreate() override;
    /// Bound to the tile's tap: starts tile `level` of the selected pack.
    void startLevel();
};
