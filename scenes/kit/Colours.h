#pragma once
// The colours of the game's look, declared once for every scene: the kit's own, the editors' and the
// tool screens'.
#include "render/Color.h"

namespace cw::kit {

/// Dark text on the light panels.
constexpr Color kInk = Color::rgb(0x2E2A3D);
constexpr Color kWhite = Color::white();
constexpr Color kCream = Color::rgb(0xFFF6E5);
/// Titles and the diamond line.
constexpr Color kGold = Color::rgb(0xFFC83D);
/// The dim veil of a message box.
constexpr Color kVeil = Color(0.11f, 0.09f, 0.19f, 0.62f);
/// What the camera shows round the board of the play, line-puzzle and sliding scenes.
constexpr Color kSurround = Color::rgb(0x2B3047);
/// Round a developer tool's log.
constexpr Color kToolSurround = Color::rgb(0x232845);
/// Light text on the dark surround.
constexpr Color kPaper = Color::rgb(0xF4F6FB);
/// Captions and counts on the dark surround.
constexpr Color kCaption = Color::rgb(0xC9D3E6);
/// The plate of a flat button; the bright one of the selected button, and bright read-outs.
constexpr Color kButton = Color::rgb(0x6A78A8);
constexpr Color kHighlight = Color::rgb(0xFFD166);
/// The plate under a board or a list, and a card on it.
constexpr Color kPlate = Color::rgb(0x1C2033);
constexpr Color kCard = Color::rgb(0x3A4266);

}  // namespace cw::kit
