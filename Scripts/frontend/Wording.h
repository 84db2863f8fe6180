#pragma once
// The wording table: every player-facing text of the game in eleven languages, looked up by a fixed
// index, and the choice of table for a device language tag. Pure code: `Settings::getWording`, the
// build's caption-picture tool and the tests call it directly.
#include <optional>
#include <string_view>

namespace cw::wording {

enum class Language {
    English,
    French,
    German,
    Italian,
    Portuguese,
    Spanish,
    Russian,
    Japanese,
    Korean,
    ChineseSimplified,
    ChineseTraditional,
};
inline constexpr int kLanguageCount = 11;

// ---- entries of the table, by index --------------------------------------------------------------
// The index of an entry is fixed: stored scenes bind wording labels to these numbers.
inline constexpr int kGameTitle = 0;
inline constexpr int kRateOffer = 1;
inline constexpr int kRunCaption = 2;
inline constexpr int kCompanionTitle = 3;
inline constexpr int kSelectPuzzleCaption = 4;
inline constexpr int kSelectPackTitle = 5;
inline constexpr int kSelectLevelTitle = 6;
inline constexpr int kCompletedCaption = 7;
inline constexpr int kLevelCaption = 8;
inline constexpr int kLevelCompleted = 9;
inline constexpr int kWatchVideoOffer = 10;
inline constexpr int kEarnedLeadIn = 11;
inline constexpr int kLanguageName = 12;
inline constexpr int kWorldCaption = 13;
/// Names the automatic-solving button picture of a language.
inline constexpr int kAutoSolvingPicture = 14;
inline constexpr int kNeedsLeadIn = 15;
inline constexpr int kSpendLeadIn = 16;
/// Names a world picture of a language.
inline constexpr int kWorldPicture = 17;
inline constexpr int kAdvertLabel = 18;
inline constexpr int kStartButton = 19;
inline constexpr int kPracticeCaption = 20;
/// Names of the five packs, in pack order: `kPackEntrance + pack - 1`.
inline constexpr int kPackEntrance = 21;
inline constexpr int kPackEasy = 22;
inline constexpr int kPackMedium = 23;
inline constexpr int kPackHard = 24;
inline constexpr int kPackExtreme = 25;
inline constexpr int kConnectRoadsCaption = 26;
inline constexpr int kUnlockedLevelsCaption = 27;
/// Names the level-completed picture of a language.
inline constexpr int kLevelCompletePicture = 28;
/// Italian only: the title of the second companion product.
inline constexpr int kSecondCompanionTitle = 29;
/// The picture shown when a language's own automatic-solving picture is missing.
inline constexpr std::string_view kFallbackAutoSolvingPicture = "English-Auto-Solving";

/// Every language, in the order of the enumeration.
Language languageAt(int i);

/// English name of a language, for log lines ("English", "ChineseTraditional", ...).
std::string_view languageName(Language language);

/// The table used for a device language. Takes a tag as the device reports it ("fr", "pt-BR",
/// "zh_TW", "zh-Hans-CN", case and separator free) or an English language name ("Japanese",
/// "ChineseTraditional"). Chinese without a variant is Simplified; the Hant script or a region of
/// Taiwan, Hong Kong or Macao is Traditional. Anything else not in the table is English.
Language languageForTag(std::string_view tag);

/// Entries of a language's table: 29, Italian 30.
int entryCount(Language language);

/// The entry at `index`, or nothing when the index lies outside the language's table.
std::optional<std::string_view> lookup(Language language, int index);

/// The caption drawn onto the automatic-solving button picture named by `kAutoSolvingPicture`.
std::string_view autoSolvingCaption(Language language);

}  // namespace cw::wording
