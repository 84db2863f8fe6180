// Developer scene of the thumbnail capture: the tool with its templates in the play field's look, the
// worker, the camera "Main Camera" and the light "Directional Light". Headless, it prints a progress
// line and ends the run after the last picture; with a window it stays on level 750.
//
// `--option levels=A-B` captures levels A to B only; `--option jobs=N` (headless) splits the levels
// into N runs side by side: this one takes the first share and starts one process of the same program
// for each other share, and its run ends when theirs have. Every picture is the one a single run makes.
#include <unistd.h>
#ifdef __linux__
#include <spawn.h>
#include <sys/wait.h>
#define CW_CAPTURE_SHARES 1
#endif

#include <cstdio>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "NumberText.h"
#include "Scene.h"
#include "kit/Colours.h"
#include "kit/PlayField.h"
#include "play/LevelPlacer.h"
#include "play/LevelMove.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "tools/CaptureProgress.h"
#include "tools/captureLevelImage.h"

using namespace cw;

namespace {

struct LevelRange {
    int first = captureLevelImage::kFirstLevel, last = captureLevelImage::kLastLevel;
};

/// The levels and the number of runs the options ask for; a bad option logs one error line and
/// leaves the whole range in one run.
void readOptions(LevelRange& range, int& jobs) {
    const auto& options = Engine::current().config().options;
    jobs = 1;
    std::string error;
    if (auto it = options.find("levels"); it != options.end()) {
        const std::string& v = it->second;
        const auto dash = v.find('-');
        int first = 0, last = 0;
        if (dash == std::string::npos ||
            !parseFlagInt("levels", v.substr(0, dash), captureLevelImage::kFirstLevel,
                          captureLevelImage::kLastLevel, first, error) ||
            !parseFlagInt("levels", v.substr(dash + 1), first, captureLevelImage::kLastLevel, last, error))
            log::error("Capture: --option levels=A-B expected (1 to " + std::to_string(captureLevelImage::kLastLevel) +
                       "): " + v);
        else
            range = {first, last};
    }
    if (auto it = options.find("jobs"); it != options.end() && !parseFlagInt("jobs", it->second, 1, 64, jobs, error)) {
        log::error("Capture: " + error);
        jobs = 1;
    }
}

#ifdef CW_CAPTURE_SHARES
/// Starts this program again for levels first to last, with the run's own settings.
pid_t startShare(int first, int last) {
    const EngineConfig& c = Engine::current().config();
    std::vector<std::string> args{c.app.program, "--headless", "--scene", "CaptureLevelImages"};
    auto add = [&](const std::string& flag, const std::string& value) {
        args.push_back(flag);
        args.push_back(value);
    };
    if (c.device.screenWidth && c.device.screenHeight)
        add("--screen", std::to_string(*c.device.screenWidth) + "x" + std::to_string(*c.device.screenHeight));
    if (c.device.language) add("--lang", *c.device.language);
    if (c.device.dpi) add("--dpi", std::to_string(*c.device.dpi));
    if (c.device.platform) add("--platform", *c.device.platform);
    add("--data-dir", Files::persistentDataPath());
    add("--seed", std::to_string(c.seed));
    for (const auto& dir : c.resourceDirs) add("--resources", dir);
    for (const auto& [name, value] : c.options)
        if (name != "jobs" && name != "levels") add("--option", name + "=" + value);
    add("--option", "levels=" + std::to_string(first) + "-" + std::to_string(last));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        log::error("Capture: could not start the run for levels " + std::to_string(first) + "-" +
                   std::to_string(last));
        return 0;
    }
    return pid;
}
#endif


void buildCaptureScene(Scene& scene) {
    SceneObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->localPosition = Vec3(0, 0, -10);
    auto* camera = cameraObject->addComponent<Camera>();
    camera->orthographic = true;
    camera->backgroundColor = kit::kSurround;
    scene.createObject("Directional Light")->addComponent<Light>();

    // The grid stays for the whole run (its tag is not one the clean step takes); the floor pieces
    // under boxes go with their level.
    SceneObject* grid = kit::spriteTemplate(scene, "BG", "Untagged", "Sprites/Floor", kit::kGridOrder);
    paintGround(grid, false);
    const kit::PlayFieldTemplates templates = kit::pictureTemplates(scene, "BGInLevel");
    SceneObject* worker = kit::pictureWorker(scene);
    worker->addComponent<LevelMove>();

    SceneObject* holder = scene.createObject("captureLevelImage");
    holder->setActive(false);
    auto* tool = holder->addComponent<captureLevelImage>();
    tool->BG = grid;
    tool->BGInLevel = templates.floor;
    tool->InsideFloor = templates.floor;
    tool->Target = templates.target;
    tool->Wall = templates.wall;
    tool->Box = templates.box;
    auto* progress = holder->addComponent<CaptureProgress>();
    progress->tool = tool;

    LevelRange range;
    int jobs = 1;
    readOptions(range, jobs);
    const int count = range.last - range.first + 1;
    jobs = Engine::current().config().headless ? std::min(jobs, count) : 1;
#ifndef CW_CAPTURE_SHARES
    jobs = 1;  // runs side by side are started as processes of the same program
#endif
    // Shares as even as whole levels allow; this run keeps the first.
    auto shareEnd = [&](int k) { return range.first + count * (k + 1) / jobs - 1; };
#ifdef CW_CAPTURE_SHARES
    for (int k = 1; k < jobs; ++k)
        if (pid_t pid = startShare(shareEnd(k - 1) + 1, shareEnd(k))) {
            progress->shares.push_back(pid);
            progress->shareLevels.push_back(shareEnd(k));
        } else {
            Files::countFailedWrite();
        }
#endif
    tool->firstLevel = range.first;
    tool->lastLevel = shareEnd(0);
    holder->setActive(true);
}

}  // namespace

CW_SCENE("CaptureLevelImages", "developer tool: writes the thumbnail of every level as Level<n>.png",
         buildCaptureScene);
