#pragma once
// The references of the player's own levels: our solver's solution for each level, found in the
// background when a collection is added (and for levels still without one when the game starts), one
// level at a time on one worker thread at the lowest priority, each within a time limit. Results go
// to the collection's "references.txt"; a level the search gives up on is marked and scored by its
// best instead.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "collections/Shelf.h"

namespace cw::collections {

/// Our solver's reference for a level within `seconds` of this thread's CPU time: the shortest
/// solution in moves it proves or finds, or nothing. `stop` ends the search early.
std::optional<Reference> findReference(const std::vector<std::string>& rows, double seconds,
                                       const std::atomic<bool>* stop = nullptr);

class ReferenceSearch {
  public:
    /// Seconds of CPU time one level may take.
    static constexpr double kSecondsPerLevel = 20.0;

    explicit ReferenceSearch(std::string dataDir, double secondsPerLevel = kSecondsPerLevel);
    /// Stops the search (the level being searched ends within a moment) and waits for the thread.
    ~ReferenceSearch();
    ReferenceSearch(const ReferenceSearch&) = delete;
    ReferenceSearch& operator=(const ReferenceSearch&) = delete;

    /// Queues every level of `folder` that has neither a reference nor a mark yet.
    void add(const std::string& folder);
    /// Nothing queued and nothing being searched.
    bool idle() const;
    /// Waits until idle (tests and tools).
    void waitIdle();

  private:
    void run();

    Shelf shelf_;
    double seconds_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> queue_;
    bool busy_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace cw::collections
