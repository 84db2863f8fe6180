// The wording table and the choice of language: lookups by device language, the table's shape, the
// out-of-range error, the automatic-solving picture fallback, and the extra texts beyond the table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "Device.h"
#include "TestSupport.h"
#include "frontend/ExtraTexts.h"
#include "frontend/Settings.h"
#include "frontend/Wording.h"

using namespace cw;
using wording::Language;

namespace {

// One device language tag and the table it must select. The tag is raw text as a device or a
// command line might give it, so separators, case and suffixes vary on purpose.
struct TagCase {
    const char* tag;
    Language language;
};

// Tags without a table of their own, such as "nl", "C" and the empty one, fall to English. Region
// and encoding suffixes are ignored except for Chinese, where a script subtag outranks the region:
// "zh-HK" is traditional, but "zh-Hans-HK" is simplified and "ZH-hant-cn" traditional. The last
// three rows are plain language names instead of tags; IndexTwentyNineIsItalianOnly passes such
// names as the device language and depends on their being accepted.
const TagCase kTagCases[] = {
    {"en", Language::English},
    {"nl", Language::English},
    {"nl-NL", Language::English},
    {"", Language::English},
    {"C", Language::English},
    {"fr", Language::French},
    {"fr_CA.UTF-8", Language::French},
    {"de-AT", Language::German},
    {"it", Language::Italian},
    {"pt-BR", Language::Portuguese},
    {"es-419", Language::Spanish},
    {"ru", Language::Russian},
    {"ja_JP.UTF-8", Language::Japanese},
    {"ko-KR", Language::Korean},
    {"zh", Language::ChineseSimplified},
    {"zh-CN", Language::ChineseSimplified},
    {"zh-Hans", Language::ChineseSimplified},
    {"zh-Hans-HK", Language::ChineseSimplified},
    {"zh-Hant", Language::ChineseTraditional},
    {"zh_TW", Language::ChineseTraditional},
    {"zh-HK", Language::ChineseTraditional},
    {"ZH-hant-cn", Language::ChineseTraditional},
    {"Japanese", Language::Japanese},
    {"Chinese", Language::ChineseSimplified},
    {"ChineseTraditional", Language::ChineseTraditional},
};

}  // namespace

TEST(WordingLanguage, DeviceTagsMapToTheirTables) {
    for (const auto& c : kTagCases)
        EXPECT_EQ(wording::languageForTag(c.tag), c.language)
            << c.tag << " gave " << wording::languageName(wording::languageForTag(c.tag));
}

TEST(WordingTable, EveryLanguageHasTwentyNineEntriesItalianThirtyNoneEmpty) {
    for (int i = 0; i < wording::kLanguageCount; ++i) {
        const Language lang = wording::languageAt(i);
        // Italian has one entry more than the others, so its valid indices run from 0 to 29 and
        // those of the other languages from 0 to 28.
        const int expected = lang == Language::Italian ? 30 : 29;
        ASSERT_EQ(wording::entryCount(lang), expected) << wording::languageName(lang);
        for (int index = 0; index < expected; ++index) {
            auto text = wording::lookup(lang, index);
            // Must be an ASSERT: the next line dereferences the optional, which would be undefined
            // behaviour if the lookup had found nothing.
            ASSERT_TRUE(text.has_value());
            EXPECT_FALSE(text->empty()) << wording::languageName(lang) << " index " << index;
        }
    }
}

// Each name points at the entry of its role: a shifted constant shows here as a wrong English text.
TEST(WordingTable, EntryNamesPointAtTheirEnglishTexts) {
    using namespace wording;
    // The 29 texts all differ, so two constants with the same index cannot both pass. Together
    // with the entry count of 29 this means that each English entry has exactly one name here. A
    // new table entry needs a row here and a new count in the test above.
    const std::pair<int, std::string_view> entries[] = {
        {kGameTitle, "Cratewise"},
        {kRateOffer, "Rate this game 5 stars to earn 50 diamonds?"},
        {kRunCaption, "Run"},
        {kCompanionTitle, "Slidewise"},
        {kSelectPuzzleCaption, "Select Puzzle"},
        {kSelectPackTitle, "Select Pack"},
        {kSelectLevelTitle, "Select Level"},
        {kCompletedCaption, "Completed"},
        {kLevelCaption, "Level"},
        {kLevelCompleted, "Level completed"},
        {kWatchVideoOffer, "Watch a video to earn 1 diamond?"},
        {kEarnedLeadIn, "You earned"},
        {kLanguageName, "English"},
        {kWorldCaption, "World"},
        {kAutoSolvingPicture, "English-Auto-Solving"},
        {kNeedsLeadIn, "Needs"},
        {kSpendLeadIn, "Spend"},
        {kWorldPicture, "English_World"},
        {kAdvertLabel, "ADS"},
        {kStartButton, "Start"},
        {kPracticeCaption, "Practice"},
        {kPackEntrance, "Entrance"},
        {kPackEasy, "Easy"},
        {kPackMedium, "Medium"},
        {kPackHard, "Hard"},
        {kPackExtreme, "Extreme"},
        {kConnectRoadsCaption, "You have to connect all road puzzles"},
        {kUnlockedLevelsCaption, "750 Unlocked Levels"},
        {kLevelCompletePicture, "LevelComplete"},
    };
    // Compares the optional itself with the text, so an index outside the table fails the
    // expectation instead of being dereferenced.
    for (const auto& [index, text] : entries) EXPECT_EQ(lookup(Language::English, index), text) << index;
    // This entry has no English text to compare with, so it is pinned by position: the last
    // Italian index, 30 - 1 = 29.
    EXPECT_EQ(kSecondCompanionTitle, entryCount(Language::Italian) - 1);
}

// The two lists name 11 shared and 16 translated entries. kGameTitle and kCompanionTitle are in
// neither, so Italian may keep or change those two without failing here.
TEST(WordingTable, ItalianKeepsTheEnglishEntriesItIsMeantToShare) {
    using namespace wording;
    // Two empty optionals would also compare equal, so this loop relies on the table test above to
    // show that these entries exist in both languages.
    for (int index : {kRunCaption, kSelectPuzzleCaption, kCompletedCaption, kLevelCaption, kWorldCaption,
                      kAutoSolvingPicture, kWorldPicture, kAdvertLabel, kPackExtreme, kConnectRoadsCaption,
                      kLevelCompletePicture})
        EXPECT_EQ(wording::lookup(Language::Italian, index), wording::lookup(Language::English, index))
            << "index " << index;
    // ...and only those among the fixed texts: the rest is translated.
    for (int index : {kRateOffer, kSelectPackTitle, kSelectLevelTitle, kLevelCompleted, kWatchVideoOffer,
                      kEarnedLeadIn, kLanguageName, kNeedsLeadIn, kSpendLeadIn, kStartButton, kPracticeCaption,
                      kPackEntrance, kPackEasy, kPackMedium, kPackHard, kUnlockedLevelsCaption})
        EXPECT_NE(wording::lookup(Language::Italian, index), wording::lookup(Language::English, index))
            << "index " << index;
}

TEST(WordingTable, AutoSolvingPictureNamesAreOnePerLanguageExceptItalian) {
    std::set<std::string_view> names;
    for (int i = 0; i < wording::kLanguageCount; ++i) {
        const Language lang = wording::languageAt(i);
        // Dereferenced without a check, so the entry must exist in every table, which the entry
        // count test establishes.
        auto name = *wording::lookup(lang, wording::kAutoSolvingPicture);
        EXPECT_TRUE(name.ends_with("-Auto-Solving")) << name;
        EXPECT_FALSE(wording::autoSolvingCaption(lang).empty());
        names.insert(name);
    }
    // The set drops duplicates. Italian uses the English name and adds nothing, while any other
    // language that reused a name would bring the count below 10.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_TRUE(names.contains(wording::kFallbackAutoSolvingPicture));
}

// Lookups through the settings object, with the device language set as the command line sets it.
struct LookupCase {
    // A device tag and not a Language, so each case covers the choice of the table as well as the
    // entry in it.
    const char* lang;
    int index;
    const char* text;
};

TEST(SettingsWording, LooksUpTheDeviceLanguagesTable) {
    // The texts are compared exactly, spaces included: the French lead-in ends in a space, and
    // some Chinese and Japanese captions have spaces between their characters.
    const LookupCase cases[] = {
        {"nl", wording::kLanguageName, "English"},
        {"nl", wording::kAutoSolvingPicture, "English-Auto-Solving"},
        {"zh", wording::kAutoSolvingPicture, "ChineseCN-Auto-Solving"},
        {"zh", wording::kStartButton, "开始游戏"},
        {"zh-Hant", wording::kAutoSolvingPicture, "Chinese-Auto-Solving"},
        {"zh-TW", wording::kStartButton, "開始遊戲"},
        {"zh", wording::kUnlockedLevelsCaption, "750 个 解 锁 关 卡"},
        {"ja", wording::kAdvertLabel, "広 告"},
        {"fr", wording::kEarnedLeadIn, "Vous avez gagné "},
        {"de", wording::kConnectRoadsCaption, "Du musst alle Straßenpuzzles anschließen"},
        {"it", wording::kLevelCompletePicture, "LevelComplete"},
        {"it", wording::kLevelCompleted, "Livello completato"},
        {"pt-BR", wording::kSelectLevelTitle, "Selecionar Nível"},
        {"es", wording::kStartButton, "comienzo"},
        {"ru", wording::kPackExtreme, "предел"},
        {"ko", wording::kWatchVideoOffer, "1 개의 다이아몬드를 얻으려면 비디오를 시청 하시겠습니까?"},
    };
    for (const auto& c : cases) {
        // A new engine for each case makes the language come from the configuration and keeps log
        // lines of earlier cases out of the error count.
        EngineConfig config;
        config.device.language = c.lang;
        cwtest::HeadlessEngine h(config);
        EXPECT_EQ(Settings::getWording(c.index), c.text) << c.lang << " index " << c.index;
        // Falling back to English for a language without a table, as with "nl", is not logged as
        // an error.
        EXPECT_EQ(h.log.count(log::Level::Error), 0);
    }
}

TEST(SettingsWording, IndexTwentyNineIsItalianOnly) {
    for (int i = 0; i < wording::kLanguageCount; ++i) {
        const Language lang = wording::languageAt(i);
        EngineConfig config;
        // The language's own name serves as the device tag, so languageForTag must map each name
        // back to its language.
        config.device.language = std::string(wording::languageName(lang));
        cwtest::HeadlessEngine h(config);
        const std::string text = Settings::getWording(wording::kSecondCompanionTitle);
        if (lang == Language::Italian) {
            EXPECT_FALSE(text.empty());
            // Shows that the extra Italian entry is a second title and not a repeat of the first.
            EXPECT_NE(text, Settings::getWording(wording::kCompanionTitle));
            EXPECT_EQ(h.log.count(log::Level::Error), 0);
        } else {
            EXPECT_EQ(text, "") << wording::languageName(lang);
            // The same index that is valid for Italian is one past the end of every other table,
            // where it gives an empty text and one error line.
            EXPECT_EQ(h.log.count(log::Level::Error), 1) << wording::languageName(lang);
        }
    }
}

TEST(SettingsWording, OutOfRangeYieldsNoTextAndOneErrorLine) {
    // The limits from both sides: -1 lies just below every table, 29 is the first index past
    // English (0 to 28) and 30 the first past Italian (0 to 29). The other two are far outside.
    const std::pair<const char*, int> cases[] = {
        {"en", -1}, {"en", 29}, {"it", 30}, {"ja", 1000}, {"zh", -7}};
    for (auto [lang, index] : cases) {
        EngineConfig config;
        config.device.language = lang;
        cwtest::HeadlessEngine h(config);
        EXPECT_EQ(Settings::getWording(index), "");
        ASSERT_EQ(h.log.count(log::Level::Error), 1) << lang << " " << index;
        // The error line must name the rejected index, so that a wrong constant can be traced from
        // the log.
        EXPECT_TRUE(h.log.contains(std::to_string(index)));
    }
}

// One engine stays up through all three changes, so a text or table kept from the first lookup
// would fail at the second.
TEST(SettingsWording, ALanguageChangeShowsInTheNextLookup) {
    cwtest::HeadlessEngine h;
    Device::setLanguageOverride("en");
    EXPECT_EQ(Settings::getWording(wording::kLevelCompleted), "Level completed");
    Device::setLanguageOverride("ja");
    EXPECT_EQ(Settings::getWording(wording::kLevelCompleted), "レベル完成した");
    Device::setLanguageOverride("zh-Hant");
    EXPECT_EQ(Settings::getWording(wording::kLevelCompleted), "闖關成功");
}

// The picture lookup sees only the pictures of a private resource directory.
struct PictureDirs {
    // Temporary directories for resources and data, so that neither the project's pictures nor
    // saved files can affect the result. The object must outlive the engines configured from it.
    cwtest::TempDir resources, data;
    EngineConfig config(const char* lang) const {
        EngineConfig c;
        c.resourceDirs = {resources.str()};
        c.dataDir = data.str();
        c.device.language = lang;
        return c;
    }
    // Writes a file that is no real image: the name lookup depends on the file being there, not on
    // its content. The temporary stream closes at the end of the statement, so the file is
    // complete when add returns.
    void add(const std::string& name) const { std::ofstream(resources.path() / (name + ".png")) << "png"; }
};

TEST(SettingsWording, MissingAutoSolvingPictureFallsBackToEnglishWithOneLine) {
    PictureDirs dirs;
    dirs.add("English-Auto-Solving");
    dirs.add("Japanese-Auto-Solving");
    {
        // The picture exists, so its name is returned and nothing is logged at any level. The
        // check counts all lines, so a message logged at engine start would also fail it.
        cwtest::HeadlessEngine h(dirs.config("ja"));
        EXPECT_EQ(Settings::autoSolvingPictureName(), "Japanese-Auto-Solving");
        EXPECT_EQ(h.log.lines().size(), 0u);
    }
    {
        // Korean has a picture name in its table but no file here, so the English name is returned
        // and the single line names the missing picture.
        cwtest::HeadlessEngine h(dirs.config("ko"));
        EXPECT_EQ(Settings::autoSolvingPictureName(), "English-Auto-Solving");
        ASSERT_EQ(h.log.lines().size(), 1u);
        EXPECT_TRUE(h.log.contains("Korean-Auto-Solving"));
    }
    {
        // The Italian table itself holds the English name, so the file is found at the first
        // attempt. No fallback takes place and no line is due.
        cwtest::HeadlessEngine h(dirs.config("it"));
        EXPECT_EQ(Settings::autoSolvingPictureName(), "English-Auto-Solving");
        EXPECT_EQ(h.log.lines().size(), 0u);
    }
}

// ---- extra texts ----------------------------------------------------------------------------------

TEST(ExtraTexts, EveryEntryIsTranslatedInEveryLanguage) {
    for (int e = 0; e < wording::kExtraCount; ++e) {
        // The cast needs the values of Extra to run without gaps from 0 to kExtraCount - 1.
        const auto entry = static_cast<wording::Extra>(e);
        const std::string_view english = wording::extraText(Language::English, entry);
        // Starts at 1 because English is language 0; compared with itself it would fail the
        // inequality below.
        for (int i = 1; i < wording::kLanguageCount; ++i) {
            const Language lang = wording::languageAt(i);
            const std::string_view text = wording::extraText(lang, entry);
            EXPECT_FALSE(text.empty()) << wording::languageName(lang) << " entry " << e;
            EXPECT_NE(text, english) << wording::languageName(lang) << " keeps the English of entry " << e;
        }
    }
    // Count is one past the last entry and gives an empty text.
    EXPECT_EQ(wording::extraText(Language::English, wording::Extra::Count), "");
}

TEST(ExtraTexts, LookedUpInTheDeviceLanguage) {
    cwtest::HeadlessEngine h;
    const std::pair<const char*, std::string> cases[] = {
        {"en", "Take back"}, {"nl", "Take back"}, {"ru", "Вернуть"},
        {"ja", "元に戻す"},  {"zh", "撤销"},      {"zh-Hant", "復原"},
    };
    for (const auto& [tag, text] : cases) {
        // Changes the language within one engine, so each lookup must follow the current override.
        Device::setLanguageOverride(tag);
        EXPECT_EQ(Settings::getExtraText(wording::Extra::TakeBack), text) << tag;
    }
}

// Texts that count take the form of their count in each language; a text of one form stays whole.
TEST(ExtraTexts, CountingTextsTakeTheirCountsForm) {
    using cw::wording::Extra;
    using cw::wording::Language;
    // The expected texts keep their "{}": countedText only picks the form, and the number is
    // filled in elsewhere. English has the singular for 1 alone, French for 0 and 1. Russian goes
    // by the last digits: 1 and 21 take the first form, 2, 3 and 104 the second, 5 the third. 11
    // and 13 also take the third, although they end in 1 and 3. Japanese has one form for every
    // count.
    const struct {
        Language language;
        Extra entry;
        long long count;
        const char* expected;
    } cases[] = {
        {Language::English, Extra::OwnLevelsAdded, 1, "{} level added to \"{}\""},
        {Language::English, Extra::OwnLevelsAdded, 2, "{} levels added to \"{}\""},
        {Language::English, Extra::OwnLevelsAdded, 0, "{} levels added to \"{}\""},
        {Language::English, Extra::MovesCopied, 1, "{} move copied"},
        {Language::French, Extra::OwnLevelCount, 0, "{} niveau"},
        {Language::French, Extra::OwnLevelCount, 1, "{} niveau"},
        {Language::French, Extra::OwnLevelCount, 2, "{} niveaux"},
        {Language::German, Extra::LineSolvedIn, 1, "Gelöst in {} Zug"},
        {Language::German, Extra::LineSolvedIn, 7, "Gelöst in {} Zügen"},
        {Language::Russian, Extra::OwnLevelCount, 1, "{} уровень"},
        {Language::Russian, Extra::OwnLevelCount, 21, "{} уровень"},
        {Language::Russian, Extra::OwnLevelCount, 11, "{} уровней"},
        {Language::Russian, Extra::OwnLevelCount, 3, "{} уровня"},
        {Language::Russian, Extra::OwnLevelCount, 104, "{} уровня"},
        {Language::Russian, Extra::OwnLevelCount, 13, "{} уровней"},
        {Language::Russian, Extra::OwnLevelCount, 5, "{} уровней"},
        {Language::Japanese, Extra::OwnLevelCount, 1, "{} レベル"},
        {Language::English, Extra::OwnLevelsSkipped, 1, "Left out for faults: {}"},
        {Language::Russian, Extra::PushCount, 2, "{} толчка"},
    };
    // The table checks chosen forms; the sweep after it runs every text through 0, 1, 2, 5 and 21,
    // which reach all three Russian forms, and looks for a leftover '|'.
    for (const auto& c : cases)
        EXPECT_EQ(cw::wording::countedText(c.language, c.entry, c.count), c.expected)
            << static_cast<int>(c.language) << " " << c.count;
    // No text shows its form marks: every form of every text is whole.
    for (int l = 0; l < cw::wording::kLanguageCount; ++l)
        for (int e = 0; e < cw::wording::kExtraCount; ++e)
            for (long long n : {0, 1, 2, 5, 21})
                EXPECT_EQ(cw::wording::countedText(static_cast<Language>(l), static_cast<Extra>(e), n).find('|'),
                          std::string_view::npos);
}
