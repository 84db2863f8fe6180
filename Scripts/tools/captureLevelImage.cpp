/*
 * Builds a range of levels one after another and writes a picture of each. The task started by
 * onStart clears the earlier level's pieces, reads the next level, places it, aims the camera and
 * light, and then waits on both sides of the capture. The object's fields carry the results from
 * one step to the next, so reading, placing and framing must keep this order.
 */
#include "tools/captureLevelImage.h"

#include <algorithm>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "play/LevelPlacer.h"
#include "play/LevelReading.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"

using namespace cw;

void captureLevelImage::onStart() {
    startTask(CreateLevel());
}

// ---- the capture loop ------------------------------------------------------------------------------

Task captureLevelImage::CreateLevel() {
    const LevelPlacer grid(*gameObject(), currentLevel);
    // Twenty by twenty copies, two units apart: c from -10 to 9 puts them at x from -19 to 19, and
    // r does the same for y.
    for (int r = -10; r <= 9; ++r)
        for (int c = -10; c <= 9; ++c) grid.copy(BG, Vec3(2 * c + 1, 2 * r + 1, 0), "_BGbject", BGCount);

    counter_ = firstLevel;
    currentLevel = counter_;
    while (true) {
        CleanObjects();
        ReadLevelData();
        StartCreateLevel();
        co_await wait(0.5);
        ScreenCapture::captureToPng(Files::persistentDataPath() + "/Level" + std::to_string(counter_) +
                                    ".png");
        // The picture is made at the end of the frame that asked for it, so the level has to stay
        // up past the request.
        co_await wait(0.5);
        ++counter_;
        // Tested after counting up, so lastLevel is captured too: a run from 1 to 3 leaves the
        // loop at 4.
        if (counter_ > lastLevel) break;
        currentLevel = counter_;
    }
    // The loop ends one past the range, while capturingLevel() should go on reporting the last
    // level captured.
    counter_ = lastLevel;
    finished_ = true;
}

void captureLevelImage::CleanObjects() {
    for (const char* tag : {"box", "target", "wall", "bg"})
        for (SceneObject* o : findObjectsWithTag(tag))
            if (o->name.find("Level") != std::string::npos) destroy(o);
}

// ---- reading ---------------------------------------------------------------------------------------

void captureLevelImage::ObjectReset() {
    Targets = WallCount = BoxCount = DimensionX = DimensionZ = 0;
    maxPositionX = minPositionX = maxPositionZ = minPositionZ = 0.0f;
    CurrentLevelData.clear();
    CurrentLevelSolution.clear();
}

void captureLevelImage::ReadLevelData() {
    ObjectReset();
    takeRead(readPackLevel(currentLevel));
}

// ---- building and framing --------------------------------------------------------------------------

void captureLevelImage::StartCreateLevel() {
    LevelPlacer(*gameObject(), currentLevel, currentPosition)
        .placeLevel(layout, LevelPieces{Wall, Target, Box, BGInLevel, InsideFloor},
                    {WallCount, Targets, BoxCount, minPositionX, maxPositionX, minPositionZ, maxPositionZ});
    setupCamera();
    CheckIs3DMode();
}

void captureLevelImage::setupCamera() {
    SceneObject* holder = find("Main Camera");
    cam = holder ? holder->getComponent<Camera>() : nullptr;
}

void captureLevelImage::CheckIs3DMode() {
    SceneObject* lightHolder = find("Directional Light");
    lit = lightHolder ? lightHolder->getComponent<Light>() : nullptr;
    if (Camera* camera = connected(*this, cam, "the camera of \"Main Camera\"")) {
        camera->orthographic = true;
        camera->orthographicSize = static_cast<float>(std::max(DimensionX, DimensionZ));
        // The Z extents go into y, as the board stands in the xy plane: X from 1 to 13 and Z from
        // -9 to 1 centre the view on (7, -4).
        camera->gameObject()->setPosition(
            Vec3((minPositionX + maxPositionX) * 0.5f, (minPositionZ + maxPositionZ) * 0.5f, -10.0f));
        camera->gameObject()->setEulerAngles(Vec3(0, 0, 0));
    }
    if (Light* light = connected(*this, lit, "the light of \"Directional Light\"")) {
        light->gameObject()->setEulerAngles(Vec3(0, 0, 0));
        light->intensity = 0.6f;
    }
}
