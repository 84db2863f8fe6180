#pragma once
// The thumbnail capture scene's terminal side: its progress line and the end of a headless run.
#include <unistd.h>
#include <cstdio>
#include <string>

#include "Engine.h"
#include "tools/captureLevelImage.h"

namespace cw {

/// The terminal side of a headless capture run: a progress line, and the end of the run.
class CaptureProgress : public ComponentOf<CaptureProgress> {
  public:
    Ref<captureLevelImage> tool;

    void onFrame() override;

  private:
    int shown_ = 0;
};

}  // namespace cw
