#include "linepuzzle/CreateLevels.h"

#include <algorithm>
#include <cctype>

#include "Log.h"
#include "Resources.h"
#include "Scene.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "linepuzzle/LineTouch.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"
#include "ui/Widgets.h"

using namespace cw;
using namespace cw::linepuzzle;

Ref<CreateLevels> CreateLevels::control;

namespace {

// Cuts white space at the end only, so leading characters of the first row keep their columns. The
// cast matters because `std::isspace` is undefined for negative `char` values.
std::string trimEnd(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(0, end);
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------------

void CreateLevels::onCreate() {
    claimInstance(control, this);
}

void CreateLevels::onStart() {
    // A second controller has removed its own object and does nothing else.
    if (control.get() != this) return;
    if (SettingsPopup* popup = connected(*this, LevelCompleted, "LevelCompleted")) popup->Close();
    if (UIText* t = connected(*this, Titletext, "Titletext")) t->text = "Level " + std::to_string(levelNumber());
    CreateLevel();
    if (!levelRead_) return;
    if (UIText* t = connected(*this, Dimensiontext, "Dimensiontext"))
        t->text = std::to_string(Dimension) + "x" + std::to_string(Dimension);
    runLineStep([&] { checkLevelCompleted(); });
}

void CreateLevels::onFrame() {
    if (control.get() != this) return;
    playFrame();
}

void CreateLevels::onLateFrame() {
    if (levelRead_) refitOnResize();
}

// ---- the level and the board -----------------------------------------------------------------------

int32_t CreateLevels::levelNumber() {
    Settings* settings = Settings::control.get();
    if (!settings) return 1;
    // The clamped number is written back, so a stored 0 becomes 1 and a stored 60 becomes 50 for
    // later readers too.
    settings->SelectedLevel = std::clamp(settings->SelectedLevel, 1, kLastLevel);
    return settings->SelectedLevel;
}

void CreateLevels::CreateLevel() {
    levelRead_ = false;
    const int32_t level = levelNumber();
    const auto text = Resources::loadText("LinkLevels");
    if (!text) {
        log::error("LinkLevels: the level text cannot be read");
        return;
    }
    leveldatabyline = splitPackLines(*text);
    const LinkLevelBlock block = readLinkLevel(leveldatabyline, level);
    if (!block.error.empty()) {
        log::error(block.error);
        return;
    }
    CurrentLevelData += block.data;
    CurrentLevelValues += block.values;
    CurrentLevelSolution += block.solution;
    currentLeveldatabyline = cw::puzzle::splitLines(trimEnd(CurrentLevelData));
    placeBoard(currentLeveldatabyline);
    // The cells are the rows joined and trimmed; the side comes from their count.
    GameData = toCells(cw::puzzle::trimWhite(CurrentLevelValues));
    Dimension = dimensionFor(GameData.size());
    StartPositionX = startPositionXFor(Dimension);
    StartPositionY = startPositionYFor(Dimension);
    levelRead_ = true;
    if (GameData.empty()) {
        // Nothing to fit and nothing to solve: the camera stays, no solved panel opens.
        log::warning("Level " + std::to_string(level) + " has no cells");
        return;
    }
    fitCamera();
}

void CreateLevels::checkLevelCompleted() {
    const Completion c = rules().completion();
    // The counter shows the joined lines also on the solved board (the last join would otherwise
    // leave it one short under the solved panel).
    if (UIText* t = connected(*this, Linestext, "Linestext")) t->text = LineRules::linesText(c, Moves);
    if (c.solved() && !GameData.empty()) {
        if (SettingsPopup* popup = connected(*this, LevelCompleted, "LevelCompleted")) popup->Open();
    }
}

// ---- level operations --------------------------------------------------------------------------------

void CreateLevels::NextLevel() {
    if (Settings* s = Settings::control.get())
        s->SelectedLevel = std::clamp(s->SelectedLevel + 1, 1, kLastLevel);
    Restart();
}

void CreateLevels::PreviousLevel() {
    if (Settings* s = Settings::control.get())
        s->SelectedLevel = std::clamp(s->SelectedLevel - 1, 1, kLastLevel);
    Restart();
}
