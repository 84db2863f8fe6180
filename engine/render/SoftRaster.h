#pragma once
// Internal to the engine: triangles drawn straight into the headless target surface, several times faster
// than SDL's software geometry path (used when every texture of a batch has its pixels at hand).
#include <SDL.h>

namespace cw::render {

/// The surface the headless renderer draws into, or null in a windowed run.
SDL_Surface* softwareTarget();

/// Pixels of a texture made from a surface in a headless run; null when not kept.
SDL_Surface* textureSurface(SDL_Texture* texture);
/// Keeps the pixels of a texture (copied) for the rasteriser; forgotten with forgetTexture.
void keepTextureSurface(SDL_Texture* texture, SDL_Surface* pixels);
void forgetTexture(SDL_Texture* texture);
/// Forgets every kept surface (their renderer is going).
void forgetAllTextures();

/// Draws triangles (three indices each) with straight-alpha blending; the texture may be null (flat
/// colour). Positions are in target pixels, texture coordinates 0 to 1, the colour is taken per triangle
/// from its first vertex.
void rasterTriangles(SDL_Surface* target, SDL_Surface* texture, const SDL_Vertex* vertices,
                     const int* indices, int indexCount);

}  // namespace cw::render
