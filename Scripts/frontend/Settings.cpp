#include "frontend/Settings.h"

#include <algorithm>
#include <cmath>

#include "Device.h"
#include "Engine.h"
#include "Log.h"
#include "Resources.h"
#include "frontend/Wording.h"

using namespace cw;

Ref<Settings> Settings::control;

bool Settings::IsTablet() {
    const float width = static_cast<float>(Device::screenWidth());
    const float height = static_cast<float>(Device::screenHeight());
    if (std::max(width, height) < 800.0f) return false;
    const std::string platform = Device::platform();
    if (platform != "android" && platform != "ios") return false;
    // A density of 0 divides to infinity: such a screen counts as a tablet.
    const float dpi = Device::dpi();
    const float w = width / dpi, h = height / dpi;
    return std::sqrt(w * w + h * h) >= 6.5f;
}

float Settings::joystickSizeForScreen() {
    if (IsTablet()) return 8.0f;
    const float ratio =
        static_cast<float>(Device::screenHeight()) / static_cast<float>(Device::screenWidth());
    return ratio > 0.67f ? 8.0f : 12.0f;
}

void Settings::onCreate() {
    if (claimInstance(control, this)) dontDestroyOnLoad(gameObject());
    IsSoundEnable = true;
    IsMusicEnable = true;
    JoystickSize = joystickSizeForScreen();
}

void Settings::onScreenResize() {
    JoystickSize = joystickSizeForScreen();
}

float Settings::moveTimeScale() {
    if (!control) return 1.0f;
    switch (control->moveSpeed) {
        case MoveSpeed::Fast:
            return 0.4f;
        case MoveSpeed::Instant:
            return 0.0f;
        default:
            return 1.0f;
    }
}

std::string Settings::getWording(int32_t index) {
    const auto language = wording::languageForTag(Device::systemLanguage());
    if (auto text = wording::lookup(language, index)) return std::string(*text);
    log::error("Wording index " + std::to_string(index) + " is out of range for " +
               std::string(wording::languageName(language)));
    return {};
}

std::string Settings::getExtraText(wording::Extra entry) {
    return std::string(wording::extraText(wording::languageForTag(Device::systemLanguage()), entry));
}

std::string Settings::autoSolvingPictureName() {
    std::string name = getWording(wording::kAutoSolvingPicture);
    if (Resources::findFile(name, {".png", ".svg"})) return name;
    const std::string fallback(wording::kFallbackAutoSolvingPicture);
    log::warning("Auto-solving picture \"" + name + "\" is missing; showing \"" + fallback + "\"");
    return fallback;
}
