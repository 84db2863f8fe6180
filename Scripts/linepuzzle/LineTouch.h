#pragma once
// The glue between a touch on a line-puzzle board in a scene and the drawing rules, shared by the player
// and the editors: which cell an object stands for, and a step that stops with one log line.
#include <cstdint>
#include <string>

#include "Log.h"
#include "Object.h"
#include "Ref.h"
#include "linepuzzle/LineRules.h"

namespace cw::linepuzzle {

/// The cell index an object of the board is named after ("S" or "D" + index); false for any other name.
bool cellOfObject(const SceneObject* hit, int32_t& n);

/// Runs one step of the rules; a step that stops is logged and what it changed before stays.
template <typename F>
void runLineStep(F&& step) {
    try {
        step();
    } catch (const StepStopped& e) {
        log::warning(std::string("Line step stopped: ") + e.what());
    }
}

/// A press or move step on the object `hit`: its cell goes to `step`, and `hitRef` keeps the object
/// for the rules' start and end objects.
template <typename F>
void touchLineStep(SceneObject* hit, Ref<SceneObject>& hitRef, F&& step) {
    runLineStep([&] {
        int32_t n = 0;
        if (!cellOfObject(hit, n)) throw StepStopped("\"" + (hit ? hit->name : std::string()) + "\" names no cell");
        hitRef = Ref<SceneObject>(hit);
        step(n);
    });
}

}  // namespace cw::linepuzzle
