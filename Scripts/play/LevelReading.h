#pragma once
// Reading one box-puzzle level for a scene: the pack text, the level's block and its layout, and the
// worker put on its start cell. The play controller and the thumbnail capture hold the results as the
// same fields, declared once here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Math.h"
#include "collections/Shelf.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/LevelText.h"

/// One level as read: the whole pack text by lines, the level's block and the layout of its rows.
struct LevelRead {
    std::vector<std::string> lines;
    cw::puzzle::LevelBlock block;
    cw::puzzle::LevelLayout layout;
};

/// Loads the pack text of `level` and reads the level's block; a level outside 1..750 or a missing
/// pack reads as a block that is not found.
LevelRead readPackLevel(int32_t level);

/// The data folder's shelf of the player's own collections.
cw::collections::Shelf ownShelf();

/// A level of the player's own collections read as the pack reader reads a shipped one: its rows as
/// the block's map, our solver's reference (when found) as its solution. A level that is not on the
/// shelf reads as a block that is not found. `collectionTitle` and `levelTitle` receive the titles.
LevelRead readOwnLevel(const cw::collections::OwnLevel& level, std::string* collectionTitle = nullptr,
                       std::string* levelTitle = nullptr);

/// Puts the worker on the layout's start cell as the reader does, row by row: for every row holding
/// a worker a log line "Player Position:(x, y)", the object tagged "Player" turned straight and moved
/// there, and `LevelMove`'s target position set. The start position, or nothing without a worker.
std::optional<cw::Vec3> placeWorker(const cw::puzzle::LevelLayout& layout);

/// The reader's results under the names the play controller and the thumbnail capture share.
struct LevelReaderFields {
    int32_t DimensionX = 0, DimensionZ = 0;
    std::vector<std::string> leveldatabyline, currentLeveldatabyline;
    std::string CurrentLevelData, CurrentLevelSolution;
    int32_t CurrentLevelBestMove = 0;
    cw::Vec3 CurrentLevelPlayerOriginalPosition{0, 0, 0};
    std::string CurrentLevelAuthor;
    int32_t StartPositionX = 0, StartPositionZ = 0;
    /// The level last read; the size, rows and start positions above are copied from it.
    cw::puzzle::LevelLayout layout;

    /// Copies a read into the fields and puts the worker on its start cell. A block that was not found
    /// keeps `CurrentLevelAuthor` and `CurrentLevelBestMove`; a map without a worker keeps
    /// `CurrentLevelPlayerOriginalPosition`.
    void takeRead(LevelRead read);
};
