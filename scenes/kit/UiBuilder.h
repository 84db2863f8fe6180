#pragma once
// Shorthands the scene builders use to lay out screen elements on the reference canvas; UiKit adds the
// game's pictures, buttons and panels.
#include <string>

#include "Scene.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace cw {

struct UiBuilder {
    Scene& scene;

    SceneObject* rect(const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 pivot, Vec2 position, Vec2 size) {
        SceneObject* o = scene.createObject(name, parent);
        o->addComponent<RectTransform>()->set(anchorMin, anchorMax, pivot, position, size);
        return o;
    }
    /// A rectangle of a fixed size whose pivot sits at `anchor` of the parent, offset by `position`.
    SceneObject* at(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                    Vec2 pivot = {0.5f, 0.5f}) {
        return rect(name, parent, anchor, anchor, pivot, position, size);
    }
    SceneObject* fill(const std::string& name, SceneObject* parent, float inset = 0) {
        SceneObject* o = scene.createObject(name, parent);
        o->addComponent<RectTransform>()->stretch(inset);
        return o;
    }
    /// A label that shrinks to fit its rectangle and lets presses through.
    UIText* text(SceneObject* o, const std::string& value, float size, Color color = Color::white(),
                 bool bold = true) {
        auto* t = o->addComponent<UIText>(value, size);
        t->color = color;
        t->bold = bold;
        t->bestFit = true;
        t->minFontSize = size * 0.5f;
        t->raycastTarget = false;
        return t;
    }
};

}  // namespace cw
