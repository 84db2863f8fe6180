/*
 * Gives rendering tests a ready world: an engine with a chosen screen size, plus helpers that put
 * a camera, flat sprites and boxes of one colour into its scene. A test places its objects, runs
 * or captures a frame and compares pixels with the packed colour constants. The helpers return
 * plain pointers to components that belong to objects of the scene, so a test can adjust them
 * afterwards but must not delete them.
 */
#pragma once
// A headless engine with a small screen, a camera and helpers to place coloured shapes and read pixels.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"

namespace cwtest {

// Packed as red, green, blue, alpha from the highest byte down, so 0xFF0000FF is opaque red and
// black still carries alpha 0xFF.
constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF,
                        kBlack = 0x000000FF;

inline cw::EngineConfig screenOf(int w, int h) {
    cw::EngineConfig c;
    c.device.screenWidth = w;
    c.device.screenHeight = h;
    return c;
}

struct RenderWorld : HeadlessEngine {
    explicit RenderWorld(int w = 320, int h = 240) : HeadlessEngine(screenOf(w, h)) {}

    cw::Camera* camera(bool ortho, cw::Vec3 pos = {0, 0, -10}, cw::Vec3 euler = {0, 0, 0}) {
        auto* o = scene().createObject("Main Camera");
        o->localPosition = pos;
        o->localEulerAngles = euler;
        auto* c = o->addComponent<cw::Camera>();
        c->orthographic = ortho;
        c->backgroundColor = cw::Color::black();
        return c;
    }
    cw::SpriteRenderer* sprite(const std::string& name, cw::Vec3 pos, std::uint32_t rgba, int order = 0,
                               cw::Vec2 size = {1, 1}) {
        auto* o = scene().createObject(name);
        o->localPosition = pos;
        auto* s = o->addComponent<cw::SpriteRenderer>(cw::Picture::solid(rgba), size);
        s->sortingOrder = order;
        return s;
    }
    cw::MeshRenderer* cube(const std::string& name, cw::Vec3 pos, std::uint32_t rgba, float size = 1) {
        auto* o = scene().createObject(name);
        o->localPosition = pos;
        o->localScale = {size, size, size};
        auto* m = o->addComponent<cw::MeshRenderer>(cw::Mesh::box());
        m->material = std::make_shared<cw::Material>(cw::Shader{}, cw::Picture::solid(rgba));
        return m;
    }
    /// Pixel under a screen point given as Camera returns it (y up).
    static std::uint32_t at(const cw::ScreenCapture::Frame& f, cw::Vec3 screen) {
        // The casts drop the fraction, so 160.7 reads column 160. Depth in screen.z is ignored.
        return f.at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

}  // namespace cwtest
