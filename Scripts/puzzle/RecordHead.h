#pragma once
// The head every kept JSON record of the game starts with: {"format": NAME, "version": N, ...}.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace cw::puzzle {

/// The record parsed from `text` when it is a JSON object whose "format" is `format` and whose
/// "version" is `version`; otherwise nothing, and `why` says which of those it is not ("not a JSON
/// object", "not a <what> record", "unknown version").
inline std::optional<nlohmann::json> readRecordHead(const std::string& text, const char* format, int version,
                                                    const char* what, std::string& why) {
    nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
    // value() throws on a field of another type: test the type first.
    if (all.is_discarded() || !all.is_object()) {
        why = "not a JSON object";
    } else if (!all.contains("format") || !all["format"].is_string() || all["format"] != format) {
        why = std::string("not a ") + what + " record";
    } else if (!all.contains("version") || all["version"] != version) {
        why = "unknown version";
    } else {
        return all;
    }
    return std::nullopt;
}

}  // namespace cw::puzzle
