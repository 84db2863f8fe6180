#pragma once
// What the engine is told of this game: its name, its program name and the scene a run opens.
#include "Engine.h"

inline cw::AppDescription cratewiseApp() {
    return {.title = "Cratewise", .program = "cratewise", .firstScene = "Start"};
}
