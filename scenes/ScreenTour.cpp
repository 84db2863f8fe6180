// Developer scene "ScreenTour": opens every page of the game and every popup of the level screen in
// turn, writes a picture of each to the data directory ("tour-NN-name.png") and ends the run. The
// screen matrix script (tools/screen_matrix/) runs it at every screen shape and language, so that each
// layout can be looked at without playing to it by hand. Best run with local adverts that always fill
// at once (CRATEWISE_ADS_FILL_RATE=1, CRATEWISE_ADS_LATENCY=0), so the advert cards can be shown.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Scene.h"
#include "ads/AdControl.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "frontend/StartControl.h"
#include "frontend/Wording.h"
#include "play/LevelControl.h"
#include "play/LevelHint.h"
#include "play/LevelMove.h"
#include "play/PlayResume.h"
#include "play/UI_Level.h"
#include "render/ScreenCapture.h"
#include "tools/ScreenTour.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

void buildScreenTour(Scene&) {
    Engine& engine = Engine::current();
    // The tour lives in the persistent scene, not in the one passed in, because its first step
    // loads another scene and it has to outlast that.
    engine.persistentScene().createObject("ScreenTour")->addComponent<ScreenTour>();
}

}  // namespace

CW_SCENE("ScreenTour", "developer: a picture of every page and popup in turn, then the end of the run",
         buildScreenTour);
