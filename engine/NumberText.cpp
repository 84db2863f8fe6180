/*
 * Parses command line numbers with std::from_chars, which ignores the locale and skips no leading
 * spaces. Each parser first rejects text that is not wholly a number, then values outside the
 * limits. `out` is written only on success, so a caller's default survives a refusal, and `error`
 * only on failure.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace cw {
namespace {

std::string quoted(std::string_view text) {
    // Long input is cut to 40 characters and marked with dots, which keeps the message short.
    std::string out(1, '"');
    out.append(text.substr(0, 40));
    out.append(text.size() > 40 ? "...\"" : "\"");
    return out;
}

std::string shown(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

bool parseFlagInteger(std::string_view flag, std::string_view text, int64_t min, int64_t max, int64_t& out,
                      std::string& error) {
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end pointer must reach the end of the text, so "12x" is refused although 12 was read. A
    // number too large for the type still consumes all its digits and goes on to the range message
    // below.
    if (text.empty() || r.ptr != text.data() + text.size() || r.ec == std::errc::invalid_argument) {
        error = std::string(flag) + ": " + quoted(text) + " is not a whole number";
        return false;
    }
    if (r.ec == std::errc::result_out_of_range || v < min || v > max) {
        error = std::string(flag) + ": " + quoted(text) + " is out of range (" + std::to_string(min) + " to " +
                std::to_string(max) + ")";
        return false;
    }
    out = v;
    return true;
}

bool parseFlagUnsigned(std::string_view flag, std::string_view text, uint64_t max, uint64_t& out,
                       std::string& error) {
    uint64_t v = 0;
    // Reading into an unsigned type accepts no minus sign, so "-5" gets the message below and does
    // not wrap to a huge value.
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ptr != text.data() + text.size() || r.ec == std::errc::invalid_argument) {
        error = std::string(flag) + ": " + quoted(text) + " is not a whole number from 0 to " + std::to_string(max);
        return false;
    }
    if (r.ec == std::errc::result_out_of_range || v > max) {
        error = std::string(flag) + ": " + quoted(text) + " is out of range (0 to " + std::to_string(max) + ")";
        return false;
    }
    out = v;
    return true;
}

bool parseFlagNumber(std::string_view flag, std::string_view text, double min, double max, double& out,
                     std::string& error) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ptr != text.data() + text.size() || r.ec == std::errc::invalid_argument) {
        error = std::string(flag) + ": " + quoted(text) + " is not a number";
        return false;
    }
    // from_chars accepts "inf" and "nan". They are refused before the range test because every
    // comparison with NaN is false and would let it through. "1e999" leaves v at 0 and is caught
    // below by its error code.
    if (!std::isfinite(v)) {
        error = std::string(flag) + ": " + quoted(text) + " is not a finite number";
        return false;
    }
    if (r.ec == std::errc::result_out_of_range || v < min || v > max) {
        error = std::string(flag) + ": " + quoted(text) + " is out of range (" + shown(min) + " to " + shown(max) +
                ")";
        return false;
    }
    out = v;
    return true;
}

}  // namespace cw
