#include "tools/captureLevelImage.h"

#include <algorithm>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "play/LevelMove.h"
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
    for (int r = -10; r <= 9; ++r)
        for (int c = -10; c <= 9; ++c) {
            placeCopy(BG, Vec3(2 * c + 1, 2 * r + 1, 0),
                      "Level" + std::to_string(currentLevel) + "_BGbject" + std::to_string(BGCount));
            ++BGCount;
        }

    counter_ = kFirstLevel;
    currentLevel = counter_;
    while (true) {
        CleanObjects();
        ReadLevelData();
        StartCreateLevel();
        co_await wait(0.5);
        ScreenCapture::captureToPng(Files::persistentDataPath() + "/Level" + std::to_string(counter_) +
                                    ".png");
        co_await wait(0.5);
        ++counter_;
        if (counter_ > kLastLevel) break;
        currentLevel = counter_;
    }
    counter_ = kLastLevel;
    finished_ = true;
}

SceneObject* captureLevelImage::placeCopy(const Ref<SceneObject>& original, Vec3 position,
                                          const std::string& name) {
    if (!original) return nullptr;
    SceneObject* copy = instantiate(*original, position, gameObject()->rotation());
    copy->name = name;
    return copy;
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
    readLevelInto(*this);
}

// ---- building and framing --------------------------------------------------------------------------

void captureLevelImage::StartCreateLevel() {
    const std::string prefix = "Level" + std::to_string(currentLevel);
    for (int i = 0; i < static_cast<int>(currentLeveldatabyline.size()); ++i) {
        const std::string& row = currentLeveldatabyline[i];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const float x = static_cast<float>(StartPositionX + 2 * c);
            const float y = static_cast<float>(StartPositionZ - 2 * i);
            const Vec3 at = Vec3(x, y, 0) + currentPosition;
            auto place = [&](const Ref<SceneObject>& original, const char* suffix, int32_t& count) {
                SceneObject* o = placeCopy(original, at, prefix + suffix + std::to_string(count));
                ++count;
                return o;
            };
            switch (row[c]) {
                case '#':
                    setRowOrder(place(Wall, "_WallObject", WallCount), i);
                    maxPositionX = std::max(maxPositionX, x);
                    minPositionX = std::min(minPositionX, x);
                    maxPositionZ = std::max(maxPositionZ, y);
                    minPositionZ = std::min(minPositionZ, y);
                    break;
                case '.':
                case '+':
                    place(Target, "_TargetObject", Targets);
                    break;
                case '*':
                    place(Target, "_TargetObject", Targets);
                    setRowOrder(place(Box, "_BoxObject", BoxCount), i);
                    break;
                case '$':
                    // The floor piece shares the running target count without raising it.
                    placeCopy(BGInLevel, at, prefix + "_BGObject" + std::to_string(Targets));
                    setRowOrder(place(Box, "_BoxObject", BoxCount), i);
                    break;
                default:
                    break;
            }
        }
    }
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
    if (Camera* camera = cam.get()) {
        camera->orthographic = true;
        camera->orthographicSize = static_cast<float>(std::max(DimensionX, DimensionZ));
        camera->gameObject()->setPosition(
            Vec3((minPositionX + maxPositionX) * 0.5f, (minPositionZ + maxPositionZ) * 0.5f, -10.0f));
        camera->gameObject()->setEulerAngles(Vec3(0, 0, 0));
    }
    if (Light* light = lit.get()) {
        light->gameObject()->setEulerAngles(Vec3(0, 0, 0));
        light->intensity = 0.6f;
    }
}
