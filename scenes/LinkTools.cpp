// Developer scenes of the line puzzle's generator tools: "LinkGenerator" (the pack check of
// "LinkLevels7x7" and the 4 x 4 board generator, started by its button or `--option generate=1`),
// "PipeLineGenerator" (the path files of the 6 x 6 board) and "LevelTransformer" (the line counts of
// "ChromarunLevels9x9"). Each shows the log lines of its run; headless, the run ends when its work does.
#include <string>

#include "Engine.h"
#include "Scene.h"
#include "kit/ToolScreen.h"
#include "linepuzzle/AutoCreatePipeLineLevels.h"
#include "linepuzzle/AutoGenerateLevel.h"
#include "linepuzzle/GenerateOnStart.h"
#include "linepuzzle/GeneratorStatus.h"
#include "linepuzzle/ModifyLevels.h"

using namespace cw;

namespace {

bool option(const std::string& name) {
    const auto& options = Engine::current().config().options;
    const auto it = options.find(name);
    return it != options.end() && it->second != "0" && !it->second.empty();
}

void buildLinkGenerator(Scene& scene) {
    ToolScreen screen = buildToolScreen(scene, "Link-level checker and generator", 150);
    SceneObject* tool = scene.createObject("AutoGenerateLevel");
    AutoGenerateLevel* generator = tool->addComponent<AutoGenerateLevel>();
    const Ref<AutoGenerateLevel> ref(generator);

    UiBuilder ui{scene};
    SceneObject* button = ui.at("GenerateButton", screen.canvas, {0.5f, 0}, {0, 90}, {760, 110});
    button->addComponent<UIImage>(Picture::load("Sprites/BtnStart"));
    button->addComponent<UIButton>()->onClick.addListener([ref] {
        if (AutoGenerateLevel* g = ref.get()) g->StartGenerator();
    });
    SceneObject* caption = ui.fill("Caption", button, 14);
    UIText* label = ui.text(caption, "Generate 4 x 4 boards", 44, Color::white());
    auto* status = tool->addComponent<GeneratorStatus>();
    status->generator = ref;
    status->label = label;

    const bool generate = option("generate");
    if (generate) tool->addComponent<GenerateOnStart>()->generator = ref;
    // Headless, the scene ends after the pack check, or after the generator's run when it was asked for.
    screen.log->finished = [ref, generate] {
        const AutoGenerateLevel* g = ref.get();
        return !generate || !g || !g->generatorRunning();
    };
}

void buildPipeLineGenerator(Scene& scene) {
    ToolScreen screen = buildToolScreen(scene, "Pipe-line level generator");
    auto* tool = scene.createObject("AutoCreatePipeLineLevels")->addComponent<AutoCreatePipeLineLevels>();
    const Ref<AutoCreatePipeLineLevels> ref(tool);
    screen.log->finished = [ref] {
        const AutoCreatePipeLineLevels* t = ref.get();
        return !t || t->finished();
    };
}

void buildLevelTransformer(Scene& scene) {
    buildToolScreen(scene, "Level transformer");
    scene.createObject("ModifyLevels")->addComponent<ModifyLevels>();
}

}  // namespace

CW_SCENE("LinkGenerator",
         "developer tool: checks LinkLevels7x7; generates the 4 x 4 boards (button, or --option generate=1)",
         buildLinkGenerator);
CW_SCENE("PipeLineGenerator", "developer tool: writes the 6 x 6 path files RawLevels_6x6_S<n>.txt",
         buildPipeLineGenerator);
CW_SCENE("LevelTransformer", "developer tool: writes the line counts of ChromarunLevels9x9", buildLevelTransformer);
