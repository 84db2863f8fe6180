#pragma once
// The line editor's level text field: typing a level's text and reading it in.
#include <string>

#include "Engine.h"
#include "input/Input.h"
#include "linepuzzle/Create.h"
#include "ui/Widgets.h"

namespace cw {

/// The level label entry: a click on the field starts typing, digits add to `LevelText`, Backspace takes
/// one away, Enter or a second click ends. The label stays on one line.
class LevelTextEntry : public ComponentOf<LevelTextEntry> {
  public:
    Ref<UIImage> field;
    Ref<UIText> caret;
    bool typing = false;
    /// The field's plate while typing and otherwise (the scene gives its kit's colours).
    Color typingPlate = Color::white(), plate = Color::white();

    void toggle() { typing = !typing; }
    void onFrame() override;

  private:
    bool shown_ = true;
};

}  // namespace cw
