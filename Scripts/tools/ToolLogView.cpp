#include "tools/ToolLogView.h"

#include "Engine.h"
#include "Log.h"

namespace cw {

void ToolLogView::onCreate() {
    auto lines = lines_;
    sink_ = log::addSink([lines](log::Level, const std::string& line) {
        std::lock_guard lock(lines->mutex);
        lines->text.push_back(line);
        if (lines->text.size() > kMaxLines) lines->text.pop_front();
        lines->changed = true;
    });
}

void ToolLogView::onDestroy() {
    if (sink_ >= 0) log::removeSink(sink_);
    sink_ = -1;
}

void ToolLogView::onFrame() {
    // Headless, the run ends once the tools are done: most do all their work before the first frame.
    if (Engine::current().config().headless && (!finished || finished())) Engine::current().quit();
    std::lock_guard lock(lines_->mutex);
    if (!lines_->changed) return;
    lines_->changed = false;
    std::string all;
    for (const std::string& line : lines_->text) all += line + "\n";
    if (UIText* t = output.get()) t->text = all;
}

}  // namespace cw
