#pragma once
#include <optional>

#include "Object.h"
#include "render/Color.h"

namespace cw {

/// A ray in world space.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
};

/// Projects the world onto the screen. The view follows its object's position and rotation; with
/// rotation (0, 0, 0) it looks toward +z, world +x to the right and +y up on the screen (the level
/// lies in the x-y plane, the camera usually at z = -10). The object named "Main Camera" draws the
/// world.
///
/// Screen points are in pixels with the origin at the bottom-left corner and y up, like touch and
/// mouse positions of Input.
class Camera : public ComponentOf<Camera> {
  public:
    bool orthographic = true;
    /// Half the visible height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::rgb(0x1f2a36);

    /// The camera of the active object named "Main Camera", or null.
    static Camera* main();

    /// World to view space: x right, y up, z the distance in front of the camera.
    Mat4 worldToCameraMatrix() const;
    /// Screen point (x, y in pixels, z = distance in front of the camera) of a world point.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// The ray through a screen point.
    Ray screenPointToRay(const Vec2& screen) const;
    /// The world point on the plane z = 0 under a screen point (both projections); none when the
    /// ray runs parallel to the plane or meets it behind the camera.
    std::optional<Vec3> screenToWorldPlane(const Vec2& screen) const;
    /// Screen to world as for a 2D view: the point on the plane z = 0, or, when the ray misses it,
    /// the point one unit in front of the camera.
    Vec3 screenToWorldPoint(const Vec2& screen) const;

    /// Pixel size the projection uses (the screen's unless overridden by the renderer).
    static Vec2 viewportSize();
};

/// The scene's directional light. Its object's rotation turns the light's direction (forward is +z
/// at rotation 0); lit sprites and meshes are shaded by ambient + intensity x max(0, n . -direction).
class Light : public ComponentOf<Light> {
  public:
    float intensity = 1.0f;
    Color color = Color::white();
    /// Light that reaches every face, whatever its direction.
    float ambient = 0.3f;

    /// The first active, enabled light, or null.
    static Light* main();
    /// Direction in which the light travels.
    Vec3 direction() const;
    /// Brightness factor (0 to 1) of a face with this world normal.
    float shade(const Vec3& normal) const;

    void onEnable() override;
    void onDisable() override;
    ~Light() override;
};

}  // namespace cw
