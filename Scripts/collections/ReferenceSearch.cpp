#include "collections/ReferenceSearch.h"

#include <algorithm>
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <ctime>

#include "solver/LevelSolver.h"
#include "solver/PuzzleMap.h"
#include "solver/SolveWithin.h"
#include "work/OffFrame.h"

namespace cw::collections {

std::optional<Reference> findReference(const std::vector<std::string>& rows, double seconds,
                                       const std::atomic<bool>* stop) {
    levels::PuzzleMap map;
    if (!levels::fromRows(rows, map)) return std::nullopt;
    const double start = levels::threadSeconds();
    auto elapsed = [&] {
        // A stop request runs the clock out at once.
        if (stop && stop->load(std::memory_order_relaxed)) return 1e30;
        return levels::threadSeconds() - start;
    };
    levels::SolveOptions options;
    options.metric = levels::Metric::Moves;
    const levels::SolveResult r = levels::solveWithin(map, options, seconds, elapsed);
    if (r.status != levels::SolveStatus::Solved || (stop && stop->load())) return std::nullopt;
    return Reference{r.solution, r.moves, r.pushes};
}

ReferenceSearch::ReferenceSearch(std::string dataDir, double secondsPerLevel)
    : shelf_(std::move(dataDir)), seconds_(secondsPerLevel) {
    // Without threads (the web build) a level's search would hold up the frames for many seconds:
    // there the own levels get no reference of ours.
    if (work::kThreadsAvailable) thread_ = std::thread([this] { run(); });
}

ReferenceSearch::~ReferenceSearch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ReferenceSearch::add(const std::string& folder) {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(folder);
    }
    wake_.notify_all();
}

bool ReferenceSearch::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && !busy_;
}

void ReferenceSearch::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return (queue_.empty() && !busy_) || stop_; });
}

void ReferenceSearch::run() {
#if defined(__linux__)
    // The search yields to the game and to everything else on the machine: only idle time goes to it.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
    for (;;) {
        std::string folder;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            busy_ = false;
            done_.notify_all();
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            folder = queue_.front();
            queue_.pop_front();
            busy_ = true;
        }
        auto collection = shelf_.load(folder);
        if (!collection) continue;
        const auto known = shelf_.references(folder);
        const auto marked = shelf_.unsolved(folder);
        for (std::size_t i = 0; i < collection->levels.size() && !stop_; ++i) {
            const int number = static_cast<int>(i) + 1;
            if (known.count(number) || std::find(marked.begin(), marked.end(), number) != marked.end()) continue;
            // A collection removed meanwhile ends its search.
            if (!shelf_.holds(folder)) break;
            auto reference = findReference(collection->levels[i].rows, seconds_, &stop_);
            if (stop_) break;
            if (reference)
                shelf_.putReference(folder, number, *reference);
            else
                shelf_.putUnsolved(folder, number);
        }
    }
}

}  // namespace cw::collections
