#include "frontend/featureImageWording.h"

#include "engine/ui/Widgets.h"
#include "frontend/Settings.h"

void featureImageWording::onCreate() {
    if (auto* text = gameObject()->getComponent<cw::UIText>()) text->text = Settings::getWording(index);
}
