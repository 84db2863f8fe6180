// Developer scene "SlidingPuzzle": the sliding tile puzzle on a picture of the play field. The board
// stands facing a perspective camera that looks down on it, slightly tilted; tiles are thin slabs with
// a 3D collider each, so a click or a tap on a tile beside the gap slides it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine.h"
#include "Scene.h"
#include "kit/Colours.h"
#include "kit/UiBuilder.h"
#include "physics/Collider3D.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "utilities/PuzzleView.h"
#include "utilities/ST_PuzzleDisplay.h"
#include "utilities/ST_PuzzleTile.h"

using namespace cw;

namespace {

// Board layout: tiles span about 10.5 units; the tray frames them from a little behind.
constexpr float kTileDepth = 0.6f;
constexpr float kTrayGap = 0.4f;
constexpr float kTrayDepth = 0.6f;
constexpr float kTraySize = 11.4f;

/// A 10 x 10 slab in the x-z plane: the face on top (+y) shows the picture the way a plane does
/// (u toward -x, v toward -z); submesh 1 holds the four sides, `depth` deep below it.
std::shared_ptr<Mesh> tileSlab(float depth) {
    auto m = std::make_shared<Mesh>(*Mesh::plane());
    std::vector<int> sides;
    const Vec3 corners[4] = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    for (int k = 0; k < 4; ++k) {
        const Vec3 a = corners[k], b = corners[(k + 1) % 4];
        const Vec3 outward = glm::normalize(Vec3((a.x + b.x) * 0.5f, 0, (a.z + b.z) * 0.5f));
        const int base = m->vertexCount();
        m->vertices.insert(m->vertices.end(), {a, b, b - Vec3(0, depth, 0), a - Vec3(0, depth, 0)});
        m->uv.insert(m->uv.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
        int q[4] = {base, base + 1, base + 2, base + 3};
        // Triangles face where cross(b - a, c - a) points: turn the quad round when it would face in.
        const Vec3 n =
            glm::cross(m->vertices[q[1]] - m->vertices[q[0]], m->vertices[q[2]] - m->vertices[q[0]]);
        if (glm::dot(n, outward) < 0) std::swap(q[1], q[3]);
        sides.insert(sides.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    m->submeshes.push_back(sides);
    return m;
}

std::shared_ptr<Material> plainMaterial(Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
}

void buildSlidingPuzzle(Scene& scene) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    auto* camera = cameraObject->addComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = kFieldOfView;
    camera->backgroundColor = kit::kSurround;
    SceneObject* lightObject = scene.createObject("Directional Light");
    lightObject->localEulerAngles = Vec3(-25, 20, 0);
    auto* light = lightObject->addComponent<Light>();
    light->intensity = 0.8f;
    light->ambient = 0.25f;

    // The tile template: a slab with the picture on its face, dark sides and a collider around it.
    SceneObject* tile = scene.createObject("Tile");
    tile->setActive(false);
    auto* tileRenderer = tile->addComponent<MeshRenderer>(tileSlab(kTileDepth));
    tileRenderer->lit = true;
    tileRenderer->materials = {nullptr, plainMaterial(Color::rgb(0x4A4560))};
    tile->addComponent<BoxCollider3D>(Vec3(10, kTileDepth, 10), Vec3(0, -kTileDepth * 0.5f, 0));
    tile->addComponent<ST_PuzzleTile>();

    // The board's local x-z plane faces the camera: its up axis points toward -z.
    SceneObject* boardObject = scene.createObject("PuzzleBoard");
    boardObject->localEulerAngles = Vec3(-90, 0, 0);
    SceneObject* tray = scene.createObject("Tray", boardObject);
    tray->localPosition = Vec3(0, -kTileDepth - kTrayGap - kTrayDepth * 0.5f, 0);
    tray->localScale = Vec3(kTraySize, kTrayDepth, kTraySize);
    auto* trayRenderer = tray->addComponent<MeshRenderer>(Mesh::box());
    trayRenderer->lit = true;
    trayRenderer->material = plainMaterial(Color::rgb(0x343C55));

    auto* board = boardObject->addComponent<ST_PuzzleDisplay>();
    board->PuzzleImage = Picture::load("Sprites/SlidingPicture");
    board->Tile = tile;
    board->PuzzleShader = Shader::find("Standard");

    UiBuilder ui{scene};
    SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    SceneObject* title = ui.rect("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-60, 100});
    ui.text(title, "Sliding Puzzle", 72, kit::kGold);
    SceneObject* hintObject = ui.rect("Hint", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-60, 80});
    UIText* hint =
        ui.text(hintObject, "Slide a tile beside the gap into it", 44, kit::kPaper, false);

    auto* view = scene.createObject("PuzzleView")->addComponent<PuzzleView>();
    view->cam = camera;
    view->board = board;
    view->hint = hint;
}

}  // namespace

CW_SCENE("SlidingPuzzle", "developer scene: the sliding tile puzzle, played by mouse or touch",
         buildSlidingPuzzle);
