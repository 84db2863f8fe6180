/*
 * Reads a level from its pack text and puts the result into a scene's fields. `readPackLevel`
 * builds a self-contained `LevelRead` without touching the scene; `takeRead` then moves it into
 * the fields and calls `placeWorker`, which moves the tagged worker object. The play controller's
 * glide target is updated along with it when `LevelMove::Instance` exists.
 */
#include "play/LevelReading.h"

#include "Engine.h"
#include "Log.h"
#include "Resources.h"
#include "play/LevelMove.h"

using namespace cw;

LevelRead readPackLevel(int32_t level) {
    LevelRead read;
    std::string text;
    const std::string resource = puzzle::packResourceName(level);
    // Without a name or a loaded text, `text` stays empty and the steps below still run on it.
    if (!resource.empty())
        if (auto loaded = Resources::loadText(resource)) text = std::move(*loaded);
    read.lines = puzzle::splitLines(text);
    read.block = puzzle::readLevelBlock(read.lines, level);
    read.layout = puzzle::LevelLayout::of(read.block);
    return read;
}

std::optional<Vec3> placeWorker(const puzzle::LevelLayout& layout) {
    std::optional<Vec3> start;
    for (const puzzle::GridCell& cell : layout.workerCells) {
        const auto x = static_cast<float>(layout.worldX(cell.col));
        const auto y = static_cast<float>(layout.worldY(cell.row));
        log::info("Player Position:" + puzzle::formatPlayerPosition(x, y));
        if (SceneObject* worker = findWithTag("Player")) {
            worker->setEulerAngles(Vec3(0, 0, 0));
            worker->setPosition(Vec3(x, y, 0));
        }
        // Must match the position above, or the worker would not count as at rest.
        if (LevelMove::Instance) LevelMove::Instance->pos = Vec3(x, y, 0);
        start = Vec3(x, y, 0);
    }
    return start;
}

void LevelReaderFields::takeRead(LevelRead read) {
    leveldatabyline = std::move(read.lines);
    CurrentLevelData = std::move(read.block.data);
    CurrentLevelSolution = std::move(read.block.solution);
    if (read.block.found) {
        CurrentLevelAuthor = std::move(read.block.author);
        // Measures the field, since the source was moved from above; "RRU" gives 3.
        CurrentLevelBestMove = static_cast<int32_t>(CurrentLevelSolution.size());
    }
    layout = std::move(read.layout);
    currentLeveldatabyline = layout.rows;
    DimensionX = layout.width;
    DimensionZ = layout.height;
    StartPositionX = layout.originX;
    StartPositionZ = layout.originY;
    if (auto start = placeWorker(layout)) CurrentLevelPlayerOriginalPosition = *start;
}
