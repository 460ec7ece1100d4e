#pragma once
// CPU-side RGBA8 images that UI draws from (glyph atlases, sprites made by code). The drawing side uploads
// a texture when its version changes; rows start at the bottom, as texture coordinates do.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine::ui {

class Texture {
public:
    Texture(int width, int height, std::string name = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    /// Bumped on every change, so the drawing side knows to upload again.
    uint32_t Version() const { return _version; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }  ///< RGBA, bottom row first.

    uint8_t* Row(int y) { return _pixels.data() + size_t(y) * _width * 4; }
    void SetPixel(int x, int y, Color c);
    /// Grows the image to a new height, keeping its rows (a growing atlas).
    void GrowHeight(int height);
    void Touch() { ++_version; }
    /// Unique for the process; lets the drawing side key its GPU copies.
    uint64_t Id() const { return _id; }

private:
    int _width, _height;
    std::string _name;
    std::vector<uint8_t> _pixels;
    uint32_t _version = 1;
    uint64_t _id;
};

/// A region of a texture with nine-slice borders.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect pixels;         ///< Region of the texture, pixels.
    Vec4 border{0};      ///< Nine-slice insets in pixels: left, bottom, right, top.
    float pixelsPerUnit = 1;  ///< Texture pixels per canvas unit.
    std::string name;

    Vec2 Size() const { return Vec2{pixels.width, pixels.height} / pixelsPerUnit; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    /// Texture coordinates (0..1) of a point of the region given in pixels from its lower left.
    Vec2 Uv(Vec2 pixel) const;
};

/// Counts texture growths in the process; drawing compares it to know when coordinates went stale.
uint64_t TextureGrowths();

/// A 1x1 white texture, for plain colours.
const std::shared_ptr<Texture>& WhiteTexture();

}  // namespace engine::ui
