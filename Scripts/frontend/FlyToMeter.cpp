#include "FlyToMeter.h"

#include <algorithm>

#include "Engine.h"

void FlyToMeter::onFrame() {
    cw::SceneObject* target = cw::connected(*this, meter, "meter");
    if (!target) return;  // a missing destination is a scene error; nothing moves
    float t = std::clamp(static_cast<float>(cw::Time::deltaTime()) * 1.5f, 0.0f, 1.0f);
    cw::Vec3 here = gameObject()->position();
    gameObject()->setPosition(here + (target->position() - here) * t);
}
