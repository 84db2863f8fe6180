/*
 * Labels a page of level buttons and opens the chosen level, handing its number to the next scene
 * through the shared Settings object.
 */
#include "frontend/SelectLevel.h"

#include <string>

#include "Engine.h"
#include "frontend/Settings.h"
#include "ui/Widgets.h"

using namespace cw;

void SelectLevel::onStart() {
    // Until this runs the total is 0, and showLevels would take any page after the first for the
    // last.
    totalPages = 4;
}

void SelectLevel::showLevels() {
    for (int i = 0; i < 30; ++i) {
        SceneObject* label = find("Text" + std::to_string(i));
        if (auto* text = label ? label->getComponent<UIText>() : nullptr)
            text->text = std::to_string(currentStartLevel + i);
    }
    bool left = true, right = true;
    if (currentPage == 1) {
        left = false;
    } else if (currentPage >= totalPages) {
        right = false;
    }
    if (SceneObject* arrow = connected(*this, LevelLeft, "LevelLeft")) arrow->setActive(left);
    if (SceneObject* arrow = connected(*this, LevelRight, "LevelRight")) arrow->setActive(right);
}

void SelectLevel::StartLevel(int32_t levelnumber) {
    // With a page starting at 31, button 4 selects level 35.
    if (Settings::control) Settings::control->SelectedLevel = levelnumber + currentStartLevel;
    Engine::current().loadScene("Game3D");
}
