/*
 * Links a level tile to the start scene's controller: the number is parsed from the tile's name on
 * creation, and a tap passes it on.
 */
#include "frontend/StartLevel.h"

#include <string>

#include "Log.h"
#include "frontend/StartControl.h"

void StartLevel::onCreate() {
    const std::string& name = gameObject()->name;
    // "Level (" is 7 characters and ")" closes the name.
    if (name.size() < 9) return;
    try {
        // For "Level (12)", 10 characters long, this takes 2 characters from position 7: "12".
        level = std::stoi(name.substr(7, name.size() - 8));
    } catch (const std::exception&) {
        cw::log::warning("Level tile \"" + name + "\" holds no tile number");
    }
}

void StartLevel::startLevel() {
    if (StartControl* start = StartControl::control.get()) start->StartLevel(level);
}
