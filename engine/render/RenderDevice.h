#pragma once
// Internal to the engine: the SDL renderer of the presentation layer.
#include <SDL.h>

#include "render/Color.h"

namespace cw {
class Picture;
}

namespace cw::render {

/// The renderer in use, or null (headless runs make their software renderer on first need).
SDL_Renderer* current();
/// The renderer, made now for a headless run if there is none yet; null when none can be made.
SDL_Renderer* ensure();
/// Whether the renderer draws in software (textures then scale without filtering).
bool isSoftware();
/// Grows whenever a renderer goes away: textures made before belong to a gone renderer.
int generation();
/// The next frame is drawn even when its fingerprint is unchanged (a picture drawn for now from a
/// stand-in texture).
void requestRedraw();
/// Output size in pixels.
int outputWidth();
int outputHeight();

/// Draws the world and the UI into the renderer (no present).
void drawFrame(SDL_Renderer* r);
/// World pass (Renderers through the main camera) and UI pass.
void drawWorld(SDL_Renderer* r, int width, int height);
void drawUI(SDL_Renderer* r, int width, int height);
/// The screen fade's cover, over everything else.
void drawScreenFade(SDL_Renderer* r, int width, int height);

/// Texture of a picture fit for drawing at about `drawPixels` (the larger side); null for an empty or
/// unreadable picture. `texW`/`texH` receive the texture's size.
SDL_Texture* pictureTexture(SDL_Renderer* r, const Picture& p, float drawPixels, int* texW, int* texH);
/// Texture of a picture for drawing unscaled at `w` x `h` pixels: vector pictures are rasterised at that
/// size (sizes kept per picture up to a pixel budget); bitmaps are as pictureTexture. A picture whose
/// size keeps changing gets its size-step texture instead (the exact one once the size holds still).
SDL_Texture* pictureTextureExact(SDL_Renderer* r, const Picture& p, int w, int h, int* texW, int* texH);

/// Vector pictures rasterised since the program started (any size, any picture).
long vectorRasterisations();

inline SDL_Color toSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace cw::render
