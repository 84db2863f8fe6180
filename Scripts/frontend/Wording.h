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

/// Index of the entry that names the automatic-solving button picture of a language.
inline constexpr int kAutoSolvingPictureIndex = 14;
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

/// The caption drawn onto the automatic-solving button picture named by entry 14 of the language.
std::string_view autoSolvingCaption(Language language);

}  // namespace cw::wording
