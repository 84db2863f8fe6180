#include "collections/ReferenceSearch.h"

#include <algorithm>
#include <map>
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "solver/LevelSolver.h"
#include "solver/PuzzleMap.h"
#include "work/SliceClock.h"

namespace cw::collections {

namespace {

// On a thread a slice only bounds how long a stop waits.
constexpr double kThreadSliceSeconds = 0.05;

}  // namespace

std::unique_ptr<levels::SteppedSolveWithin> referenceSearch(const std::vector<std::string>& rows, double seconds,
                                                           std::function<double()> elapsed) {
    levels::PuzzleMap map;
    if (!levels::fromRows(rows, map)) return nullptr;
    levels::SolveOptions options;
    options.metric = levels::Metric::Moves;
    return std::make_unique<levels::SteppedSolveWithin>(map, options, seconds, std::move(elapsed));
}

std::optional<Reference> referenceOf(const levels::SolveResult& result) {
    if (result.status != levels::SolveStatus::Solved) return std::nullopt;
    return Reference{result.solution, result.moves, result.pushes};
}

std::optional<Reference> findReference(const std::vector<std::string>& rows, double seconds,
                                       const std::atomic<bool>* stop) {
    const double start = levels::threadSeconds();
    auto search = referenceSearch(rows, seconds, [start, stop] {
        // A stop request runs the clock out at once.
        if (stop && stop->load(std::memory_order_relaxed)) return 1e30;
        return levels::threadSeconds() - start;
    });
    if (!search) return std::nullopt;
    search->step({});
    if (stop && stop->load()) return std::nullopt;
    return referenceOf(search->result());
}

// Where the search stands between two slices: the folder whose levels it goes through, and the level
// it searches now.
struct ReferenceSearch::Work {
    std::string folder;
    std::optional<Collection> collection;
    std::map<int, Reference> known;
    std::vector<int> marked;
    std::size_t next = 0;  // the index of the next level to look at
    int number = 0;        // the level searched now
    std::shared_ptr<work::SliceClock> clock;
    std::unique_ptr<levels::SteppedSolveWithin> search;
    bool lowered = false;  // the thread runs at the lowest priority
};

ReferenceSearch::ReferenceSearch(std::string dataDir, double secondsPerLevel, work::Where where)
    : shelf_(std::move(dataDir)), seconds_(secondsPerLevel), where_(work::possible(where)),
      work_(std::make_unique<Work>()) {}

ReferenceSearch::~ReferenceSearch() {
    job_.reset();  // cancels the slice that runs and waits for it
}

void ReferenceSearch::add(const std::string& folder) {
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(folder);
        start = !running_;
        running_ = true;
    }
    if (start) startJob();
}

void ReferenceSearch::startJob() {
    job_.reset();  // the last job has said it ends
    job_ = work::Job::steps(where_, [this](const std::atomic<bool>& cancelled) { return slice(cancelled); });
}

bool ReferenceSearch::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !running_;
}

void ReferenceSearch::waitIdle() {
    if (job_) job_->wait();
}

void ReferenceSearch::poll(double sliceSeconds) {
    if (!job_ || job_->where() != work::Where::Frame) return;
    sliceSeconds_ = sliceSeconds;
    job_->poll();
}

bool ReferenceSearch::slice(const std::atomic<bool>& cancelled) {
    Work& w = *work_;
    const bool onThread = std::this_thread::get_id() != owner_;
#if defined(__linux__)
    // The search yields to the game and to everything else on the machine: only idle time goes to it.
    if (onThread && !w.lowered) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
        w.lowered = true;
    }
#endif
    // The next level with neither a reference nor a mark, through the queued folders in turn.
    while (!w.search) {
        if (cancelled) return false;
        if (!w.collection) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (queue_.empty()) {
                    running_ = false;
                    return false;
                }
                w.folder = queue_.front();
                queue_.pop_front();
            }
            w.collection = shelf_.load(w.folder);
            if (!w.collection) continue;
            w.known = shelf_.references(w.folder);
            w.marked = shelf_.unsolved(w.folder);
            w.next = 0;
        }
        if (w.next >= w.collection->levels.size()) {
            w.collection.reset();
            continue;
        }
        const std::size_t i = w.next++;
        const int number = static_cast<int>(i) + 1;
        if (w.known.count(number) || std::find(w.marked.begin(), w.marked.end(), number) != w.marked.end()) continue;
        // A collection removed meanwhile ends its search.
        if (!shelf_.holds(w.folder)) {
            w.collection.reset();
            continue;
        }
        // On a thread the limit is its CPU time, fair on a loaded machine; on the frames, the time spent
        // in the slices.
        w.clock = std::make_shared<work::SliceClock>(onThread ? std::function<double()>(levels::threadSeconds)
                                                              : std::function<double()>());
        w.number = number;
        w.search = referenceSearch(w.collection->levels[i].rows, seconds_, [clock = w.clock] { return clock->spent(); });
        if (!w.search) shelf_.putUnsolved(w.folder, number);
    }
    w.clock->startSlice();
    const double budget = onThread ? kThreadSliceSeconds : sliceSeconds_;
    const bool ended = w.search->step([&] {
        w.clock->spent();
        return cancelled.load(std::memory_order_relaxed) || w.clock->inSlice() >= budget;
    });
    if (cancelled) return false;
    if (ended) {
        if (auto reference = referenceOf(w.search->result()))
            shelf_.putReference(w.folder, w.number, *reference);
        else
            shelf_.putUnsolved(w.folder, w.number);
        w.search.reset();
    }
    return true;
}

}  // namespace cw::collections
