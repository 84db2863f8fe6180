#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Math.h"

namespace cw::text {

/// Fonts are found through fontconfig: Noto Sans (regular and bold) first, then Droid Sans Fallback,
/// then any installed font that fontconfig names for a character none of them has. Each character
/// is drawn with the first font of that chain that has its glyph; a character no font has draws as
/// the first font's box glyph and logs one line per font and script.

/// Size in pixels of one line of text (no wrapping) at a pixel size.
Vec2 measure(std::string_view utf8, int pixelSize, bool bold = false);
/// Distance between the baselines of two lines, in pixels.
int lineHeight(int pixelSize);
/// Splits text into lines at line feeds and, when maxWidth > 0, at the last break that fits
/// (spaces; between any two CJK characters).
std::vector<std::string> wrap(std::string_view utf8, int pixelSize, bool bold, float maxWidth);
/// Width in pixels of the widest piece of the text that a line cannot break (a word; a CJK character).
int widestWord(std::string_view utf8, int pixelSize, bool bold = false);
/// The pixel size at which text fits a box of boxWidth x boxHeight pixels without cutting a word:
/// at most `pixelSize`; wrapped at the box's width when `wrap`; when `shrinkToBox` the whole block
/// fits the box too, down to `minPixelSize`. Keeping words whole wins over the minimum size.
int fitPixelSize(std::string_view utf8, int pixelSize, int minPixelSize, bool bold, bool wrap,
                 bool shrinkToBox, float boxWidth, float boxHeight);
/// Whether some font of the chain has a glyph for the character.
bool hasGlyph(char32_t codepoint, bool bold = false);
/// The characters of the text that no font has (line feeds and blanks excepted).
std::vector<char32_t> missingGlyphs(std::string_view utf8, bool bold = false);
/// Font files in the order they are tried (those found so far).
std::vector<std::string> fontFiles();
/// Decodes UTF-8 (an invalid byte reads as U+FFFD).
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace cw::text
