/*
 * Turns command-line arguments into launch options and carries a run from them to its exit status.
 * parseCommandLine fills a ParseResult and stops at the first bad argument. runGame then settles
 * the text-only requests, the scene, the display and the data directory in that order, and only
 * afterwards builds the engine and hands it to the main loop. Status 2 means a request that cannot
 * be met, such as a bad option or an unknown scene; 1 means no display, a refused data path or
 * failed file writes.
 */
#include "CommandLine.h"

#include <SDL.h>

#include <csignal>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Files.h"
#include "Log.h"
#include "NumberText.h"
#include "platform/MainLoop.h"

namespace cw {
namespace {
// The whole string must be a decimal number: from_chars stops at the first foreign character, so
// "600x2" leaves r.ptr short of the end and fails, as do empty text, a leading space or plus, and
// overflow. A minus sign is accepted, which leaves range checks to the caller.
bool parseInt(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::string commandLineHelp(const AppDescription& app) {
    return "Usage: " + app.program + " [options] [FILE...]\n" +
           "  FILE               a file to open, as if dropped on the window (level collections)\n" +
           "  --scene NAME       scene to open (default \"" + app.firstScene + "\")\n" +
           "  --headless         no window: virtual clock, no rendering unless a scene asks\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     app data directory (progress, tool output)\n"
           "  --resources DIR    resource directory searched before the shipped data (repeatable)\n"
           "  --lang CODE        device language (for example en, fr, ja, zh-Hans, zh-Hant)\n"
           "  --screen WxH       screen size in pixels\n"
           "  --dpi N            screen density\n"
           "  --platform NAME    platform name (for example android, ios)\n"
           "  --seed N           seed for random numbers\n"
           "  --option NAME=VAL  developer option of a scene (repeatable)\n"
           "  --list-scenes      list the scenes and exit\n"
           "  --help             this text\n"
           "  --version          the version\n" +
           (app.keys.empty() ? std::string() : "\nKeys:\n" + app.keys);
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    // Hands back a copy of r, so one return statement both records the message and leaves the
    // parser. Options read before the bad argument stay filled in, so ok has to be looked at
    // first.
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here makes the loop's own step skip the value. The next argument is taken
        // whatever it looks like, so "--scene --headless" asks for a scene called "--headless" and
        // leaves the headless flag alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.engine.headless = true;
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--scene" || a == "--frames" || a == "--data-dir" || a == "--resources" ||
                   a == "--lang" || a == "--screen" || a == "--dpi" || a == "--platform" || a == "--seed" ||
                   a == "--option") {
            if (!value(v)) return fail("Missing value for option " + a);
            if (a == "--scene") {
                o.scene = v;
            } else if (a == "--frames") {
                int64_t n;
                std::string why;
                if (!parseFlagInteger(a, v, 0, INT64_MAX, n, why)) return fail("Invalid value for " + why);
                o.frames = static_cast<long>(n);
            } else if (a == "--data-dir") {
                o.engine.persistentDir = v;
            } else if (a == "--resources") {
                o.engine.resourceDirs.push_back(v);
            } else if (a == "--option") {
                // Splits at the first equals sign, so "a=b=c" stores "b=c" under "a", and "a="
                // stores an empty value. A repeated name keeps its last value.
                const auto eq = v.find('=');
                if (eq == 0 || eq == std::string::npos) return fail("Invalid value for --option (NAME=VALUE expected): " + v);
                o.engine.options[v.substr(0, eq)] = v.substr(eq + 1);
            } else if (a == "--lang") {
                o.engine.device.language = v;
            } else if (a == "--screen") {
                // For "1280x720" x is 4, giving w 1280 and h 720. The limits are checked while
                // both are still long, so the casts to int below cannot lose digits.
                auto x = v.find('x');
                long w, h;
                if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) ||
                    w <= 0 || h <= 0 || w > 16384 || h > 16384)
                    return fail("Invalid value for --screen (WxH expected): " + v);
                o.engine.device.screenWidth = static_cast<int>(w);
                o.engine.device.screenHeight = static_cast<int>(h);
                o.engine.windowWidth = static_cast<int>(w);
                o.engine.windowHeight = static_cast<int>(h);
            } else if (a == "--dpi") {
                double d;
                std::string why;
                if (!parseFlagNumber(a, v, 0, 10000, d, why)) return fail("Invalid value for " + why);
                o.engine.device.dpi = static_cast<float>(d);
            } else if (a == "--platform") {
                o.engine.device.platform = v;
            } else if (a == "--seed") {
                uint64_t s;
                std::string why;
                if (!parseFlagUnsigned(a, v, UINT64_MAX, s, why)) return fail("Invalid value for " + why);
                o.engine.seed = s;
            }
        } else if (!a.empty() && a[0] != '-') {
            o.engine.openFiles.push_back(a);
        } else {
            // An empty argument and a lone "-" land here too, since a file name must be non-empty
            // and not start with a dash; a file called "-x" can be given as "./-x".
            return fail("Unknown option: " + a);
        }
    }
    return r;
}

int runGame(const AppDescription& app, const std::vector<std::string>& args) {
    const char* program = app.program.c_str();
    // Past a file-size limit a write fails with EFBIG and is reported like any failed write; the
    // signal would end the run at the first save instead.
    std::signal(SIGXFSZ, SIG_IGN);
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program, parsed.error.c_str());
        return 2;
    }
    LaunchOptions& o = parsed.options;
    o.engine.app = app;
    // Help and the scene list return before the display checks, so neither needs a window system.
    // A bad argument anywhere on the line has already ended the run with 2, even next to --help.
    if (o.help) {
        std::fputs(commandLineHelp(app).c_str(), stdout);
        return 0;
    }
    if (o.listScenes) {
        for (auto* s : registeredScenes()) std::printf("%-24s %s\n", s->name.c_str(), s->description.c_str());
        return 0;
    }
    std::string scene = o.scene;
    // Only the default may be replaced: when the app names no first scene, or one that is not
    // registered, the first registered scene is opened. A name given with --scene is kept and must
    // pass the check below.
    if (scene.empty()) {
        scene = app.firstScene;
        if (scene.empty() || !findScene(scene)) {
            auto all = registeredScenes();
            if (all.empty()) {
                std::fprintf(stderr, "%s: no scenes are registered\n", program);
                return 2;
            }
            scene = all.front()->name;
        }
    }
    if (!findScene(scene)) {
        std::fprintf(stderr, "%s: unknown scene: %s (see --list-scenes)\n", program, scene.c_str());
        return 2;
    }
    if (!o.engine.headless) {
        // SDL falls back to its off-screen driver when no display server answers; that is no
        // display for a player, unless someone asked for that driver on purpose.
        bool ok = true;
        std::string reason;
#ifdef __linux__
        // Without a display server to name, asking SDL would only print the windowing libraries' noise.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            ok = false;
            reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        }
#endif
#ifdef __linux__
        // With only an X display named, probing Wayland prints its own complaints before ours.
        if (ok && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
        if (ok && SDL_Init(SDL_INIT_VIDEO) != 0) {
            ok = false;
            reason = SDL_GetError();
        }
        if (ok) {
            const char* driver = SDL_GetCurrentVideoDriver();
            std::string name = driver ? driver : "";
            if ((name == "offscreen" || name == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
                ok = false;
                reason = "no display server answers";
                // The early return below does not reach the SDL_Quit at the end of the run, so the
                // successful init is undone here.
                SDL_Quit();
            }
        }
        if (!ok) {
            std::fprintf(
                stderr,
                "%s: no display available (%s); run with --headless, or under a display server "
                "such as Xvfb\n",
                program, reason.c_str());
            return 1;
        }
    }
    Files::setAppName(o.engine.app.title);
    // A directory given with --data-dir makes the refusal irrelevant, so it counts only when none
    // was named.
    if (o.engine.persistentDir.empty() && !Files::dataPathRefusal().empty()) {
        std::fprintf(stderr, "%s: %s\n", program, Files::dataPathRefusal().c_str());
        return 1;
    }
    int status = 0;
    {
        // The enclosing block destroys the engine before SDL_Quit shuts the library down and
        // before failed writes are counted, so a write that fails during teardown still reaches
        // the exit status.
        auto engine = std::make_unique<Engine>(o.engine);
        engine->loadScene(scene);
        mainloop::run(engine, o.frames);
    }
    if (!o.engine.headless) SDL_Quit();
    // A run whose files did not all go out did not do its work, whatever its log says after.
    if (const int failed = Files::failedWrites()) {
        std::fprintf(stderr, "%s: %d file write(s) failed; see the log\n", program, failed);
        status = 1;
    }
    return status;
}

}  // namespace cw
