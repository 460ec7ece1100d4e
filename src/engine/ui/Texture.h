#pragma once
// Sprites: regions of the renderer's textures with nine-slice borders. UI draws from textures kept in
// memory (glyph atlases, sprites made by code); the renderer uploads what changed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

using Texture = render::Texture;

/// A region of a texture with nine-slice borders. Without a texture it draws as a plain colour.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect pixels;              ///< Region of the texture, pixels.
    Vec4 border{0};           ///< Nine-slice insets in pixels: left, bottom, right, top.
    float pixelsPerUnit = 1;  ///< Texture pixels per canvas unit.
    std::string name;

    Vec2 Size() const { return Vec2{pixels.width, pixels.height} / pixelsPerUnit; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    /// Texture coordinates (0..1) of a point of the region given in pixels from its lower left.
    Vec2 Uv(Vec2 pixel) const;
};

/// Counts the times a UI texture grew in this process; drawing compares it to know when texture
/// coordinates taken earlier in the frame went stale.
uint64_t TextureGrowths();
void NoteTextureGrowth();

}  // namespace engine::ui
