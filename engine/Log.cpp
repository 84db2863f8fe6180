/*
 * Sends each log line to stderr and to the sinks in one mutex-guarded registry. Capture is itself
 * such a sink: it attaches in its constructor, detaches in its destructor and gathers lines in a
 * state of its own with a second mutex.
 */
#include "Log.h"

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace cw::log {
namespace {
struct Registry {
    std::mutex mutex;
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
};
Registry& registry() {
    // Built on first use, so static initialisers in other files can already log.
    static Registry r;
    return r;
}
const char* prefix(Level level) {
    switch (level) {
        case Level::Info:
            return "";
        case Level::Warning:
            return "Warning: ";
        case Level::Error:
            return "Error: ";
    }
    return "";
}
}  // namespace

void write(Level level, std::string_view line) {
    auto& r = registry();
    std::string text(line);
    // The sinks are copied under the lock and called after it is released, so a sink may itself
    // log or detach without a deadlock. One removed meanwhile by another thread can still get this
    // line.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(r.mutex);
        if (r.toStderr) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
        for (auto& [id, sink] : r.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, text);
}

int addSink(Sink sink) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Ids are not reused, so removing an old id twice cannot detach a newer sink.
    int id = r.nextId++;
    r.sinks[id] = std::move(sink);
    return id;
}

void removeSink(int id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.sinks.erase(id);
}

std::string currentExceptionText() {
    try {
        // Rethrows the exception in flight so that the handlers can sort it by type; with none in
        // flight this ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

void setStderrEnabled(bool enabled) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.toStderr = enabled;
}

struct Capture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

Capture::Capture() : state_(std::make_shared<State>()) {
    // The sink shares ownership of the state, so a call still running in another thread after the
    // Capture is gone writes to live memory.
    auto state = state_;
    id_ = addSink([state](Level level, const std::string& text) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({level, text});
    });
}
Capture::~Capture() {
    removeSink(id_);
}

std::vector<Capture::Line> Capture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}
int Capture::count(Level level) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (auto& l : state_->lines) n += l.level == level;
    return n;
}
bool Capture::contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (auto& l : state_->lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
void Capture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace cw::log
