#pragma once
#include <cstdint>

#include "Object.h"

/// The alternative level chooser: a page of 30 numbered buttons ("Text0" to "Text29") and two page
/// arrows; a button opens its level in the tilted view ("Game3D").
class SelectLevel : public cw::ComponentOf<SelectLevel> {
  public:
    int32_t currentStartLevel = 1;
    int32_t currentPage = 1;
    int32_t totalPages = 0;
    cw::Ref<cw::SceneObject> LevelLeft;
    cw::Ref<cw::SceneObject> LevelRight;

    /// Sets `totalPages` to 4.
    void onStart() override;
    /// Numbers the 30 buttons from `currentStartLevel` and shows the arrows that lead somewhere.
    void showLevels();
    /// Button `levelnumber` (0 to 29): level `currentStartLevel` + `levelnumber`, loaded at once.
    void StartLevel(int32_t levelnumber);
};
