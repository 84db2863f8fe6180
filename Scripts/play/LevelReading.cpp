/*
 * Reads a level from the shipped pack or from the player's own shelf, and spreads the result over
 * the fields a scene works with. Both readers fill the same `LevelRead`, so `takeRead` does not
 * need to know the source. `takeRead` moves the strings and layout out of the read, then calls
 * `placeWorker`, which also moves the tagged scene object and sets `LevelMove`'s position.
 */
#include "play/LevelReading.h"

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Resources.h"
#include "play/LevelMove.h"

using namespace cw;

LevelRead readPackLevel(int32_t level) {
    LevelRead read;
    std::string text;
    // An empty name or a failed load leaves `text` empty, and the steps below still run on it.
    const std::string resource = puzzle::packResourceName(level);
    if (!resource.empty())
        if (auto loaded = Resources::loadText(resource)) text = std::move(*loaded);
    read.lines = puzzle::splitLines(text);
    read.block = puzzle::readLevelBlock(read.lines, level);
    read.layout = puzzle::LevelLayout::of(read.block);
    return read;
}

collections::Shelf ownShelf() {
    return collections::Shelf(Files::persistentDataPath());
}

LevelRead readOwnLevel(const collections::OwnLevel& level, std::string* collectionTitle, std::string* levelTitle) {
    LevelRead read;
    const collections::Shelf shelf = ownShelf();
    std::string error;
    auto collection = level.valid() ? shelf.load(level.folder, &error) : std::nullopt;
    if (!collection || level.number > static_cast<int>(collection->levels.size())) {
        log::warning("My levels: no level " + std::to_string(level.number) + " in \"" + level.folder + "\"" +
                     (error.empty() ? std::string() : " (" + error + ")"));
        // The failed read still carries a layout, made from one empty row. The title outputs are
        // left untouched on this path.
        read.layout = puzzle::LevelLayout::fromRows({""});
        return read;
    }
    // Level numbers count from 1, so level 1 is `levels[0]`; the check above has ruled out numbers
    // past the end.
    const collections::CollectionLevel& own = collection->levels[level.number - 1];
    if (collectionTitle) *collectionTitle = collection->title;
    if (levelTitle) *levelTitle = own.title;
    read.block.found = true;
    read.block.rows = own.rows;
    read.block.data = collections::mapText(own.rows);
    const auto references = shelf.references(level.folder);
    if (auto it = references.find(level.number); it != references.end()) read.block.solution = it->second.solution;
    read.layout = puzzle::LevelLayout::fromRows(own.rows);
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
        if (LevelMove::Instance) LevelMove::Instance->pos = Vec3(x, y, 0);
        // With several worker cells the last one wins, as each pass overwrites the position set
        // before.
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
        // The length is taken from the field because the block's own string has just been moved
        // out. A solution of 12 letters gives 12, an empty one 0.
        CurrentLevelBestMove = static_cast<int32_t>(CurrentLevelSolution.size());
    }
    // The layout must be stored before the lines below, which copy from the member and not from
    // `read`.
    layout = std::move(read.layout);
    currentLeveldatabyline = layout.rows;
    DimensionX = layout.width;
    DimensionZ = layout.height;
    StartPositionX = layout.originX;
    StartPositionZ = layout.originY;
    if (auto start = placeWorker(layout)) CurrentLevelPlayerOriginalPosition = *start;
}
