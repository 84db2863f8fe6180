#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cw::Files {

/// The app's persistent data directory, without a trailing slash. Created on first use: the
/// platform's per-user directory of the app named by `setAppName`, or the one set here.
const std::string& persistentDataPath();
/// Why there is no data directory: without a per-user folder (HOME and XDG_DATA_HOME unset) the data go
/// to a private folder in the temporary folder (temp + "/" + app name + "-" + uid, made 0700); one
/// that is a link, another user's or open to others is refused, and `persistentDataPath` is empty.
/// Empty when there is a data directory.
const std::string& dataPathRefusal();
void setPersistentDataPath(const std::string& dir);
/// Names the app whose per-user directory `persistentDataPath` opens when none is set.
void setAppName(const std::string& name);

bool exists(const std::string& path);
/// Opens for appending (creating it when absent), writes the text and a line feed, closes.
bool appendLine(const std::string& path, std::string_view line);
/// The same for several lines at once: one open, every line followed by a line feed, one close. The
/// lines go in whole or not at all (as `appendRecord`); a failure logs one error line.
bool appendLines(const std::string& path, const std::vector<std::string>& lines);
/// Appends a whole record in one write (creating the file when absent). On failure the file is cut back
/// to its size before the call, so no half record stays; the result is then false and `reason` (when
/// given) says why. Nothing is logged: the caller names the record in its own line.
bool appendRecord(const std::string& path, std::string_view record, std::string* reason = nullptr);

/// Makes what was written so far outlast the program: nothing to do on a desktop; a browser copies the
/// per-user folder to its lasting storage. Every write here calls it; so does any other writer there.
void keepWrites();

/// Replaces `path` with `bytes` whole or not at all: a temporary file beside it, flushed and closed with
/// every step checked, then renamed over it. On failure the old file stays and `reason` says why.
bool writeWhole(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

/// How many file writes of this run failed (appends, and what the engine writes for a tool such as a
/// screen capture); a run that ends with any failed ends with a failure status.
int failedWrites();
/// Counts one failed write of a file that does not go through this module.
void countFailedWrite();

}  // namespace cw::Files
