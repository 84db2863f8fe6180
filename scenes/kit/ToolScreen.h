#pragma once
// The screen of a developer tool scene: a title and the log lines the tool writes while it runs.
#include <string>

#include "Scene.h"
#include "kit/Colours.h"
#include "kit/UiBuilder.h"
#include "render/Camera.h"
#include "tools/ToolLogView.h"

namespace cw {

struct ToolScreen {
    SceneObject* canvas = nullptr;
    ToolLogView* log = nullptr;
};

/// Camera, canvas, title and the log view; `reserveBottom` canvas units below the log stay free for
/// the tool's controls.
inline ToolScreen buildToolScreen(Scene& scene, const std::string& title, float reserveBottom = 0) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->localPosition = Vec3(0, 0, -10);
    cameraObject->addComponent<Camera>()->backgroundColor = kit::kToolSurround;

    UiBuilder ui{scene};
    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    SceneObject* heading = ui.rect("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-80, 90});
    ui.text(heading, title, 64, kit::kGold);
    SceneObject* body = ui.rect("Output", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60 + reserveBottom / 2},
                                {-120, -200 - reserveBottom});
    UIText* output = ui.text(body, "", 30, kit::kPaper, false);
    output->alignment = TextAnchor::UpperLeft;

    // The log view listens before the tools start, so it sees every line they write.
    SceneObject* view = scene.createObject("ToolLog");
    ToolLogView* log = view->addComponent<ToolLogView>();
    log->output = output;
    return {canvas, log};
}

}  // namespace cw
