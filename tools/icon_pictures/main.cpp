// Rasterises the app icon (an SVG) into the PNG sizes of the hicolor icon theme.
// Usage: icon_pictures ICON.svg OUT_DIR SIZE...   writes OUT_DIR/SIZE.png for each size
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_pictures ICON.svg OUT_DIR SIZE...\n");
        return 2;
    }
    // SDL_Init(0) starts no subsystem, so no display is needed. IMG_Init returns a mask of loaded
    // formats, hence the bit test.
    if (SDL_Init(0) != 0 || !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        std::fprintf(stderr, "icon_pictures: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        long size = std::strtol(argv[i], &end, 10);
        // Trailing text such as "64px" leaves end on the 'p' and is refused; an empty argument
        // parses as 0 and fails the lower bound.
        if (*end || size < 8 || size > 4096) {
            std::fprintf(stderr, "icon_pictures: bad size %s\n", argv[i]);
            return 2;
        }
        // Reopened for each size, so every picture is drawn from the vectors, not scaled from
        // another bitmap.
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, static_cast<int>(size), static_cast<int>(size)) : nullptr;
        if (rw) SDL_RWclose(rw);
        const std::string out = std::string(argv[2]) + "/" + argv[i] + ".png";
        if (!s || IMG_SavePNG(s, out.c_str()) != 0) {
            std::fprintf(stderr, "icon_pictures: %s: %s\n", out.c_str(), IMG_GetError());
            // Remembers the failure but lets the remaining sizes run.
            status = 1;
        }
        if (s) SDL_FreeSurface(s);
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
