#pragma once
// Levels the player brings: files dropped on the window (and the files named on the command line),
// and Ctrl+V with a level or a collection on the clipboard. Each is read and checked (one log line per
// fault, naming the level and the row), kept on the shelf of "My levels" and handed to the scene; its
// references are then searched in the background (where there are no threads, in slices of a few
// milliseconds of the frames of the scenes that hold this component). Clipboard text that holds no
// level goes to `pastedText` (the play scene replays moves with it).
#include <functional>
#include <memory>
#include <string>

#include "Object.h"
#include "collections/ReferenceSearch.h"
#include "input/Input.h"

class OwnLevelImport : public cw::ComponentOf<OwnLevelImport> {
  public:
    /// Levels came in and were kept in `folder`.
    std::function<void(const std::string& folder)> imported;
    /// Pasted text that holds no level; without a hook the player is told there is nothing to paste.
    std::function<void(const std::string& text)> pastedText;
    /// Whether the frame's time is wanted elsewhere now (a hint's search): where the references are
    /// searched on the frames, they wait meanwhile.
    std::function<bool()> busy;

    /// Queues the search of every collection's missing references once per run.
    void onStart() override;
    /// Dropped files and Ctrl+V; where there are no threads, a slice of the reference search.
    void onFrame() override;

    /// Reads and keeps a collection: the folder, or "" when no level passed. `source` starts the fault
    /// lines; `title` names a collection without a title of its own.
    std::string importText(const std::string& text, const std::string& source, const std::string& title);
    /// Reads a file (16 MB at most) and keeps its levels as one collection named by its title or name.
    std::string importFile(const std::string& path);
    /// The clipboard's text: levels are kept, anything else goes to `pastedText`.
    void paste();

    /// The run's background search of references, for the data folder in use.
    static cw::collections::ReferenceSearch& references();

  private:
    bool awake_ = false;  // a task keeps the frames coming while the references are searched on them
};

/// Ctrl (either) is held and `key` went down in this frame.
bool controlKeyDown(cw::Key key);
