#include "engine/ui/Texture.h"

#include <algorithm>

namespace engine::ui {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
uint64_t g_growths = 0;
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : _width(width), _height(height), _name(std::move(name)), _pixels(size_t(width) * height * 4, 0), _id(NextId()) {}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = Row(y) + x * 4;
    p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
}

void Texture::GrowHeight(int height) {
    if (height <= _height) return;
    _pixels.resize(size_t(_width) * height * 4, 0);
    _height = height;
    ++_version;
    ++g_growths;
}

uint64_t TextureGrowths() { return g_growths; }

Vec2 Sprite::Uv(Vec2 pixel) const {
    if (!texture) return Vec2{0.5f};
    return {(pixels.x + pixel.x) / texture->Width(), (pixels.y + pixel.y) / texture->Height()};
}

const std::shared_ptr<Texture>& WhiteTexture() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(4, 4, "white");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, {1, 1, 1, 1});
        return t;
    }();
    return white;
}

}  // namespace engine::ui
