/*
 * Copies one entry of the wording table into the object's text component on creation, if it has
 * one.
 */
#include "frontend/featureImageWording.h"

#include "frontend/Settings.h"
#include "ui/Widgets.h"

void featureImageWording::onCreate() {
    if (auto* text = gameObject()->getComponent<cw::UIText>()) text->text = Settings::getWording(index);
}
