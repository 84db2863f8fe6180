// Developer scene of the thumbnail capture: the tool with its templates in the play field's look, the
// worker, the camera "Main Camera" and the light "Directional Light". Headless, it prints a progress
// line and ends the run after the last picture; with a window it stays on level 750.
#include <unistd.h>
#include <cstdio>
#include <string>

#include "Engine.h"
#include "Scene.h"
#include "kit/Colours.h"
#include "kit/PlayField.h"
#include "play/LevelMove.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "tools/CaptureProgress.h"
#include "tools/captureLevelImage.h"

using namespace cw;

namespace {

void buildCaptureScene(Scene& scene) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->localPosition = Vec3(0, 0, -10);
    auto* camera = cameraObject->addComponent<Camera>();
    camera->orthographic = true;
    camera->backgroundColor = kit::kSurround;
    scene.createObject("Directional Light")->addComponent<Light>();

    // The grid stays for the whole run (its tag is not one the clean step takes); the floor pieces
    // under boxes go with their level.
    SceneObject* grid = kit::spriteTemplate(scene, "BG", "Untagged", "Sprites/Floor", kit::kGridOrder);
    const kit::PlayFieldTemplates templates = kit::pictureTemplates(scene, "BGInLevel");
    SceneObject* worker = kit::pictureWorker(scene);
    worker->addComponent<LevelMove>();

    SceneObject* holder = scene.createObject("captureLevelImage");
    holder->setActive(false);
    auto* tool = holder->addComponent<captureLevelImage>();
    tool->BG = grid;
    tool->BGInLevel = templates.floor;
    tool->Target = templates.target;
    tool->Wall = templates.wall;
    tool->Box = templates.box;
    holder->addComponent<CaptureProgress>()->tool = tool;
    holder->setActive(true);
}

}  // namespace

CW_SCENE("CaptureLevelImages", "developer tool: writes the thumbnail of every level as Level<n>.png",
         buildCaptureScene);
