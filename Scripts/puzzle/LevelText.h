#pragma once
// Box-puzzle pack texts: finding one level's block and reading its map, author and solution. Pure code:
// `LevelControl::ReadLevelData`, the best-move table generator and the tools share it.
#include <string>
#include <vector>

namespace cw::puzzle {

/// The box puzzle's levels: five packs of 150, numbered 1 to 750 across them.
inline constexpr int kPackCount = 5;
inline constexpr int kLevelsPerPack = 150;
inline constexpr int kLevelCount = kPackCount * kLevelsPerPack;

/// Splits at line feeds only; a carriage return before a line feed stays at the end of its line.
/// "a\nb\n" gives {"a", "b", ""}; an empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text);

/// "Entrance", "Easy", "Medium", "Hard" or "Extreme" for levels 1..750 (150 each), "" otherwise.
std::string packResourceName(int level);

/// One level's block as `ReadLevelData` sees it: its text. The map's cells, size and world origin
/// are a `LevelLayout` (LevelLayout.h) made from `rows`.
struct LevelBlock {
    bool found = false;             // a header line matched; when false the caller keeps its previous
                                    // `CurrentLevelBestMove` and `CurrentLevelAuthor`
    std::vector<std::string> rows;  // `currentLeveldatabyline`: map rows, the last row's trailing
                                    // white space removed, one byte per character
                                    // (oneBytePerCharacter); one empty row for an empty map
    std::string data;               // `CurrentLevelData`: every map row followed by "\n"
    std::string solution;           // `CurrentLevelSolution`: solution lines joined untrimmed
    std::string author;             // `CurrentLevelAuthor` (valid only when found)
};

/// Reads level `level`'s block from a pack text's lines. The header is the first line that contains
/// "Level " + level, so blocks must stand in ascending order. Levels outside 1..750 are never found.
LevelBlock readLevelBlock(const std::vector<std::string>& lines, int level);

/// Reads the block whose header is line `header`, for readers that have found the header already.
LevelBlock readLevelBlockAt(const std::vector<std::string>& lines, std::size_t header);

/// Stands for a character outside ASCII in map rows: not a map symbol, so nothing is built there.
inline constexpr char kOtherCharacter = '?';

/// The text with each character (UTF-8 code point, or a byte that is not part of one) as one byte:
/// ASCII stays, any other character becomes `kOtherCharacter`. Map cells are characters.
std::string oneBytePerCharacter(const std::string& text);

/// The worker's log position in the pattern "({0}, {1})" with two decimals: "(-5.00, 7.00)".
std::string formatPlayerPosition(float x, float y);

/// Leading and trailing white space (space, tab, CR, LF, VT, FF) removed.
std::string trimWhite(const std::string& s);

}  // namespace cw::puzzle
