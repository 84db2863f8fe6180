/*
 * Builds the sliding puzzle's board, shuffles it and watches for its completion. `onStart` lays
 * out the tiles and starts `JugglePuzzle`, which ends by starting `CheckForComplete`. Presses and
 * shuffle steps take the same path: a tile calls `GetTargetLocation`, which looks for the empty
 * slot in the four neighbouring places and trades places with it. Tiles stay stored by home place,
 * while `GridLocation` tells where each one is now, so finding the slot means scanning the tiles.
 */
#include "utilities/ST_PuzzleDisplay.h"

#include "Engine.h"
#include "Log.h"
#include "utilities/ST_PuzzleTile.h"
#include "utilities/SlidingTileGrid.h"

using namespace cw;

namespace {
// A 3 x 3 board gets 20 x 9 = 180 slide requests, which takes at least 3.6 s.
constexpr int kShuffleRounds = 20;
}  // namespace

void ST_PuzzleDisplay::onStart() {
    // Sizes below 1 must stop here, since the layout divides by both and sizes its vectors with
    // them.
    if (Width < 1 || Height < 1) {
        // No tile, no empty slot: there is nothing to cut, shuffle or complete.
        log::warning("ST_PuzzleDisplay: Width and Height must be at least 1 (" + std::to_string(Width) +
                     " x " + std::to_string(Height) + ")");
        return;
    }
    CreatePuzzleTiles();
    startTask(JugglePuzzle());
}

void ST_PuzzleDisplay::onFrame() {
    gameObject()->localPosition = PuzzlePosition;
    gameObject()->localScale = PuzzleScale;
}

// Bounds come from the array, not from `Width` and `Height`, so a call before the tiles are built
// gives null. `i` and `j` are a home place, not where the tile stands now.
ST_PuzzleTile* ST_PuzzleDisplay::tileAt(int i, int j) const {
    if (i < 0 || j < 0 || i >= static_cast<int>(TileDisplayArray.size())) return nullptr;
    const auto& column = TileDisplayArray[i];
    if (j >= static_cast<int>(column.size())) return nullptr;
    SceneObject* o = column[j].get();
    return o ? o->getComponent<ST_PuzzleTile>() : nullptr;
}

// ---- building -------------------------------------------------------------------------------------

void ST_PuzzleDisplay::CreatePuzzleTiles() {
    TileDisplayArray.assign(Width, std::vector<Ref<SceneObject>>(Height));
    Scale = Vec3(1.0f / static_cast<float>(Width), 1.0f, 1.0f / static_cast<float>(Height));
    SceneObject* tileTemplate = Tile.get();
    if (!tileTemplate) {
        log::warning("ST_PuzzleDisplay: no Tile template");
        return;
    }
    // Set on the template itself, before the copies are made from it.
    tileTemplate->localScale = Scale;
    const Quat rotation = quatFromEuler(Vec3(90.0f, -180.0f, 0.0f));
    for (int j = Height - 1; j >= 0; --j) {
        for (int i = 0; i < Width; ++i) {
            // With 3 columns and a separation of 0.5 the columns stand at x = -3.5, 0 and 3.5.
            Position = slidingtiles::homePosition(i, j, Width, Height, SeperationBetweenTiles);
            SceneObject* copy = instantiate(*tileTemplate, Vec3(0, 0, 0), rotation);
            TileDisplayArray[i][j] = copy;
            copy->setParent(gameObject(), true);
            if (auto* tile = copy->getComponent<ST_PuzzleTile>()) {
                tile->ArrayLocation = tile->GridLocation = Vec2(static_cast<float>(i), static_cast<float>(j));
                tile->TargetPosition = Position;
                tile->startTask(tile->UpdatePosition());
            }
            if (auto* renderer = copy->getComponent<Renderer>()) {
                // Each tile needs a material of its own because its offset picks its part of the
                // picture: tile (1, 2) of a 3 x 3 board starts at (1/3, 2/3) and spans a third
                // each way.
                auto material = std::make_shared<Material>(PuzzleShader, PuzzleImage);
                material->mainTextureOffset = Vec2(static_cast<float>(i) / static_cast<float>(Width),
                                                   static_cast<float>(j) / static_cast<float>(Height));
                material->mainTextureScale =
                    Vec2(1.0f / static_cast<float>(Width), 1.0f / static_cast<float>(Height));
                renderer->material = std::move(material);
            }
        }
    }
}

// ---- shuffle and completion -----------------------------------------------------------------------

Task ST_PuzzleDisplay::JugglePuzzle() {
    co_await wait(1.0);
    // Only the flag changes here; the slot is hidden when a run of its `UpdatePosition` comes to
    // rest, which the first shuffle request starts.
    if (ST_PuzzleTile* slot = tileAt(0, 0)) slot->Active = false;
    co_await wait(1.0);
    for (int round = 0; round < kShuffleRounds; ++round)
        for (int j = 0; j < Height; ++j)
            for (int i = 0; i < Width; ++i) {
                if (ST_PuzzleTile* tile = tileAt(i, j)) tile->ExecuteAdditionalMove();
                co_await wait(0.02);
            }
    // Started only after the shuffle, as the freshly laid out board would already count as
    // complete.
    startTask(CheckForComplete());
}

Task ST_PuzzleDisplay::CheckForComplete() {
    while (true) {
        if (Complete) {
            log::info("Puzzle Complete!");
            co_return;
        }
        // Assumed true until a tile objects; the verdict is read on the next pass. The empty slot
        // has to be home as well.
        Complete = true;
        for (int j = 0; j < Height; ++j)
            for (int i = 0; i < Width; ++i)
                if (ST_PuzzleTile* tile = tileAt(i, j); tile && !tile->CorrectLocation) Complete = false;
        // Checked once the frame's glides have run, so the line comes one frame after the last arrival.
        co_await endOfFrame();
    }
}

// ---- slides ---------------------------------------------------------------------------------------

Vec3 ST_PuzzleDisplay::GetTargetLocation(ST_PuzzleTile* thisTile) {
    const int x = static_cast<int>(thisTile->GridLocation.x), y = static_cast<int>(thisTile->GridLocation.y);
    ST_PuzzleTile* h = CheckIfWeCanMove(x, y, thisTile);
    if (h == thisTile) return thisTile->TargetPosition;
    // The slot's target is saved before it is overwritten, and the caller stores the result in
    // `thisTile` only after the slot has taken the old one. A tile at x = 0 beside a slot at x =
    // -3.5 thus ends with the two values exchanged.
    const Vec3 p = h->TargetPosition;
    slidingtiles::swapPlaces(*thisTile, *h);
    h->TargetPosition = thisTile->TargetPosition;
    h->startTask(h->UpdatePosition());
    return p;
}

ST_PuzzleTile* ST_PuzzleDisplay::CheckIfWeCanMove(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile) {
    // Getting `thisTile` back means "no slot on that side". The empty slot itself finds none and
    // stays put.
    if (ST_PuzzleTile* t = CheckMoveLeft(Xpos, Ypos, thisTile); t != thisTile) return t;
    if (ST_PuzzleTile* t = CheckMoveRight(Xpos, Ypos, thisTile); t != thisTile) return t;
    if (ST_PuzzleTile* t = CheckMoveDown(Xpos, Ypos, thisTile); t != thisTile) return t;
    if (ST_PuzzleTile* t = CheckMoveUp(Xpos, Ypos, thisTile); t != thisTile) return t;
    return thisTile;
}

namespace {
// The lambda refers to the board, so it must not outlive it.
auto tilesOf(const ST_PuzzleDisplay& board) {
    return [&board](int i, int j) { return board.tileAt(i, j); };
}
}  // namespace

ST_PuzzleTile* ST_PuzzleDisplay::CheckMoveLeft(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile) {
    return slidingtiles::emptySlotBeside(Width, Height, tilesOf(*this), Xpos, Ypos, -1, 0, thisTile);
}
ST_PuzzleTile* ST_PuzzleDisplay::CheckMoveRight(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile) {
    return slidingtiles::emptySlotBeside(Width, Height, tilesOf(*this), Xpos, Ypos, 1, 0, thisTile);
}
// Down is the lower row number, which lies at smaller z.
ST_PuzzleTile* ST_PuzzleDisplay::CheckMoveDown(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile) {
    return slidingtiles::emptySlotBeside(Width, Height, tilesOf(*this), Xpos, Ypos, 0, -1, thisTile);
}
ST_PuzzleTile* ST_PuzzleDisplay::CheckMoveUp(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile) {
    return slidingtiles::emptySlotBeside(Width, Height, tilesOf(*this), Xpos, Ypos, 0, 1, thisTile);
}

// Finds the empty slot only: a place held by an active tile gives `thisTile`.
ST_PuzzleTile* ST_PuzzleDisplay::GetTileAtThisGridLocation(int32_t x, int32_t y, ST_PuzzleTile* thisTile) {
    return slidingtiles::emptySlotAt(Width, Height, tilesOf(*this), x, y, thisTile);
}

// On a 3 x 3 board index 5 gives (2, 1); index 10 runs out of rows and gives (1, 3), off the
// board.
Vec2 ST_PuzzleDisplay::ConvertIndexToGrid(int32_t index) {
    return slidingtiles::convertIndexToGrid(index, Width, Height);
}
