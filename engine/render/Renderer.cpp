/*
 * Keeps the list of enabled renderers and builds the stock meshes. Enabling appends a renderer to
 * one shared registry and stores its index in its slot; disabling nulls that entry, and all()
 * closes the holes and rewrites the slots before handing the list out. The mesh half fills box,
 * plane and quad shapes wound so that their face normals point outward, and gives a MeshRenderer a
 * private copy of its shared mesh on demand.
 */
#include "render/Renderer.h"

#include <algorithm>

#include "Log.h"

namespace cw {

namespace {
// Renderers in the order they were enabled. One that leaves leaves a hole, closed by the next all():
// building or clearing a level of many thousand sprites stays linear.
struct Registry {
    std::vector<Renderer*> list;
    // Number of null entries in list; while it is zero all() returns without walking the list.
    std::size_t holes = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void Renderer::onEnable() {
    auto& r = registry();
    // A second enable without a disable in between would list the renderer twice and lose the
    // first index.
    if (slot_.index != Slot::kNone) return;
    slot_.index = r.list.size();
    r.list.push_back(this);
}
void Renderer::onDisable() {
    auto& r = registry();
    if (slot_.index == Slot::kNone) return;
    r.list[slot_.index] = nullptr;
    slot_.index = Slot::kNone;
    ++r.holes;
}
Renderer::~Renderer() {
    // Virtual dispatch no longer reaches derived classes here, so the call is qualified. It keeps
    // a dead pointer out of the registry, and does nothing when the slot is already kNone.
    Renderer::onDisable();
}
// The reference is to the live list: enabling a renderer while walking it can reallocate it, and
// disabling one leaves a null in it until the next call.
const std::vector<Renderer*>& Renderer::all() {
    auto& r = registry();
    if (r.holes > 0) {
        std::size_t kept = 0;
        for (Renderer* x : r.list) {
            if (!x) continue;
            // Entries move down in place and the slot must follow, since onDisable() writes
            // through it. With [A, null, C], C moves from index 2 to 1 and its slot becomes 1.
            x->slot_.index = kept;
            r.list[kept++] = x;
        }
        r.list.resize(kept);
        r.holes = 0;
    }
    return r.list;
}

// ---- meshes ---------------------------------------------------------------------------------------

bool Mesh::setUV(std::vector<Vec2> coords) {
    if (coords.size() != vertices.size()) {
        log::error("Mesh texture coordinates refused: " + std::to_string(coords.size()) + " for " +
                   std::to_string(vertices.size()) + " vertices");
        return false;
    }
    uv = std::move(coords);
    return true;
}

namespace {
// Face order +z, +y, -z, -y, -x, +x; within a face the vertices of the common 24-vertex cube.
struct FaceDef {
    int first[4];  // vertex indices
};

std::shared_ptr<Mesh> makeBox(bool split) {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    m->vertices = {
        {h, -h, h},  {-h, -h, h}, {h, h, h},   {-h, h, h},    // 0-3   +z
        {h, h, -h},  {-h, h, -h}, {h, -h, -h}, {-h, -h, -h},  // 4-7   +y (4,5), -z (6,7)
        {h, h, h},   {-h, h, h},  {h, h, -h},  {-h, h, -h},   // 8-11  +y (8,9), -z (10,11)
        {h, -h, -h}, {h, -h, h},  {-h, -h, h}, {-h, -h, -h},  // 12-15 -y
        {-h, -h, h}, {-h, h, h},  {-h, h, -h}, {-h, -h, -h},  // 16-19 -x
        {h, -h, -h}, {h, h, -h},  {h, h, h},   {h, -h, h},    // 20-23 +x
    };
    // Each face is two triangles whose cross(b - a, c - a) points out of the cube, which back-face
    // culling depends on: 0, 2, 3 gives (0, 0, 1).
    std::vector<int> plusZ{0, 2, 3, 0, 3, 1};
    std::vector<int> plusY{8, 4, 5, 8, 5, 9};
    std::vector<int> minusZ{10, 6, 7, 10, 7, 11};
    std::vector<int> minusY{12, 13, 14, 12, 14, 15};
    std::vector<int> minusX{16, 17, 18, 16, 18, 19};
    std::vector<int> plusX{20, 21, 22, 20, 22, 23};
    // Upright pictures: on the cap and bottom y is up; on the sides, -z (away from the floor) is up.
    m->uv.resize(24);
    auto setFace = [&](std::initializer_list<int> idx, auto uvOf) {
        for (int i : idx) m->uv[i] = uvOf(m->vertices[i]);
    };
    // Seen from +z, x runs to the left, so u falls as x grows: vertex 0 at x = 0.5 gets u = 0,
    // vertex 1 at x = -0.5 gets u = 1.
    setFace({0, 1, 2, 3}, [](Vec3 p) { return Vec2(0.5f - p.x, p.y + 0.5f); });
    setFace({4, 5, 8, 9}, [](Vec3 p) { return Vec2(0.5f - p.x, 0.5f - p.z); });
    setFace({6, 7, 10, 11}, [](Vec3 p) { return Vec2(p.x + 0.5f, p.y + 0.5f); });
    setFace({12, 13, 14, 15}, [](Vec3 p) { return Vec2(p.x + 0.5f, 0.5f - p.z); });
    setFace({16, 17, 18, 19}, [](Vec3 p) { return Vec2(0.5f - p.y, 0.5f - p.z); });
    setFace({20, 21, 22, 23}, [](Vec3 p) { return Vec2(p.y + 0.5f, 0.5f - p.z); });
    auto join = [](std::initializer_list<const std::vector<int>*> parts) {
        std::vector<int> out;
        for (auto* p : parts) out.insert(out.end(), p->begin(), p->end());
        return out;
    };
    // The cap must come first, because submesh i is drawn with materials[i].
    if (split)
        m->submeshes = {minusZ, join({&plusZ, &plusY, &minusY, &minusX, &plusX})};
    else
        m->submeshes = {join({&plusZ, &plusY, &minusZ, &minusY, &minusX, &plusX})};
    return m;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::box() {
    return makeBox(false);
}
std::shared_ptr<Mesh> Mesh::boxCapAndSides() {
    return makeBox(true);
}

std::shared_ptr<Mesh> Mesh::plane() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // Maps -5 to 5 onto 1 to 0: x = -5 gives u = 1, x = 5 gives u = 0.
    for (auto& v : m->vertices) m->uv.push_back({0.5f - v.x / 10.0f, 0.5f - v.z / 10.0f});
    m->submeshes = {{0, 1, 2, 0, 2, 3}};
    return m;
}

std::shared_ptr<Mesh> Mesh::quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->submeshes = {{0, 1, 2, 0, 2, 3}};
    return m;
}

// Copies on first use only: later calls return the same mesh, and a renderer without a mesh gets
// an empty one to fill.
Mesh& MeshRenderer::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
        ownsMesh_ = true;
    } else if (!ownsMesh_) {
        sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        ownsMesh_ = true;
    }
    return *sharedMesh;
}

}  // namespace cw
