/*
 * Runs work on a worker thread, at once on the caller's thread, or a slice per poll. A Job comes
 * from whole or steps and is then driven by poll or finished by wait; owner and worker meet in its
 * two atomic flags. SerialQueue keeps posted work in order, with one mutex over the queue, the
 * running count and the stop flag. parallelFor shares an index range between the caller and the
 * threads it starts.
 */
#include "work/OffFrame.h"

#include <chrono>
#include <system_error>

namespace cw::work {

// ---- Job --------------------------------------------------------------------------------------------

Job::Job(Where where, Slice slice) : where_(possible(where)), slice_(std::move(slice)) {}

std::unique_ptr<Job> Job::whole(Where where, Whole body) {
    // Wrapped as a slice that reports nothing left, so a whole job is done after a single step.
    return steps(where, [body = std::move(body)](const std::atomic<bool>& cancelled) {
        body(cancelled);
        return false;
    });
}

std::unique_ptr<Job> Job::steps(Where where, Slice slice) {
    std::unique_ptr<Job> job(new Job(where, std::move(slice)));
    if (job->where_ == Where::Thread) {
        try {
            // The thread holds a bare pointer to the job. It stays valid because the job is on the
            // heap and its destructor joins the thread.
            job->thread_ = std::thread([j = job.get()] { j->runToEnd(); });
        } catch (const std::system_error&) {
            job->where_ = Where::Frame;  // no thread granted: the frames carry it
        }
    }
    return job;
}

Job::~Job() {
    // Cancel comes before the join, so a body that watches the flag can cut the wait short.
    cancel();
    if (thread_.joinable()) thread_.join();
}

void Job::runToEnd() {
    while (!done_) step();
}

void Job::step() {
    // A cancelled job ends with the slice it is in.
    if (!slice_(cancelled_) || cancelled_) done_ = true;
}

bool Job::poll() {
    if (done_) return true;
    switch (where_) {
        case Where::Thread: break;
        case Where::Inline: runToEnd(); break;
        case Where::Frame: step(); break;
    }
    // Once done_ is set the worker only has to leave its loop, so this join does not hold up the
    // frame.
    if (done_ && thread_.joinable()) thread_.join();
    return done_;
}

void Job::wait() {
    if (thread_.joinable()) thread_.join();
    else runToEnd();
}

// ---- SerialQueue ------------------------------------------------------------------------------------

SerialQueue::SerialQueue(Where where) : where_(possible(where)) {
    // thread_ is the last member declared, so the mutex, conditions and queue that loop() uses are
    // already built.
    if (where_ == Where::Thread) thread_ = std::thread([this] { loop(); });
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialQueue::post(std::function<void()> work) {
    if (where_ != Where::Thread) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            ++running_;
        }
        // Called without the lock, so work may post again; such nested work runs at once, inside
        // the outer call.
        work();
        std::lock_guard lock(mutex_);
        --running_;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_all();
}

void SerialQueue::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        // Others can post or ask pending() while the work runs; running_ keeps the item counted
        // after it has left the queue.
        lock.unlock();
        work();
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

int SerialQueue::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + running_;
}

void SerialQueue::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || where_ != Where::Thread || (queue_.empty() && running_ == 0); });
}

// ---- parallel loops ---------------------------------------------------------------------------------

int startWorkers(std::vector<std::thread>& threads, int extra, const std::function<void()>& work) {
    int started = 0;
    if (!kThreadsAvailable) return started;
    for (; started < extra; ++started) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    return started;
}

int parallelFor(std::size_t count, int jobs, const std::function<void(std::size_t)>& each,
                const std::function<void(std::size_t)>& progress) {
    std::atomic<std::size_t> next{0}, finished{0};
    auto work = [&] {
        // Each thread's last draw lands past the end, so with 5 indices and 3 threads the counter
        // stops at 8.
        for (std::size_t i; (i = next++) < count;) {
            each(i);
            ++finished;
        }
    };
    std::vector<std::thread> threads;
    const int started = startWorkers(threads, jobs - 1, work);
    // While the others work the caller reports; it joins in once every index is taken.
    if (progress && started > 0) {
        // With jobs = 4 and all three extra threads granted, those three make the calls while the
        // caller only reports.
        while (next.load() < count) {
            progress(finished.load());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    work();
    // The threads use this function's locals by reference, so they must end before it returns.
    for (auto& t : threads) t.join();
    if (progress) progress(count);
    return started + 1;
}

}  // namespace cw::work
