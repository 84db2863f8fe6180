/*
 * Turns one SVG into tightly packed RGBA bytes that the caller owns: svgRasterize decodes to an
 * SDL surface, converts it and copies the pixels out, and svgFree releases them.
 */
#include "SvgRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdlib.h>
#include <string.h>

int svgRasterize(const char* path, int width, int height, SvgImage* out) {
    /* Cleared first, so after any failure rgba is null and svgFree can still be called. */
    memset(out, 0, sizeof *out);
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) return -1;
    SDL_Surface* s = (width > 0 && height > 0) ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return -1;
    out->width = rgba->w;
    out->height = rgba->h;
    out->rgba = (unsigned char*)malloc((size_t)rgba->w * rgba->h * 4);
    if (!out->rgba) {
        SDL_FreeSurface(rgba);
        return -1;
    }
    /* Copied row by row because pitch may exceed w * 4. */
    for (int y = 0; y < rgba->h; ++y)
        memcpy(out->rgba + (size_t)y * rgba->w * 4, (unsigned char*)rgba->pixels + (size_t)y * rgba->pitch,
               (size_t)rgba->w * 4);
    SDL_FreeSurface(rgba);
    return 0;
}

void svgFree(SvgImage* image) {
    free(image->rgba);
    image->rgba = NULL;
    image->width = image->height = 0;
}
