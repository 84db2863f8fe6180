// The presentation layer: window (or headless surface), device events, drawing, screen capture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Device.h"
#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "input/Input.h"
#include "platform/MainLoop.h"
#include "render/Camera.h"
#include "render/FrameSignature.h"
#include "render/Picture.h"
#include "render/RenderDevice.h"
#include "render/ScreenFade.h"
#include "render/Screen.h"
#include "render/ScreenCapture.h"
#include "render/SoftRaster.h"
#include "text/TextRender.h"
#include "ui/UISystem.h"

namespace cw {

namespace {

// The one set of presentation state, shared by the window code, the render functions, Screen,
// ScreenCapture and the module. It outlives a single engine run, so start() resets the fields that
// must not carry over.
struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    // True for the headless renderer and for a window that fell back to SDL's software renderer;
    // picture textures then use nearest scaling instead of linear.
    bool software = false;
    bool headless = true;
    bool failed = false;  // no renderer could be made; do not retry every frame
    // Goes up by one whenever a renderer is destroyed. Pictures remember the value their textures
    // were made under and drop them when it differs.
    int generation = 0;
    // Size of the drawing target in pixels, which on a high-density display is larger than the
    // window size in points.
    int outW = 0, outH = 0;
    // Paths waiting for the next drawn frame; finishCaptures empties the list.
    std::vector<std::string> captures;
    // SDL's finger ids mapped to small touch numbers from 1 up, held only while the finger is
    // down.
    std::map<SDL_FingerID, int> fingers;
    // Tick count in milliseconds at the end of the last pace() call, also when that frame drew
    // nothing; 0 before the first.
    Uint64 lastPresent = 0;
    // False under a virtual clock, where frames run as fast as they can and pace() is skipped.
    bool realClock = false;
    // A window shows its last frame until something it would draw changes.
    std::uint64_t shownSignature = 0;
    bool shownOnce = false;
    bool mustRedraw = true;  // the window was exposed, resized or shown again
    Uint64 lastChange = 0;   // when the picture last changed (ms)
};

// A frame that draws nothing new sleeps once the picture has been still this long, so that animations
// whose pictures change a few times a second never stutter.
constexpr Uint64 kStillBeforeSleepMs = 250;
// The longest sleep: onFrame timers still run ten times a second, the longest frame time games accept.
constexpr Uint64 kLongestSleepMs = 100;

// A function-local static is built on first use, so it is ready whatever order other static
// objects are initialised in.
State& st() {
    static State s;
    return s;
}

// Takes the size from the renderer, not the window, because only the renderer reports real pixels.
// A failed query or a zero size keeps the previous values, so later divisions and surfaces never
// see an empty target. Headless runs leave Device alone, since there the device size is the source
// and not the result.
void updateOutputSize() {
    auto& s = st();
    if (!s.renderer) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0 && w > 0 && h > 0) {
        s.outW = w;
        s.outH = h;
        if (!s.headless) Device::setScreenSize(w, h);
    }
}

// Order matters here. Cached text and texture records go while the renderer still exists, and the
// generation is raised before pictures can look again: SDL frees a renderer's textures with it, so
// a picture that still saw the old generation would destroy them a second time. The surface goes
// last because the headless renderer draws into it.
void destroyRenderer() {
    auto& s = st();
    if (!s.renderer) return;
    text::clearCache(false);
    ++s.generation;  // picture textures go with the renderer
    render::forgetAllTextures();
    SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.surface) SDL_FreeSurface(s.surface);
    s.surface = nullptr;
}

// Makes the renderer that draws into a plain surface, or keeps the present one if the device size
// has not changed. A new size rebuilds both, which also invalidates all picture textures through
// the generation.
bool makeHeadlessRenderer() {
    auto& s = st();
    int w = std::max(1, Device::screenWidth()), h = std::max(1, Device::screenHeight());
    if (s.renderer && s.outW == w && s.outH == h) return true;
    destroyRenderer();
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s.surface) s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    if (!s.renderer) {
        log::error(std::string("Cannot make the headless renderer: ") + SDL_GetError());
        if (s.surface) SDL_FreeSurface(s.surface);
        s.surface = nullptr;
        // ensure() checks this flag, so the error is logged once and not for each frame; start()
        // clears it.
        s.failed = true;
        return false;
    }
    s.software = true;
    s.outW = w;
    s.outH = h;
    return true;
}

// Mesa's software rasteriser starts a thread per core and wakes every one of them for each frame.
// For frames like ours the wake-ups cost more than the drawing: at 60 frames a second, a frame of
// nothing but its clear took a ninth of a core with 15 threads and a thirtieth with none. Four
// threads still draw the 100 x 100 board at the display's rate. Read only by that rasteriser, and
// only when the GL context is made; a value set in the environment is kept.
void limitSoftwareRasterThreads() {
    // hardware_concurrency() may answer 0 when the count is unknown, hence the floor of 1. With 16
    // cores the limit becomes 4, with 2 cores it becomes 2.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::string threads = std::to_string(std::min(4u, cores));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

bool makeWindow(const EngineConfig& cfg) {
    auto& s = st();
    limitSoftwareRasterThreads();
    // The subsystem may still be up from an earlier run, because stop() closes the window but does
    // not shut SDL video down.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("No display: ") + SDL_GetError());
        return false;
    }
    // Keeps SDL from inventing touch events out of mouse input. The opposite case, mouse events
    // made from touches, is filtered by SDL_TOUCH_MOUSEID in pumpEvents.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Controllers are optional: without the subsystem the game plays by keys, mouse and touch.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::info(std::string("No game controllers: ") + SDL_GetError());
    s.window = SDL_CreateWindow(cfg.app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, cfg.windowWidth), std::max(1, cfg.windowHeight),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        log::error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    // A GPU renderer locked to the display's refresh is tried first. The software fallback asks
    // for no such lock, so there the frame rate rests on pace().
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        log::error(std::string("Cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    s.software = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    updateOutputSize();
    return true;
}

// Maps ranges by offset: SDL's codes for letters, digits and F1 to F12 each run consecutively, so
// the matching Key values must stay consecutive and in the same order. For example SDLK_c is
// SDLK_a + 2 and gives Key::A + 2. Keycodes follow the keyboard layout, not the physical position.
// Unmapped keys give Key::None, which pumpEvents drops.
Key keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_SLASH:
        case SDLK_QUESTION:
            return Key::Slash;
        default:
            return Key::None;
    }
}

/// Window coordinates (points, y down) to screen pixels (y up).
Vec2 toScreen(float x, float y) {
    // Scales points to pixels and flips y. With a window of 800 x 600 points and an output of 1600
    // x 1200 pixels, the point (100, 50) becomes (200, 1100).
    auto& s = st();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s.window, &ww, &wh);
    float sx = static_cast<float>(s.outW) / std::max(1, ww),
          sy = static_cast<float>(s.outH) / std::max(1, wh);
    return {x * sx, s.outH - y * sy};
}

// Gives a finger its touch number, the same one for as long as it stays down. A new finger gets
// the lowest free number: with 1 and 2 down, lifting 1 makes the next finger 1 again. Without
// `create` an unknown finger gives -1.
int fingerIndex(SDL_FingerID id, bool create) {
    auto& f = st().fingers;
    auto it = f.find(id);
    if (it != f.end()) return it->second;
    if (!create) return -1;
    int next = 1;
    for (bool taken = true; taken; ++next) {
        taken = false;
        for (auto& [k, v] : f)
            if (v == next) taken = true;
        // Leaves before the loop's ++next, so `next` still holds the free number.
        if (!taken) break;
    }
    f[id] = next;
    return next;
}

// Drains SDL's queue and passes each event on to Input in screen pixels with y up. It runs only
// with a window, since toScreen asks for the window's size.
void pumpEvents(Engine& engine) {
    auto& s = st();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.quit();
                break;
            case SDL_WINDOWEVENT:
                // Set for window events of all kinds, because an exposed or restored window may
                // have lost its contents although nothing in the scene changed.
                s.mustRedraw = true;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.quit();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    updateOutputSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // SDL repeats the key-down while a key is held; dropping the repeats makes a held
                // key count as one press.
                if (e.key.repeat) break;
                Key k = keyOf(e.key.keysym.sym);
                if (k == Key::None) break;
                if (e.type == SDL_KEYDOWN) {
                    // F11 switches fullscreen here and is still passed on to the game like other
                    // keys.
                    if (k == Key::F11) Screen::setFullscreen(!Screen::fullscreen());
                    Input::injectKeyDown(k);
                } else {
                    Input::injectKeyUp(k);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::injectMouseMove(
                        toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // A touch already arrives as a finger event; letting its mouse copy through would
                // report the same tap twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Input numbers the buttons 0 left, 1 right, 2 middle, which differs from SDL's
                // own order; other buttons become -1 and are ignored.
                int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                        : e.button.button == SDL_BUTTON_RIGHT  ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
                if (b >= 0)
                    Input::injectMouseButton(
                        b, e.type == SDL_MOUSEBUTTONDOWN,
                        toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            }
            case SDL_DROPFILE:
                // SDL allocates the path and leaves freeing it to the receiver, so the SDL_free
                // has to come after the last use.
                if (e.drop.file) {
                    Input::injectDroppedFile(e.drop.file);
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_MOUSEWHEEL: {
                float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
                // With reversed scrolling switched on in the system, SDL reports flipped values;
                // negating them gives the same sign on all set-ups.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dx = -dx, dy = -dy;
                Input::injectScroll({dx, dy});
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Opened once per device; SDL sends the event for controllers present at start too.
                if (SDL_IsGameController(e.cdevice.which)) SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // `which` is an instance id here, the same kind of id that axis events carry,
                // while in the added event it is a device index. The two must not be mixed.
                Input::padRemoved(e.cdevice.which);
                if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
                    SDL_GameControllerClose(c);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::injectPadButton(PadButton::DpadUp, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::injectPadButton(PadButton::DpadDown, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::injectPadButton(PadButton::DpadLeft, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::injectPadButton(PadButton::DpadRight, down); break;
                    case SDL_CONTROLLER_BUTTON_A: Input::injectPadButton(PadButton::A, down); break;
                    case SDL_CONTROLLER_BUTTON_B: Input::injectPadButton(PadButton::B, down); break;
                    case SDL_CONTROLLER_BUTTON_X: Input::injectPadButton(PadButton::X, down); break;
                    case SDL_CONTROLLER_BUTTON_Y: Input::injectPadButton(PadButton::Y, down); break;
                    case SDL_CONTROLLER_BUTTON_START: Input::injectPadButton(PadButton::Start, down); break;
                    default: break;
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                // An event carries one axis, but the stick is injected as a pair, so both axes are
                // read from the controller. Raw values run from -32768 to 32767 and are scaled to
                // about -1 to 1; y stays positive downwards, as SDL gives it.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.caxis.which)) {
                        const float x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
                        const float y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
                        Input::injectPadStick(e.caxis.which, Vec2(x, y));
                    }
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger-down creates a number. A motion or lift of a finger not seen going
                // down, such as one held since before start(), is dropped.
                int id = fingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                // Finger positions are fractions of the window with y down. On a 1000 x 500
                // output, (0.25, 0.2) becomes (250, 400).
                Vec2 p{e.tfinger.x * s.outW, (1.0f - e.tfinger.y) * s.outH};
                TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
                Input::injectTouch(id, ph, p);
                // Released only after the Ended touch has been injected under its number; from
                // here on a new finger may take it.
                if (e.type == SDL_FINGERUP) s.fingers.erase(e.tfinger.fingerId);
                break;
            }
            default:
                break;
        }
    }
}

// An SDL stream that appends what is written to `out`.
SDL_RWops* memorySink(std::vector<unsigned char>& out) {
    // Only writing does anything; size and seek answer -1 and read gives nothing, so the stream
    // suits only an encoder that writes straight through. `out` is held by pointer and must
    // outlive the stream. Closing frees the stream and leaves the bytes in `out`.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL counts in items of `size` bytes, so size * n bytes are appended, and returning n reports
    // them all as written.
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        auto* bytes = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(p);
        bytes->insert(bytes->end(), from, from + size * n);
        return n;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// Saves what the renderer holds right now, so it must run after drawFrame and before
// SDL_RenderPresent, which leaves the back buffer's contents undefined.
bool writeCapture(SDL_Renderer* r, const std::string& path) {
    auto& s = st();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, s.outW, s.outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // A screen has no transparency.
        for (int y = 0; y < shot->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
        }
        // Encoded in memory, then written whole or not at all: the encoder does not report a short write.
        std::vector<unsigned char> png;
        // The final 1 has the encoder close the sink, which frees the stream; the bytes stay in
        // `png`.
        ok = IMG_SavePNG_RW(shot, memorySink(png), 1) == 0;
        std::string reason = ok ? "" : SDL_GetError();
        if (ok && !Files::writeWhole(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &reason)) {
            // Puts the file error where encoder and read errors already are, so the log line below
            // serves all three. The "%s" keeps a percent sign in the text from being read as a
            // format.
            SDL_SetError("%s", reason.c_str());
            ok = false;
        }
    }
    if (!ok) {
        log::error("Screen capture failed: " + path + " (" + SDL_GetError() + ")");
        Files::countFailedWrite();
    }
    SDL_FreeSurface(shot);
    return ok;
}

void finishCaptures(SDL_Renderer* r) {
    auto& s = st();
    std::vector<std::string> due;
    // The list is emptied before writing, so a capture that fails is reported once and not tried
    // again in the next frame.
    due.swap(s.captures);
    for (auto& path : due) writeCapture(r, path);
}

}  // namespace

// ---- render:: ---------------------------------------------------------------------------------------

namespace render {
// Gives the renderer as it is, possibly null; unlike ensure() it never makes one.
SDL_Renderer* current() {
    return st().renderer;
}
// In headless mode this is where the renderer is made and where it follows a changed device size,
// so a pointer kept from an earlier call may be stale. With a window it returns what start() made,
// or null if that failed.
SDL_Renderer* ensure() {
    auto& s = st();
    if (s.headless) {
        if (s.failed) return nullptr;
        return makeHeadlessRenderer() ? s.renderer : nullptr;
    }
    return s.renderer;
}
bool isSoftware() {
    return st().software;
}
void requestRedraw() {
    st().mustRedraw = true;
}
// Null whenever there is a window, even one drawn in software: only the headless target has a
// surface of our own to reach directly.
SDL_Surface* softwareTarget() {
    return st().headless ? st().surface : nullptr;
}
int generation() {
    return st().generation;
}
int outputWidth() {
    return st().outW;
}
int outputHeight() {
    return st().outH;
}

// Paints back to front: background, world, UI, then the fade over all of it. It neither lays out
// the UI nor presents; callers run ui::layout() first and decide what happens to the result.
// Without a main camera the background is black, and its alpha is always taken as full.
void drawFrame(SDL_Renderer* r) {
    auto& s = st();
    Color bg = Color::black();
    if (Camera* cam = Camera::main()) bg = cam->backgroundColor;
    SDL_Color c = toSdl(bg);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderClear(r);
    drawWorld(r, s.outW, s.outH);
    drawUI(r, s.outW, s.outH);
    drawScreenFade(r, s.outW, s.outH);
}
}  // namespace render

// ---- Screen ---------------------------------------------------------------------------------------------

int Screen::width() {
    // A window answers with its real output size; headless, or before a renderer exists, the size
    // set on Device counts.
    return st().renderer && !st().headless ? st().outW : Device::screenWidth();
}
int Screen::height() {
    return st().renderer && !st().headless ? st().outH : Device::screenHeight();
}
bool Screen::fullscreen() {
    auto& s = st();
    // SDL's desktop-fullscreen flag is made of more than one bit and shares one with ordinary
    // fullscreen, so the whole mask is compared and not just tested for non-zero.
    return s.window &&
           (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}
void Screen::setFullscreen(bool on) {
    auto& s = st();
    if (!s.window) return;
    SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Read at once, so code later in this frame sees the new size without waiting for the resize
    // event.
    updateOutputSize();
}

// ---- ScreenCapture ----------------------------------------------------------------------------------------

void ScreenCapture::captureToPng(const std::string& path) {
    // Only queues the path. The file is written after the next drawn frame, or in uiEvents when
    // rendering is switched off.
    st().captures.push_back(path);
}

// Lays out and draws a fresh frame on the spot and saves it before returning. Nothing is
// presented, so a window goes on showing its last frame.
bool ScreenCapture::captureNow(const std::string& path) {
    SDL_Renderer* r = render::ensure();
    if (!r) {
        log::error("Screen capture failed: " + path + " (no renderer)");
        return false;
    }
    ui::layout();
    render::drawFrame(r);
    return writeCapture(r, path);
}

ScreenCapture::Frame ScreenCapture::captureFrame() {
    Frame f;
    SDL_Renderer* r = render::ensure();
    if (!r) return f;
    ui::layout();
    render::drawFrame(r);
    auto& s = st();
    std::vector<Uint32> argb(static_cast<std::size_t>(s.outW) * s.outH);
    // The buffer has no padding between rows, hence a pitch of four bytes per pixel.
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), s.outW * 4) != 0) return f;
    f.width = s.outW;
    f.height = s.outH;
    f.rgba.resize(argb.size());
    // Moves AARRGGBB to RRGGBBAA and replaces the alpha with full: 0x80112233 becomes 0x112233FF.
    for (std::size_t i = 0; i < argb.size(); ++i) f.rgba[i] = (argb[i] << 8) | 0xFFu;
    return f;
}

// ---- the module -----------------------------------------------------------------------------------------

class Presentation : public EngineModule {
  public:
    const char* moduleName() const override { return "presentation"; }

    // Clears what an earlier engine in the same process may have left in the shared state, then
    // opens the window if one is wanted. Headless runs make their renderer later, on the first
    // ensure().
    void start(Engine& engine) override {
        auto& s = st();
        s.headless = engine.config().headless;
        s.failed = false;
        s.captures.clear();
        s.fingers.clear();
        s.realClock = !engine.config().virtualClock;
        s.shownOnce = false;
        s.mustRedraw = true;
        Input::reset();
        Picture::clearCache();
        ui::reset();
        if (!s.headless && !makeWindow(engine.config())) s.failed = true;
    }

    // Text goes before the renderer its textures belong to, and the renderer before its window.
    // Pictures are cleared after destroyRenderer has raised the generation, so those freed here do
    // not touch textures that went with the renderer.
    void stop(Engine&) override {
        auto& s = st();
        text::clearCache(true);
        destroyRenderer();
        if (s.window) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        Picture::clearCache();
        Input::reset();
        ui::reset();
    }

    // The hit list holds plain pointers: an object that goes leaves it at once, not at the next layout.
    void objectDestroyed(Engine&, SceneObject& object) override { ui::forget(object); }

    void pollInput(Engine& engine) override {
        // Headless runs take nothing from SDL's queue. With a window, the waiting events are
        // injected before Input begins its frame.
        if (!st().headless && SDL_WasInit(SDL_INIT_VIDEO)) pumpEvents(engine);
        Input::beginFrame();
    }

    void uiEvents(Engine& engine) override {
        ui::processEvents();
        // A capture asked for in a frame that is not drawn still gets its picture.
        if (!engine.renderEnabled() && !st().captures.empty()) {
            SDL_Renderer* r = render::ensure();
            if (!r) {
                for (auto& p : st().captures) log::error("Screen capture failed: " + p + " (no renderer)");
                // Cleared even though nothing was saved, or the same errors would be logged again
                // in each following frame.
                st().captures.clear();
                return;
            }
            ui::layout();
            render::drawFrame(r);
            finishCaptures(r);
        }
    }

    // Draws the frame if needed, then paces the loop. Headless frames are always drawn; with a
    // window the frame is first reduced to a signature and skipped when that matches the one
    // shown.
    void render(Engine& engine) override {
        auto& s = st();
        SDL_Renderer* r = render::ensure();
        if (!r) return;
        ui::layout();
        bool draw = true;
        if (s.window) {
            // What drawFrame shows has to be covered by this signature: a visible change that is
            // not added here would not by itself cause a redraw.
            render::Signature sig;
            sig.add(s.outW);
            sig.add(s.outH);
            sig.add(s.generation);
            render::addWorldSignature(sig);
            render::addUISignature(sig);
            sig.add(ScreenFade::alpha());
            sig.add(ScreenFade::color());
            // A waiting capture forces a draw because it reads the pixels of a frame drawn just
            // before it.
            draw = s.mustRedraw || !s.shownOnce || !s.captures.empty() || sig.value() != s.shownSignature;
            s.shownSignature = sig.value();
        }
        if (draw) {
            render::drawFrame(r);
            // Has to stay between drawing and presenting, as the pixels can no longer be relied on
            // after the present.
            finishCaptures(r);
            if (s.window) {
                SDL_RenderPresent(r);
                s.shownOnce = true;
                s.mustRedraw = false;
                s.lastChange = SDL_GetTicks64();
            } else {
                // There is nothing to present to headless; flushing carries out SDL's batched
                // commands so the surface really holds the frame.
                SDL_RenderFlush(r);
            }
        }
        if (s.realClock) pace(engine, draw);
    }

  private:
    /// Keeps to about 60 frames per second when the display does not pace us; a still screen sleeps
    /// until an event comes or the next task is due.
    void pace(Engine& engine, bool drew) {
        auto& s = st();
        Uint64 now = SDL_GetTicks64();
        const double workIn = engine.secondsToNextWork();
        // Sleeping needs all of these: nothing drawn now, a picture still for 250 ms, quiet input
        // and no work already due. If one fails, the normal frame rate is kept.
        if (!drew && s.window && now - s.lastChange >= kStillBeforeSleepMs && Input::quiet() && workIn > 0) {
            Uint64 ms = kLongestSleepMs;
            // Rounded up so that the wake-up does not come just before the task is due: 0.0304 s
            // gives 31 ms. Work 0.25 s away leaves the cap of 100 ms.
            if (workIn * 1000.0 < static_cast<double>(ms)) ms = static_cast<Uint64>(workIn * 1000.0) + 1;
            mainloop::waitStill(static_cast<int>(ms));
        } else {
            Uint64 frameMs = 16;
            // Asks only for the rest of a 16 ms frame: 5 ms after the last one it is 11, after 20
            // ms it is 0. The first frame has no predecessor and gets 0. When presenting already
            // waited for the display, little or nothing is left.
            mainloop::nextFrameIn(s.lastPresent && now - s.lastPresent < frameMs
                                      ? static_cast<int>(frameMs - (now - s.lastPresent))
                                      : 0);
        }
        s.lastPresent = SDL_GetTicks64();
    }
};

CW_ENGINE_MODULE(Presentation, 50);

}  // namespace cw
