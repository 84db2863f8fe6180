/*
 * Keeps the shared `Completed` count in step with trigger contacts, ignoring other tags and
 * contacts made while no `LevelControl` exists.
 */
#include "play/LevelTarget.h"

#include "physics/Physics2D.h"
#include "play/LevelControl.h"

using namespace cw;

void LevelTarget::onTriggerBegin(Collider2D& other) {
    if (other.gameObject()->tag == "box" && LevelControl::control) ++LevelControl::control->Completed;
}

void LevelTarget::onTriggerEnd(Collider2D& other) {
    if (other.gameObject()->tag == "box" && LevelControl::control) --LevelControl::control->Completed;
}
