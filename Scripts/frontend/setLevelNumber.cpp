/*
 * Turns the number in an object's name into a label at creation, and leaves the label alone when
 * any check fails.
 */
#include "frontend/setLevelNumber.h"

#include <string>

#include "frontend/Settings.h"
#include "ui/Widgets.h"

void setLevelNumber::onCreate() {
    setNumber();
}

void setLevelNumber::setNumber() {
    if (!Settings::control || Settings::control->SelectedPack != 1) return;
    const std::string& name = gameObject()->name;
    const std::size_t close = name.find(')');
    // The digits start at index 7, after "Level (". For "Level (12)" close is 9, so two characters
    // are taken and "12" is written.
    if (name.size() < 7 || close == std::string::npos || close < 7) return;
    cw::SceneObject* child = gameObject()->findChild("number");
    cw::UIText* text = child ? child->getComponent<cw::UIText>() : nullptr;
    if (!text) return;
    try {
        text->text = std::to_string(std::stoi(name.substr(7, close - 7)));
    } catch (const std::exception&) {
    }
}
