#pragma once
#include "Object.h"

/// Marks the settings window of a scene; it carries no behaviour of its own.
class SettingWindow : public cw::ComponentOf<SettingWindow> {};
