// Developer scene "BestMoveTools": the reference move counts of the "Extreme" pack, the check of the 18
// grid packs and the grid-level writer, each doing its work before the first frame. With a window the
// log lines of the run stay on screen; headless, the run ends after the first frame.
#include <deque>
#include <mutex>
#include <string>

#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "kit/ToolScreen.h"
#include "render/Camera.h"
#include "tools/GenBestMoveData.h"
#include "tools/GenBestMove_BoxPuzzle.h"
#include "tools/SelectLevelbyRule.h"

using namespace cw;

namespace {

void buildBestMoveTools(Scene& scene) {
    buildToolScreen(scene, "Best-move tools");
    scene.createObject("GenBestMove_BoxPuzzle")->addComponent<GenBestMove_BoxPuzzle>();
    scene.createObject("GenBestMoveData")->addComponent<GenBestMoveData>();
    scene.createObject("SelectLevelbyRule")->addComponent<SelectLevelbyRule>();
}

}  // namespace

CW_SCENE("BestMoveTools", "developer tool: logs the Extreme pack's move counts and checks the 18 grid packs",
         buildBestMoveTools);
