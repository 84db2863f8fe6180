#pragma once
// The log of a developer tool scene: the lines the tool writes while it runs, shown on its screen.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Object.h"
#include "ui/Widgets.h"

namespace cw {

/// Shows the log lines written while the scene runs, newest at the bottom; headless, it ends the run
/// once the tool is done.
class ToolLogView : public ComponentOf<ToolLogView> {
  public:
    static constexpr std::size_t kMaxLines = 40;
    Ref<UIText> output;
    std::function<bool()> finished;  // none: done before the first frame

    ToolLogView() = default;
    ToolLogView(const ToolLogView& o) : ComponentOf(o), output(o.output), finished(o.finished) {}

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

  private:
    struct Lines {
        std::mutex mutex;
        std::deque<std::string> text;
        bool changed = false;
    };
    std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
    int sink_ = -1;
};

}  // namespace cw
