#pragma once
// The thumbnail capture's side on the terminal.
#include <vector>

#include "Object.h"
#include "Ref.h"

class captureLevelImage;

/// The terminal side of a headless capture run: a progress line, the other runs' ends, and the end of
/// the run.
class CaptureProgress : public cw::ComponentOf<CaptureProgress> {
  public:
    cw::Ref<captureLevelImage> tool;
    std::vector<int> shares;       // process ids of the other runs of a split capture
    std::vector<int> shareLevels;  // the last level of each, for its message

    void onFrame() override;

  private:
    void waitForShares();
    int shown_ = 0;
};
