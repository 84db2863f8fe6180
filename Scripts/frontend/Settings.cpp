/*
 * Holds the player's switches, speed and language in one object that outlives its scene, read from
 * disk once and written back when they differ from the last saved copy. Static calls reach it
 * through `control` and fall back to normal speed and the device's language while there is none. A
 * language change raises a revision number that texts on screen compare with their own. Level
 * records and wording are also handed out here, with their problems logged on the way.
 */
#include "frontend/Settings.h"

#include <algorithm>
#include <cmath>

#include "Device.h"
#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Resources.h"
#include "frontend/Wording.h"

using namespace cw;

Ref<Settings> Settings::control;

bool Settings::IsTablet() {
    const float width = static_cast<float>(Device::screenWidth());
    const float height = static_cast<float>(Device::screenHeight());
    if (std::max(width, height) < 800.0f) return false;
    const std::string platform = Device::platform();
    if (platform != "android" && platform != "ios") return false;
    // A density of 0 divides to infinity: such a screen counts as a tablet.
    const float dpi = Device::dpi();
    // The diagonal in inches: 1920 x 1080 at 400 dpi is 4.8 by 2.7, about 5.5, a phone; 2560 x
    // 1600 at 320 dpi is 8 by 5, about 9.4, a tablet.
    const float w = width / dpi, h = height / dpi;
    return std::sqrt(w * w + h * h) >= 6.5f;
}

float Settings::joystickSizeForScreen() {
    if (IsTablet()) return 8.0f;
    const float ratio =
        static_cast<float>(Device::screenHeight()) / static_cast<float>(Device::screenWidth());
    // Height over width: a 1920 x 1080 screen gives 0.56 and the size 12, a 1024 x 768 one gives
    // 0.75 and 8.
    return ratio > 0.67f ? 8.0f : 12.0f;
}

namespace {
int gLanguageRevision = 0;
}  // namespace

// Only the instance that wins the claim is kept across scenes and reads the file. The defaults are
// set first, because loadChoices() overwrites them and would otherwise be undone.
void Settings::onCreate() {
    const bool first = claimInstance(control, this);
    if (first) dontDestroyOnLoad(gameObject());
    IsSoundEnable = true;
    IsMusicEnable = true;
    JoystickSize = joystickSizeForScreen();
    if (first) loadChoices();
}

void Settings::loadChoices() {
    choicesFile_ = std::make_shared<puzzle::KeptFile>(frontend::choicesFilePath(Files::persistentDataPath()));
    std::optional<frontend::PlayerChoices> read;
    // The callback both judges the bytes and leaves the decoded record in `read`; its result tells
    // the file whether the content counts as whole.
    const puzzle::KeptFile::Load load = choicesFile_->load([&](const std::vector<uint8_t>& bytes) {
        read = frontend::PlayerChoices::decode(std::string(bytes.begin(), bytes.end()));
        return read.has_value();
    });
    if (load.status == puzzle::KeptFile::Status::Damaged && !load.movedTo.empty())
        log::warning("Settings " + choicesFile_->path() + " are damaged (" + load.error + "); moved to " +
                     load.movedTo);
    else if (load.status == puzzle::KeptFile::Status::Unreadable)
        log::warning("Settings " + choicesFile_->path() + " cannot be read (" + load.error + ")");
    // With no usable record the defaults stay and `written_` is left alone.
    if (!read) return;
    // Remembering what the file holds lets rememberChoices() skip a write when nothing has
    // changed.
    written_ = *read;
    IsSoundEnable = read->sound;
    IsMusicEnable = read->music;
    ShowDeadlockMarks = read->deadlockMarks;
    moveSpeed = static_cast<MoveSpeed>(read->speed);
    if (LanguageChoice != read->language) {
        LanguageChoice = read->language;
        ++gLanguageRevision;
    }
}

// Filled by position, so the order must follow the fields of PlayerChoices; the first three are
// all switches, and swapping two would still compile.
frontend::PlayerChoices Settings::choices() const {
    return {IsSoundEnable, IsMusicEnable, ShowDeadlockMarks, static_cast<int>(moveSpeed), LanguageChoice};
}

void Settings::rememberChoices() {
    const frontend::PlayerChoices now = choices();
    // There is no file object until loadChoices() has run, so an instance that never loaded cannot
    // overwrite the saved choices.
    if (!choicesFile_ || now == written_) return;
    const std::string text = now.encode();
    std::string error;
    if (choicesFile_->save(std::vector<uint8_t>(text.begin(), text.end()), &error) ==
        puzzle::KeptFile::SaveOutcome::Failed) {
        log::error("Settings " + choicesFile_->path() + " not saved: " + error);
        // `written_` keeps its old value, so the next call tries the save again.
        return;
    }
    written_ = now;
}

void Settings::remember() {
    if (control) control->rememberChoices();
}

wording::Language Settings::language() {
    if (control && !control->LanguageChoice.empty()) return wording::languageForTag(control->LanguageChoice);
    return wording::languageForTag(Device::systemLanguage());
}

// An empty name goes back to the device's language. The revision rises before the save, so the
// texts change even if the file cannot be written.
void Settings::chooseLanguage(const std::string& name) {
    if (!control || control->LanguageChoice == name) return;
    control->LanguageChoice = name;
    ++gLanguageRevision;
    control->rememberChoices();
}

int Settings::languageRevision() {
    return gLanguageRevision;
}

void Settings::onScreenResize() {
    JoystickSize = joystickSizeForScreen();
}

float Settings::moveTimeScale() {
    if (!control) return 1.0f;
    switch (control->moveSpeed) {
        case MoveSpeed::Fast:
            return 0.4f;
        case MoveSpeed::Instant:
            return 0.0f;
        default:
            return 1.0f;
    }
}

puzzle::LevelStatistics& Settings::statistics() {
    puzzle::LevelStatistics& stats =
        puzzle::LevelStatistics::of(puzzle::statisticsFilePath(Files::persistentDataPath()));
    // Holds the last problem reported, so repeated calls log the same one once.
    static std::string logged;
    if (!stats.loadProblem().empty() && logged != stats.loadProblem()) {
        logged = stats.loadProblem();
        log::warning(logged);
    }
    return stats;
}

// A failed save is logged but does not alter the result: the caller still learns that the best was
// improved.
bool Settings::recordBest(const std::string& key, int32_t moves, int32_t pushes) {
    puzzle::LevelStatistics& stats = statistics();
    const bool improved = stats.record(key, moves, pushes, Device::today());
    if (!stats.saveProblem().empty()) log::error(stats.saveProblem());
    return improved;
}

// An index outside the table gives an empty text and an error in the log.
std::string Settings::getWording(int32_t index) {
    const auto language = Settings::language();
    if (auto text = wording::lookup(language, index)) return std::string(*text);
    log::error("Wording index " + std::to_string(index) + " is out of range for " +
               std::string(wording::languageName(language)));
    return {};
}

std::string Settings::getExtraText(wording::Extra entry) {
    return std::string(wording::extraText(Settings::language(), entry));
}

std::string Settings::getCountedText(wording::Extra entry, long long count) {
    return std::string(wording::countedText(Settings::language(), entry, count));
}

// The picture's name comes from the wording table and so can differ by language; when neither a
// .png nor an .svg of it is found, the fallback name is returned without a check of its own.
std::string Settings::autoSolvingPictureName() {
    std::string name = getWording(wording::kAutoSolvingPicture);
    if (Resources::findFile(name, {".png", ".svg"})) return name;
    const std::string fallback(wording::kFallbackAutoSolvingPicture);
    log::warning("Auto-solving picture \"" + name + "\" is missing; showing \"" + fallback + "\"");
    return fallback;
}
