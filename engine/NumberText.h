#pragma once
// Strict reading of numbers given on command lines: the whole text, finite, within a range. On a
// refusal `error` holds one line that names the flag and says why.
#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

bool parseFlagInteger(std::string_view flag, std::string_view text, int64_t min, int64_t max, int64_t& out,
                      std::string& error);
bool parseFlagUnsigned(std::string_view flag, std::string_view text, uint64_t max, uint64_t& out,
                       std::string& error);
bool parseFlagNumber(std::string_view flag, std::string_view text, double min, double max, double& out,
                     std::string& error);

/// `parseFlagInteger` into an int.
inline bool parseFlagInt(std::string_view flag, std::string_view text, int min, int max, int& out,
                         std::string& error) {
    int64_t v = 0;
    if (!parseFlagInteger(flag, text, min, max, v, error)) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace cw
