#pragma once

namespace cw {
class UIToggle;
class UIToggleGroup;
}  // namespace cw

/// Finds the switched-on toggle of a group.
class toggleGroup {
  public:
    /// The group's first toggle that is on, or null when none is (or there is no group).
    static cw::UIToggle* GetActive(cw::UIToggleGroup* aGroup);
};
