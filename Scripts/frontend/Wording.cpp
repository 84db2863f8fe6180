/*
 * Holds the wording of each language as a constant array and answers lookups by language and
 * index. One row per language in `kTables` ties the array to its length, English name and button
 * caption, and the accessors reach that row by using the enumeration value as a position. Choosing
 * a language for a device tag is a separate path: the tag is lowercased, stripped of its suffix,
 * split at hyphens and matched on its first part, with later parts consulted for Chinese alone.
 * Everything is constant data, so no call depends on an earlier one.
 */
#include "frontend/Wording.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace cw::wording {
namespace {

// Entries 0 and 3 (and Italian 29) are titles; the rest are the fixed texts and picture names.
// Texts stand exactly as the players see them, trailing and inner blanks included.
constexpr std::string_view kEnglish[] = {
    /*  0 */ "Cratewise",
    /*  1 */ "Rate this game 5 stars to earn 50 diamonds?",
    /*  2 */ "Run",
    /*  3 */ "Slidewise",
    /*  4 */ "Select Puzzle",
    /*  5 */ "Select Pack",
    /*  6 */ "Select Level",
    /*  7 */ "Completed",
    /*  8 */ "Level",
    /*  9 */ "Level completed",
    /* 10 */ "Watch a video to earn 1 diamond?",
    /* 11 */ "You earned",
    /* 12 */ "English",
    /* 13 */ "World",
    /* 14 */ "English-Auto-Solving",
    /* 15 */ "Needs",
    /* 16 */ "Spend",
    /* 17 */ "English_World",
    /* 18 */ "ADS",
    /* 19 */ "Start",
    /* 20 */ "Practice",
    /* 21 */ "Entrance",
    /* 22 */ "Easy",
    /* 23 */ "Medium",
    /* 24 */ "Hard",
    /* 25 */ "Extreme",
    /* 26 */ "You have to connect all road puzzles",
    /* 27 */ "750 Unlocked Levels",
    /* 28 */ "LevelComplete",
};

// An entry's index is purely its position in the array; the numbers in the margin are not read by
// anything. A text inserted in the middle would shift all later ones away from their constants in
// the header, so a new text belongs at the end.
constexpr std::string_view kFrench[] = {
    /*  0 */ "Cratewise",
    /*  1 */ "Noter ce jeu 5 étoiles pour gagner 50 diamants?",
    /*  2 */ "courir",
    /*  3 */ "Slidewise",
    /*  4 */ "Choisir le Puzzle",
    /*  5 */ "Choisir un Pack",
    /*  6 */ "Choisir le niveau",
    /*  7 */ "achevé",
    /*  8 */ "niveau",
    /*  9 */ "Niveau achevé",
    /* 10 */ "Regarder une vidéo pour gagner 1 diamant?",
    /* 11 */ "Vous avez gagné ",
    /* 12 */ "français",
    /* 13 */ "Monde",
    /* 14 */ "French-Auto-Solving",
    /* 15 */ "Besoin",
    /* 16 */ "Dépenser",
    /* 17 */ "French_World",
    /* 18 */ "publicité",
    /* 19 */ "Début",
    /* 20 */ "Pratique",
    /* 21 */ "Entrée",
    /* 22 */ "Facile",
    /* 23 */ "Moyen",
    /* 24 */ "Difficile",
    /* 25 */ "Extrême",
    /* 26 */ "Vous devez connecter tous les puzzles de la route",
    /* 27 */ "750 Niveaux Débloqués",
    /* 28 */ "LevelComplete_French",
};

// No entry falls back to English on its own. A text left untranslated has to be repeated here, as
// "Medium" is at 23, because leaving it out would move the entries after it.
constexpr std::string_view kGerman[] = {
    /*  0 */ "Cratewise",
    /*  1 */ "Bewerten Sie dieses Spiel 5 Sterne um 50 Diamanten zu verdienen?",
    /*  2 */ "Laufen",
    /*  3 */ "Slidewise",
    /*  4 */ "Wählen Puzzle",
    /*  5 */ "Wählen Pack",
    /*  6 */ "Wählen Stufe",
    /*  7 */ "abgeschlossen",
    /*  8 */ "Stufe",
    /*  9 */ "Stufe abgeschlossen",
    /* 10 */ "Sieh dir ein Video an, um 1 Diamant zu verdienen?",
    /* 11 */ "Sie haben",
    /* 12 */ "Deutsche",
    /* 13 */ "Welt",
    /* 14 */ "German-Auto-Solving",
    /* 15 */ "Brauche",
    /* 16 */ "Aufwenden",
    /* 17 */ "German_World",
    /* 18 */ "Werbung",
    /* 19 */ "Anfang",
    /* 20 */ "Praxis",
    /* 21 */ "Eingang",
    /* 22 */ "Einfach",
    /* 23 */ "Medium",
    /* 24 */ "Hart",
    /* 25 */ "Extrem",
    /* 26 */ "Du musst alle Straßenpuzzles anschließen",
    /* 27 */ "750 Freigeschaltete Ebenen",
    /* 28 */ "LevelComplete_German",
};

// The one table with an entry 29, which makes it 30 long. Its picture names at 14, 17 and 28 are
// the English ones, so Italian shows the same pictures as English.
constexpr std::string_view kItalian[] = {
    /*  0 */ "Cratewise",
    /*  1 */ "Vota questo gioco 5 stelle per guadagnare 50 diamanti?",
    /*  2 */ "Run",
    /*  3 */ "Slidewise",
    /*  4 */ "Select Puzzle",
    /*  5 */ "Seleziona Pack",
    /*  6 */ "Seleziona Livello",
    /*  7 */ "Completed",
    /*  8 */ "Level",
    /*  9 */ "Livello completato",
    /* 10 */ "Guarda un video per guadagnare 1 diamante?",
    /* 11 */ "Hai guadagnato",
    /* 12 */ "italiano",
    /* 13 */ "World",
    /* 14 */ "English-Auto-Solving",
    /* 15 */ "Esigenze",
    /* 16 */ "Spendere",
    /* 17 */ "English_World",
    /* 18 */ "ADS",
    /* 19 */ "Inizio",
    /* 20 */ "Pratica",
    /* 21 */ "Entrata",
    /* 22 */ "Facile",
    /* 23 */ "Medio",
    /* 24 */ "Difficile",
    /* 25 */ "Extreme",
    /* 26 */ "You have to connect all road puzzles",
    /* 27 */ "750 Sbloccati Livelli",
    /* 28 */ "LevelComplete",
    /* 29 */ "Collega i Colori",
};

// Entries 14, 17 and 28 are picture names rather than texts to translate, which is why they stay
// in plain ASCII with the English name of the language in them.
constexpr std::string_view kPortuguese[] = {
    /*  0 */ "Cratewise",
    /*  1 */ "Avalie este jogo 5 estrelas para ganhar 50 diamantes?",
    /*  2 */ "correr",
    /*  3 */ "Slidewise",
    /*  4 */ "Selecionar Puzzle",
    /*  5 */ "Selecionar Pacote",
    /*  6 */ "Selecionar Nível",
    /*  7 */ "Concluído",
    /*  8 */ "nível",
    /*  9 */ "Nível concluído",
    /* 10 */ "Assista a um vídeo para ganhar 1 diamante?",
    /* 11 */ "Você ganhou",
    /* 12 */ "Português",
    /* 13 */ "Mundo",
    /* 14 */ "Portuguese-Auto-Solving",
    /* 15 */ "Necessitar",
    /* 16 */ "Gastar",
    /* 17 */ "Portuguese_World",
    /* 18 */ "ANÚNCIO",
    /* 19 */ "Começar",
    /* 20 */ "Prática",
    /* 21 */ "Entrada",
    /* 22 */ "Fácil",
    /* 23 */ "Médio",
    /* 24 */ "Difícil",
    /* 25 */ "Extremo",
    /* 26 */ "Você tem que conectar todos os puzzles de estrada",
    /* 27 */ "750 Níveis Desbloqueados",
    /* 28 */ "LevelComplete_Portuguese",
};

constexpr std::string_view kSpanish[] = {
    /*  0 */ "Cratewise",
    /*  1 */ "Valora este juego 5 estrellas para ganar 50 diamantes?",
    /*  2 */ "correr",
    /*  3 */ "Slidewise",
    /*  4 */ "Selecto Puzzle",
    /*  5 */ "Selecto Paquete",
    /*  6 */ "Selecto Nivel",
    /*  7 */ "completado",
    /*  8 */ "nivel",
    /*  9 */ "nivel completado",
    /* 10 */ "Ver un video para ganar 1 diamante?",
    /* 11 */ "Has ganado",
    /* 12 */ "Español",
    /* 13 */ "Mundo",
    /* 14 */ "Spanish-Auto-Solving",
    /* 15 */ "Necesitar",
    /* 16 */ "Gastar",
    /* 17 */ "Spanish_World",
    /* 18 */ "ANUNCIO",
    /* 19 */ "comienzo",
    /* 20 */ "Práctica",
    /* 21 */ "Entrada",
    /* 22 */ "Fácil",
    /* 23 */ "Medio",
    /* 24 */ "Difícil",
    /* 25 */ "Extremo",
    /* 26 */ "Tienes que conectar todos los rompecabezas de la carretera",
    /* 27 */ "750 Niveles Desbloqueados",
    /* 28 */ "LevelComplete_Spanish",
};

// The length of a view counts bytes, not letters. In UTF-8 a Cyrillic letter takes two, so "Мир"
// at 13 has a length of 6; cutting or measuring these texts by length would split characters.
constexpr std::string_view kRussian[] = {
    /*  0 */ "Cratewise",
    /*  1 */ "Оцените эту игру 5 звезд, чтобы заработать 50 бриллиантов?",
    /*  2 */ "бежать",
    /*  3 */ "Slidewise",
    /*  4 */ "Выберите загадка",
    /*  5 */ "Выберите пакет",
    /*  6 */ "Выберите уровень",
    /*  7 */ "завершено",
    /*  8 */ "уровень",
    /*  9 */ "уровень пройден",
    /* 10 */ "Смотрите видео, чтобы заработать 1 бриллиант?",
    /* 11 */ "Вы заработали",
    /* 12 */ "русский",
    /* 13 */ "Мир",
    /* 14 */ "Russian-Auto-Solving",
    /* 15 */ "нуждаться",
    /* 16 */ "расходовать",
    /* 17 */ "Russian_World",
    /* 18 */ "реклама",
    /* 19 */ "Начало",
    /* 20 */ "Практика",
    /* 21 */ "вход",
    /* 22 */ "Легкий",
    /* 23 */ "средний",
    /* 24 */ "трудный",
    /* 25 */ "предел",
    /* 26 */ "Вы должны соединить все дороги головоломки",
    /* 27 */ "750 разблокированных уровней",
    /* 28 */ "LevelComplete_Russian",
};

// From this table on, the titles at 0 and 3 are written in the language's own script; the tables
// above keep the Latin spelling.
constexpr std::string_view kJapanese[] = {
    /*  0 */ "クレートワイズ",
    /*  1 */ "50個のダイヤモンドを獲得するためにこのゲームを5つ評価しますか？",
    /*  2 */ "走る",
    /*  3 */ "スライドワイズ",
    /*  4 */ "パズルを選ぶ",
    /*  5 */ "パックを選ぶ",
    /*  6 */ "レベルを選ぶ",
    /*  7 */ "完成した",
    /*  8 */ "レベル",
    /*  9 */ "レベル完成した",
    /* 10 */ "1本のダイヤモンドを獲得するビデオを見る？",
    /* 11 */ "あなた得る",
    /* 12 */ "日本語",
    /* 13 */ "世界",
    /* 14 */ "Japanese-Auto-Solving",
    /* 15 */ "要る",
    /* 16 */ "使う",
    /* 17 */ "Japanese_World",
    /* 18 */ "広 告",
    /* 19 */ "開始",
    /* 20 */ "練習",
    /* 21 */ "入門",
    /* 22 */ "簡単",
    /* 23 */ "中等",
    /* 24 */ "困難",
    /* 25 */ "限界",
    /* 26 */ "すべての道路パズルを接続する必要があります",
    /* 27 */ "750アンロックレベル",
    /* 28 */ "LevelComplete_Japanese",
};

constexpr std::string_view kKorean[] = {
    /*  0 */ "크레이트와이즈",
    /*  1 */ "50 개의 다이아몬드를 얻으려면이 별 5 개를 평가 하시겠습니까?",
    /*  2 */ "운영",
    /*  3 */ "슬라이드와이즈",
    /*  4 */ "택하다 퍼즐",
    /*  5 */ "택하다 팩을",
    /*  6 */ "택하다 무대",
    /*  7 */ "완료된",
    /*  8 */ "무대",
    /*  9 */ "무대 완료된",
    /* 10 */ "1 개의 다이아몬드를 얻으려면 비디오를 시청 하시겠습니까?",
    /* 11 */ "너 벌다",
    /* 12 */ "한국어",
    /* 13 */ "세계",
    /* 14 */ "Korean-Auto-Solving",
    /* 15 */ "요하다",
    /* 16 */ "쓰다",
    /* 17 */ "Korean_World",
    /* 18 */ "광고하는",
    /* 19 */ "스타트",
    /* 20 */ "연습",
    /* 21 */ "소개",
    /* 22 */ "쉬운",
    /* 23 */ "중간",
    /* 24 */ "어려운",
    /* 25 */ "제한",
    /* 26 */ "모든 도로 퍼즐을 연결해야합니다",
    /* 27 */ "750 개의 잠금 해제 된 레벨",
    /* 28 */ "LevelComplete_Korean",
};

// Shares the world picture name at 17 with the Traditional table but has its own names at 14 and
// 28.
constexpr std::string_view kChineseSimplified[] = {
    /*  0 */ "巧推箱",
    /*  1 */ "评价这个游戏 5 颗星来赚取 50 颗钻石？",
    /*  2 */ "奔跑吧",
    /*  3 */ "巧滑块",
    /*  4 */ "选择拼图",
    /*  5 */ "选择等级",
    /*  6 */ "选择关卡",
    /*  7 */ "已完成",
    /*  8 */ "关卡",
    /*  9 */ "闯关成功",
    /* 10 */ "观看视频来赚取一颗钻石?",
    /* 11 */ "你赚取了",
    /* 12 */ "中文",
    /* 13 */ "世界",
    /* 14 */ "ChineseCN-Auto-Solving",
    /* 15 */ "需要",
    /* 16 */ "使用",
    /* 17 */ "Chinese_World",
    /* 18 */ "广 告",
    /* 19 */ "开始游戏",
    /* 20 */ "练習",
    /* 21 */ "入门",
    /* 22 */ "简单",
    /* 23 */ "中等",
    /* 24 */ "困难",
    /* 25 */ "极限",
    /* 26 */ "你必须连接所有的道路拼图",
    /* 27 */ "750 个 解 锁 关 卡",
    /* 28 */ "LevelComplete_ChineseCN",
};

// The suffixes in the picture names follow no single pattern: 14 has plain "Chinese" where 28 has
// "ChineseTW". They must therefore be read from the table and cannot be built from the language's
// name.
constexpr std::string_view kChineseTraditional[] = {
    /*  0 */ "巧推箱",
    /*  1 */ "評價這個遊戲 5 顆星來賺取 50 顆鑽石？",
    /*  2 */ "奔跑吧",
    /*  3 */ "巧滑塊",
    /*  4 */ "選擇拼圖",
    /*  5 */ "選擇等級",
    /*  6 */ "選擇關卡",
    /*  7 */ "已完成",
    /*  8 */ "關卡",
    /*  9 */ "闖關成功",
    /* 10 */ "觀看視频來賺取一顆鑽石?",
    /* 11 */ "你赚取了",
    /* 12 */ "中文",
    /* 13 */ "世界",
    /* 14 */ "Chinese-Auto-Solving",
    /* 15 */ "需要",
    /* 16 */ "使用",
    /* 17 */ "Chinese_World",
    /* 18 */ "廣 告",
    /* 19 */ "開始遊戲",
    /* 20 */ "練習",
    /* 21 */ "入門",
    /* 22 */ "簡單",
    /* 23 */ "中等",
    /* 24 */ "困難",
    /* 25 */ "極限",
    /* 26 */ "你必須連接所有的道路拼圖",
    /* 27 */ "750 個 解 鎖 關 卡",
    /* 28 */ "LevelComplete_ChineseTW",
};
// One language's row. It keeps a pointer and a count because the arrays differ in length, and
// `entries` may be read only from 0 to `count` - 1. The row owns nothing: pointer and views refer
// to constant arrays and literals that live as long as the program.
struct Table {
    Language language;
    std::string_view name;
    const std::string_view* entries;
    int count;
    std::string_view autoSolvingCaption;
};

// Taking the array by reference lets the compiler deduce N, so the count follows the array by
// itself: 29 for `kEnglish`, 30 for `kItalian`. A plain pointer parameter would lose the length.
template <std::size_t N>
constexpr Table table(Language language, std::string_view name, const std::string_view (&entries)[N],
                      std::string_view caption) {
    return Table{language, name, entries, static_cast<int>(N), caption};
}

// Italian shares the English automatic-solving picture, so it shares its caption too.
constexpr std::array<Table, kLanguageCount> kTables = {
    table(Language::English, "English", kEnglish, "Auto Solve"),
    table(Language::French, "French", kFrench, "Résolution auto"),
    table(Language::German, "German", kGerman, "Auto-Lösung"),
    table(Language::Italian, "Italian", kItalian, "Auto Solve"),
    table(Language::Portuguese, "Portuguese", kPortuguese, "Solução auto"),
    table(Language::Spanish, "Spanish", kSpanish, "Resolver auto"),
    table(Language::Russian, "Russian", kRussian, "Авторешение"),
    table(Language::Japanese, "Japanese", kJapanese, "自動解答"),
    table(Language::Korean, "Korean", kKorean, "자동 풀기"),
    table(Language::ChineseSimplified, "ChineseSimplified", kChineseSimplified, "自动解题"),
    table(Language::ChineseTraditional, "ChineseTraditional", kChineseTraditional, "自動解題"),
};

// Works only while the rows of `kTables` stand in the order of the enumeration: German has the
// value 2 and must be the third row. The position is not range-checked, so callers must pass a
// declared enumerator.
const Table& tableOf(Language language) {
    return kTables[static_cast<std::size_t>(language)];
}

// Brings the spellings of a tag to one form, so that "zh_TW" and "ZH-tw" both become "zh-tw" and
// later code compares against lowercase and splits at hyphens only.
std::string lowered(std::string_view s) {
    std::string out;
    // The cast to unsigned char is needed because `std::tolower` is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char c : s) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits at each hyphen and keeps empty parts: "zh-hans-cn" gives "zh", "hans" and "cn". The
// result has at least one part, which `languageForTag` relies on when it takes the first.
std::vector<std::string> subtags(const std::string& tag) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The comparison includes the end position so that an empty tag still yields one empty part.
    // After the last part `start` becomes size + 1, which ends the loop.
    while (start <= tag.size()) {
        auto end = tag.find('-', start);
        if (end == std::string::npos) end = tag.size();
        parts.push_back(tag.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Decides between the two Chinese tables from the parts after the first, wherever they stand.
Language chineseVariant(const std::vector<std::string>& parts) {
    // An explicit Simplified script has to be looked for in all parts before any region counts:
    // "zh-hans-hk" is Simplified, although "hk" alone would select Traditional.
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (parts[i] == "hans") return Language::ChineseSimplified;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto& p = parts[i];
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return Language::ChineseTraditional;
    }
    // Reached by a bare "zh" and by regions not listed above, such as "zh-cn" or "zh-sg".
    return Language::ChineseSimplified;
}

}  // namespace

// Throws `std::out_of_range` for an index outside 0 to 10; a negative one turns into a huge
// unsigned value and fails the same check.
Language languageAt(int i) {
    return kTables.at(static_cast<std::size_t>(i)).language;
}

std::string_view languageName(Language language) {
    return tableOf(language).name;
}

// Tests run from the plain languages through Chinese to the English default, so a result is
// returned for every input. The names given by `languageName` lead back to their own language
// here.
Language languageForTag(std::string_view tag) {
    const std::string t = lowered(tag);
    // Encoding and modifier suffixes of POSIX locales ("ja_JP.UTF-8", "sr@latin") carry no language.
    const std::string core = t.substr(0, t.find_first_of(".@"));
    // The suffix must be gone before the split. "zh_TW.UTF-8" would otherwise give "tw.utf" as its
    // second part, miss the "tw" test and end up Simplified.
    const auto parts = subtags(core);
    const std::string& primary = parts.front();

    struct Code {
        std::string_view code, name;
        Language language;
    };
    // Chinese is absent because its first part does not settle the table; it is handled after the
    // loop.
    static constexpr Code kCodes[] = {
        {"en", "english", Language::English},       {"fr", "french", Language::French},
        {"de", "german", Language::German},         {"it", "italian", Language::Italian},
        {"pt", "portuguese", Language::Portuguese}, {"es", "spanish", Language::Spanish},
        {"ru", "russian", Language::Russian},       {"ja", "japanese", Language::Japanese},
        {"ko", "korean", Language::Korean},
    };
    // Only the first part is compared, and as a whole, so the region has no influence: "pt-BR" and
    // "pt-PT" both select Portuguese.
    for (const auto& c : kCodes)
        if (primary == c.code || primary == c.name) return c.language;

    if (primary == "zh" || primary == "chinese") return chineseVariant(parts);
    // These names contain no separator and arrive as a single part, so the test for "chinese"
    // above does not catch them.
    if (primary == "chinesesimplified") return Language::ChineseSimplified;
    if (primary == "chinesetraditional") return Language::ChineseTraditional;
    // Also the result for an empty tag, whose first part is the empty string.
    return Language::English;
}

int entryCount(Language language) {
    return tableOf(language).count;
}

// The bound is that of the given language, so index 29 finds a text in Italian and nothing in the
// others. A returned view stays valid for the whole run, since it refers to a literal.
std::optional<std::string_view> lookup(Language language, int index) {
    const Table& t = tableOf(language);
    if (index < 0 || index >= t.count) return std::nullopt;
    return t.entries[index];
}

// Stored in the row instead of the indexed entries, so it has no index and `lookup` cannot return
// it.
std::string_view autoSolvingCaption(Language language) {
    return tableOf(language).autoSolvingCaption;
}

}  // namespace cw::wording
