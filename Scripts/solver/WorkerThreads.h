#pragma once
// Helper threads for the level tools. Work is shared through a counter that every thread, the
// caller's too, draws from, so the job finishes with however many threads the system grants.
#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace cw::levels {

/// The most threads a tool runs; `--jobs` takes 1 to this.
inline constexpr int kMaxJobs = 256;

/// Starts up to `extra` threads running `work`, stopping at the first the system refuses. Returns
/// how many started.
inline int startWorkers(std::vector<std::thread>& threads, int extra, const std::function<void()>& work) {
    int started = 0;
    for (; started < extra; ++started) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    return started;
}

/// Runs `each(i)` for every i in [0, count) on up to `jobs` threads, the caller's included: each thread
/// draws the next index from a shared counter, so the loop ends with however many threads the system
/// grants. Returns how many threads ran it (at least 1).
inline int parallelFor(size_t count, int jobs, const std::function<void(size_t)>& each) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < count;) each(i);
    };
    std::vector<std::thread> threads;
    const int started = startWorkers(threads, jobs - 1, work);
    work();
    for (auto& t : threads) t.join();
    return started + 1;
}

}  // namespace cw::levels
