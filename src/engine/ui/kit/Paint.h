#pragma once
// Art made by code for the widget kit: rounded shapes from signed distances, painted into textures with
// smooth edges, and the currency icons.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine::ui::kit {

/// Signed distance from a rounded rectangle (centre, half size, corner radius); negative inside.
float RoundedRectDistance(Vec2 p, Vec2 center, Vec2 halfSize, float radius);

/// Paints a texture by sampling a shader at several points per pixel (straight alpha).
std::shared_ptr<Texture> Paint(int width, int height, const std::function<Color(Vec2 p)>& shade, int samples = 3);

/// "a" over "b", straight alpha.
Color Over(Color a, Color b);

struct RoundedStyle {
    Color face;
    Color outline = Color::Hex(0x2B3150);
    float outlineWidth = 6;  ///< Pixels.
    float radius = 36;       ///< Corner radius of the face, pixels.
    Color lip{0, 0, 0, 0};   ///< Transparent: no lip.
    float lipHeight = 0;     ///< Pixels below the face.
    float gloss = 0.22f;     ///< How much lighter the upper band of the face is.
    float shadowAlpha = 0.3f;
    float shadowBlur = 10;  ///< Pixels.
    Vec2 shadowOffset{0, -8};
};

/// Pixels of shadow room around the shape's visible edge (outline included) on every side.
float RoundedMargin(const RoundedStyle& style);
/// A nine-sliceable rounded sprite in this style; its borders keep the corners, lip and shadow.
Sprite RoundedSprite(const RoundedStyle& style, const char* name);

Sprite CoinSprite();
Sprite DiamondSprite();
/// A soft round glow, white, for tinting.
Sprite GlowSprite();

}  // namespace engine::ui::kit
