#pragma once
// The settings object that lives for the whole run: the player's switches and choices of this run,
// the size of the on-screen pad, and the wording lookup.
#include <cstdint>
#include <string>

#include "Object.h"
#include <memory>

#include "collections/Shelf.h"
#include "frontend/ExtraTexts.h"
#include "frontend/PlayerChoices.h"
#include "puzzle/KeptFile.h"
#include "puzzle/LevelStatistics.h"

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
    /// The language the player chose, by its English name ("Russian"); empty: the device's.
    std::string LanguageChoice;
    /// Boxes that can no longer reach a target are marked in the play scene.
    bool ShowDeadlockMarks = true;
    /// How fast the worker and the boxes glide: the usual pace, fast, or at once.
    enum class MoveSpeed : int32_t { Normal = 0, Fast = 1, Instant = 2 };
    MoveSpeed moveSpeed = MoveSpeed::Normal;
    /// The chosen speed's share of the usual glide time: 1, 0.4, or 0 for moves made at once. Without
    /// a settings object, the usual pace.
    static float moveTimeScale();

    /// The statistics file of the app's data folder ("statistics.data"); a problem reading it is
    /// logged once.
    static cw::puzzle::LevelStatistics& statistics();
    /// Records a completion in the statistics file, logging a failed save. True if a best improved.
    static bool recordBest(const std::string& key, int32_t moves, int32_t pushes);

    /// Whether the device counts as a tablet: an Android or iOS screen whose longest side is at least
    /// 800 pixels and whose diagonal is 6.5 inches or more (a density of 0 makes it unbounded).
    static bool IsTablet();

    /// The language of the texts: the player's choice, else the device's (read at every call).
    static cw::wording::Language language();
    /// Chooses the language by its English name ("" for the device's), remembers it, and has every
    /// `LocalizedText` and level screen write its texts again.
    static void chooseLanguage(const std::string& name);
    /// Rises with every language choice.
    static int languageRevision();
    /// Writes the player's choices (sound, music, deadlock marks, speed, language) to "settings.data"
    /// when they differ from what it holds.
    void rememberChoices();
    /// Remembers the choices of the run's settings object, if there is one.
    static void remember();

    /// Entry `index` of the wording table in the device language, read from the system at every call.
    /// An index outside that language's table yields "" and logs one error line. Reads no field, so
    /// it may be called without an instance: `Settings::getWording(wording::kLevelCompleted)`.
    static std::string getWording(int32_t index);
    /// A text of the extra texts (`wording::Extra`) in the device language, read at every call like
    /// `getWording`.
    static std::string getExtraText(cw::wording::Extra entry);
    /// The form of a counting text for `count` in the device language (`wording::countedText`).
    static std::string getCountedText(cw::wording::Extra entry, long long count);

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
    void loadChoices();
    cw::frontend::PlayerChoices choices() const;
    std::shared_ptr<cw::puzzle::KeptFile> choicesFile_;
    cw::frontend::PlayerChoices written_;
};
