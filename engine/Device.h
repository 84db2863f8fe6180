#pragma once
#include <string>

namespace cw::Device {

/// Screen (window) size in pixels.
int screenWidth();
int screenHeight();
/// Set by the presentation layer when the window changes size, and by headless runs to stand for a
/// resize; replaces a size given on the command line.
void setScreenSize(int width, int height);
/// Pixel density in dots per inch; 0 when unknown.
float dpi();
/// "linux", "windows", "macos", "android", "ios", ...
std::string platform();
/// System language as a BCP-47-like tag ("en", "fr", "zh-Hans", "zh-Hant", "pt-BR"), read from the
/// system locale at every call unless overridden.
std::string systemLanguage();

/// The local calendar day, "YYYY-MM-DD", unless overridden (tests).
std::string today();
void setTodayOverride(const std::string& date);

void setOverrides(int width, int height, float dpi, const std::string& platform, const std::string& language,
                  bool hasWidth, bool hasDpi, bool hasPlatform, bool hasLanguage);
void setLanguageOverride(const std::string& language);
void clearOverrides();

}  // namespace cw::Device
