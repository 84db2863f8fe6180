/*
 * Builds the game's description afresh on each call, with the key help as one string joined from
 * adjacent literals.
 */
#pragma once
// What the engine is told of this game: its name, its program name and the scene a run opens.
#include "Engine.h"

// The named fields must stay in the order AppDescription declares them, or this does not compile.
// Each line of the key help carries its own line break and pads the key names to a common column.
inline cw::AppDescription cratewiseApp() {
    return {.title = "Cratewise",
            .program = "cratewise",
            .firstScene = "Start",
            .keys = "  Arrows             walk and push; held, the worker walks on (the gamepad's d-pad too)\n"
                    "  U, Z, Backspace    undo; held, it undoes on\n"
                    "  Y, Ctrl+Shift+Z    redo\n"
                    "  H                  hint (asks before it spends a diamond)\n"
                    "  N, Enter           next level on the completed panel; Enter answers a popup\n"
                    "  Escape             close a popup, back a page, leave a level for the menu\n"
                    "  F                  level page: ring the first unsolved level\n"
                    "  Page Up/Down       level page: scroll a page; Home and End: first and last row\n"
                    "  F11                full screen\n"
                    "  F1, ?              the list of keys in the game\n"};
}
