#pragma once
// What the play controller and the thumbnail capture share when they read and build a level: both
// read it exactly the same way into fields of the same names, so one template serves them.
#include <cstdint>
#include <string>

#include "Engine.h"
#include "Log.h"
#include "Resources.h"
#include "play/LevelMove.h"
#include "puzzle/LevelText.h"
#include "render/Renderer.h"

/// Reads level `r.currentLevel` from its pack text into the reader's fields, resets the per-level
/// state through `r.ObjectReset()` and puts the worker on its start cell.
template <class Reader>
void readLevelInto(Reader& r) {
    std::string text;
    const std::string resource = cw::puzzle::packResourceName(r.currentLevel);
    if (!resource.empty())
        if (auto loaded = cw::Resources::loadText(resource)) text = std::move(*loaded);
    r.leveldatabyline = cw::puzzle::splitLines(text);
    r.ObjectReset();

    cw::puzzle::LevelBlock block = cw::puzzle::readLevelBlock(r.leveldatabyline, r.currentLevel);
    r.CurrentLevelData = std::move(block.data);
    r.CurrentLevelSolution = std::move(block.solution);
    if (block.found) {
        r.CurrentLevelAuthor = std::move(block.author);
        r.CurrentLevelBestMove = static_cast<int32_t>(r.CurrentLevelSolution.size());
    }
    r.currentLeveldatabyline = std::move(block.rows);
    r.DimensionZ = block.dimensionZ;
    r.DimensionX = block.dimensionX;
    r.StartPositionX = block.startPositionX;
    r.StartPositionZ = block.startPositionZ;

    // Every row holding a worker is logged and moves the worker, so the lowest one wins.
    for (int row = 0; row < r.DimensionZ; ++row) {
        const std::size_t c = r.currentLeveldatabyline[row].find_first_of("@+");
        if (c == std::string::npos) continue;
        const float x = static_cast<float>(r.StartPositionX + 2 * static_cast<int>(c));
        const float y = static_cast<float>(r.StartPositionZ - 2 * row);
        cw::log::info("Player Position:" + cw::puzzle::formatPlayerPosition(x, y));
        if (cw::SceneObject* worker = cw::findWithTag("Player")) {
            worker->setEulerAngles(cw::Vec3(0, 0, 0));
            worker->setPosition(cw::Vec3(x, y, 0));
        }
        r.CurrentLevelPlayerOriginalPosition = cw::Vec3(x, y, 0);
        if (LevelMove::Instance) LevelMove::Instance->pos = cw::Vec3(x, y, 0);
    }
}

/// Gives a built wall or box the drawing order of its map row, so lower rows cover upper ones.
inline void setRowOrder(cw::SceneObject* object, int row) {
    if (!object) return;
    if (auto* sprite = object->getComponent<cw::SpriteRenderer>()) sprite->sortingOrder = row;
}
