// The play scene opened in the tilted perspective view: the scene "Game" as its own builder makes it,
// with every level shown in the tilted view once it is built.
#include "Engine.h"
#include "Scene.h"
#include "play/LevelControl.h"
#include "render/Camera.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

/// Keeps the tilted view: whenever a fit (the first build, the next level, a restart, an automatic
/// solution, a resize) has put the camera back to the flat view, it tilts it again before the frame is
/// drawn, unless the player chose the flat view with the view button.
class TiltedView : public ComponentOf<TiltedView> {
  public:
    void onBeforeRender() override {
        LevelControl* level = LevelControl::control.get();
        Camera* camera = Camera::main();
        if (!level || !camera || !level->IsGameMode) return;
        if (wantTilted_ && camera->orthographic) level->SwitchTo3D();
    }
    /// Runs after the view button has switched the view: the player's choice holds from now on.
    void viewChosen() {
        if (const Camera* camera = Camera::main()) wantTilted_ = !camera->orthographic;
    }

  private:
    bool wantTilted_ = true;
};

void buildGame3D(Scene& scene) {
    if (const SceneInfo* game = findScene("Game")) game->build(scene);
    auto* tilted = scene.createObject("TiltedView")->addComponent<TiltedView>();
    if (SceneObject* viewButton = scene.find("Button3D"))
        if (auto* button = viewButton->getComponent<UIButton>())
            button->onClick.addListener([view = Ref<TiltedView>(tilted)] {
                if (view) view->viewChosen();
            });
}

}  // namespace

CW_SCENE("Game3D", "the play scene in the tilted perspective view (opened by the level chooser)",
         buildGame3D);
