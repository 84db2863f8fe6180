// The play scene "Game": the controller with its templates, the worker, the camera and light, the
// on-screen pad and the undo and restart buttons.
#include <string>

#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "frontend/Settings.h"
#include "play/Box.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "play/LevelTarget.h"
#include "play/swipDetect.h"

namespace cw {
namespace {

constexpr Vec2 kCellSize{2, 2};
// A box and a target overlap while their centres are less than 1 unit apart (half of each size). A
// glide of 2 units at up to 0.6 units per frame (speed 6, frames capped at 0.1 s) always has a frame
// start within the last 0.6 units, so both the begin of a contact (box arriving) and its end (box
// leaving) reach the count before the box comes to rest.
constexpr Vec2 kBoxColliderSize{1.0f, 1.0f};
constexpr Vec2 kTargetTriggerSize{1.0f, 1.0f};
constexpr Vec2 kWallColliderSize{1.8f, 1.8f};
constexpr int kFloorOrder = -2;
constexpr int kTargetOrder = -1;
constexpr int kWorkerOrder = 1000;

SceneObject* makeTemplate(Scene& scene, const char* name, const char* tag, const char* picture, int order) {
    SceneObject* o = scene.createObject(name);
    o->setActive(false);
    o->tag = tag;
    auto* sprite = o->addComponent<SpriteRenderer>(Picture::load(picture), kCellSize);
    sprite->sortingOrder = order;
    return o;
}

const char* facingName(int position) {
    switch (position) {
        case 0:
            return "Up";
        case 1:
            return "Right";
        case 3:
            return "Left";
        default:
            return "Down";
    }
}

void addWorkerClips(Animator& animator) {
    for (const char* facing : {"Up", "Down", "Left", "Right"}) {
        const std::string base = std::string("Sprites/Worker_") + facing + "_";
        animator.addClip({std::string("Idle_") + facing, {base + "Idle"}, 1.0f, true});
        animator.addClip({std::string("Walk_") + facing,
                          {base + "Walk1", base + "Walk2", base + "Walk3", base + "Walk4"},
                          12.0f,
                          true});
        animator.addClip({std::string("Push_") + facing, {base + "Push1", base + "Push2"}, 6.0f, true});
    }
    animator.addClip(
        {"Win",
         {"Sprites/Worker_Win1", "Sprites/Worker_Win2", "Sprites/Worker_Win3", "Sprites/Worker_Win4"},
         8.0f,
         true});
    animator.clipSelector = [](const Animator& a) {
        if (a.getBool("win")) return std::string("Win");
        const std::string facing = facingName(a.getInteger("Position"));
        if (a.getBool("push")) return "Push_" + facing;
        if (a.getBool("walk")) return "Walk_" + facing;
        return "Idle_" + facing;
    };
    animator.onFrameChanged = [](Animator& a, const std::string& picture) {
        if (auto* sprite = a.gameObject()->getComponent<SpriteRenderer>()) sprite->setPicture(picture);
    };
    animator.play("Idle_Down");
}

Ref<AudioSource> addSound(Scene& scene, SceneObject* parent, const char* name, const char* clip,
                          bool loop = false) {
    SceneObject* o = scene.createObject(name, parent);
    auto* source = o->addComponent<AudioSource>(clip ? AudioClip::load(clip) : nullptr);
    source->loop = loop;
    return source;
}

SceneObject* uiObject(Scene& scene, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pivot,
                      Vec2 position, Vec2 size) {
    SceneObject* o = scene.createObject(name, parent);
    o->addComponent<RectTransform>()->set(anchor, anchor, pivot, position, size);
    return o;
}

UIButton* imageButton(Scene& scene, const char* name, SceneObject* parent, const char* picture, Vec2 anchor,
                      Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject* o = uiObject(scene, name, parent, anchor, pivot, position, size);
    o->addComponent<UIImage>(Picture::load(picture))->preserveAspect = true;
    return o->addComponent<UIButton>();
}

void buildGameScene(Scene& scene) {
    // Opened on its own (not from "Start"), the run gets its settings here, starting at level 1.
    if (!Settings::control) {
        auto* settings = scene.createObject("Settings")->addComponent<Settings>();
        settings->SelectedLevel = 1;
    }

    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->localPosition = Vec3(0, 0, -10);
    auto* camera = cameraObject->addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9;
    camera->backgroundColor = Color::rgb(0x2b3047);

    SceneObject* lightObject = scene.createObject("Directional Light");
    lightObject->addComponent<Light>();

    // ---- templates ----
    SceneObject* bg = makeTemplate(scene, "BG", "bg", "Sprites/Floor", kFloorOrder);
    SceneObject* wall = makeTemplate(scene, "Wall", "wall", "Sprites/Wall", 0);
    wall->addComponent<BoxCollider2D>(kWallColliderSize);
    SceneObject* target = makeTemplate(scene, "Target", "target", "Sprites/Target", kTargetOrder);
    target->addComponent<BoxCollider2D>(kTargetTriggerSize, true);
    // Each box counts its own contacts; the target's counter stays off so no contact counts twice.
    target->addComponent<LevelTarget>()->setEnabled(false);
    SceneObject* box = makeTemplate(scene, "Box", "box", "Sprites/Box", 0);
    box->addComponent<BoxCollider2D>(kBoxColliderSize);
    box->addComponent<Rigidbody2D>();
    auto* boxBehaviour = box->addComponent<Box>();
    boxBehaviour->notOnTarget = Picture::load("Sprites/Box");
    boxBehaviour->onTarget = Picture::load("Sprites/BoxOnTarget");

    // ---- the worker ----
    SceneObject* worker = scene.createObject("Worker");
    worker->tag = "Player";
    auto* workerSprite =
        worker->addComponent<SpriteRenderer>(Picture::load("Sprites/Worker_Down_Idle"), kCellSize);
    workerSprite->sortingOrder = kWorkerOrder;
    addWorkerClips(*worker->addComponent<Animator>());
    auto* mover = worker->addComponent<LevelMove>();
    mover->SoundMoveBox = addSound(scene, worker, "SoundMoveBox", "Sounds/SoundMoveBox");
    mover->SoundLevelCompleted = addSound(scene, worker, "SoundLevelCompleted", "Sounds/SoundLevelCompleted");
    mover->SoundEnterLevel = addSound(scene, worker, "SoundEnterLevel", "Sounds/SoundEnterLevel");
    mover->LevelMusic = addSound(scene, worker, "LevelMusic", nullptr, true);
    mover->MusicClip1 = AudioClip::load("Sounds/Music1");
    mover->MusicClip2 = AudioClip::load("Sounds/Music2");
    mover->MusicClip3 = AudioClip::load("Sounds/Music3");
    mover->MusicClip4 = AudioClip::load("Sounds/Music4");
    mover->MusicClip5 = AudioClip::load("Sounds/Music5");

    // ---- the level screen ----
    SceneObject* canvasObject = scene.createObject("Canvas");
    canvasObject->addComponent<RectTransform>()->stretch();
    canvasObject->addComponent<Canvas>();

    SceneObject* pad = uiObject(scene, "ControlPad", canvasObject, {0, 0}, {0, 0}, {30, 30}, {330, 330});
    auto* padBase = uiObject(scene, "PadBase", pad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {330, 330});
    padBase->addComponent<UIImage>(Picture::load("Sprites/PadBase"))->raycastTarget = false;

    SceneObject* controllerObject = scene.createObject("LevelControl");
    // The controller is added before the buttons are bound so that they can hold it.
    auto* lc = controllerObject->addComponent<LevelControl>();
    Ref<LevelControl> controller(lc);
    struct PadButton {
        const char* name;
        const char* picture;
        Vec2 anchor;
        void (LevelControl::*press)();
        void (LevelControl::*release)();
    };
    const PadButton padButtons[] = {
        {"PadUp", "Sprites/PadUp", {0.5f, 1}, &LevelControl::UpButtonPress, &LevelControl::UpButtonRelease},
        {"PadDown",
         "Sprites/PadDown",
         {0.5f, 0},
         &LevelControl::DownButtonPress,
         &LevelControl::DownButtonRelease},
        {"PadLeft",
         "Sprites/PadLeft",
         {0, 0.5f},
         &LevelControl::LeftButtonPress,
         &LevelControl::LeftButtonRelease},
        {"PadRight",
         "Sprites/PadRight",
         {1, 0.5f},
         &LevelControl::RightButtonPress,
         &LevelControl::RightButtonRelease},
    };
    for (const PadButton& b : padButtons) {
        UIButton* button = imageButton(scene, b.name, pad, b.picture, b.anchor, b.anchor, {0, 0}, {110, 110});
        auto press = b.press;
        auto release = b.release;
        button->onPress.addListener([controller, press] {
            if (controller) (controller.get()->*press)();
        });
        button->onRelease.addListener([controller, release] {
            if (controller) (controller.get()->*release)();
        });
    }

    UIButton* undo = imageButton(scene, "ButtonUndo", canvasObject, "Sprites/BtnUndo", {1, 1}, {1, 1},
                                 {-200, -30}, {140, 140});
    undo->onClick.addListener([controller] {
        if (controller) controller->Undo();
    });
    UIButton* restart = imageButton(scene, "ButtonRestart", canvasObject, "Sprites/BtnRestart", {1, 1},
                                    {1, 1}, {-30, -30}, {140, 140});
    restart->onClick.addListener([controller] {
        if (controller) controller->RestartLevelCheck();
    });

    SceneObject* check =
        uiObject(scene, "LevelCompletedCheck", canvasObject, {0, 1}, {0, 1}, {30, -30}, {96, 96});
    check->addComponent<UIImage>(Picture::load("Sprites/CheckMark"))->raycastTarget = false;
    check->setActive(false);

    auto swipeText = [&](const char* name, Vec2 position) {
        SceneObject* o = uiObject(scene, name, canvasObject, {0.5f, 1}, {0.5f, 1}, position, {200, 50});
        auto* text = o->addComponent<UIText>("", 28);
        text->color = Color(1, 1, 1, 0.35f);
        text->raycastTarget = false;
        return Ref<UIText>(text);
    };

    // ---- the controller's scene fields ----
    lc->LevelCompletedCheck = check;
    lc->Box = box;
    lc->Wall = wall;
    lc->Target = target;
    lc->BG = bg;
    lc->lit = lightObject->getComponent<Light>();
    lc->camPosition = Vec3(0, -18, -12);
    lc->ControlPad = pad;
    lc->ButtonUndo = undo->gameObject();

    auto* swipes = controllerObject->addComponent<swipDetect>();
    swipes->minSwipeDistX = 100;
    swipes->minSwipeDistY = 100;
    swipes->Log1 = swipeText("SwipeVertical", {-110, -20});
    swipes->Log2 = swipeText("SwipeHorizontal", {110, -20});
}

}  // namespace
}  // namespace cw

CW_SCENE("Game", "the play scene: one level at a time, moves, pushes, completion, undo and restart",
         cw::buildGameScene);
