/*
 * Keeps each collection as a numbered folder under "MyLevels", with its levels in one file and its
 * solver results in another. The methods work from the files at each call, and holds decides which
 * folder names count as collections before anything is changed in them. list loads every
 * collection and moves damaged ones aside, while add picks an unused number and writes the stored
 * form. References are replayed against their level before they are given out. BestKeeper uses the
 * folder and level number as its key into the player's statistics file.
 */
#include "collections/Shelf.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "puzzle/LevelStatistics.h"
#include "puzzle/ProgressRecord.h"
#include "solver/LevelSolver.h"
#include "solver/PuzzleMap.h"

namespace cw::collections {

namespace fs = std::filesystem;

namespace {

// holds takes the presence of this file as the sign that a folder is a collection.
constexpr const char* kLevelsFile = "levels.txt";
// Each line is a level number, then its solution, or "-" for a level the search gave up on.
constexpr const char* kReferencesFile = "references.txt";
// The number of the last collection added, so a removed collection's number is never given again.
constexpr const char* kLastNumberFile = "last-number";

std::optional<std::string> readText(const std::string& path, std::string* error) {
    puzzle::ReadFault fault = puzzle::ReadFault::None;
    std::string why;
    auto bytes = puzzle::readWholeFile(path, &why, &fault);
    if (!bytes) {
        if (error) *error = why;
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

bool writeText(const std::string& path, const std::string& text, std::string* error = nullptr) {
    return puzzle::replaceFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

/// The sequence number a folder name starts with ("12-Autumn set" gives 12), or -1.
int sequenceOf(const std::string& folder) {
    int n = -1;
    const auto dash = folder.find('-');
    if (dash == std::string::npos || dash == 0) return -1;
    // The digits must run right up to the dash, so "12a-Set" gives -1, as does a number too large
    // for an int.
    auto r = std::from_chars(folder.data(), folder.data() + dash, n);
    return r.ec == std::errc() && r.ptr == folder.data() + dash ? n : -1;
}

/// Lines of "number field field ..." kept in a collection's small files, by number.
std::map<int, std::vector<std::string>> readNumbered(const std::string& path) {
    // A file that cannot be read gives an empty map, so a collection without results yet needs no
    // special case.
    std::map<int, std::vector<std::string>> out;
    auto text = readText(path, nullptr);
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int number = 0;
        // Callers index levels with number - 1, so zero and negative numbers are dropped here
        // along with lines that have no number.
        if (!(fields >> number) || number <= 0) continue;
        std::vector<std::string> rest;
        for (std::string f; fields >> f;) rest.push_back(f);
        // When a number appears twice, the later line wins.
        out[number] = std::move(rest);
    }
    return out;
}

// Rewrites the whole file in ascending order of number, so lines that readNumbered passed over are
// gone after the next write.
bool writeNumbered(const std::string& path, const std::map<int, std::vector<std::string>>& lines) {
    std::string text;
    for (const auto& [number, fields] : lines) {
        text += std::to_string(number);
        for (const auto& f : fields) text += " " + f;
        text += "\n";
    }
    return writeText(path, text);
}

// True only when the entire string is a number: "" and "12x" both fail.
bool parseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

Shelf::Shelf(std::string dataDir) : path_(std::move(dataDir) + "/MyLevels") {}

bool Shelf::holds(const std::string& folder) const {
    // The shelf's own names never hold a "." (a damaged folder set aside ends in ".damaged").
    if (folder.empty() || folder.find_first_of("./") != std::string::npos || folder.find('\0') != std::string::npos ||
        sequenceOf(folder) < 0)
        return false;
    // With an error code, a missing folder or file simply answers false and does not throw.
    std::error_code ec;
    return fs::is_regular_file(fs::path(path_) / folder / kLevelsFile, ec);
}

std::string Shelf::filePath(const std::string& folder, const std::string& file) const {
    return (fs::path(path_) / folder / file).string();
}

std::vector<ShelfEntry> Shelf::list(std::vector<std::string>* warnings) const {
    std::vector<std::pair<int, ShelfEntry>> found;
    std::error_code ec;
    // A shelf folder that does not exist yet sets ec at once, and the list comes out empty.
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string folder = it->path().filename().string();
        // Loose files, folders already set aside and folders without a levels file are passed over
        // without a warning.
        if (!it->is_directory(ec) || !holds(folder)) continue;
        std::string error;
        auto collection = load(folder, &error);
        if (!collection) {
            std::string moveError;
            // The move happens even when the caller asks for no warnings; an empty result means it
            // failed, with the reason in moveError.
            const std::string moved = puzzle::moveAside(it->path().string(), &moveError);
            if (warnings)
                warnings->push_back("My levels: \"" + folder + "\" is damaged (" + error + "); " +
                                    (moved.empty() ? "it could not be set aside: " + moveError
                                                   : "set aside as \"" + fs::path(moved).filename().string() + "\""));
            continue;
        }
        found.push_back({sequenceOf(folder), {folder, collection->title, int(collection->levels.size())}});
    }
    // Sorts by the number and not the name, since as text "10-" would come before "9-".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ShelfEntry> out;
    for (auto& [n, entry] : found) out.push_back(std::move(entry));
    return out;
}

std::optional<std::string> Shelf::add(const Collection& collection, std::string* error) const {
    if (collection.levels.empty()) {
        if (error) *error = "no level to keep";
        return std::nullopt;
    }
    std::error_code ec;
    // A failure here is not reported on its own; it shows when the collection's folder cannot be
    // made below.
    fs::create_directories(path_, ec);
    // The next number after every folder there (damaged ones included) and every one given before.
    int next = 1;
    // A name without a number gives -1, so it proposes 0 and changes nothing; "12-Autumn
    // set.damaged" still counts and proposes 13.
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
        next = std::max(next, sequenceOf(it->path().filename().string()) + 1);
    const std::string lastFile = (fs::path(path_) / kLastNumberFile).string();
    int last = 0;
    // With folders up to 4 and 7 in the file, the next number is 8: the file remembers removed
    // collections that the folders no longer show.
    if (auto text = readText(lastFile, nullptr); text && parseInt(text->substr(0, text->find('\n')), last))
        next = std::max(next, last + 1);
    // Written before the folder is made, so an add that fails further on still uses up its number.
    writeText(lastFile, std::to_string(next) + "\n");
    const std::string folder = std::to_string(next) + "-" + cleanFileName(collection.title);
    const fs::path dir = fs::path(path_) / folder;
    // create_directory also returns false, with no error set, when the folder already exists;
    // hence the message adds a reason only if there is one.
    if (!fs::create_directory(dir, ec)) {
        if (error) *error = "cannot make " + dir.string() + (ec ? ": " + ec.message() : "");
        return std::nullopt;
    }
    if (!writeText((dir / kLevelsFile).string(), encodeCollection(collection), error)) {
        // A folder without its levels would be no collection, so the half-made one is taken away
        // again.
        fs::remove_all(dir, ec);
        return std::nullopt;
    }
    return folder;
}

std::optional<Collection> Shelf::load(const std::string& folder, std::string* error) const {
    // A "/" or a leading "." could lead out of the collection's own folder, so such names are
    // refused before a path is built.
    if (folder.empty() || folder.front() == '.' || folder.find('/') != std::string::npos) {
        if (error) *error = "not a collection name";
        return std::nullopt;
    }
    auto text = readText(filePath(folder, kLevelsFile), error);
    if (!text) return std::nullopt;
    return decodeCollection(*text, error);
}

bool Shelf::remove(const std::string& folder) const {
    // This test has to come first: an empty name would make the path below the shelf itself, and
    // remove_all would delete every collection.
    if (!holds(folder)) return false;
    std::error_code ec;
    fs::remove_all(fs::path(path_) / folder, ec);
    return !ec;
}

std::map<int, Reference> Shelf::references(const std::string& folder) const {
    std::map<int, Reference> out;
    const auto lines = readNumbered(filePath(folder, kReferencesFile));
    // Spares loading and decoding the collection when there is nothing to check.
    if (lines.empty()) return out;
    auto collection = load(folder);
    if (!collection) return out;
    for (const auto& [number, fields] : lines) {
        // Together with readNumbered dropping numbers below 1, this keeps number - 1 inside the
        // levels.
        if (fields.size() != 1 || number > int(collection->levels.size())) continue;
        levels::PuzzleMap map;
        if (!levels::fromRows(collection->levels[number - 1].rows, map)) continue;
        bool solved = false;
        int pushes = 0;
        // A reference that does not solve its level (a changed or damaged line) is no reference.
        if (!levels::replaySolution(map, fields[0], &solved, &pushes) || !solved) continue;
        // Only the solution is stored: the moves are its length, one character per move, and the
        // pushes come from the replay.
        out[number] = {fields[0], int(fields[0].size()), pushes};
    }
    return out;
}

bool Shelf::putReference(const std::string& folder, int number, const Reference& reference) const {
    // An empty solution would leave a line with a number and no field, which neither references
    // nor unsolved would recognise.
    if (!holds(folder) || reference.solution.empty()) return false;
    auto lines = readNumbered(filePath(folder, kReferencesFile));
    // Replaces whatever the level had, so a solution found later takes the place of a "-" mark.
    lines[number] = {reference.solution};
    return writeNumbered(filePath(folder, kReferencesFile), lines);
}

std::vector<int> Shelf::unsolved(const std::string& folder) const {
    std::vector<int> out;
    for (const auto& [number, fields] : readNumbered(filePath(folder, kReferencesFile)))
        if (fields.size() == 1 && fields[0] == "-") out.push_back(number);
    return out;
}

bool Shelf::putUnsolved(const std::string& folder, int number) const {
    if (!holds(folder)) return false;
    auto lines = readNumbered(filePath(folder, kReferencesFile));
    // A level that already has a line keeps it, so a mark never overwrites a reference; false here
    // means nothing was written.
    if (lines.count(number)) return false;
    lines[number] = {"-"};
    return writeNumbered(filePath(folder, kReferencesFile), lines);
}

// The shelf's path ends in "/MyLevels", so its parent is the data folder from which the statistics
// path is made.
BestKeeper::BestKeeper(const Shelf& shelf)
    : shelf_(shelf), statisticsPath_(puzzle::statisticsFilePath(fs::path(shelf.path()).parent_path().string())) {}

// The folder name carries the collection's number, so two collections with the same title keep
// separate bests.
std::string BestKeeper::key(const OwnLevel& level) {
    return puzzle::LevelStatistics::collectionKey(level.folder, level.number);
}

std::optional<Best> BestKeeper::best(const OwnLevel& level) const {
    const auto b = puzzle::LevelStatistics::of(statisticsPath_).best(key(level));
    if (!b) return std::nullopt;
    return Best{b->moves, b->pushes};
}

bool BestKeeper::offer(const OwnLevel& level, const Best& result, const std::string& date) const {
    // A collection removed while its level was being played records nothing, and neither does a
    // result without moves.
    if (!shelf_.holds(level.folder) || result.moves <= 0) return false;
    return puzzle::LevelStatistics::of(statisticsPath_).record(key(level), result.moves, result.pushes, date);
}

}  // namespace cw::collections
