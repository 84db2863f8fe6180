#include "frontend/OwnLevelImport.h"

#include "frontend/PopupKeys.h"

#include <algorithm>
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

// A slice of the reference search on the frames: this share of the frame's time, within these bounds
// (the play scene's own work is a millisecond or two of a 16 ms frame).
constexpr double kReferenceSliceShare = 0.2;
constexpr double kMinReferenceSlice = 0.0005;
constexpr double kMaxReferenceSlice = 0.003;

struct Search {
    std::string dataDir;
    std::unique_ptr<collections::ReferenceSearch> search;
    bool queuedAll = false;
};

Search& search() {
    static Search s;
    return s;
}

}  // namespace

bool controlKeyDown(Key key) {
    return (Input::getKey(Key::LeftControl) || Input::getKey(Key::RightControl)) && Input::getKeyDown(key);
}

collections::ReferenceSearch& OwnLevelImport::references() {
    Search& s = search();
    const std::string dir = Files::persistentDataPath();
    if (!s.search || s.dataDir != dir) {
        s.search.reset();
        s.search = std::make_unique<collections::ReferenceSearch>(dir, collections::ReferenceSearch::kSecondsPerLevel,
                                                                  work::possible(work::Where::Thread));
        s.dataDir = dir;
        s.queuedAll = false;
    }
    return *s.search;
}

void OwnLevelImport::onStart() {
    collections::ReferenceSearch& refs = references();
    if (search().queuedAll) return;
    search().queuedAll = true;
    for (const collections::ShelfEntry& entry : collections::Shelf(Files::persistentDataPath()).list())
        refs.add(entry.folder);
}

void OwnLevelImport::onFrame() {
    for (const std::string& path : Input::droppedFiles()) importFile(path);
    // A paste starts a level or replays moves: never under a popup or an advert.
    if (controlKeyDown(Key::V) && !PopupKeys::screenCovered()) paste();

    // Without threads the frames carry the reference search, at the lowest priority: a small share of
    // each frame, none while a hint searches, and the frames keep coming until it is done.
    collections::ReferenceSearch& refs = references();
    if (refs.where() != work::Where::Frame || refs.idle()) return;
    if (!busy || !busy())
        refs.poll(std::clamp(Time::deltaTime() * kReferenceSliceShare, kMinReferenceSlice, kMaxReferenceSlice));
    if (!awake_) {
        awake_ = true;
        startTask([](OwnLevelImport* self) -> Task {
            while (!references().idle()) co_await nextFrame();
            self->awake_ = false;
        }(this));
    }
}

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
        const int shown = std::min(static_cast<int>(read.faults.size()), kFaultsShown);
        for (int i = 0; i < shown; ++i) notice += "\n" + read.faults[static_cast<std::size_t>(i)];
        if (static_cast<int>(read.faults.size()) > shown)
            notice += "\n" + wording::fillIn(Settings::getExtraText(wording::Extra::MoreInLog),
                                             {std::to_string(read.faults.size() - static_cast<std::size_t>(shown))});
    }
    if (!notice.empty()) NoticeBar::show(notice);
    if (!folder.empty() && imported) imported(folder);
    return folder;
}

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
    if (text.size() > levels::kMaxLevelFileBytes) {
        log::warning("My levels: the clipboard holds more than 16 MB");
        return;
    }
    if (!levels::readPlainCollection(text, 1).levels.empty()) {
        importText(text, "clipboard", "Pasted levels");
    } else if (pastedText) {
        pastedText(text);
    } else {
        NoticeBar::show(Settings::getExtraText(wording::Extra::OwnNothingToPaste));
    }
}
