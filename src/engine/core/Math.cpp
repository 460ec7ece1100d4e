#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat FromEuler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    // z first, then x, then y: q = qy * qx * qz.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

namespace {
float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f) d -= 360.f;
    return d;
}
}  // namespace

Vec3 ToEuler(Quat q) {
    // M = Ry * Rx * Rz gives m(1,2) = -sin x, m(0,2) = sin y cos x, m(2,2) = cos y cos x,
    // m(1,0) = cos x sin z, m(1,1) = cos x cos z. glm is column major: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap(glm::degrees(x)), Wrap(glm::degrees(y)), Wrap(glm::degrees(z))};
}

}  // namespace engine
