#pragma once
#include <functional>
#include <string>

namespace cw::Platform {

/// Opens a link (a web page, a store page "market://details?id=...") with the platform's handler,
/// without a shell. Where nothing handles it, one log line names the link and nothing else happens.
/// Returns whether a handler took it. Blocks at most as long as the platform's opener takes to answer.
bool openUrl(const std::string& url);

/// Replaces the platform's handler (tests record the links instead of opening them); an empty
/// function restores it.
void setUrlHandler(std::function<bool(const std::string&)> handler);

}  // namespace cw::Platform
