#pragma once
// The sliding tile puzzle's board: cuts `PuzzleImage` into Width x Height tiles under its object, makes
// the tile of home place (0, 0) the empty slot, shuffles by a fixed sequence of slides and logs
// "Puzzle Complete!" once every tile is home again.
#include <cstdint>
#include <vector>

#include "Math.h"
#include "Object.h"
#include "render/Picture.h"
#include "render/Renderer.h"

class ST_PuzzleTile;

class ST_PuzzleDisplay : public cw::ComponentOf<ST_PuzzleDisplay> {
  public:
    cw::Picture PuzzleImage;
    int32_t Height = 3;
    int32_t Width = 3;
    cw::Vec3 PuzzleScale{1, 1, 1};
    cw::Vec3 PuzzlePosition{0, 0, 0};
    float SeperationBetweenTiles = 0.5f;
    cw::Ref<cw::SceneObject> Tile;
    cw::Shader PuzzleShader;
    /// The tiles by home place: TileDisplayArray[column][row].
    std::vector<std::vector<cw::Ref<cw::SceneObject>>> TileDisplayArray;
    cw::Vec3 Scale{1, 1, 1};
    cw::Vec3 Position{0, 0, 0};
    bool Complete = false;

    /// Lays out the tiles and starts the shuffle; a board without rows or columns does nothing.
    void onStart() override;
    /// Holds the board object at `PuzzlePosition` and `PuzzleScale`.
    void onFrame() override;

    void CreatePuzzleTiles();
    /// Makes the empty slot after 1 s, then from 2 s sends every tile 20 slide requests, 0.02 s apart.
    cw::Task JugglePuzzle();
    /// At the end of each frame: logs once, the frame after every tile was found home.
    cw::Task CheckForComplete();
    /// Where `thisTile` is to go: when the empty slot is beside it the two swap places and the slot
    /// glides to the tile's target; otherwise the tile's own target.
    cw::Vec3 GetTargetLocation(ST_PuzzleTile* thisTile);
    ST_PuzzleTile* CheckIfWeCanMove(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile);
    ST_PuzzleTile* CheckMoveLeft(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile);
    ST_PuzzleTile* CheckMoveRight(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile);
    ST_PuzzleTile* CheckMoveDown(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile);
    ST_PuzzleTile* CheckMoveUp(int32_t Xpos, int32_t Ypos, ST_PuzzleTile* thisTile);
    ST_PuzzleTile* GetTileAtThisGridLocation(int32_t x, int32_t y, ST_PuzzleTile* thisTile);
    cw::Vec2 ConvertIndexToGrid(int32_t index);

    /// The tile component of home place (i, j), or null.
    ST_PuzzleTile* tileAt(int i, int j) const;
};
