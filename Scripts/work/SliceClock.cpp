/*
 * Adds up the time between readings, while startSlice moves the last reading without adding: built
 * at 10, read at 12, a slice begun at 50 and read at 51 gives 3.
 */
#include "work/SliceClock.h"

#include <chrono>

namespace cw::work {

SliceClock::SliceClock(std::function<double()> now) : now_(std::move(now)) {
    if (!now_)
        now_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    last_ = now_();
}

void SliceClock::startSlice() {
    last_ = now_();
    sliceStart_ = spent_;
}

double SliceClock::spent() {
    const double t = now_();
    spent_ += t - last_;
    last_ = t;
    return spent_;
}

}  // namespace cw::work
