/*
 * Splits the screen between board, panel, header and developer strip by its shape, then refits the
 * editor's camera. `apply` runs again on each resize, and unset references are skipped.
 */
#include "linepuzzle/EditorLayout.h"

#include "render/Screen.h"

namespace cw::linepuzzle {

void EditorLayout::apply() {
    // A square screen counts as upright. When wide, the board ends at 0.6 and the panel begins at
    // 0.61.
    const bool wide = Screen::width() > Screen::height();
    ScreenArea board;
    if (wide) {
        board = {0.02f, 0.1f, 0.6f, 0.88f};
        if (panel) panel->set({0.61f, 0.02f}, {0.99f, 0.98f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        if (header) header->set({0.02f, 0.89f}, {0.6f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        if (developer) developer->set({0.02f, 0}, {0.6f, 0.09f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    } else {
        board = {0.01f, 0.47f, 0.99f, 0.92f};
        if (panel) panel->set({0.02f, 0.05f}, {0.98f, 0.46f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        if (header) header->set({0, 0.925f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        if (developer) developer->set({0.02f, 0}, {0.98f, 0.05f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    if (LineBoardControl* e = editor ? editor() : nullptr) {
        // The area must be set before `fitCamera`, which otherwise would run with the previous
        // one.
        e->boardArea = board;
        e->fitCamera();
    }
}

}  // namespace cw::linepuzzle
