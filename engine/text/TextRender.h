#pragma once
// Internal to the engine: text rasterised into cached textures.
#include <SDL.h>

#include <cstddef>
#include <string>

namespace cw::text {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // white glyphs; tint with a colour mod
    int width = 0, height = 0;
    int lines = 0;
};

/// Width x height of the text textures kept for reuse, together; bounded, however many sizes are drawn.
std::size_t cachedTexturePixels();

/// Text laid out (wrapped at wrapWidth pixels when > 0, lines aligned 0 left, 1 centre, 2 right)
/// and rasterised; cached by text, size, style, wrap width and alignment.
TextTexture textTexture(SDL_Renderer* r, const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                        int align);
/// Size in pixels of the laid-out block, without making a texture.
void measureBlock(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, int* width, int* height);
/// Forgets cached textures (their renderer is going) and, with fonts, the open fonts too.
void clearCache(bool fonts);

}  // namespace cw::text
