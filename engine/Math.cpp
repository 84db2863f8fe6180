/*
 * Converts between Euler angles in degrees and quaternions, with both directions built on the same
 * order Ry * Rx * Rz.
 */
#include "Math.h"

#include <cmath>

namespace cw {

Quat quatFromEuler(const Vec3& d) {
    Vec3 r = glm::radians(d);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle such as -0.00001 would otherwise come out just below 360 instead of 0.
    if (a >= 359.9999f) a = 0.0f;
    return a;
}

Vec3 eulerFromQuat(const Quat& q) {
    // Matrix of R = Ry * Rx * Rz; m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or 270 degrees, y and z turn about the same axis, so z is set to 0 and y takes
    // the whole turn: (90, 50, 20) comes back as (90, 30, 0).
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

}  // namespace cw
