#pragma once
// The player's own collections in the data folder ("MyLevels"), one folder each: the stored
// collection ("levels.txt"), the references our solver found ("references.txt") and the unfinished
// positions ("resume.data"); the bests live in the statistics file beside the save file, under a key of
// the collection's folder. Folder names are made here from cleaned titles and a number never used
// before on the shelf, so nothing outside the shelf is ever written and no key is ever reused. Pure code.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "collections/LevelCollection.h"

namespace cw::collections {

/// One collection on the shelf: its folder (a name inside the shelf, never a path), title and size.
struct ShelfEntry {
    std::string folder;
    std::string title;
    int levelCount = 0;
    bool operator==(const ShelfEntry&) const = default;
};

/// A level of one's own: the folder of its collection and its number there (1 on).
struct OwnLevel {
    std::string folder;
    int number = 0;
    bool valid() const { return !folder.empty() && number > 0; }
    bool operator==(const OwnLevel&) const = default;
};

/// The reference our solver found for a level: its solution (u d l r, pushes upper case) and counts.
struct Reference {
    std::string solution;
    int moves = 0;
    int pushes = 0;
    bool operator==(const Reference&) const = default;
};

/// A best so far.
struct Best {
    int moves = 0;
    int pushes = 0;
    bool operator==(const Best&) const = default;
};

class Shelf {
  public:
    /// The shelf of the data folder `dataDir`: dataDir + "/MyLevels".
    explicit Shelf(std::string dataDir);
    const std::string& path() const { return path_; }

    /// The collections in the order they were added. A folder whose collection does not read back
    /// whole is set aside (renamed to folder + ".damaged", never deleted) with one line in `warnings`.
    std::vector<ShelfEntry> list(std::vector<std::string>* warnings = nullptr) const;
    /// Keeps `collection` in a new folder named by its title; its folder, or nothing and a reason.
    std::optional<std::string> add(const Collection& collection, std::string* error = nullptr) const;
    /// The stored collection of `folder`, or nothing and a reason.
    std::optional<Collection> load(const std::string& folder, std::string* error = nullptr) const;
    /// Removes a collection's folder with everything in it; false when there is no such collection.
    bool remove(const std::string& folder) const;

    /// The references found so far, by level number. A line that does not solve its level is dropped.
    std::map<int, Reference> references(const std::string& folder) const;
    /// Adds the reference of level `number` (replacing an earlier one).
    bool putReference(const std::string& folder, int number, const Reference& reference) const;
    /// Levels the background search gave up on within its time: they are scored by their best.
    std::vector<int> unsolved(const std::string& folder) const;
    bool putUnsolved(const std::string& folder, int number) const;

    /// The path of a file of `folder` ("resume.data", ...), for keepers of their own.
    std::string filePath(const std::string& folder, const std::string& file) const;
    /// Whether `folder` is the name of a collection on the shelf (no "/", no "..", no hidden name).
    bool holds(const std::string& folder) const;

  private:
    std::string path_;
};

/// A level's best so far, kept in the statistics file of the shelf's data folder.
class BestKeeper {
  public:
    explicit BestKeeper(const Shelf& shelf);
    std::optional<Best> best(const OwnLevel& level) const;
    /// A completion: the fewest moves and the fewest pushes are each kept, with `date` ("YYYY-MM-DD")
    /// when either improves. True if anything improved.
    bool offer(const OwnLevel& level, const Best& result, const std::string& date) const;
    /// The statistics key of an own level.
    static std::string key(const OwnLevel& level);

  private:
    const Shelf& shelf_;
    std::string statisticsPath_;
};

}  // namespace cw::collections
