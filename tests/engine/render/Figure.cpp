#include "Figure.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace engine::render;

namespace testfig {

MeshData Figure(float phase) {
    const float swing = 38 * std::sin(phase * 6.2831853f);
    const float bob = 0.03f * std::abs(std::cos(phase * 6.2831853f));
    const Color skin = Color(1, 1, 1), body = Color(0.86f, 0.87f, 0.88f), limb = Color(0.74f, 0.76f, 0.78f);
    MeshData d;
    // Limbs are lathed rods with low domed ends: rounder than a one-ring capsule's cones, at the same cost.
    auto limbAt = [&](Vec3 pivot, float angle, float radius, float length, Color c) {
        const Vec2 profile[] = {{0, -length}, {radius, -length + 0.5f * radius}, {radius, -0.5f * radius}, {0, 0}};
        MeshData part = MeshKit::Lathe(profile, c, 6);
        MeshKit::Append(d, part, MeshKit::Place(pivot, {angle, 0, 0}) * MeshKit::Place({0, radius * 0.5f, 0}));
    };
    limbAt({0.085f, 0.4f + bob, 0}, swing, 0.08f, 0.44f, limb);
    limbAt({-0.085f, 0.4f + bob, 0}, -swing, 0.08f, 0.44f, limb);
    MeshKit::Append(d, MeshKit::Capsule(0.165f, 0.46f, body, 8, 2), MeshKit::Place({0, 0.58f + bob, 0}));
    limbAt({0.2f, 0.72f + bob, 0}, -swing * 0.9f, 0.06f, 0.36f, limb);
    limbAt({-0.2f, 0.72f + bob, 0}, swing * 0.9f, 0.06f, 0.36f, limb);
    MeshKit::Append(d, MeshKit::Sphere(0.235f, skin, 10, 7), MeshKit::Place({0, 1.0f + bob, 0.01f}));
    // Darker towards the feet, as if the crowd shaded itself.
    for (size_t i = 0; i < d.positions.size(); ++i) {
        float k = 0.62f + 0.38f * std::clamp(d.positions[i].y / 0.7f, 0.f, 1.f);
        d.colors[i] = Color(d.colors[i].r * k, d.colors[i].g * k, d.colors[i].b * k);
    }
    // Feet at y = 0 whatever the pose.
    float low = 1e9f;
    for (const Vec3& p : d.positions) low = std::min(low, p.y);
    for (Vec3& p : d.positions) p.y -= low;
    return d;
}

}  // namespace testfig
