/*
 * Each method switches the panel's own object; checkEnable flips its current state.
 */
#include "SettingsPopup.h"

void SettingsPopup::Open() {
    gameObject()->setActive(true);
}
void SettingsPopup::Close() {
    gameObject()->setActive(false);
}
void SettingsPopup::checkEnable() {
    gameObject()->setActive(!gameObject()->activeSelf());
}
