#pragma once
// A collection of the player's own box-puzzle levels: read from the community's plain text (the
// levels reader), every level checked with one line per fault, and the stored form kept in the data
// folder, which the same reader reads back. Pure code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/PuzzleMap.h"

namespace cw::collections {

struct CollectionLevel {
    std::string title;
    std::vector<std::string> rows;  // floor as spaces
    bool operator==(const CollectionLevel&) const = default;
};

struct Collection {
    std::string title;
    std::vector<CollectionLevel> levels;
    bool operator==(const Collection&) const = default;
};

/// A fault line as values, so a screen can say it in the player's language.
struct CollectionFault {
    enum class Kind { Map, TooManyLevels, NoLevel };
    Kind kind = Kind::Map;
    int level = 0;      // Map: the level's number in the file
    std::string title;  // ... its title, if any
    int line = 0;       // ... the file's line of the fault's row (when `map.row` is 0 or more)
    levels::MapFault map;
};

struct CollectionRead {
    Collection collection;  // the levels that passed, in file order
    std::vector<std::string> faults;  // one line per fault, naming the level and the row
    std::vector<CollectionFault> reasons;  // the same faults as values, in the same order
    int skipped = 0;  // levels left out for their faults
    std::vector<int> fileNumbers;  // each kept level's number in the file (1 on), as the lines name it
};

/// How a level is named in fault lines: `level 3 "Corner"`, or `level 3` without a title.
std::string levelName(int number, const std::string& title);

/// Reads and checks the text of a collection. `source` starts every fault line (a file name, or
/// "clipboard"); `fallbackTitle` names a collection that has no title of its own. A level that does
/// not pass is skipped with its lines; the rest are kept.
CollectionRead readCollection(const std::string& text, const std::string& source, const std::string& fallbackTitle);

/// The stored form: a header comment, the collection's title, every level's map and title, and a
/// closing comment with a fingerprint of everything above it.
std::string encodeCollection(const Collection& collection);
/// Reads the stored form back; nothing and one line of reason unless it is whole and every level in
/// it still passes the checks.
std::optional<Collection> decodeCollection(const std::string& text, std::string* error = nullptr);

/// A folder name for a title: letters, digits, spaces, "-", "_" and whole UTF-8 characters kept,
/// everything else "_"; at most 48 bytes; never empty, never starting with ".".
std::string cleanFileName(const std::string& title);

/// The map rows joined with "\n" after each: the text a level's fingerprint and the play scene read.
std::string mapText(const std::vector<std::string>& rows);

}  // namespace cw::collections
