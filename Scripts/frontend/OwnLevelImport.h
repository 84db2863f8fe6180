#pragma once
// Levels the player brings: files dropped on the window (and the files named on the command line),
// and Ctrl+V with a level or a collection on the clipboard. Each is read and checked (one log line per
// fault, naming the level and the row), kept on the shelf of "My levels" and handed to the scene; its
// references are then searched in the background. Clipboard text that holds no level goes to
// `pastedText` (the play scene replays moves with it).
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

    /// Queues the search of every collection's missing references once per run.
    void onStart() override;
    /// Dropped files and Ctrl+V.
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
};

/// Ctrl (either) is held and `key` went down in this frame.
bool controlKeyDown(cw::Key key);
