#pragma once
// The look of the world around the objects: sky, fog, ambient and rim light, shadow strength. One set
// for the process; a theme or a scene sets it when it loads.
#include <functional>

#include "engine/core/Math.h"

namespace engine::render {

struct RenderSettings {
    Color skyTop = Color::Hex(0x4aa8f0);
    Color skyHorizon = Color::Hex(0xcdebff);
    Color skyBottom = Color::Hex(0x9cc9e8);
    bool fog = true;
    Color fogColor = Color::Hex(0xcdebff);
    float fogStart = 40;  ///< World units from the camera.
    float fogEnd = 120;
    Color ambient = Color::Hex(0x8fa8c8);  ///< From the sky; the ground bounce is a darker, warmer share.
    Color rimColor = Color::Hex(0xffffff);
    float rimStrength = 0.35f;
    float shadowStrength = 0.4f;  ///< Darkness of a blob shadow's centre, 0..1.
    /// Height of the ground below a point (x, z) for blob shadows; unset: the caster's lowest point.
    std::function<float(Vec3)> groundHeight;

    static RenderSettings& Current();
};

}  // namespace engine::render
