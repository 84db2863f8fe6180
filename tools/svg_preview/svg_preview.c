/* Rasterises SVG files to PNG through SDL2_image, the same nanosvg path the game uses.
 * Usage: svg_preview IN.svg OUT.png [WIDTH [HEIGHT]]
 *        svg_preview --batch OUTDIR WIDTH IN.svg...   (one PNG per input, named after it)
 *        svg_preview --level SPRITEDIR CELLPX OUT.png [WORKER]  (a map in the level text format on stdin)
 * Without a size the SVG's own width/height are used; with only WIDTH the height keeps the aspect. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Returns 0 or 1, which lets batch mode OR the results together. A width without a height takes
   two decodes: one to learn the natural proportions, one at the final size. */
static int render(const char* in, const char* out, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(in, "rb");
    if (!rw) {
        fprintf(stderr, "%s: %s\n", in, SDL_GetError());
        return 1;
    }
    SDL_Surface* s = NULL;
    if (w > 0 && h <= 0) {
        SDL_Surface* natural = IMG_LoadSVG_RW(rw);
        if (natural) {
            /* Adding 0.5 rounds to the nearest pixel: a 30 by 40 drawing at width 50 gives 66.67,
               so h becomes 67. */
            h = (int)((double)w * natural->h / natural->w + 0.5);
            SDL_FreeSurface(natural);
        }
        /* The first decode consumed the stream, so it must be rewound before the second. */
        SDL_RWseek(rw, 0, RW_SEEK_SET);
    }
    /* Without a positive width the height is ignored and the natural size is used. */
    s = (w > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "%s: %s\n", in, IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(s, out) == 0 ? 0 : 1;
    if (rc) fprintf(stderr, "%s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(s);
    return rc;
}

/* The caller owns the returned surface; null means the sprite could not be opened or decoded. */
static SDL_Surface* load_sized(const char* dir, const char* name, int px) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.svg", dir, name);
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) {
        fprintf(stderr, "%s: %s\n", path, SDL_GetError());
        return NULL;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, px, px);
    SDL_RWclose(rw);
    /* Blending lets whatever is already on the canvas show through the sprite's transparent parts. */
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

/* Draws a map the way the play scene stacks it: floor everywhere, then targets, walls, boxes, worker. */
static int render_level(const char* dir, int px, const char* out, const char* worker) {
    char rows[64][128];
    int n = 0, w = 0;
    while (n < 64 && fgets(rows[n], sizeof rows[n], stdin)) {
        /* Cutting at the first CR or LF handles both line endings, and a last line with neither.
           An empty line still counts as a row. */
        int len = (int)strcspn(rows[n], "\r\n");
        rows[n][len] = 0;
        if (len > w) w = len;
        ++n;
    }
    /* One extra cell of floor on every side: a map 5 wide and 4 high at 32 px gives a canvas of 7
       * 32 = 224 by 6 * 32 = 192. */
    const int margin = 1;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, (w + 2 * margin) * px, (n + 2 * margin) * px, 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* floor = load_sized(dir, "Floor", px);
    SDL_Surface* wall = load_sized(dir, "Wall", px);
    SDL_Surface* target = load_sized(dir, "Target", px);
    SDL_Surface* box = load_sized(dir, "Box", px);
    SDL_Surface* boxon = load_sized(dir, "BoxOnTarget", px);
    SDL_Surface* man = load_sized(dir, worker, px);
    if (!canvas || !floor || !wall || !target || !box || !boxon || !man) return 1;
    for (int y = 0; y < n + 2 * margin; ++y)
        for (int x = 0; x < w + 2 * margin; ++x) {
            SDL_Rect r = {x * px, y * px, px, px};
            SDL_BlitSurface(floor, NULL, canvas, &r);
        }
    /* Rows keep their own lengths, so each scan stops at the terminator and cells beyond it stay
       floor. A '+' is drawn in two passes, target first and worker over it, while '*' has a single
       combined sprite and needs no target beneath. */
    for (int pass = 0; pass < 3; ++pass)
        for (int y = 0; y < n; ++y)
            for (int x = 0; rows[y][x]; ++x) {
                char c = rows[y][x];
                SDL_Rect r = {(x + margin) * px, (y + margin) * px, px, px};
                if (pass == 0 && (c == '.' || c == '+')) SDL_BlitSurface(target, NULL, canvas, &r);
                if (pass == 1 && c == '#') SDL_BlitSurface(wall, NULL, canvas, &r);
                if (pass == 2 && c == '$') SDL_BlitSurface(box, NULL, canvas, &r);
                if (pass == 2 && c == '*') SDL_BlitSurface(boxon, NULL, canvas, &r);
                if (pass == 2 && (c == '@' || c == '+')) SDL_BlitSurface(man, NULL, canvas, &r);
            }
    int rc = IMG_SavePNG(canvas, out) == 0 ? 0 : 1;
    SDL_FreeSurface(canvas);
    return rc;
}

int main(int argc, char** argv) {
    /* The mode flags are tested before the plain form, which would otherwise take them as an input
       path. */
    if (argc >= 5 && strcmp(argv[1], "--level") == 0)
        return render_level(argv[2], atoi(argv[3]), argv[4], argc > 5 ? argv[5] : "Worker_Down_Idle");

    if (argc >= 4 && strcmp(argv[1], "--batch") == 0) {
        int w = atoi(argv[3]);
        int rc = 0;
        for (int i = 4; i < argc; ++i) {
            const char* base = strrchr(argv[i], '/');
            base = base ? base + 1 : argv[i];
            char out[4096];
            /* Drops the last four characters, so names must end in an extension of that length:
               "art/Box.svg" has base "Box.svg", 7 - 4 = 3, giving "Box.png" in the output
               directory. */
            snprintf(out, sizeof out, "%s/%.*s.png", argv[2], (int)(strlen(base) - 4), base);
            /* Height 0 makes render keep the aspect. One failed input makes the exit code 1
               without stopping the rest. */
            rc |= render(argv[i], out, w, 0);
        }
        return rc;
    }
    if (argc < 3) {
        fprintf(stderr,
                "usage: %s IN.svg OUT.png [WIDTH [HEIGHT]]\n       %s --batch OUTDIR WIDTH IN.svg...\n",
                argv[0], argv[0]);
        return 2;
    }
    /* A missing size becomes 0, which render reads as unspecified; atoi also gives 0 for text that
       is not a number. */
    int w = argc > 3 ? atoi(argv[3]) : 0;
    int h = argc > 4 ? atoi(argv[4]) : 0;
    return render(argv[1], argv[2], w, h);
}
