/*
 * Checks work that runs inline, in slices on the frame, or on another thread, through single jobs,
 * a serial queue and a parallel loop. Jobs are driven by poll(), which returns true once they have
 * ended, or by wait(). The work writes into locals of the test, so each test waits for the end
 * before it reads anything that is not atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "work/OffFrame.h"

namespace {

using cw::work::Job;
using cw::work::SerialQueue;
using cw::work::Where;

// A step-wise job of `slices` slices that counts them and records the thread each ran on.
struct Counted {
    std::atomic<int> ran{0};
    // Not atomic, unlike the count, so it may be read only once the job has ended.
    std::thread::id on;
    // The job keeps a pointer to this object, which must therefore outlive it. The tests declare
    // the Counted first, so the job is destroyed before it.
    std::unique_ptr<Job> start(Where where, int slices) {
        return Job::steps(where, [this, slices](const std::atomic<bool>&) {
            on = std::this_thread::get_id();
            // True asks for another slice: with 3 slices the calls return true, true, false.
            return ++ran < slices;
        });
    }
};

TEST(OffFrameJob, EachPlaceRunsTheJobWhereAndWhenItSays) {
    const auto main = std::this_thread::get_id();
    {
        Counted c;
        auto job = c.start(Where::Inline, 5);
        EXPECT_EQ(c.ran, 0) << "nothing runs before the frame polls";
        EXPECT_TRUE(job->poll()) << "the first poll runs it to its end";
        EXPECT_EQ(c.ran, 5);
        EXPECT_EQ(c.on, main);
    }
    {
        Counted c;
        auto job = c.start(Where::Frame, 3);
        EXPECT_FALSE(job->poll());
        EXPECT_EQ(c.ran, 1) << "one slice per frame";
        EXPECT_FALSE(job->poll());
        EXPECT_TRUE(job->poll());
        EXPECT_EQ(c.ran, 3);
        EXPECT_TRUE(job->poll()) << "done stays done";
        EXPECT_EQ(c.ran, 3);
        EXPECT_EQ(c.on, main);
    }
    {
        Counted c;
        auto job = c.start(Where::Thread, 4);
        job->wait();
        EXPECT_TRUE(job->done());
        EXPECT_TRUE(job->poll());
        EXPECT_EQ(c.ran, 4);
        EXPECT_NE(c.on, main);
    }
}

TEST(OffFrameJob, ACancelledJobEndsAndDestroyingOneWaitsForIt) {
    // A whole job that runs until it is told to stop.
    std::atomic<bool> started{false}, stopped{false};
    auto job = Job::whole(Where::Thread, [&](const std::atomic<bool>& cancelled) {
        started = true;
        while (!cancelled) std::this_thread::yield();
        stopped = true;
    });
    while (!started) std::this_thread::yield();
    // The job has started and cannot end by itself, so this poll has to find it unfinished.
    EXPECT_FALSE(job->poll());
    job.reset();
    EXPECT_TRUE(stopped) << "the destructor cancels and waits";

    // A step-wise job ends with the slice it is in once cancelled, even if it would go on.
    Counted c;
    auto steps = c.start(Where::Frame, 100);
    steps->poll();
    steps->cancel();
    EXPECT_TRUE(steps->poll());
    // The first poll ran one slice. Cancelling does not skip the next one: the second poll still
    // runs it, then reports the end, so 2 of the 100 slices ran.
    EXPECT_EQ(c.ran, 2);
    EXPECT_TRUE(steps->cancelled());
}

TEST(OffFrameQueue, WorkRunsInPostingOrderOnItsThreadOrAtOnce) {
    for (Where where : {Where::Thread, Where::Inline}) {
        SerialQueue queue(where);
        std::mutex m;
        std::vector<int> order;
        std::vector<std::thread::id> threads;
        for (int i = 0; i < 50; ++i)
            queue.post([&, i] {
                std::lock_guard lock(m);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        // Only the inline queue can be checked at this point; on a thread, the work may still be
        // adding to the vector.
        if (where == Where::Inline) {
            EXPECT_EQ(order.size(), 50u) << "posting runs it";
        }
        queue.waitIdle();
        EXPECT_EQ(queue.pending(), 0);
        ASSERT_EQ(order.size(), 50u);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
        for (auto id : threads) {
            // One comparison serves both places: the ids must match for Inline and differ for
            // Thread.
            EXPECT_EQ(id == std::this_thread::get_id(), where == Where::Inline);
        }
    }
}

TEST(OffFrameParallelFor, EveryIndexOnceAndTheProgressEndsAtTheCount) {
    for (int jobs : {1, 4}) {
        std::vector<std::atomic<int>> seen(1000);
        std::size_t last = 0;
        int reports = 0;
        const int ran = cw::work::parallelFor(
            seen.size(), jobs, [&](std::size_t i) { ++seen[i]; },
            [&](std::size_t finished) {
                // These counters are plain variables, so the test relies on progress calls not
                // overlapping, even with 4 jobs. The same count may be reported twice, but never a
                // lower one.
                EXPECT_GE(finished, last);
                last = finished;
                ++reports;
            });
        EXPECT_GE(ran, 1);
        EXPECT_LE(ran, jobs);
        for (auto& s : seen) EXPECT_EQ(s, 1);
        EXPECT_EQ(last, seen.size());
        EXPECT_GE(reports, 1);
    }
}

}  // namespace
