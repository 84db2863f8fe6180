// The play scene opened in the tilted perspective view: the scene "Game" as its own builder makes it,
// with its view starting tilted.
#include "Engine.h"
#include "Game.h"
#include "Scene.h"
#include "play/PlayView.h"

using namespace cw;

namespace {

void buildGame3D(Scene& scene) {
    buildGameScene(scene);
    if (SceneObject* controller = scene.find("LevelControl"))
        if (auto* view = controller->getComponent<PlayView>()) view->startIn(PlayView::View::Tilted);
}

}  // namespace

CW_SCENE("Game3D", "the play scene in the tilted perspective view (opened by the level chooser)",
         buildGame3D);
