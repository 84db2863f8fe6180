#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Object.h"
#include "render/Color.h"
#include "render/Picture.h"

namespace cw {

/// Names a way of drawing a material; every shader draws the same way here (textured, tinted,
/// alpha-blended), the name is kept for the scenes that choose one.
struct Shader {
    std::string name = "Standard";
    static Shader find(std::string_view name) { return Shader{std::string(name)}; }
};

/// Texture and colour of a renderer. The texture shows the part of the picture from
/// `mainTextureOffset` to `mainTextureOffset + mainTextureScale` in texture coordinates (0 to 1, v up:
/// offset (0, 0) with scale (1, 0.5) is the bottom half).
class Material {
  public:
    Material() = default;
    explicit Material(Shader s) : shader(std::move(s)) {}
    Material(Shader s, Picture texture) : shader(std::move(s)), mainTexture(std::move(texture)) {}

    Shader shader;
    Picture mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    Color color = Color::white();
};

/// In which projection a renderer draws (a box model only in the tilted view, say).
enum class ProjectionFilter { Any, OrthographicOnly, PerspectiveOnly };

/// Base of everything drawn in the world.
///
/// Drawing order: sprites and world texts first, by `sortingOrder` (higher on top), then farther
/// before nearer, then in creation order of their objects; meshes after them, all their triangles
/// together from far to near with back faces culled, so boxes standing on the floor cover the flat
/// pictures behind them in both projections.
class Renderer : public Component {
  public:
    int sortingOrder = 0;
    /// Multiplies the picture (and the material's colour).
    Color color = Color::white();
    /// Shaded by the scene's light (see Light).
    bool lit = false;
    ProjectionFilter visibleIn = ProjectionFilter::Any;
    /// Optional; when set, its texture, offset, scale and colour are used.
    std::shared_ptr<Material> material;

    void onEnable() override;
    void onDisable() override;
    ~Renderer() override;

    /// Renderers enabled on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& all();

  protected:
    Renderer() = default;
    Renderer(const Renderer& o) = default;

  private:
    /// The place in the list of all(); a copy has none of its own yet.
    struct Slot {
        static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t index = kNone;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    };
    Slot slot_;
};

/// A flat picture in the world: a rectangle of `size` world units (times the object's scale) in the
/// object's x-y plane, centred on `pivot`, facing -z.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Picture p, Vec2 sz = {1, 1}) : picture(std::move(p)), size(sz) {}

    Picture picture;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};

    /// picture = Picture::load(name).
    void setPicture(std::string_view name) { picture = Picture::load(name); }
};

/// Vertices, texture coordinates and triangles (three vertex indices each, clockwise seen from the
/// front, the face normal being cross(b - a, c - a)), split into submeshes that may each have a
/// material of their own.
class Mesh {
  public:
    std::vector<Vec3> vertices;
    /// One per vertex; v = 0 is the bottom of the picture.
    std::vector<Vec2> uv;
    std::vector<std::vector<int>> submeshes{std::vector<int>{}};

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    std::vector<int>& triangles() { return submeshes.front(); }
    const std::vector<int>& triangles() const { return submeshes.front(); }
    /// Replaces the texture coordinates; a list of another length than the vertices is refused (logged).
    bool setUV(std::vector<Vec2> coords);

    /// Unit cube centred on the origin: 24 vertices, four per face in the order +z, +y, -z, -y, -x,
    /// +x (groups 0-3, 8-11 with 4-5, ...: the common 24-vertex cube layout), each face showing the
    /// whole picture upright. One submesh.
    static std::shared_ptr<Mesh> box();
    /// The same cube with two submeshes: 0 the -z face (the cap a top-down camera sees), 1 the other five.
    static std::shared_ptr<Mesh> boxCapAndSides();
    /// 10 x 10 plane in the x-z plane facing +y (u grows toward -x, v toward -z).
    static std::shared_ptr<Mesh> plane();
    /// 1 x 1 square in the x-y plane facing -z.
    static std::shared_ptr<Mesh> quad();
};

/// Draws a mesh with its material(s).
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> m) : sharedMesh(std::move(m)) {}
    MeshRenderer(const MeshRenderer& o) : ComponentOf(o), sharedMesh(o.sharedMesh), materials(o.materials) {}

    /// Shared by every copy of a template until one asks for mesh().
    std::shared_ptr<Mesh> sharedMesh;
    /// Submesh i draws with materials[i] when present, else with `material`.
    std::vector<std::shared_ptr<Material>> materials;

    /// This renderer's own mesh (copied from the shared one on first use), for changes that must not
    /// reach other objects.
    Mesh& mesh();

  private:
    bool ownsMesh_ = false;
};

/// Text standing in the world, centred on its object, `characterSize` world units per line.
class TextMesh : public ComponentOf<TextMesh, Renderer> {
  public:
    std::string text;
    float characterSize = 1.0f;
    /// Pixel size at which the text is rasterised.
    int fontSize = 64;
    bool bold = false;
};

}  // namespace cw
