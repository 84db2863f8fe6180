// Developer scene "BestMoveTools": the reference move counts of the "Extreme" pack, the check of the 18
// grid packs and the grid-level writer, each doing its work before the first frame. With a window the
// log lines of the run stay on screen; headless, the run ends after the first frame.
#include <deque>
#include <mutex>
#include <string>

#include "UiBuilder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "tools/GenBestMoveData.h"
#include "tools/GenBestMove_BoxPuzzle.h"
#include "tools/SelectLevelbyRule.h"

using namespace cw;

namespace {

/// Shows the log lines written while the scene runs, newest at the bottom.
class ToolLogView : public ComponentOf<ToolLogView> {
  public:
    static constexpr std::size_t kMaxLines = 40;
    Ref<UIText> output;

    ToolLogView() = default;
    ToolLogView(const ToolLogView& o) : ComponentOf(o), output(o.output) {}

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
        // The tools do all their work before the first frame, so a headless run ends here.
        if (Engine::current().config().headless) Engine::current().quit();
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

void buildBestMoveTools(Scene& scene) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->localPosition = Vec3(0, 0, -10);
    cameraObject->addComponent<Camera>()->backgroundColor = Color::rgb(0x232845);

    UiBuilder ui{scene};
    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    SceneObject* title = ui.rect("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-80, 90});
    ui.text(title, "Best-move tools", 64, Color::rgb(0xFFC83D));
    SceneObject* body = ui.rect("Output", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-120, -200});
    UIText* output = ui.text(body, "", 30, Color::rgb(0xF4F6FB), false);
    output->alignment = TextAnchor::UpperLeft;

    // The log view listens before the tools start, so it sees every line they write.
    SceneObject* view = scene.createObject("ToolLog");
    view->addComponent<ToolLogView>()->output = output;

    scene.createObject("GenBestMove_BoxPuzzle")->addComponent<GenBestMove_BoxPuzzle>();
    scene.createObject("GenBestMoveData")->addComponent<GenBestMoveData>();
    scene.createObject("SelectLevelbyRule")->addComponent<SelectLevelbyRule>();
}

}  // namespace

CW_SCENE("BestMoveTools", "developer tool: logs the Extreme pack's move counts and checks the 18 grid packs",
         buildBestMoveTools);
