#pragma once
// The screen of a developer tool scene: a title and the log lines the tool writes while it runs.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "kit/UiBuilder.h"
#include "render/Camera.h"

namespace cw {

/// Shows the log lines written while the scene runs, newest at the bottom.
class ToolLogView : public ComponentOf<ToolLogView> {
  public:
    static constexpr std::size_t kMaxLines = 40;
    Ref<UIText> output;
    std::function<bool()> finished;  // none: done before the first frame

    ToolLogView() = default;
    ToolLogView(const ToolLogView& o) : ComponentOf(o), output(o.output), finished(o.finished) {}

    void onCreate() override {
        auto lines = lines_;
        sink_ = log::addSink([lines](log::Level, const std::string& line) {
            std::lock_guard lock(lines->mutex);
            lines->text.push_back(line);
            if (lines->text.size() > kMaxLines) lines->text.pop_front();
            lines->changed = true;
        });
    }
    void onDestroy() override {
        if (sink_ >= 0) log::removeSink(sink_);
        sink_ = -1;
    }
    void onFrame() override {
        // Headless, the run ends once the tools are done: most do all their work before the first frame.
        if (Engine::current().config().headless && (!finished || finished())) Engine::current().quit();
        std::lock_guard lock(lines_->mutex);
        if (!lines_->changed) return;
        lines_->changed = false;
        std::string all;
        for (const std::string& line : lines_->text) all += line + "\n";
        if (UIText* t = output.get()) t->text = all;
    }

  private:
    struct Lines {
        std::mutex mutex;
        std::deque<std::string> text;
        bool changed = false;
    };
    std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
    int sink_ = -1;
};

struct ToolScreen {
    SceneObject* canvas = nullptr;
    ToolLogView* log = nullptr;
};

/// Camera, canvas, title and the log view; `reserveBottom` canvas units below the log stay free for
/// the tool's controls.
inline ToolScreen buildToolScreen(Scene& scene, const std::string& title, float reserveBottom = 0) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->localPosition = Vec3(0, 0, -10);
    cameraObject->addComponent<Camera>()->backgroundColor = Color::rgb(0x232845);

    UiBuilder ui{scene};
    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    SceneObject* heading = ui.rect("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-80, 90});
    ui.text(heading, title, 64, Color::rgb(0xFFC83D));
    SceneObject* body = ui.rect("Output", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60 + reserveBottom / 2},
                                {-120, -200 - reserveBottom});
    UIText* output = ui.text(body, "", 30, Color::rgb(0xF4F6FB), false);
    output->alignment = TextAnchor::UpperLeft;

    // The log view listens before the tools start, so it sees every line they write.
    SceneObject* view = scene.createObject("ToolLog");
    ToolLogView* log = view->addComponent<ToolLogView>();
    log->output = output;
    return {canvas, log};
}

}  // namespace cw
