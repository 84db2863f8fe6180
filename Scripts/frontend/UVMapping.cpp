/*
 * Dresses a box by overwriting its mesh's texture coordinates once, on creation, from a fixed
 * table whose order must match the mesh's vertex order.
 */
#include "frontend/UVMapping.h"

#include <algorithm>
#include <vector>

#include "render/Renderer.h"

// A gap of 0.001 between neighbouring cells keeps one face's picture from bleeding into the next.
const std::array<cw::Vec2, 24> UVMapping::kFaceCells = {{
    {0.0f, 0.0f},     {0.333f, 0.0f},   {0.0f, 0.333f},   {0.333f, 0.333f},  //
    {0.334f, 0.333f}, {0.666f, 0.333f}, {1.0f, 0.0f},     {0.667f, 0.0f},    //
    {0.334f, 0.0f},   {0.666f, 0.0f},   {1.0f, 0.333f},   {0.667f, 0.333f},  //
    {0.0f, 0.334f},   {0.0f, 0.666f},   {0.333f, 0.666f}, {0.333f, 0.334f},  //
    {0.334f, 0.334f}, {0.334f, 0.666f}, {0.666f, 0.666f}, {0.666f, 0.334f},  //
    {0.667f, 0.334f}, {0.667f, 0.666f}, {1.0f, 0.666f},   {1.0f, 0.334f},
}};

void UVMapping::onCreate() {
    auto* renderer = gameObject()->getComponent<cw::MeshRenderer>();
    if (!renderer || !renderer->sharedMesh) return;
    cw::Mesh& mesh = renderer->mesh();
    std::vector<cw::Vec2> uv(mesh.vertexCount(), cw::Vec2(0, 0));
    // The smaller size bounds the copy: a mesh of 20 vertices takes the first 20 entries, while
    // one of 30 takes all 24 and keeps (0, 0) in its last 6.
    std::copy_n(kFaceCells.begin(), std::min<std::size_t>(uv.size(), kFaceCells.size()), uv.begin());
    mesh.setUV(std::move(uv));
}
