/*
 * Reads a cell index from the digits after the first character of an object's name.
 */
#include "linepuzzle/LineTouch.h"

#include <algorithm>

namespace cw::linepuzzle {

bool cellOfObject(const SceneObject* hit, int32_t& n) {
    // At most nine digits remain, so stoi cannot overflow.
    if (!hit || hit->name.size() < 2 || hit->name.size() > 10) return false;
    const std::string digits = hit->name.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
    n = std::stoi(digits);
    return true;
}

}  // namespace cw::linepuzzle
