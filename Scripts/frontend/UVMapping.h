#pragma once
#include <array>

#include "Math.h"
#include "Object.h"

/// Maps a box model's 24 vertices onto six cells of a 3 x 3 grid over its texture (the two lower
/// rows), so that one picture dresses all six faces.
class UVMapping : public cw::ComponentOf<UVMapping> {
  public:
    /// The texture coordinates of vertices 0 to 23.
    static const std::array<cw::Vec2, 24> kFaceCells;

    /// Sets the object's own mesh's texture coordinates: the table for the first 24 vertices, (0, 0)
    /// for any further ones.
    void onCreate() override;
};
