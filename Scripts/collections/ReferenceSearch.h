#pragma once
// The references of the player's own levels: our solver's solution for each level, found in the
// background when a collection is added (and for levels still without one when the game starts), one
// level at a time, each within a limit of the search's own time. The search is a step-wise job
// (`work/OffFrame.h`): on a worker thread at the lowest priority, or where there are no threads (the
// web build) in small slices that the owner's frames run through `poll`. Results go to the
// collection's "references.txt"; a level the search gives up on is marked and scored by its best
// instead.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "collections/Shelf.h"
#include "solver/SolveWithin.h"
#include "work/OffFrame.h"

namespace cw::collections {

/// The search of a level's reference within `seconds` of `elapsed` (a search that can go in slices),
/// or null when the rows are no level.
std::unique_ptr<levels::SteppedSolveWithin> referenceSearch(const std::vector<std::string>& rows, double seconds,
                                                           std::function<double()> elapsed);
/// The reference an ended search gives: the shortest solution in moves it proved or found, if any.
std::optional<Reference> referenceOf(const levels::SolveResult& result);

/// Our solver's reference for a level within `seconds` of this thread's CPU time, or nothing. `stop`
/// ends the search early.
std::optional<Reference> findReference(const std::vector<std::string>& rows, double seconds,
                                       const std::atomic<bool>* stop = nullptr);

class ReferenceSearch {
  public:
    /// Seconds of the search's own time one level may take.
    static constexpr double kSecondsPerLevel = 20.0;

    /// `where`: Thread (a worker at the lowest priority, its limit in the thread's CPU time), or Frame
    /// (slices run by `poll`, the limit in the time spent in them). A build without threads runs Frame.
    explicit ReferenceSearch(std::string dataDir, double secondsPerLevel = kSecondsPerLevel,
                             work::Where where = work::Where::Thread);
    /// Stops the search (the level being searched ends within a moment, unrecorded) and waits for it.
    ~ReferenceSearch();
    ReferenceSearch(const ReferenceSearch&) = delete;
    ReferenceSearch& operator=(const ReferenceSearch&) = delete;

    /// Queues every level of `folder` that has neither a reference nor a mark yet.
    void add(const std::string& folder);
    /// Nothing queued and nothing being searched.
    bool idle() const;
    /// Waits until idle, running the slices here where they are not on a thread (tests and tools).
    void waitIdle();
    /// Once per frame from the main thread: where the search goes in slices, one slice of at most
    /// `sliceSeconds`; nothing on a thread.
    void poll(double sliceSeconds);
    work::Where where() const { return where_; }

  private:
    struct Work;
    bool slice(const std::atomic<bool>& cancelled);
    void startJob();

    Shelf shelf_;
    double seconds_;
    work::Where where_;
    mutable std::mutex mutex_;
    std::deque<std::string> queue_;
    bool running_ = false;  // a job is on, or a slice says it goes on
    double sliceSeconds_ = 0.002;
    const std::thread::id owner_ = std::this_thread::get_id();  // the thread that polls
    std::unique_ptr<Work> work_;
    std::unique_ptr<work::Job> job_;
};

}  // namespace cw::collections
