#pragma once
#include <string>

// Where the text module finds font files: fontconfig on the desktop, the fonts bundled with the app
// in a browser.
namespace cw::fonts {

/// File of an installed family (exact family match, the bold face when asked and there), or empty.
std::string findFamily(const std::string& family, bool bold);
/// File of an installed font that has the character, or empty.
std::string findFontFor(char32_t cp);

}  // namespace cw::fonts
