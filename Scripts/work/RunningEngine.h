#pragma once
// Where the running engine's work off the frame goes (`work/OffFrame.h`): Inline on the virtual clock,
// so a test or a headless tool run gets the same frames on any machine; on a worker thread on the real
// clock, windowed or headless; a slice per frame where there are no threads. With no engine running
// (a tool's own loop) it is a worker thread.
#include "work/OffFrame.h"

namespace cw::work {

Where whereForRunningEngine();

}  // namespace cw::work
