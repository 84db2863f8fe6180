/*
 * Collects work under a mutex and runs it in batches on the thread that drains, where a handler
 * that throws is logged and the rest of its batch still runs.
 */
#include "ads/MainThreadQueue.h"

#include <exception>
#include <string>

#include "Log.h"

namespace cw::ads {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue under the lock, so handlers run unlocked and may post again
        // without deadlock.
        batch.swap(pending_);
    }
    // One failing handler must not swallow the answers queued behind it.
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            log::error(std::string("Advert handler failed: ") + e.what());
        } catch (...) {
            log::error("Advert handler failed");
        }
    }
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace cw::ads
