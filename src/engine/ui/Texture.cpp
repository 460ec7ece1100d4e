/*
 * Keeps the process-wide count of texture growths and converts sprite pixels to texture
 * coordinates.
 */
#include "engine/ui/Texture.h"

#include "engine/render/Texture.h"

namespace engine::ui {

namespace {
uint64_t g_growths = 0;
}

uint64_t TextureGrowths() { return g_growths; }
void NoteTextureGrowth() { ++g_growths; }

Vec2 Sprite::Uv(Vec2 pixel) const {
    // Avoids dereferencing a null texture.
    if (!texture) return Vec2{0.5f};
    return {(pixels.x + pixel.x) / static_cast<float>(texture->Width()),
            (pixels.y + pixel.y) / static_cast<float>(texture->Height())};
}

}  // namespace engine::ui
