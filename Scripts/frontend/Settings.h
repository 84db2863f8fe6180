#pragma once
// The settings object that lives for the whole run: the player's switches and choices of this run,
// the size of the on-screen pad, and the wording lookup.
#include <cstdint>
#include <string>

#include "Object.h"
#include "collections/Shelf.h"
#include "frontend/ExtraTexts.h"

class Settings : public cw::ComponentOf<Settings> {
  public:
    static cw::Ref<Settings> control;

    bool IsFromWorld = false;
    bool IsFromLevel = false;
    bool IsSoundEnable = false;
    bool IsMusicEnable = false;
    int32_t SelectedPack = 0;
    int32_t SelectedLevel = 0;
    /// A level of the player's own collections to play instead of `SelectedLevel`; none when its
    /// folder is empty.
    cw::collections::OwnLevel SelectedOwnLevel;
    int32_t SelectBoxNumber = 0;
    int32_t currentPage = 0;
    int32_t currentStartLevel = 0;
    float JoystickSize = 10;
    /// Boxes that can no longer reach a target are marked in the play scene.
    bool ShowDeadlockMarks = true;
    /// How fast the worker and the boxes glide: the usual pace, fast, or at once.
    enum class MoveSpeed : int32_t { Normal = 0, Fast = 1, Instant = 2 };
    MoveSpeed moveSpeed = MoveSpeed::Normal;
    /// The chosen speed's share of the usual glide time: 1, 0.4, or 0 for moves made at once. Without
    /// a settings object, the usual pace.
    static float moveTimeScale();

    /// Whether the device counts as a tablet: an Android or iOS screen whose longest side is at least
    /// 800 pixels and whose diagonal is 6.5 inches or more (a density of 0 makes it unbounded).
    static bool IsTablet();

    /// Entry `index` of the wording table in the device language, read from the system at every call.
    /// An index outside that language's table yields "" and logs one error line. Reads no field, so
    /// it may be called without an instance: `Settings::getWording(wording::kLevelCompleted)`.
    static std::string getWording(int32_t index);
    /// A text of the extra texts (`wording::Extra`) in the device language, read at every call like
    /// `getWording`.
    static std::string getExtraText(cw::wording::Extra entry);

    /// Name of the picture resource of the automatic-solving button (`wording::kAutoSolvingPicture`) in
    /// the device language; the English picture, with one log line, when that language's picture is
    /// missing.
    static std::string autoSolvingPictureName();

    /// Takes `control` (surviving scene changes) or, when it is taken, destroys its own object; then
    /// turns sound and music on and works out `JoystickSize`.
    void onCreate() override;
    /// A resized screen (a turned phone, a resized window) works `JoystickSize` out again.
    void onScreenResize() override;

  private:
    static float joystickSizeForScreen();
};
