#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw::Resources {

/// Directories searched in order: the override directories first, then the data directory.
void setSearchDirs(std::vector<std::filesystem::path> dirs);
const std::vector<std::filesystem::path>& searchDirs();

/// A name is relative, forward-slashed and stays inside the resource directories: no "..", no
/// leading "/", no backslash, no drive letter.
bool isValidName(std::string_view name);

/// Path of the first file "<dir>/<name><ext>" that exists, trying each extension in order. A refused
/// name logs one error line and finds nothing; a name not found finds nothing silently.
std::optional<std::filesystem::path> findFile(std::string_view name, std::initializer_list<std::string_view> exts);
/// The largest text resource read; pack texts are a few hundred kB.
inline constexpr std::uintmax_t kMaxTextBytes = 16u << 20;

/// Text resource "<name>.txt"; one over kMaxTextBytes logs one error line and is not read.
std::optional<std::string> loadText(std::string_view name);
/// Reads a whole file as bytes.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace cw::Resources
