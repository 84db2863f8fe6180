#pragma once
// The thumbnail capture tool: builds every box-puzzle level in turn, 1 to 750, in the flat top-down
// view and writes a picture of the screen for each as "/Level" + n + ".png" in the app's data
// directory, one level per second of game time.
#include <cstdint>
#include <string>
#include <vector>

#include "Math.h"
#include "Object.h"
#include "play/LevelReading.h"

namespace cw {
class Camera;
class Light;
}  // namespace cw

/// The reader's fields are `LevelReaderFields`, filled exactly as in the play scene.
class captureLevelImage : public cw::ComponentOf<captureLevelImage>, public LevelReaderFields {
  public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = cw::puzzle::kLevelCount;

    /// The levels this run captures (the thumbnail build splits 1 to 750 among several runs).
    int32_t firstLevel = kFirstLevel, lastLevel = kLastLevel;
    int32_t currentLevel = 0;
    cw::Vec3 currentPosition{0, 0, 0};
    cw::Ref<cw::SceneObject> Box, Wall, Target, BG, BGInLevel;
    /// The floor laid on the level's inside cells, over the ground-tinted grid `BG`.
    cw::Ref<cw::SceneObject> InsideFloor;
    int32_t Targets = 0, WallCount = 0, BoxCount = 0;
    int32_t BGCount = 0;
    float maxPositionX = 0, minPositionX = 0, maxPositionZ = 0, minPositionZ = 0;
    cw::Ref<cw::Camera> cam;
    cw::Ref<cw::Light> lit;

    /// Starts the capture task.
    void onStart() override;

    /// The capture loop: lays the background grid once, then builds, frames and captures levels
    /// firstLevel to lastLevel.
    cw::Task CreateLevel();
    /// Reads level `currentLevel` as the play scene does, placing the worker on its start cell.
    void ReadLevelData();
    void ObjectReset();
    /// Destroys every box, target, wall and background object whose name contains "Level".
    void CleanObjects();
    /// Places the level just read (with a floor piece under every "$" box), then frames it.
    void StartCreateLevel();
    void setupCamera();
    /// The flat top-down view of every picture: orthographic, size = the larger dimension, centred on
    /// the walls' extents, light at intensity 0.6.
    void CheckIs3DMode();

    /// The level being captured, 0 before the loop starts; read by the scene's progress line.
    int capturingLevel() const { return counter_; }
    /// Whether the last picture has been asked for.
    bool finished() const { return finished_; }

  private:
    int counter_ = 0;
    bool finished_ = false;
};
