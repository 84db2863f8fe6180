/*
 * Feeds texts held in memory to the collection reader and compares the levels, fault lines and
 * fault values it returns. Bad levels are expected to be reported and left out while the good ones
 * around them stay. One shared sample text drives both the reading test and the round trip through
 * encodeCollection and decodeCollection, so a change to the sample shifts what both of them cover.
 * The last test covers turning titles into file names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/LevelCollection.h"

using namespace cw::collections;

namespace {

// Titles before and after the maps, comments, "-" and "_" floors, tabs and CR LF line ends.
const std::string kCollectionText =
    "; My first collection\r\n"
    "Title: Autumn set\r\n"
    "Author: someone\r\n"
    "\r\n"
    "#####\r\n"
    "#@$.#\r\n"
    "#####\r\n"
    "Title: Corridor\r\n"
    "; a comment that is no title\r\n"
    "\r\n"
    "  ####\r\n"
    "###--#\r\n"
    "#.$_@#   ; trailing comment\r\n"
    "######\r\n"
    "; Second\r\n"
    "\r\n"
    "######\r\n"
    "#@ $.#\r\n"
    "######";

}  // namespace

TEST(LevelCollection, ReadsTitlesCommentsFloorsAndLineEnds) {
    for (const char* ending : {"\r\n", "\r", "\n"}) {
        std::string text = kCollectionText;
        // The search resumes behind the inserted ending. With CR LF replaced by itself, staying at
        // the same place would find the same pair again without end.
        for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) {
            text.replace(at, 2, ending);
            at += std::char_traits<char>::length(ending);
        }
        const CollectionRead read = readCollection(text, "autumn.txt", "autumn");
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(read.faults.empty()) << read.faults.front();
        // Titles here stand below their maps: "Corridor" comes from a Title line, "Second" from a
        // bare comment, and the last level has neither, so its title is empty. Leading spaces stay
        // in the rows, while "#.$_@#   ; trailing comment" becomes "#.$ @#".
        const Collection expected{"Autumn set",
                                  {{"Corridor", {"#####", "#@$.#", "#####"}},
                                   {"Second", {"  ####", "###  #", "#.$ @#", "######"}},
                                   {"", {"######", "#@ $.#", "######"}}}};
        EXPECT_EQ(read.collection, expected) << "line ends " << (ending[0] == '\r' ? ending[1] ? "CR LF" : "CR" : "LF");
    }
    // Without a title of its own the collection takes the name it is given.
    EXPECT_EQ(readCollection("#####\n#@$.#\n#####\n", "x.txt", "x").collection.title, "x");
}

TEST(LevelCollection, NamesTheLevelAndTheRowOfEveryFault) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> lines;
        std::vector<cw::levels::MapFaultKind> kinds;  // the same faults as values, for the screen
    };
    using K = cw::levels::MapFaultKind;
    // The level starts on line 3 of the text (after a title line and a blank one).
    const Case cases[] = {
        {{"#####", "#@$. ", "#####"}, {"f.txt: level 1 \"T\", row 2 (line 4): map is not closed by walls"},
         {K::NotClosed}},
        {{"#####", "# $.#", "#####"}, {"f.txt: level 1 \"T\": no worker in the map"}, {K::NoWorker}},
        {{"######", "#@$.@#", "######"}, {"f.txt: level 1 \"T\", row 2 (line 4): more than one worker"},
         {K::ExtraWorker}},
        {{"######", "#@$$.#", "######"},
         {"f.txt: level 1 \"T\": boxes and targets differ in number (2 boxes, 1 target)"}, {K::BoxesAndTargets}},
        {{"#####", "#@ .#", "#####"}, {"f.txt: level 1 \"T\": no box in the map"}, {K::NoBox}},
        {{"#######", "#@$$..#", "#######", "#$.#", "####"},
         {"f.txt: level 1 \"T\", row 4 (line 6): box outside the worker's area",
          "f.txt: level 1 \"T\", row 4 (line 6): target outside the worker's area"},
         {K::BoxOutside, K::TargetOutside}},
    };
    for (const Case& c : cases) {
        std::string text = "Collection: c\n\n";
        for (const auto& r : c.rows) text += r + "\n";
        text += "Title: T\n";
        const CollectionRead read = readCollection(text, "f.txt", "f");
        EXPECT_EQ(read.faults, c.lines) << c.rows[1];
        // Stops the test on a size mismatch, because the loop below indexes both lists together.
        ASSERT_EQ(read.reasons.size(), c.kinds.size()) << c.rows[1];
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            const CollectionFault& f = read.reasons[i];
            EXPECT_EQ(f.map.kind, c.kinds[i]) << c.lines[i];
            EXPECT_EQ(f.level, 1);
            EXPECT_EQ(f.title, "T");
            // The stored row counts from 0 and the printed one from 1: row 1 prints as "row 2".
            // The check is left out for a negative row, as a fault like a missing worker names no
            // row.
            if (f.map.row >= 0) EXPECT_NE(c.lines[i].find("row " + std::to_string(f.map.row + 1) + " (line " +
                                                            std::to_string(f.line) + ")"),
                                          std::string::npos);
        }
        if (c.kinds[0] == K::BoxesAndTargets) EXPECT_EQ(std::pair(read.reasons[0].map.first, read.reasons[0].map.second), std::pair(2, 1));
        // Counts levels and not faults: the case with two faults also gives 1.
        EXPECT_EQ(read.skipped, 1);
        EXPECT_TRUE(read.collection.levels.empty());
    }
}

// Titles above their maps: each fault names its own level's title, and the first title is no
// collection title.
TEST(LevelCollection, TitlesAboveTheirMapsNameTheirOwnLevels) {
    const CollectionRead read = readCollection(
        "Title: One\n#####\n#@$.#\n#####\n\nTitle: Two\n#####\n#@$ #\n#####\n\nTitle: Three\n#####\n#.$@#\n#####\n",
        "above.txt", "above");
    // The fault carries the level's place in the text.
    EXPECT_EQ(read.faults, (std::vector<std::string>{
                               "above.txt: level 2 \"Two\": boxes and targets differ in number (1 box, 0 targets)"}));
    // Dropping "Two" must not shift the titles, so the third map still keeps "Three".
    EXPECT_EQ(read.collection, (Collection{"above", {{"One", {"#####", "#@$.#", "#####"}},
                                                     {"Three", {"#####", "#.$@#", "#####"}}}}));
}

TEST(LevelCollection, SkipsABadLevelAndKeepsTheRest) {
    const CollectionRead read =
        readCollection("#####\n#@$.#\n#####\n\n#####\n#@$ #\n#####\n\n#####\n#.$@#\n#####\n", "clipboard", "Pasted");
    // Must hold before levels[1] is read; that entry is the third map of the text, moved up by the
    // skipped one.
    ASSERT_EQ(read.collection.levels.size(), 2u);
    EXPECT_EQ(read.collection.levels[1].rows[1], "#.$@#");
    // A level without a title is named by its number alone, with no empty quotes.
    EXPECT_EQ(read.faults, (std::vector<std::string>{
                               "clipboard: level 2: boxes and targets differ in number (1 box, 0 targets)"}));
    // Text without a map yields a fault, so an empty result is not silent.
    EXPECT_EQ(readCollection("no map here\n", "a.txt", "a").faults,
              (std::vector<std::string>{"a.txt: no level found"}));
}

TEST(LevelCollection, StopsAtTheLevelLimit) {
    std::string text;
    // One level more than the limit: 10000 are kept and the surplus gives a single fault.
    for (int i = 0; i < 10001; ++i) text += "#####\n#@$.#\n#####\n\n";
    const CollectionRead read = readCollection(text, "big.txt", "big");
    EXPECT_EQ(read.collection.levels.size(), 10000u);
    EXPECT_EQ(read.faults, (std::vector<std::string>{"big.txt: more than 10000 levels; the rest are left out"}));
}

TEST(LevelCollection, StoredFormReadsBackAndRefusesDamage) {
    const Collection c = readCollection(kCollectionText, "a.txt", "a").collection;
    const std::string stored = encodeCollection(c);
    std::string error;
    auto back = decodeCollection(stored, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, c);
    // The stored form is a plain collection: the ordinary reader gives the same levels.
    EXPECT_EQ(readCollection(stored, "s", "s").collection, c);

    std::string cut = stored.substr(0, stored.size() / 2);
    EXPECT_FALSE(decodeCollection(cut, &error));
    std::string changed = stored;
    // Turns the box of the first map into floor, "#@$.#" to "#@ .#", leaving the length unchanged.
    // The error expected is the check line's, not the missing box.
    changed[changed.find("#@$.#") + 2] = ' ';
    EXPECT_FALSE(decodeCollection(changed, &error));
    EXPECT_EQ(error, "the check line does not match");
    EXPECT_FALSE(decodeCollection("", &error));
}

// In the path case the separators become underscores and the leading dots and underscores go,
// leaving "etc_passwd". A title with nothing left falls back to "levels". Each invalid UTF-8 byte
// becomes one underscore while valid non-ASCII letters stay, and 80 letters are cut to 48.
TEST(LevelCollection, CleansNamesForTheFileSystem) {
    const std::pair<std::string, std::string> cases[] = {
        {"Autumn set", "Autumn set"},
        {"../../etc/passwd", "etc_passwd"},
        {"a/b\\c:d", "a_b_c_d"},
        {"...", "levels"},
        {"", "levels"},
        {"Mañana 日本", "Mañana 日本"},
        {std::string("bad\xff\xfe utf"), "bad__ utf"},
        {std::string(80, 'x'), std::string(48, 'x')},
    };
    for (const auto& [title, name] : cases) EXPECT_EQ(cleanFileName(title), name) << title;
}
