#pragma once
// Work off the frame: what must not hold up the frames (the hint's search, the advert service's
// answers, the tools' loops over levels, the line generator's search) runs where the run allows:
//  - Thread: on a worker thread, in a windowed or headless run on the real clock;
//  - Inline: on the main thread, to its end in the frame that asks for it (the virtual clock), so a
//    headless run's frames and results do not depend on the machine's speed or load;
//  - Frame: where there are no threads (the web build), on the main thread a slice per frame.
// Pure code: the game picks the place from the running engine (`work/RunningEngine.h`).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cw::work {

enum class Where { Thread, Inline, Frame };

/// Whether this build can start threads at all (a web build without thread support cannot).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

/// `wanted`, or Frame for Thread where there are no threads.
constexpr Where possible(Where wanted) {
    return wanted == Where::Thread && !kThreadsAvailable ? Where::Frame : wanted;
}

/// One job. A whole job is one call that watches `cancelled()`; a step-wise job is called again and
/// again, one slice each time, until it says it is done. The owner polls it once per frame from the
/// main thread: Inline runs it to its end there, Frame runs one slice (a whole job runs at once),
/// Thread only looks whether the worker has finished. Destroying a job cancels it and waits for it.
class Job {
  public:
    /// Runs the whole job; `cancelled` tells it to stop early.
    using Whole = std::function<void(const std::atomic<bool>& cancelled)>;
    /// Runs one slice; true while more remains.
    using Slice = std::function<bool(const std::atomic<bool>& cancelled)>;

    static std::unique_ptr<Job> whole(Where where, Whole body);
    static std::unique_ptr<Job> steps(Where where, Slice slice);
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    /// Main thread, once per frame: moves the job on as its place says; true once it is done.
    bool poll();
    /// Finishes the job now, on this thread when it is not on a worker.
    void wait();
    /// Asks the job to stop; it is done once its body returns.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    bool done() const { return done_; }
    Where where() const { return where_; }

  private:
    Job(Where where, Slice slice);
    void runToEnd();
    void step();

    Where where_;
    Slice slice_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

/// Work that runs in the order it is posted: on a thread of the queue's own (Thread), or at once on
/// the poster's thread (Inline and Frame, where the poster is the main thread in its frame).
class SerialQueue {
  public:
    explicit SerialQueue(Where where);
    /// Drops what has not started and waits for what runs.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> work);
    /// Posted work that has not finished.
    int pending() const;
    /// Blocks until everything posted has run; at once off a thread.
    void waitIdle();
    Where where() const { return where_; }

  private:
    void loop();

    const Where where_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    int running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

/// The most threads a parallel loop runs; the tools' `--jobs` takes 1 to this.
inline constexpr int kMaxJobs = 256;

/// Starts up to `extra` threads running `work`, stopping at the first the system refuses (or at once
/// where there are no threads). Returns how many started.
int startWorkers(std::vector<std::thread>& threads, int extra, const std::function<void()>& work);

/// Runs `each(i)` for every i in [0, count) on up to `jobs` threads, the caller's included: each thread
/// draws the next index from a shared counter, so the loop ends with however many threads the system
/// grants. `progress` (if set) hears how many are finished, from the calling thread, about five times a
/// second while other threads work, and once at the end. Returns how many threads ran it (at least 1).
int parallelFor(std::size_t count, int jobs, const std::function<void(std::size_t)>& each,
                const std::function<void(std::size_t finished)>& progress = {});

}  // namespace cw::work
