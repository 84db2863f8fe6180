#pragma once
// The time a step-wise job spends in its slices, summed: what it would have had on a thread of its
// own. The time between its slices (the frames' own work, a page in the background) is not the job's,
// so a search limited by this clock ends at the same point at any frame rate. Pure code.
#include <functional>
#include <memory>

#include "work/OffFrame.h"

namespace cw::work {

class SliceClock {
  public:
    /// `now` in seconds: a steady clock when empty (tests give one of their own).
    explicit SliceClock(std::function<double()> now = {});
    /// A slice begins: the time since the last reading was not the job's.
    void startSlice();
    /// Reads the clock: the job's time over all its slices so far.
    double spent();
    /// The job's time in the slice begun last, as of the last reading.
    double inSlice() const { return spent_ - sliceStart_; }

  private:
    std::function<double()> now_;
    double last_ = 0, spent_ = 0, sliceStart_ = 0;
};

/// The slices of a `Job::steps` for a search that stops between two of its steps when asked
/// (`bool step(pause)`, true once it has ended): each slice runs it until `sliceSeconds()` of the
/// clock's time have passed in the slice or the job is cancelled, and calls `ended` once it ends.
/// The search's own limits read the same clock, so they count only its slices.
template <class Search>
Job::Slice slicesOf(std::shared_ptr<Search> search, std::shared_ptr<SliceClock> clock,
                    std::function<double()> sliceSeconds, std::function<void(Search&)> ended) {
    return [search = std::move(search), clock = std::move(clock), sliceSeconds = std::move(sliceSeconds),
            ended = std::move(ended)](const std::atomic<bool>& cancelled) {
        clock->startSlice();
        const double slice = sliceSeconds();
        const bool done = search->step([&] {
            clock->spent();
            return cancelled.load(std::memory_order_relaxed) || clock->inSlice() >= slice;
        });
        if (done && !cancelled) ended(*search);
        return !done;
    };
}

}  // namespace cw::work
