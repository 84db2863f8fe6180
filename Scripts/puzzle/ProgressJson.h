#pragma once
// The progress record as one JSON object with the four members of `ChallengeData`, for the tools.
#include <optional>
#include <string>

#include "puzzle/ProgressRecord.h"

namespace cw::puzzle {

/// One line: {"levelBestSteps2":[...],"levelStars2":[...],"coins":N,"israte":N}.
std::string progressToJson(const ProgressValues& values);

/// Reads exactly those four members, the arrays with 750 32-bit integers each; nothing and a one-line
/// reason for anything else.
std::optional<ProgressValues> progressFromJson(const std::string& text, std::string* error = nullptr);

}  // namespace cw::puzzle
