#pragma once
// A line-puzzle board drawn into a picture, for the tiles of the line mode's level chooser: the cells
// on a dark plate, the endpoints as dots and, for a solved level, its lines.
#include <string>

#include "render/Picture.h"

namespace cw::modes {

/// The board `cells` (row-major, "#", endpoints "A" to "P", covered cells "a" to "p") drawn square,
/// `pixels` wide and high. Covered cells take their line's tint, and neighbouring cells of one letter
/// are joined by its line, so a solved board shows its solution.
Picture lineBoardPicture(const std::string& cells, int pixels);

}  // namespace cw::modes
