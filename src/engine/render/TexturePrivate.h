#pragma once
// The drawing module's way into a texture's GPU side.
#include "engine/render/GlPrivate.h"
#include "engine/render/Texture.h"

namespace engine::render {
struct TextureAccess {
    /// Binds to the unit, (re)creating or uploading what changed.
    static GLuint Bind(const Texture& texture, int unit);
};
}  // namespace engine::render
