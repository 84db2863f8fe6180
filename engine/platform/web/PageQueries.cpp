// What the page may ask the running game: where a named widget is drawn, for scripts that drive it
// (the browser test), so they touch it by name, not by a position that moves with the layout; and the
// files dropped on the page, which it has written into the file system.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "Engine.h"
#include "input/Input.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* cw_widget_rect(const char* name) {
    static std::string answer;
    answer.clear();
    cw::Engine* engine = cw::Engine::currentOrNull();
    cw::SceneObject* o = engine && name ? cw::find(name) : nullptr;
    const auto* rt = o ? o->getComponent<cw::RectTransform>() : nullptr;
    if (!rt) return answer.c_str();
    // Drawn pixels from the bottom left, as fractions of the screen from the top left.
    const cw::Rect r = rt->screenRect();
    const float w = static_cast<float>(cw::Screen::width()), h = static_cast<float>(cw::Screen::height());
    char text[128];
    std::snprintf(text, sizeof text, "%.5f %.5f %.5f %.5f", r.x / w, (h - r.y - r.height) / h, r.width / w,
                  r.height / h);
    answer = text;
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void cw_drop_file(const char* path) {
    if (path && *path) cw::Input::injectDroppedFile(path);
}
