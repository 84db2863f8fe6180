/*
 * Rebuilds the button label each frame by polling the generator, so the generator need not know
 * about the label.
 */
#include "linepuzzle/GeneratorStatus.h"

namespace cw {

void GeneratorStatus::onFrame() {
    AutoGenerateLevel* g = generator.get();
    UIText* t = label.get();
    if (!g || !t) return;
    // When idle, a count of 12 gives "Generate again (12 boards written)", and zero gives the
    // first-run text.
    const std::string text = g->generatorRunning()
                                 ? "Generating... " + std::to_string(g->generatorBoards()) + " boards"
                                 : (g->generatorBoards() ? "Generate again (" + std::to_string(g->generatorBoards()) +
                                                               " boards written)"
                                                         : "Generate 4 x 4 boards");
    if (t->text != text) t->text = text;
}

}  // namespace cw
