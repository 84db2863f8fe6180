#pragma once
// The one builder of a level's scene objects: copies of the wall, target and box templates on the cells
// of a layout, named and ordered as the play scene, restart, undo and the thumbnail capture expect.
#include <cstdint>
#include <string>

#include "Object.h"
#include "render/Color.h"
#include "puzzle/LevelLayout.h"

/// The templates a level's cells are copied from. A missing template places nothing.
struct LevelPieces {
    cw::Ref<cw::SceneObject> wall, target, box;
    /// Laid under a box on floor ("$") before the box; the play scene has none.
    cw::Ref<cw::SceneObject> floorUnderBox;
    /// Laid on every inside cell (`LevelLayout::insideCells`) first, over a ground-tinted grid; the
    /// play scene tints its grid instead and has none.
    cw::Ref<cw::SceneObject> insideFloor;
};

/// What a build fills: the running counts that name the copies, and the wall extents it widens.
struct LevelBuildFields {
    int32_t& walls;
    int32_t& targets;
    int32_t& boxes;
    float& minX;
    float& maxX;
    float& minY;
    float& maxY;
};

/// The tint of the ground outside a level's walls, over the floor picture: a darker, cooler slate than
/// the floor inside, so that where the worker may go shows at a glance.
inline constexpr cw::Color kGroundTint{0.56f, 0.62f, 0.74f, 1.0f};

/// Tints a background tile as floor (`inside`) or as the ground around the level.
void paintGround(cw::SceneObject* tile, bool inside);

/// Copies templates with the holder's rotation, at grid positions plus an offset, each copy named
/// "Level" + level + a kind suffix + its running count.
class LevelPlacer {
  public:
    LevelPlacer(const cw::SceneObject& holder, int32_t level, cw::Vec3 offset = cw::Vec3(0, 0, 0));

    /// One copy of `original` at `at` + offset, named by `suffix` and `count`, which then rises by one.
    /// Nothing, and no count, when the template is missing.
    cw::SceneObject* copy(const cw::Ref<cw::SceneObject>& original, cw::Vec3 at, const char* suffix,
                          int32_t& count) const;

    /// Every cell of `layout`, top row first, left to right: "#" a wall (drawing order = its row),
    /// ".", "+" a target, "*" a target then a box, "$" the floor piece (named by the targets placed so
    /// far, without raising them) then a box; boxes take their row's drawing order too. The extents
    /// widen to the layout's walls.
    void placeLevel(const cw::puzzle::LevelLayout& layout, const LevelPieces& pieces, LevelBuildFields fields) const;

  private:
    cw::Quat rotation_;
    std::string prefix_;
    cw::Vec3 offset_;
};
