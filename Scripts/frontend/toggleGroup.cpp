/*
 * Wraps the group's own search for its first active toggle with a null check.
 */
#include "frontend/toggleGroup.h"

#include "ui/Widgets.h"

cw::UIToggle* toggleGroup::GetActive(cw::UIToggleGroup* aGroup) {
    return aGroup ? aGroup->firstActive() : nullptr;
}
