#pragma once
// Hands work from any thread to the main thread: other threads post, the main thread drains once
// per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace cw::ads {

class MainThreadQueue {
  public:
    /// Safe from any thread.
    void post(std::function<void()> work);
    /// Runs, in posting order, everything posted before the call; work posted meanwhile waits for the
    /// next drain. Returns how many ran. Main thread only.
    int drain();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace cw::ads
