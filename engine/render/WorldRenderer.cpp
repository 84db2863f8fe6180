// World pass: every enabled Renderer through the main camera.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "render/Camera.h"
#include "render/FrameSignature.h"
#include "render/ParticleSystem.h"
#include "render/RenderDevice.h"
#include "render/Renderer.h"
#include "render/SoftRaster.h"
#include "text/Text.h"
#include "text/TextRender.h"

namespace cw::render {

namespace {

// Draws the world in two stages: flat renderers (sprites, texts, particles) sorted by order, depth
// and id, then mesh triangles sorted far to near. No depth buffer is used, so whatever is drawn
// later covers what came before, and the order of submission is the order on screen. drawWorld
// sets up one View from the camera, and both stages project through it and share one Batch, which
// must be flushed ahead of a direct SDL copy. addWorldSignature walks the same camera, light and
// renderers, feeding their state into the fingerprint that tells whether a frame has changed.
struct View {
    Mat4 world2view;
    bool ortho = true;
    float k = 1;  // pixels per unit (ortho) or focal length in pixels (perspective)
    float cx = 0, cy = 0;
    float nearZ = 0.3f;
    Vec3 camPos, camFwd;

    /// View point to SDL pixels (y down).
    SDL_FPoint project(const Vec3& v) const {
        if (ortho) return {cx + v.x * k, cy - v.y * k};
        // Divides by depth, so a perspective point must lie at or beyond nearZ first; callers test
        // or clip before they project.
        return {cx + k * v.x / v.z, cy - k * v.y / v.z};
    }
};

struct PolyVertex {
    Vec3 v;  // view space
    Vec2 uv;
};

/// Clips a convex polygon to z >= nearZ; returns the vertex count (at most n + 1).
int clipNear(const PolyVertex* in, int n, float nearZ, PolyVertex* out) {
    // Walks the edges in order, the last one wrapping to the first vertex, so the winding is kept.
    // A triangle with one corner behind the plane comes out with four vertices, a quad with five,
    // and a polygon wholly behind it with none.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const PolyVertex& a = in[i];
        const PolyVertex& b = in[(i + 1) % n];
        bool ain = a.v.z >= nearZ, bin = b.v.z >= nearZ;
        if (ain) out[m++] = a;
        if (ain != bin) {
            // The ends lie on different sides of the plane, so the divisor cannot be zero. With
            // nearZ 0.3, a at 0.1 and b at 0.5, t is 0.5. Position and uv are both cut in view
            // space, before the perspective division, where they vary linearly along the edge.
            float t = (nearZ - a.v.z) / (b.v.z - a.v.z);
            out[m++] = {a.v + (b.v - a.v) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return m;
}

/// Geometry collected per texture and drawn in one call.
class Batch {
  public:
    explicit Batch(SDL_Renderer* r) : r_(r) {}
    ~Batch() { flush(); }
    void add(SDL_Texture* tex, const SDL_Vertex* v, int n) {
        // The waiting triangles belong to the old texture, so they must be drawn before tex_
        // changes.
        if (tex != tex_) flush();
        tex_ = tex;
        int base = static_cast<int>(verts_.size());
        verts_.insert(verts_.end(), v, v + n);
        // Splits a convex polygon into a fan around its first vertex: four vertices give (0, 1, 2)
        // and (0, 2, 3), shifted by `base` because several polygons share one vertex list.
        for (int i = 1; i + 1 < n; ++i) {
            idx_.push_back(base);
            idx_.push_back(base + i);
            idx_.push_back(base + i + 1);
        }
    }
    void flush() {
        if (!verts_.empty()) {
            SDL_Surface* target = softwareTarget();
            SDL_Surface* pixels = tex_ ? textureSurface(tex_) : nullptr;
            // The direct rasteriser needs a headless target and, for textured triangles, kept
            // pixels; otherwise SDL draws the batch.
            if (target && (!tex_ || pixels)) {
                SDL_RenderFlush(r_);  // what SDL queued lies under these triangles
                rasterTriangles(target, pixels, verts_.data(), idx_.data(), static_cast<int>(idx_.size()));
            } else {
                SDL_RenderGeometry(r_, tex_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                                   static_cast<int>(idx_.size()));
            }
        }
        verts_.clear();
        idx_.clear();
    }

  private:
    SDL_Renderer* r_;
    SDL_Texture* tex_ = nullptr;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
};

/// Emits a view-space polygon (clipped to the near plane) with a texture and colour.
void emitPolygon(Batch& batch, const View& view, SDL_Texture* tex, const PolyVertex* poly, int n,
                 SDL_Color col) {
    // Callers pass three or four vertices and clipping adds at most one, so eight slots are
    // enough. A longer polygon would need larger arrays here and below.
    PolyVertex clipped[8];
    bool needClip = false;
    for (int i = 0; i < n; ++i)
        if (poly[i].v.z < view.nearZ) needClip = true;
    if (needClip) {
        n = clipNear(poly, n, view.nearZ, clipped);
        // Fewer than three vertices enclose no area, as when the polygon lies wholly before the
        // near plane.
        if (n < 3) return;
        poly = clipped;
    }
    SDL_Vertex out[8];
    for (int i = 0; i < n; ++i) {
        out[i].position = view.project(poly[i].v);
        out[i].color = col;
        // Picture coordinates have v up while SDL counts from the top row, so v = 0.25 becomes
        // 0.75.
        out[i].tex_coord = {poly[i].uv.x, 1.0f - poly[i].uv.y};
    }
    batch.add(tex, out, n);
}

Color shadeOf(const Renderer& r, const Vec3& worldNormal) {
    // White is the neutral factor: unlit renderers, and scenes without a light, keep their own
    // colour.
    if (!r.lit) return Color::white();
    Light* l = Light::main();
    if (!l) return Color::white();
    float s = l->shade(worldNormal);
    // Alpha stays 1, so light changes brightness and leaves transparency alone.
    return {s * l->color.r, s * l->color.g, s * l->color.b, 1.0f};
}

float screenExtent(const SDL_FPoint* p, int n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return std::max(x1 - x0, y1 - y0);
}

// What drawQuad needs to know beyond the matrix. The texture and its size may still be unset on
// entry: the caller's resolver fills them in through its captured reference once drawQuad knows
// how large the quad appears.
struct QuadSource {
    SDL_Texture* tex = nullptr;
    Vec2 uv0{0, 0}, uv1{1, 1};
    int texW = 0, texH = 0;
    Color color;
    bool flipX = false, flipY = false;
    float w = 1, h = 1;  // local size
    Vec2 pivot{0.5f, 0.5f};
};

// Projects the corners, measures them, asks the resolver for a texture of fitting size, then picks
// a path: a rectangle aligned with the screen becomes a copy or two snapped triangles, anything
// else a polygon clipped to the near plane. A resolver that returns false cancels the quad.
void drawQuad(SDL_Renderer* sdl, Batch& batch, const View& view, const Renderer& r, const Mat4& m,
              QuadSource& q, const std::function<bool(float, int, int)>& resolveTexture) {
    // Corners run bottom-left, bottom-right, top-right, top-left; the alignment test, the mirror
    // tests and the uv assignment below all rely on this order. Width 2 with pivot 0.5 spans -1 to
    // 1.
    Vec3 local[4] = {{-q.pivot.x * q.w, -q.pivot.y * q.h, 0},
                     {(1 - q.pivot.x) * q.w, -q.pivot.y * q.h, 0},
                     {(1 - q.pivot.x) * q.w, (1 - q.pivot.y) * q.h, 0},
                     {-q.pivot.x * q.w, (1 - q.pivot.y) * q.h, 0}};
    Mat4 mv = view.world2view * m;
    PolyVertex poly[4];
    bool allInFront = true, anyInFront = false;
    for (int i = 0; i < 4; ++i) {
        poly[i].v = Vec3(mv * Vec4(local[i], 1.0f));
        if (poly[i].v.z < view.nearZ)
            allInFront = false;
        else
            anyInFront = true;
    }
    if (!anyInFront) return;
    SDL_FPoint sp[4];
    if (allInFront)
        for (int i = 0; i < 4; ++i) sp[i] = view.project(poly[i].v);
    // With a corner before the near plane the projection has no usable size, so a fixed 1024
    // pixels stands in when choosing the texture.
    float extent = allInFront ? screenExtent(sp, 4) : 1024.0f;
    float uvSpan = std::min(std::fabs(q.uv1.x - q.uv0.x), std::fabs(q.uv1.y - q.uv0.y));
    constexpr float kEps = 0.01f;
    // Opposite corners must agree within a hundredth of a pixel. Mirrored and upside-down quads
    // pass too, while a quarter turn does not and takes the polygon path.
    bool axisAligned = allInFront && std::fabs(sp[0].y - sp[1].y) < kEps &&
                       std::fabs(sp[3].y - sp[2].y) < kEps && std::fabs(sp[0].x - sp[3].x) < kEps &&
                       std::fabs(sp[1].x - sp[2].x) < kEps;
    // Edges on whole pixels, so neighbouring tiles meet without a gap.
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Zero tells the resolver that no exact size is wanted and a size step will do.
    int exactW = 0, exactH = 0;
    if (axisAligned) {
        // Each edge is rounded by itself, not the position plus a width: a tile from 10.4 to 20.6
        // covers 10 to 21, and its neighbour starting at 20.6 also starts at 21.
        x0 = std::round(std::min(sp[0].x, sp[1].x));
        x1 = std::round(std::max(sp[0].x, sp[1].x));
        y0 = std::round(std::min(sp[0].y, sp[3].y));
        y1 = std::round(std::max(sp[0].y, sp[3].y));
        // A quad thinner than the pixel grid can vanish here: edges at 10.1 and 10.4 both round to
        // 10.
        if (x1 <= x0 || y1 <= y0) return;
        // A whole picture copied unscaled is the software renderer's fastest draw; a GPU scales any
        // size-step picture as fast, and one picture for all sizes keeps the tiles in one batch.
        if (uvSpan >= 0.999f && isSoftware()) {
            exactW = static_cast<int>(x1 - x0);
            exactH = static_cast<int>(y1 - y0);
        }
    }
    // When part of the picture fills the quad, the whole picture must be larger: 200 pixels
    // showing half of it ask for 400. The floor of 0.01 keeps a zero span from dividing by zero.
    if (!resolveTexture(extent / std::max(0.01f, uvSpan), exactW, exactH)) return;

    Vec3 normal = Vec3(m * Vec4(0, 0, -1, 0));
    Color c = q.color * shadeOf(r, normal);
    SDL_Color col = toSdl(c);
    // toSdl rounds to 8 bits, so a faint alpha such as 0.001 ends here as well.
    if (col.a == 0) return;

    float u0 = q.flipX ? q.uv1.x : q.uv0.x, u1 = q.flipX ? q.uv0.x : q.uv1.x;
    float v0 = q.flipY ? q.uv1.y : q.uv0.y, v1 = q.flipY ? q.uv0.y : q.uv1.y;

    if (axisAligned && !q.tex && !isSoftware()) {
        // A plain fill on whole pixels, as the copy of a texture would be.
        const SDL_Vertex quad[4] = {
            {{x0, y0}, col, {0, 0}}, {{x1, y0}, col, {1, 0}}, {{x1, y1}, col, {1, 1}}, {{x0, y1}, col, {0, 1}}};
        batch.add(nullptr, quad, 4);
        return;
    }
    if (axisAligned && q.tex) {
        // A rectangle on screen: a plain (and much faster) copy.
        bool hflip = (sp[1].x < sp[0].x) != q.flipX;
        // Screen y grows downward, so an upright quad has corner 3 above corner 0 with the smaller
        // y. A quad turned over by its transform and also flipped by its renderer comes out
        // upright, since the two cancel.
        bool vflip = (sp[3].y > sp[0].y) != q.flipY;
        float ua = std::min(q.uv0.x, q.uv1.x), ub = std::max(q.uv0.x, q.uv1.x);
        float va = std::min(q.uv0.y, q.uv1.y), vb = std::max(q.uv0.y, q.uv1.y);
        // Turns the v-up range into rows counted from the top: v from 0 to 0.5 of a 128-pixel
        // texture gives top row 64 and height 64, the bottom half.
        SDL_Rect src{static_cast<int>(std::lround(ua * q.texW)),
                     static_cast<int>(std::lround((1 - vb) * q.texH)),
                     static_cast<int>(std::lround((ub - ua) * q.texW)),
                     static_cast<int>(std::lround((vb - va) * q.texH))};
        if (src.w <= 0 || src.h <= 0) return;
        if (!isSoftware()) {
            // The same rectangle as two triangles: a GPU draws a batch of them in one call, where
            // each copy is a call of its own.
            const float uL = static_cast<float>(hflip ? src.x + src.w : src.x) / q.texW;
            // A mirrored quad swaps the texture edges and leaves the screen corners as they are.
            const float uR = static_cast<float>(hflip ? src.x : src.x + src.w) / q.texW;
            const float vT = static_cast<float>(vflip ? src.y + src.h : src.y) / q.texH;
            const float vB = static_cast<float>(vflip ? src.y : src.y + src.h) / q.texH;
            const SDL_Vertex quad[4] = {{{x0, y0}, col, {uL, vT}},
                                        {{x1, y0}, col, {uR, vT}},
                                        {{x1, y1}, col, {uR, vB}},
                                        {{x0, y1}, col, {uL, vB}}};
            batch.add(q.tex, quad, 4);
            return;
        }
        // Triangles still waiting in the batch lie under this copy, so they have to reach the
        // renderer before it.
        batch.flush();
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_SetTextureColorMod(q.tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(q.tex, col.a);
        int flip = (hflip ? SDL_FLIP_HORIZONTAL : 0) | (vflip ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(sdl, q.tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(sdl, q.tex, &src, &dst);
        return;
    }
    if (q.tex) {
        // A copy above leaves its tint on the texture; here the vertices carry the colour, so the
        // modulation goes back to neutral.
        SDL_SetTextureColorMod(q.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(q.tex, 255);
    }
    poly[0].uv = {u0, v0};
    poly[1].uv = {u1, v0};
    poly[2].uv = {u1, v1};
    poly[3].uv = {u0, v1};
    emitPolygon(batch, view, q.tex, poly, 4, col);
}

// One mesh triangle held back until those of all meshes can be sorted. `depth` is the mean view
// depth of its whole face and is filled in when the face is closed.
struct Tri {
    float depth;
    int face;  // consecutive triangles of one flat face sort together
    SDL_Texture* tex;
    SDL_Color color;
    PolyVertex v[3];
};

/// Each particle as a sprite facing the camera: its own size, spin, picture and colour over its life.
void drawParticles(SDL_Renderer* sdl, Batch& batch, const View& view, const ParticleSystem& ps,
                   const Quat& camRotation) {
    static const Picture square = Picture::solid(0xFFFFFFFFu, 8, 8);
    const Mat4 facing = glm::mat4_cast(camRotation);
    for (const Particle& p : ps.particles()) {
        const float age = p.age01();
        const float size = p.startSize * ps.sizeOverLifetime.at(age);
        if (size <= 0) continue;
        Color c = ps.color * p.startColor * ps.colorOverLifetime.at(age);
        if (ps.material) c = c * ps.material->color;
        if (c.a <= 0) continue;
        // The index is clamped into the list: with three pictures, 7 shows the last and -1 the
        // first. A system without pictures shows the plain square.
        const Picture& pic = ps.pictures.empty() ? square
                             : ps.pictures[std::min<std::size_t>(static_cast<std::size_t>(std::max(0, p.picture)),
                                                                 ps.pictures.size() - 1)];
        if (!pic) continue;
        // Positions are used as world coordinates, without the system's own transform. The
        // camera's rotation turns the quad to face it, and the spin applied next is about the
        // quad's own z axis, so it stays facing.
        Mat4 m = glm::translate(Mat4(1.0f), p.position) * facing;
        if (p.rotation != 0) m = glm::rotate(m, glm::radians(p.rotation), Vec3(0, 0, 1));
        QuadSource q;
        q.color = c;
        q.w = q.h = size;
        // A size step, never an exact size: particles grow and shrink every frame.
        auto resolve = [&](float px, int, int) {
            q.tex = pictureTexture(sdl, pic, px, &q.texW, &q.texH);
            return q.tex != nullptr;
        };
        drawQuad(sdl, batch, view, ps, m, q, resolve);
    }
}

}  // namespace

// Draws nothing without an active main camera. The renderer list is first split into flat items
// and meshes, because the two are sorted by different rules.
void drawWorld(SDL_Renderer* sdl, int width, int height) {
    Camera* cam = Camera::main();
    if (!cam || !cam->isActiveAndEnabled()) return;
    View view;
    view.world2view = cam->worldToCameraMatrix();
    view.ortho = cam->orthographic;
    view.cx = width * 0.5f;
    view.cy = height * 0.5f;
    // The perspective division needs a depth above zero, hence the floor of 0.01; an orthographic
    // view has no such division and takes the plane as set.
    view.nearZ = cam->orthographic ? cam->nearClipPlane : std::max(0.01f, cam->nearClipPlane);
    // Orthographic size is half the view's height: 1080 pixels and size 5 give 540 / 5 = 108
    // pixels per unit. In perspective, a field of view of 60 degrees gives 540 / tan(30°), about
    // 935.
    view.k = cam->orthographic ? (height * 0.5f) / std::max(1e-6f, cam->orthographicSize)
                               : (height * 0.5f) / std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    view.camPos = cam->object().position();
    view.camFwd = glm::normalize(cam->object().rotation() * Vec3(0, 0, 1));
    ProjectionFilter hidden =
        cam->orthographic ? ProjectionFilter::PerspectiveOnly : ProjectionFilter::OrthographicOnly;

    // Depth and matrix are worked out once per renderer, so the sort compares plain numbers and
    // drawing reuses the matrix.
    struct Item {
        Renderer* r;
        float depth;
        std::uint64_t id;
        Mat4 world;
    };
    std::vector<Item> flat;
    std::vector<MeshRenderer*> meshes;
    for (Renderer* r : Renderer::all()) {
        if (r->visibleIn == hidden || !r->isActiveAndEnabled()) continue;
        if (auto* mr = r->as<MeshRenderer>()) {
            if (mr->sharedMesh) meshes.push_back(mr);
            continue;
        }
        // One matrix per renderer: its last column is the object's position.
        const Mat4 world = r->object().localToWorld();
        // Depth is that of the object's origin, whatever the pivot or size of its quad.
        Vec3 p = Vec3(view.world2view * world[3]);
        flat.push_back({r, p.z, r->object().id(), world});
    }
    // Order 0 at depth 9, order 0 at depth 4 and order 1 at depth 20 draw in that sequence: depth
    // counts only between equal orders. The id settles ties, so equal items do not swap places
    // between frames.
    std::stable_sort(flat.begin(), flat.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    });

    Batch batch(sdl);
    for (auto& it : flat) {
        Renderer& r = *it.r;
        const Mat4& m = it.world;
        QuadSource q;
        q.color = r.color;
        std::function<bool(float, int, int)> resolve;
        // Declared outside the branches because the sprite's resolver holds a reference to it and
        // runs later, inside drawQuad.
        Picture pic;
        if (auto* ps = r.as<ParticleSystem>()) {
            // The whole system takes one place in the order, that of its object; its particles
            // then draw in list order, not by depth.
            drawParticles(sdl, batch, view, *ps, cam->object().rotation());
            continue;
        }
        if (auto* s = r.as<SpriteRenderer>()) {
            pic = s->picture;
            if (r.material) {
                // A material without a picture leaves the sprite's own in place, though its
                // offset, scale and colour still apply.
                if (r.material->mainTexture) pic = r.material->mainTexture;
                q.uv0 = r.material->mainTextureOffset;
                q.uv1 = r.material->mainTextureOffset + r.material->mainTextureScale;
                q.color = q.color * r.material->color;
            }
            if (!pic) continue;
            q.w = s->size.x;
            q.h = s->size.y;
            q.pivot = s->pivot;
            q.flipX = s->flipX;
            q.flipY = s->flipY;
            if (std::uint32_t rgba = 0; !isSoftware() && pic.isUniform(&rgba)) {
                // One colour: drawn untextured, which a software GL fills several times faster than it
                // samples the same colour from a texture. The software renderer keeps its copy.
                q.color = q.color * Color::rgba(rgba);
                // Succeeds with no texture set, which leads drawQuad to a plain fill.
                resolve = [](float, int, int) { return true; };
                drawQuad(sdl, batch, view, r, m, q, resolve);
                continue;
            }
            resolve = [&](float px, int w, int h) {
                q.tex = w > 0 ? pictureTextureExact(sdl, pic, w, h, &q.texW, &q.texH)
                              : pictureTexture(sdl, pic, px, &q.texW, &q.texH);
                return q.tex != nullptr;
            };
        } else if (auto* t = r.as<TextMesh>()) {
            if (t->text.empty()) continue;
            text::TextTexture tt = text::textTexture(sdl, t->text, t->fontSize, t->bold, 0, 1);
            if (!tt.texture) continue;
            float lh = static_cast<float>(std::max(1, text::lineHeight(t->fontSize)));
            // One line of text is characterSize units high: a texture 320 by 160 pixels with a
            // line height of 80 and characterSize 1 becomes 4 by 2 units.
            q.h = t->characterSize * tt.height / lh;
            q.w = q.h * tt.width / static_cast<float>(tt.height);
            q.tex = tt.texture;
            q.texW = tt.width;
            q.texH = tt.height;
            if (r.material) q.color = q.color * r.material->color;
            resolve = [](float, int, int) { return true; };
        } else {
            continue;
        }
        drawQuad(sdl, batch, view, r, m, q, resolve);
    }

    // Meshes: every visible triangle, far to near.
    std::vector<Tri> tris;
    // Counts on across all meshes, so faces of different objects at equal depth keep apart in the
    // sort.
    int faceId = 0;
    std::vector<Vec3> world, viewPts;
    for (MeshRenderer* mr : meshes) {
        const Mesh& mesh = *mr->sharedMesh;
        Mat4 m = mr->object().localToWorld();
        // A negative determinant means the transform mirrors the mesh, which reverses the winding
        // of its triangles.
        bool mirrored = glm::determinant(glm::mat3(m)) < 0;
        world.resize(mesh.vertices.size());
        viewPts.resize(mesh.vertices.size());
        // Starts inside out, so the first point in front of the camera sets both corners.
        SDL_FPoint lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            world[i] = Vec3(m * Vec4(mesh.vertices[i], 1.0f));
            viewPts[i] = Vec3(view.world2view * Vec4(world[i], 1.0f));
            if (viewPts[i].z >= view.nearZ) {
                SDL_FPoint p = view.project(viewPts[i]);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        // Without a usable width, as when no vertex is in front, 64 pixels is assumed for choosing
        // the texture size.
        float extent = hi.x > lo.x ? std::max(hi.x - lo.x, hi.y - lo.y) : 64.0f;
        for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
            std::shared_ptr<Material> mat =
                s < mr->materials.size() && mr->materials[s] ? mr->materials[s] : mr->material;
            SDL_Texture* tex = nullptr;
            Vec2 off{0, 0}, scale{1, 1};
            Color base = mr->color;
            if (mat) {
                base = base * mat->color;
                off = mat->mainTextureOffset;
                scale = mat->mainTextureScale;
                if (mat->mainTexture) {
                    int tw, th;
                    // A material showing half the picture needs twice the pixels: 300 / 0.5 = 600.
                    // The floor of 0.05 and the cap of 2048 bound the request.
                    float span = std::max(0.05f, std::min(std::fabs(scale.x), std::fabs(scale.y)));
                    tex = pictureTexture(sdl, mat->mainTexture, std::min(2048.0f, extent / span), &tw, &th);
                    // A submesh whose picture yields no texture is left out; one whose material
                    // has no picture draws in flat colour.
                    if (!tex) continue;
                    SDL_SetTextureColorMod(tex, 255, 255, 255);
                    SDL_SetTextureAlphaMod(tex, 255);
                }
            }
            const auto& idx = mesh.submeshes[s];
            // Faces, not single triangles, are ordered by their middle's distance: the halves of a
            // face can sort on either side of a neighbouring face and let it show through.
            std::size_t faceStart = tris.size();
            Vec3 faceNormal{0, 0, 0};
            float faceDepth = 0;
            int faceCount = 0;
            // Gives all triangles of the current face one depth, the mean over their vertices:
            // depth sums of 12 and 15 over six vertices give 27 / 6 = 4.5 for both. It divides by
            // faceCount, so it must not be called on an empty face.
            auto closeFace = [&] {
                for (std::size_t i = faceStart; i < tris.size(); ++i) tris[i].depth = faceDepth / faceCount;
                faceStart = tris.size();
                faceDepth = 0;
                faceCount = 0;
                ++faceId;
            };
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                int ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
                if (ia < 0 || ib < 0 || ic < 0 || ia >= mesh.vertexCount() || ib >= mesh.vertexCount() ||
                    ic >= mesh.vertexCount())
                    continue;
                // Undoes the reversed winding of a mirrored mesh; without it the culling below
                // would keep the back faces.
                if (mirrored) std::swap(ib, ic);
                Vec3 n = glm::cross(world[ib] - world[ia], world[ic] - world[ia]);
                // Orthographic sight lines all run along the camera's forward direction; in
                // perspective they fan out, so the line from the camera to the triangle itself is
                // used.
                float facing = view.ortho ? glm::dot(n, view.camFwd) : glm::dot(n, world[ia] - view.camPos);
                // Drops back faces, edge-on ones and triangles without area. The normal of
                // whatever remains is not zero, so normalising it below is well defined.
                if (facing >= 0) continue;
                Tri tri;
                tri.tex = tex;
                tri.color = toSdl(base * shadeOf(*mr, n));
                int ids[3] = {ia, ib, ic};
                float depth = 0;
                bool anyFront = false;
                for (int k = 0; k < 3; ++k) {
                    Vec2 uv = ids[k] < static_cast<int>(mesh.uv.size()) ? mesh.uv[ids[k]] : Vec2(0, 0);
                    // The material picks its part of the picture: u = 1 with scale 0.5 and offset
                    // 0.25 lands at 0.75.
                    tri.v[k] = {viewPts[ids[k]], uv * scale + off};
                    depth += viewPts[ids[k]].z;
                    if (viewPts[ids[k]].z >= view.nearZ) anyFront = true;
                }
                // A triangle partly before the near plane is kept and cut later by emitPolygon.
                if (!anyFront) continue;
                Vec3 unit = glm::normalize(n);
                // A normal more than about 0.8 degrees off the previous kept triangle's starts a
                // new face. This relies on the triangles of one flat face following each other in
                // the index list.
                if (faceCount > 0 && glm::dot(unit, faceNormal) < 0.9999f) closeFace();
                faceNormal = unit;
                faceDepth += depth;
                faceCount += 3;
                tri.face = faceId;
                tris.push_back(tri);
            }
            // The last face has no successor to close it. Closing it here also keeps a face from
            // running over into the next submesh.
            if (faceCount > 0) closeFace();
        }
    }
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) {
        // At equal depth the face number keeps the triangles of one face next to each other.
        return a.depth != b.depth ? a.depth > b.depth : a.face < b.face;
    });
    for (auto& t : tris) emitPolygon(batch, view, t.tex, t.v, 3, t.color);
    batch.flush();
}

namespace {
// Adds the contents as well as the pointer, since a shared material can be changed in place and
// keep its address. The shader is left out because the drawing here does not read it.
void addMaterial(Signature& s, const std::shared_ptr<Material>& m) {
    s.add(m.get());
    if (!m) return;
    s.add(m->mainTexture.data());
    s.add(m->mainTextureOffset);
    s.add(m->mainTextureScale);
    s.add(m->color);
}
}  // namespace

// Must keep step with drawWorld: a property that starts to affect the picture has to be added here
// too, or changing it alone would leave the fingerprint as it was.
void addWorldSignature(Signature& s) {
    Camera* cam = Camera::main();
    s.add(cam);
    // drawWorld draws nothing in this case, so the camera pointer is all that counts.
    if (!cam || !cam->isActiveAndEnabled()) return;
    s.add(cam->orthographic);
    s.add(cam->orthographicSize);
    s.add(cam->fieldOfView);
    s.add(cam->nearClipPlane);
    s.add(cam->backgroundColor);
    s.add(cam->object().localToWorld());
    Light* light = Light::main();
    s.add(light);
    if (light) {
        s.add(light->intensity);
        s.add(light->ambient);
        s.add(light->color);
        s.add(light->object().rotation());
    }
    for (Renderer* r : Renderer::all()) {
        if (!r->isActiveAndEnabled()) continue;
        s.add(r);
        s.add(r->sortingOrder);
        s.add(r->color);
        s.add(r->lit);
        s.add(r->visibleIn);
        // The transforms up the chain as set: the same whenever the world matrix is, at no matrix cost.
        for (const SceneObject* o = &r->object(); o; o = o->parent()) {
            s.add(o->localPosition);
            s.add(o->localEulerAngles);
            s.add(o->localScale);
        }
        addMaterial(s, r->material);
        if (auto* ps = r->as<ParticleSystem>()) {
            // The count goes in ahead of the particles, so a system that empties still changes the
            // fingerprint.
            s.add(ps->particleCount());
            s.add(ps->color);
            for (const Particle& p : ps->particles()) {
                s.add(p.position);
                s.add(p.age01());
                s.add(p.rotation);
                s.add(p.picture);
            }
        } else if (auto* sp = r->as<SpriteRenderer>()) {
            s.add(sp->picture.data());
            s.add(sp->flipX);
            s.add(sp->flipY);
            s.add(sp->size);
            s.add(sp->pivot);
        } else if (auto* t = r->as<TextMesh>()) {
            s.add(t->text);
            s.add(t->characterSize);
            s.add(t->fontSize);
            s.add(t->bold);
        } else if (auto* mr = r->as<MeshRenderer>()) {
            s.add(mr->sharedMesh.get());
            if (const Mesh* mesh = mr->sharedMesh.get()) {
                // Vertices are added by content because a mesh can be edited in place, with its
                // pointer unchanged. An empty list is skipped.
                if (!mesh->vertices.empty())
                    s.bytes(mesh->vertices.data(), mesh->vertices.size() * sizeof(Vec3));
                if (!mesh->uv.empty()) s.bytes(mesh->uv.data(), mesh->uv.size() * sizeof(Vec2));
                for (auto& sub : mesh->submeshes) s.add(sub.size());
            }
            for (auto& m : mr->materials) addMaterial(s, m);
        }
    }
}

}  // namespace cw::render
