#pragma once
// The editors' control panel: the button of the selected value stands out.
#include <functional>
#include <utility>
#include <vector>

#include "Object.h"
#include "render/Color.h"
#include "ui/Widgets.h"

namespace cw::linepuzzle {

/// Marks the button of the selected value with the selected plate; repaints only when the value changes.
class SelectionMarks : public ComponentOf<SelectionMarks> {
  public:
    std::function<char16_t()> selected;
    std::vector<std::pair<char16_t, Ref<UIImage>>> buttons;
    /// The plates of the selected button and of the others (the scene gives its kit's colours).
    Color selectedPlate = Color::white(), plate = Color::white();

    void onLateFrame() override;

  private:
    char16_t shown_ = 0;
};

}  // namespace cw::linepuzzle
