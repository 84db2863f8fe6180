#pragma once
#include "Math.h"

namespace cw::Screen {

/// Size in pixels of what is drawn: the window's drawable area (high-DPI pixels), or the headless
/// surface; before any window exists, the device's screen size.
int width();
int height();
/// Window mode. Fullscreen uses the desktop's resolution; F11 toggles it.
bool fullscreen();
void setFullscreen(bool on);

}  // namespace cw::Screen
