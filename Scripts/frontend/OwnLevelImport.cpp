/*
 * Takes level text from dropped files and the clipboard through one path: importFile() and paste()
 * both end in importText(), which reads the collection, keeps the good levels on the shelf, queues
 * their reference search and tells the player what was added or skipped. The reference search is a
 * single object shared by every instance of the component. Where it has no thread of its own,
 * onFrame() feeds it small slices of time. The `imported`, `pastedText` and `busy` hooks may each
 * be left unset.
 */
#include "frontend/OwnLevelImport.h"

#include "frontend/PopupKeys.h"

#include <algorithm>
#include <filesystem>

#include "Clipboard.h"
#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Task.h"
#include "frontend/NoticeBar.h"
#include "frontend/PopupKeys.h"
#include "frontend/Settings.h"
#include "input/Input.h"
#include "solver/LevelSource.h"
#include "solver/PlainLevelReader.h"

using namespace cw;

namespace {

// Fault lines a notice shows; the log holds every one.
constexpr int kFaultsShown = 3;

std::string extra(wording::Extra e) {
    return Settings::getExtraText(e);
}

// A fault line in the player's language: the source, the level and its row, the reason (the log keeps
// the English line with the file's line too).
std::string faultLine(const collections::CollectionFault& f, const std::string& source) {
    using wording::Extra;
    using wording::fillIn;
    using Kind = collections::CollectionFault::Kind;
    // These two kinds concern the source as a whole, so they return before any level number is put
    // in.
    if (f.kind == Kind::TooManyLevels)
        return source + ": " + fillIn(extra(Extra::OwnFaultTooMany), {std::to_string(levels::kMaxLevelsPerFile)});
    if (f.kind == Kind::NoLevel) return source + ": " + extra(Extra::OwnFaultNoLevel);
    // The place is built in layers: the level's number, then its title if it has one, then the row
    // wrapped around both. Rows count from 0 in the fault, so row 4 is shown as 5; a negative row
    // means the fault has none.
    std::string level = fillIn(extra(Extra::OwnFaultLevel), {std::to_string(f.level)});
    if (!f.title.empty()) level += " \"" + f.title + "\"";
    if (f.map.row >= 0) level = fillIn(extra(Extra::OwnFaultRow), {level, std::to_string(f.map.row + 1)});
    std::string reason;
    switch (f.map.kind) {
        case levels::MapFaultKind::TooLarge:
            reason = fillIn(extra(Extra::OwnFaultTooLarge), {std::to_string(f.map.first), std::to_string(f.map.second),
                                                           std::to_string(levels::kMaxMapSide)});
            break;
        case levels::MapFaultKind::Empty: reason = extra(Extra::OwnFaultEmpty); break;
        case levels::MapFaultKind::NoBox: reason = extra(Extra::OwnFaultNoBox); break;
        case levels::MapFaultKind::BoxesAndTargets:
            reason = fillIn(extra(Extra::OwnFaultCounts), {std::to_string(f.map.first), std::to_string(f.map.second)});
            break;
        case levels::MapFaultKind::NoWorker: reason = extra(Extra::OwnFaultNoWorker); break;
        case levels::MapFaultKind::ExtraWorker: reason = extra(Extra::OwnFaultWorkers); break;
        case levels::MapFaultKind::NotClosed: reason = extra(Extra::OwnFaultNotClosed); break;
        case levels::MapFaultKind::BoxOutside: reason = extra(Extra::OwnFaultBoxAway); break;
        case levels::MapFaultKind::TargetOutside: reason = extra(Extra::OwnFaultTargetAway); break;
    }
    return source + ": " + level + ": " + reason;
}

// A slice of the reference search on the frames: this share of the frame's time, within these bounds
// (the play scene's own work is a millisecond or two of a 16 ms frame).
constexpr double kReferenceSliceShare = 0.2;
// In seconds. A 16 ms frame would give 3.2 ms and is held to 3 ms, a 5 ms frame gives 1 ms, and a
// frame under 2.5 ms still gives half a millisecond, so the search keeps advancing.
constexpr double kMinReferenceSlice = 0.0005;
constexpr double kMaxReferenceSlice = 0.003;

// The run's search together with the data folder it was made for; `queuedAll` tells whether that
// folder's shelf has been handed to it.
struct Search {
    std::string dataDir;
    std::unique_ptr<collections::ReferenceSearch> search;
    bool queuedAll = false;
};

// Made on first use and kept until the program ends, so a change of scene neither restarts the
// search nor queues the shelf again.
Search& search() {
    static Search s;
    return s;
}

}  // namespace

bool controlKeyDown(Key key) {
    return (Input::getKey(Key::LeftControl) || Input::getKey(Key::RightControl)) && Input::getKeyDown(key);
}

// Makes the search on the first call and again whenever the data folder has changed. The returned
// reference is good only until such a change, so callers ask again rather than store it.
collections::ReferenceSearch& OwnLevelImport::references() {
    Search& s = search();
    const std::string dir = Files::persistentDataPath();
    if (!s.search || s.dataDir != dir) {
        // The old search is destroyed before the new one is built, so two never exist side by
        // side.
        s.search.reset();
        s.search = std::make_unique<collections::ReferenceSearch>(dir, collections::ReferenceSearch::kSecondsPerLevel,
                                                                  work::possible(work::Where::Thread));
        s.dataDir = dir;
        s.queuedAll = false;
    }
    return *s.search;
}

void OwnLevelImport::onStart() {
    // Must come before the flag is tested: a changed data folder clears `queuedAll` in this call,
    // and the new folder's shelf is then queued.
    collections::ReferenceSearch& refs = references();
    if (search().queuedAll) return;
    search().queuedAll = true;
    for (const collections::ShelfEntry& entry : collections::Shelf(Files::persistentDataPath()).list())
        refs.add(entry.folder);
}

void OwnLevelImport::onFrame() {
    // Unlike a paste, a drop is taken even while a popup or an advert covers the screen. Each file
    // is its own import, so with several files the last notice replaces the earlier ones.
    for (const std::string& path : Input::droppedFiles()) importFile(path);
    // A paste starts a level or replays moves: never under a popup or an advert.
    if (controlKeyDown(Key::V) && !PopupKeys::screenCovered()) paste();

    // Without threads the frames carry the reference search, at the lowest priority: a small share of
    // each frame, none while a hint searches, and the frames keep coming until it is done.
    collections::ReferenceSearch& refs = references();
    if (refs.where() != work::Where::Frame || refs.idle()) return;
    // An unset `busy` hook counts as not busy. The task below is started even when this slice is
    // skipped, so the search can go on once the hint is done.
    if (!busy || !busy())
        refs.poll(std::clamp(Time::deltaTime() * kReferenceSliceShare, kMinReferenceSlice, kMaxReferenceSlice));
    // Allows one waiting task per component; the task clears the flag when the search runs dry, so
    // levels added later start a new one.
    if (!awake_) {
        awake_ = true;
        // The component is passed as a parameter because a coroutine copies its parameters into
        // its own frame, while captures would die with the temporary lambda at the first wait.
        startTask([](OwnLevelImport* self) -> Task {
            while (!references().idle()) co_await nextFrame();
            self->awake_ = false;
        }(this));
    }
}

// Good levels are kept even when others in the same text fail, so one notice can report both. The
// result is also "" when levels passed but the shelf could not store them.
std::string OwnLevelImport::importText(const std::string& text, const std::string& source, const std::string& title) {
    const collections::CollectionRead read = collections::readCollection(text, source, title);
    for (const std::string& fault : read.faults) log::warning(fault);
    const int added = static_cast<int>(read.collection.levels.size());
    std::string notice;
    std::string folder;
    if (added > 0) {
        std::string error;
        const collections::Shelf shelf(Files::persistentDataPath());
        if (auto kept = shelf.add(read.collection, &error)) {
            folder = *kept;
            log::info("My levels: " + std::to_string(added) + " level(s) of " + source + " kept in \"" + folder + "\"");
            notice = wording::fillIn(Settings::getCountedText(wording::Extra::OwnLevelsAdded, added),
                                     {std::to_string(added), read.collection.title});
            // Queued only once the shelf has the levels, since the search is given the folder and
            // not the levels themselves.
            references().add(folder);
        } else {
            log::error("My levels: " + source + " could not be kept: " + error);
        }
    }
    if (read.skipped > 0) {
        if (!notice.empty()) notice += " · ";
        notice += wording::fillIn(Settings::getCountedText(wording::Extra::OwnLevelsSkipped, read.skipped),
                                  {std::to_string(read.skipped)});
        // The first reasons on screen; every one is in the log.
        const int shown = std::min(static_cast<int>(read.reasons.size()), kFaultsShown);
        for (int i = 0; i < shown; ++i) notice += "\n" + faultLine(read.reasons[static_cast<std::size_t>(i)], source);
        // Counted from the logged faults: with 10 of them and 3 shown, the line reports 7 more.
        if (static_cast<int>(read.faults.size()) > shown)
            notice += "\n" + wording::fillIn(Settings::getExtraText(wording::Extra::MoreInLog),
                                             {std::to_string(read.faults.size() - static_cast<std::size_t>(shown))});
    }
    if (!notice.empty()) NoticeBar::show(notice);
    // Called last, when the levels are on the shelf, their search is queued and the notice is up,
    // so the hook may use the folder straight away.
    if (!folder.empty() && imported) imported(folder);
    return folder;
}

// The full file name marks the fault lines and the name without its extension is the spare title:
// "sets/easy.txt" gives "easy.txt" and "easy". A file that cannot be read puts its error in the
// log and on screen.
std::string OwnLevelImport::importFile(const std::string& path) {
    std::string text, error;
    const std::string name = std::filesystem::path(path).filename().string();
    if (!levels::readLevelInput(path, text, error)) {
        log::warning("My levels: " + error);
        NoticeBar::show(error);
        return "";
    }
    return importText(text, name, std::filesystem::path(path).stem().string());
}

void OwnLevelImport::paste() {
    const std::string text = Clipboard::text();
    // Tested before any parsing, so text over the limit reaches neither the level reader nor
    // `pastedText`.
    if (text.size() > levels::kMaxLevelFileBytes) {
        log::warning("My levels: the clipboard holds more than 16 MB");
        return;
    }
    // A trial read to sort the text: one level found sends all of it to importText(), which reads
    // it again in full. Only text without a level goes on to the hook or the notice.
    if (!levels::readPlainCollection(text, 1).levels.empty()) {
        importText(text, "clipboard", "Pasted levels");
    } else if (pastedText) {
        pastedText(text);
    } else {
        NoticeBar::show(Settings::getExtraText(wording::Extra::OwnNothingToPaste));
    }
}
