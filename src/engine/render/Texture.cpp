/*
 * Keeps each texture's pixels in CPU memory and copies them to the GPU only when the texture is
 * bound. Edits touch no GL state: they change the pixels and mark what is out of date, either the
 * whole storage, one rectangle or the sampling parameters. TextureAccess::Bind reads those marks,
 * uploads just that much and clears them. As the CPU copy is complete, a texture can be rebuilt
 * after the GL device changes.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlPrivate.h"
#include "engine/render/TexturePrivate.h"

namespace engine::render {
namespace {
std::atomic<uint64_t> gNextId{1};
}

Texture::Texture(int width, int height, const uint8_t* rgba, Filter filter, Wrap wrap)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _filter(filter), _wrap(wrap), _id(gNextId++) {
    // Sizes below 1 were raised to 1, so the caller's block is copied only if both original sizes
    // were positive. For 0x5 the storage is 1x5, 20 bytes that the source need not have.
    _pixels.assign(size_t(_width) * _height * 4, 0);
    if (rgba && width > 0 && height > 0) std::memcpy(_pixels.data(), rgba, _pixels.size());
}

// The GL name goes out with the generation it was made in, since the same number may mean another
// texture on a later device.
Texture::~Texture() { gl::DeferDeleteTexture(_gl, _glGeneration); }

const Texture& Texture::White() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    static const Texture* texture = new Texture(1, 1, white, Filter::Nearest);  // never destroyed: outlives statics
    return *texture;
}

void Texture::SetFilter(Filter filter) {
    _filter = filter;
    _paramsDirty = true;
}

bool Texture::SetPixels(int x, int y, int w, int h, const uint8_t* rgba, int rowPixels) {
    if (w <= 0 || h <= 0) return true;
    // Subtracting on the right avoids overflow in x + w. A 16-wide block in a 64-wide texture fits
    // up to x = 48.
    if (!rgba || x < 0 || y < 0 || x > _width - w || y > _height - h) {
        Log::Error("Texture: block {}x{} at ({}, {}) does not fit {}x{}", w, h, x, y, _width, _height);
        return false;
    }
    // rowPixels is the source's stride in pixels, so a block can be cut from a wider image; zero
    // or less means tightly packed rows.
    if (rowPixels <= 0) rowPixels = w;
    for (int row = 0; row < h; ++row)
        std::memcpy(&_pixels[(size_t(y + row) * _width + x) * 4], rgba + size_t(row) * rowPixels * 4, size_t(w) * 4);
    // An empty rectangle is one with X0 >= X1. Otherwise it grows to enclose both edits: columns
    // 0-8 and 20-30 become 0-30. The pixels between are uploaded again unchanged.
    if (_dirtyX0 >= _dirtyX1) {
        _dirtyX0 = x, _dirtyY0 = y, _dirtyX1 = x + w, _dirtyY1 = y + h;
    } else {
        _dirtyX0 = std::min(_dirtyX0, x), _dirtyY0 = std::min(_dirtyY0, y);
        _dirtyX1 = std::max(_dirtyX1, x + w), _dirtyY1 = std::max(_dirtyY1, y + h);
    }
    return true;
}

// Keeps the top-left part that fits both sizes and zeroes any new area. A pending dirty rectangle
// may now lie outside the texture, but the storage flag makes Bind upload everything and drop it.
void Texture::Resize(int width, int height) {
    width = std::max(width, 1), height = std::max(height, 1);
    if (width == _width && height == _height) return;
    std::vector<uint8_t> next(size_t(width) * height * 4, 0);
    int keepW = std::min(width, _width), keepH = std::min(height, _height);
    for (int row = 0; row < keepH; ++row)
        std::memcpy(&next[size_t(row) * width * 4], &_pixels[size_t(row) * _width * 4], size_t(keepW) * 4);
    _pixels = std::move(next);
    _width = width, _height = height;
    _storageDirty = true;
}

// Needs the GL context current, and leaves the texture bound on the given unit.
GLuint TextureAccess::Bind(const Texture& constTexture, int unit) {
    // Uploading changes GPU state only; the picture the texture describes is unchanged.
    auto& t = const_cast<Texture&>(constTexture);
    glActiveTexture(GL_TEXTURE0 + unit);
    // A name from an earlier device generation means nothing now, so a new one is made and both
    // storage and parameters are sent again.
    if (t._glGeneration != gl::DeviceGeneration() || !t._gl) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t._gl = name;
        t._glGeneration = gl::DeviceGeneration();
        t._storageDirty = true;
        t._paramsDirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, t._gl);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (t._storageDirty) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t._width, t._height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t._pixels.data());
        t._storageDirty = false;
        t._dirtyX0 = t._dirtyX1 = 0;
    } else if (t._dirtyX0 < t._dirtyX1) {
        // The block sits inside full-width rows, so GL must step a whole texture row between
        // lines. The setting is context-wide, hence the return to 0 afterwards.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, t._width);
        const uint8_t* start = &t._pixels[(size_t(t._dirtyY0) * t._width + t._dirtyX0) * 4];
        glTexSubImage2D(GL_TEXTURE_2D, 0, t._dirtyX0, t._dirtyY0, t._dirtyX1 - t._dirtyX0, t._dirtyY1 - t._dirtyY0,
                        GL_RGBA, GL_UNSIGNED_BYTE, start);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        t._dirtyX0 = t._dirtyX1 = 0;
    }
    if (t._paramsDirty) {
        GLint filter = t._filter == Texture::Filter::Linear ? GL_LINEAR : GL_NEAREST;
        GLint wrap = t._wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // Only level 0 is ever uploaded, and GL's default minifying filter expects mipmaps, so a
        // new name is incomplete until this is set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t._paramsDirty = false;
    }
    return t._gl;
}

}  // namespace engine::render
