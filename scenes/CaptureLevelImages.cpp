// Developer scene of the thumbnail capture: the tool with its templates in the play field's look, the
// worker, the camera "Main Camera" and the light "Directional Light". Headless, it prints a progress
// line and ends the run after the last picture; with a window it stays on level 750.
#include <unistd.h>
#include <cstdio>
#include <string>

#include "Engine.h"
#include "Scene.h"
#include "kit/PlayField.h"
#include "play/LevelPlacer.h"
#include "play/LevelMove.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "tools/captureLevelImage.h"

using namespace cw;

namespace {

/// The terminal side of a headless capture run: a progress line, and the end of the run.
class CaptureProgress : public ComponentOf<CaptureProgress> {
  public:
    Ref<captureLevelImage> tool;

    void onFrame() override {
        captureLevelImage* capture = tool.get();
        if (!capture || !Engine::current().config().headless) return;
        const int level = capture->capturingLevel();
        if (level != shown_ && level > 0) {
            shown_ = level;
            // On a terminal the line rewrites itself; in a log it appears every 75 levels.
            if (isatty(fileno(stdout)))
                std::printf("\rCapturing level thumbnails: %3d/%d", level, captureLevelImage::kLastLevel);
            else if (level == 1 || level % 75 == 0)
                std::printf("Capturing level thumbnails: %3d/%d\n", level, captureLevelImage::kLastLevel);
            std::fflush(stdout);
        }
        if (capture->finished()) {
            if (isatty(fileno(stdout))) std::printf("\n");
            std::fflush(stdout);
            Engine::current().quit();
        }
    }

  private:
    int shown_ = 0;
};

void buildCaptureScene(Scene& scene) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->localPosition = Vec3(0, 0, -10);
    auto* camera = cameraObject->addComponent<Camera>();
    camera->orthographic = true;
    camera->backgroundColor = Color::rgb(0x2b3047);
    scene.createObject("Directional Light")->addComponent<Light>();

    // The grid stays for the whole run (its tag is not one the clean step takes); the floor pieces
    // under boxes go with their level.
    SceneObject* grid = kit::spriteTemplate(scene, "BG", "Untagged", "Sprites/Floor", kit::kGridOrder);
    paintGround(grid, false);
    const kit::PlayFieldTemplates templates = kit::pictureTemplates(scene, "BGInLevel");
    SceneObject* worker = kit::pictureWorker(scene);
    worker->addComponent<LevelMove>();

    SceneObject* holder = scene.createObject("captureLevelImage");
    holder->setActive(false);
    auto* tool = holder->addComponent<captureLevelImage>();
    tool->BG = grid;
    tool->BGInLevel = templates.floor;
    tool->InsideFloor = templates.floor;
    tool->Target = templates.target;
    tool->Wall = templates.wall;
    tool->Box = templates.box;
    holder->addComponent<CaptureProgress>()->tool = tool;
    holder->setActive(true);
}

}  // namespace

CW_SCENE("CaptureLevelImages", "developer tool: writes the thumbnail of every level as Level<n>.png",
         buildCaptureScene);
