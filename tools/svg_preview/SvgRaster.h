/* Rasterises one SVG file through SDL2_image's nanosvg, the renderer the game uses, into a plain RGBA
 * buffer (so callers need no SDL headers). */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SvgImage {
    int width, height;
    unsigned char* rgba; /* width * height * 4 bytes, row-major, straight alpha */
} SvgImage;

/* Natural size when width or height is 0. Returns 0 on success, -1 when the file cannot be read or parsed. */
int svgRasterize(const char* path, int width, int height, SvgImage* out);
void svgFree(SvgImage* image);

#ifdef __cplusplus
}
#endif
