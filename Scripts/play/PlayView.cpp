#include "play/PlayView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "Engine.h"
#include "play/LevelControl.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// Nothing of the level comes nearer the eye than this.
constexpr float kNearest = 1;
const Vec3 kTiltedLightRotation{50, -30, 0};

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct Placed {
    float distance;  // back from the box's middle along the line of sight
    Vec3 eye;
    Rect shown;  // the box's outline on the screen
};

}  // namespace

Vec3 tiltedCameraPlace(const Vec3& lo, const Vec3& hi, float screenW, float screenH, Rect field,
                       const std::vector<Rect>& controls, float fieldOfView, const Vec3& turn, float fill) {
    const float sw = std::max(1.0f, screenW), sh = std::max(1.0f, screenH);
    if (field.width <= 0 || field.height <= 0) field = {0, 0, sw, sh};
    const Quat q = quatFromEuler(turn);
    const Vec3 right = q * Vec3(1, 0, 0), up = q * Vec3(0, 1, 0), forward = q * Vec3(0, 0, 1);
    const Vec3 middle = (lo + hi) / 2.0f;
    const float lensY = std::tan(glm::radians(fieldOfView) / 2), lensX = lensY * sw / sh;

    // Corners relative to the middle, along the camera's axes. With the eye at
    // middle - forward * d + right * a + up * b, a corner shows at x = (rx - a) / ((rz + d) lensX).
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 r = p - middle;
        corners[i] = Vec3(glm::dot(r, right), glm::dot(r, up), glm::dot(r, forward));
    }

    // For one field: the nearest distance at which a sideways shift puts every corner inside it, and
    // the shift that leaves the same room on both sides.
    auto place = [&](const Rect& f) -> std::optional<Placed> {
        float x0 = 2 * f.x / sw - 1, x1 = 2 * f.xMax() / sw - 1;
        float y0 = 2 * f.y / sh - 1, y1 = 2 * f.yMax() / sh - 1;
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        const float cx = (x0 + x1) / 2, hx = (x1 - x0) / 2 * fill;
        const float cy = (y0 + y1) / 2, hy = (y1 - y0) / 2 * fill;
        x0 = cx - hx, x1 = cx + hx, y0 = cy - hy, y1 = cy + hy;
        float d = 0;
        for (const Vec3& c : corners) d = std::max(d, kNearest - c.z);
        // Corner i can stand right of corner j only while their shift ranges still meet.
        for (const Vec3& i : corners)
            for (const Vec3& j : corners) {
                d = std::max(d, ((i.x - j.x) / lensX - x1 * i.z + x0 * j.z) / (x1 - x0));
                d = std::max(d, ((i.y - j.y) / lensY - y1 * i.z + y0 * j.z) / (y1 - y0));
            }
        // The shift whose room is the same on both sides of the field: a shift of s from the low end
        // of its range moves the corner that sets that end by s / depth on the screen.
        auto evenShift = [&](int axis, float lens, float low, float high) {
            float lowest = -1e30f, highest = 1e30f, lowDepth = 1, highDepth = 1;
            for (const Vec3& c : corners) {
                const float depth = c.z + d;
                if (const float v = c[axis] - high * depth * lens; v > lowest) lowest = v, lowDepth = depth;
                if (const float v = c[axis] - low * depth * lens; v < highest) highest = v, highDepth = depth;
            }
            return (lowest * highDepth + highest * lowDepth) / (lowDepth + highDepth);
        };
        const float a = evenShift(0, lensX, x0, x1), b = evenShift(1, lensY, y0, y1);
        float left = 1e30f, rightmost = -1e30f, bottom = 1e30f, top = -1e30f;
        for (const Vec3& c : corners) {
            const float depth = c.z + d;
            const float px = ((c.x - a) / (depth * lensX) + 1) / 2 * sw;
            const float py = ((c.y - b) / (depth * lensY) + 1) / 2 * sh;
            left = std::min(left, px), rightmost = std::max(rightmost, px);
            bottom = std::min(bottom, py), top = std::max(top, py);
        }
        return Placed{d, middle - forward * d + right * a + up * b, {left, bottom, rightmost - left, top - bottom}};
    };

    std::optional<Placed> best = place(field);
    if (!best) return middle - forward * 100.0f;
    // A control over the field: the level goes beside, above or below it, wherever it shows larger.
    for (int round = 0; round < 8; ++round) {
        const Rect* over = nullptr;
        for (const Rect& c : controls)
            if (overlaps(c, best->shown)) {
                over = &c;
                break;
            }
        if (!over) break;
        std::optional<Placed> next;
        Rect nextField;
        const Rect sides[] = {{field.x, field.y, over->x - field.x, field.height},
                              {over->xMax(), field.y, field.xMax() - over->xMax(), field.height},
                              {field.x, field.y, field.width, over->y - field.y},
                              {field.x, over->yMax(), field.width, field.yMax() - over->yMax()}};
        for (const Rect& side : sides)
            if (std::optional<Placed> p = place(side); p && (!next || p->distance < next->distance)) {
                next = p;
                nextField = side;
            }
        if (!next) break;
        best = next;
        field = nextField;
    }
    return best->eye;
}

Ref<PlayView> PlayView::control;

void PlayView::onCreate() {
    control = this;
}

void PlayView::toggle() {
    chosen_ = chosen_ == View::Tilted ? View::Flat : View::Tilted;
}

void PlayView::showOn(UIImage* image, Picture tiltedPicture, Picture flatPicture) {
    image_ = image;
    tiltedPicture_ = std::move(tiltedPicture);
    flatPicture_ = std::move(flatPicture);
}

void PlayView::onBeforeRender() {
    if (UIImage* image = image_.get()) image->picture = chosen_ == View::Tilted ? flatPicture_ : tiltedPicture_;
    LevelControl* lc = LevelControl::control.get();
    Camera* camera = Camera::main();
    if (!lc || !camera || !lc->IsGameMode) return;
    if (!flatSurround_) flatSurround_ = camera->backgroundColor;
    if (lc->DimensionX > 0)
        fitCamera(*lc);
    else if (chosen_ == View::Tilted)
        tiltCamera(*lc);  // no level yet: the tilted view stands where it last stood
    if (chosen_ == View::Tilted) {
        camera->backgroundColor = tiltedSurround;
        standOnCells();
        fadeWallsBeforeTargets();
    } else {
        camera->backgroundColor = *flatSurround_;
    }
}

Camera* PlayView::sceneCamera(LevelControl& lc) {
    SceneObject* holder = find("Main Camera");
    lc.cam = holder ? holder->getComponent<Camera>() : nullptr;
    return connected(lc, lc.cam, "the camera of \"Main Camera\"");
}

void PlayView::fitCamera(LevelControl& lc) {
    frameFlatCamera(lc);
    PlayView* view = control.get();
    if (!view) return;
    // The tilted place is kept up to date in either view, so a switch to it needs nothing else.
    frameTiltedCamera(lc, view->tallestModel);
    if (view->chosen_ == View::Tilted)
        tiltCamera(lc);
    else
        view->lightFlat(lc);
}

void PlayView::frameFlatCamera(LevelControl& lc) {
    Camera* cam = sceneCamera(lc);
    if (!cam) return;
    // A wall is a whole cell: the level reaches one unit past the outermost wall centres.
    const float halfWidth = (lc.maxPositionX - lc.minPositionX) * 0.5f + 1.0f;
    const float halfHeight = (lc.maxPositionZ - lc.minPositionZ) * 0.5f + 1.0f;
    cam->orthographicSize = cameraFitSize(lc.DimensionX, lc.DimensionZ, halfWidth, halfHeight,
                                          static_cast<float>(Screen::width()),
                                          static_cast<float>(std::max(1, Screen::height())), lc.freeField,
                                          lc.controlRects);
    // A fit is always a flat fit: after the tilted view it puts back the flat projection too.
    cam->orthographic = true;
    cam->gameObject()->setPosition(
        Vec3((lc.minPositionX + lc.maxPositionX) * 0.5f, (lc.minPositionZ + lc.maxPositionZ) * 0.5f, -10.0f));
    cam->gameObject()->setEulerAngles(Vec3(0, 0, 0));
    lc.coverFloor();
}

void PlayView::tiltCamera(LevelControl& lc) {
    if (!lc.cam)
        if (SceneObject* holder = find("Main Camera")) lc.cam = holder->getComponent<Camera>();
    if (Camera* c = connected(lc, lc.cam, "the camera of \"Main Camera\"")) {
        c->orthographic = false;
        c->gameObject()->setPosition(lc.camPosition);
        c->gameObject()->setEulerAngles(LevelControl::tiltedCameraTurn());
        // The ground runs on to every edge of the tilted view.
        lc.coverFloor();
    }
    if (Light* light = connected(lc, lc.lit, "lit")) {
        if (PlayView* view = control.get(); view && !view->flatLight_)
            view->flatLight_ = std::pair(light->gameObject()->eulerAngles(), light->intensity);
        light->gameObject()->setEulerAngles(kTiltedLightRotation);
        light->intensity = 1;
    }
}

/// The flat view's light is the scene's own, as it was before the first tilt.
void PlayView::lightFlat(LevelControl& lc) {
    Light* light = lc.lit.get();
    if (!light || !flatLight_) return;
    light->gameObject()->setEulerAngles(flatLight_->first);
    light->intensity = flatLight_->second;
}

void PlayView::frameTiltedCamera(LevelControl& lc, float tallestModel) {
    // A wall is a whole cell: the level reaches one unit past the outermost wall centres.
    const Vec3 lo(lc.minPositionX - 1, lc.minPositionZ - 1, 0);
    const Vec3 hi(lc.maxPositionX + 1, lc.maxPositionZ + 1, tallestModel);
    Camera* cam = lc.cam.get();
    if (!cam) return;
    lc.camPosition = tiltedCameraPlace(lo, hi, static_cast<float>(Screen::width()),
                                       static_cast<float>(Screen::height()), lc.freeField, lc.controlRects,
                                       cam->fieldOfView, LevelControl::tiltedCameraTurn());
}

void PlayView::fadeWallsBeforeTargets() const {
    constexpr float kSeeThrough = 0.38f;
    auto cellOf = [](const Vec3& p) { return std::pair(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))); };
    std::set<std::pair<int, int>> targets;
    for (SceneObject* t : findObjectsWithTag("target")) targets.insert(cellOf(t->position()));
    for (SceneObject* wall : findObjectsWithTag("wall")) {
        SceneObject* model = wall->findChild("Model");
        auto* mesh = model ? model->getComponent<MeshRenderer>() : nullptr;
        if (!mesh) continue;
        // The tilted camera looks from below the level: a wall covers the cell above it.
        const auto [x, y] = cellOf(wall->position());
        const Color want = targets.count({x, y + 2}) ? Color(1, 1, 1, kSeeThrough) : Color::white();
        if (mesh->color != want) mesh->color = want;
    }
}

/// A model drawn nearer the camera than its cell is moved along the line from the camera's eye through
/// its place on the cell: it shows exactly there.
void PlayView::standOnCells() const {
    const Vec3 eye = Camera::main()->object().position();
    for (const StandingModel& kind : standingModels)
        for (SceneObject* holder : findObjectsWithTag(kind.tag))
            for (SceneObject* m : holder->children()) {
                if (m->name != kind.model) continue;
                const Vec3 onCell = holder->position() + Vec3(0, 0, kind.height / 2);
                m->setPosition(onCell + glm::normalize(eye - onCell) * kind.nearer);
            }
}
