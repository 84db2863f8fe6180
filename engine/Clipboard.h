#pragma once
#include <functional>
#include <optional>
#include <string>

namespace cw::Clipboard {

/// The text on the system clipboard; empty when there is none or no window system. Headless engines
/// and tests use a clipboard of their own (see `useLocal`).
std::string text();
/// Puts `text` on the clipboard; false when the system refused it.
bool setText(const std::string& text);

/// Keeps the clipboard in memory instead of the system's (tests, tools, headless runs); false
/// returns to the system's.
void useLocal(bool local);

}  // namespace cw::Clipboard
