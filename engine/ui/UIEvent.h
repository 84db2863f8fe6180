#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cw {

void logListenerException(const std::string& event);

/// Listeners called in the order they were added. A listener that throws is logged as one error
/// line; the others still run. Copying a widget (a template copy) copies its listeners as they are.
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void invoke(Args... args) const {
        auto copy = listeners_;  // a listener may add or remove listeners
        for (auto& l : copy) {
            try {
                l(args...);
            } catch (...) {
                logListenerException("UI event");
            }
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace cw
