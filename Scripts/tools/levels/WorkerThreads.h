#pragma once
// Helper threads for the level tools. Work is shared through a counter that every thread, the
// caller's too, draws from, so the job finishes with however many threads the system grants.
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

}  // namespace cw::levels
