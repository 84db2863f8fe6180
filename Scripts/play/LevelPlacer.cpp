/*
 * Builds a level's scene objects by cloning templates cell by cell. `placeLevel` walks the layout
 * and hands a cell's template to `copy`, which shifts, rotates and names the clone and raises the
 * counter it was given. Walls and boxes then take their row as sorting order through
 * `setRowOrder`. Counters and extents are references into the caller's data, so a build carries on
 * from the values found there.
 */
#include "play/LevelPlacer.h"

#include <algorithm>

#include "Engine.h"
#include "render/Renderer.h"

using namespace cw;
using puzzle::CellKind;

namespace {

/// Lower rows cover upper ones.
void setRowOrder(SceneObject* object, int row) {
    // A missing template makes `copy` return null, and that null is passed straight in here.
    if (!object) return;
    if (auto* sprite = object->getComponent<SpriteRenderer>()) sprite->sortingOrder = row;
}

}  // namespace

void paintGround(SceneObject* tile, bool inside) {
    if (!tile) return;
    if (auto* sprite = tile->getComponent<SpriteRenderer>()) sprite->color = inside ? Color::white() : kGroundTint;
}

LevelPlacer::LevelPlacer(const SceneObject& holder, int32_t level, Vec3 offset)
    : rotation_(holder.rotation()), prefix_("Level" + std::to_string(level)), offset_(offset) {}

SceneObject* LevelPlacer::copy(const Ref<SceneObject>& original, Vec3 at, const char* suffix, int32_t& count) const {
    if (!original) return nullptr;
    SceneObject* copy = instantiate(*original, at + offset_, rotation_);
    // The name takes the count before it rises: with level 7 and a count of 0, the first wall is
    // "Level7_WallObject0" and the next ends in 1.
    copy->name = prefix_ + suffix + std::to_string(count);
    ++count;
    return copy;
}

void LevelPlacer::placeLevel(const puzzle::LevelLayout& layout, const LevelPieces& pieces,
                             LevelBuildFields fields) const {
    if (pieces.insideFloor) {
        const std::vector<bool> inside = layout.insideCells();
        // Floor pieces are numbered from 0 in each build, apart from the caller's counters.
        int32_t floors = 0;
        for (int row = 0; row < layout.height; ++row)
            for (int col = 0; col < layout.width; ++col)
                if (inside[static_cast<std::size_t>(row) * layout.width + col])
                    copy(pieces.insideFloor,
                         Vec3(static_cast<float>(layout.worldX(col)), static_cast<float>(layout.worldY(row)), 0),
                         "_FloorObject", floors);
    }
    for (int row = 0; row < layout.height; ++row) {
        for (int col = 0; col < layout.width; ++col) {
            const CellKind kind = layout.at(row, col);
            const Vec3 at(static_cast<float>(layout.worldX(col)), static_cast<float>(layout.worldY(row)), 0);
            switch (kind) {
                case CellKind::Wall:
                    setRowOrder(copy(pieces.wall, at, "_WallObject", fields.walls), row);
                    break;
                case CellKind::Target:
                case CellKind::WorkerOnTarget:
                    copy(pieces.target, at, "_TargetObject", fields.targets);
                    break;
                case CellKind::BoxOnTarget:
                    copy(pieces.target, at, "_TargetObject", fields.targets);
                    setRowOrder(copy(pieces.box, at, "_BoxObject", fields.boxes), row);
                    break;
                case CellKind::Box: {
                    // `copy` raises the counter it receives, so it gets a local one. With 3
                    // targets placed, the floor piece ends in 3 and the next target still does
                    // too.
                    int32_t shared = fields.targets;
                    copy(pieces.floorUnderBox, at, "_BGObject", shared);
                    setRowOrder(copy(pieces.box, at, "_BoxObject", fields.boxes), row);
                    break;
                }
                default:
                    break;
            }
        }
    }
    // Extents only widen, so the caller's starting values stay wherever they already lie further
    // out than the walls.
    fields.minX = std::min(fields.minX, layout.walls.minX);
    fields.maxX = std::max(fields.maxX, layout.walls.maxX);
    fields.minY = std::min(fields.minY, layout.walls.minY);
    fields.maxY = std::max(fields.maxY, layout.walls.maxY);
}
