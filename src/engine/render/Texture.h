#pragma once
// An RGBA8 image kept in memory and uploaded to the GPU when first drawn. Parts of it can be rewritten
// (a font adds glyphs to its atlas) and it can grow keeping its pixels; only the changed rectangle is
// uploaded again. Made and changed freely with no renderer: drawing only reads it.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

class Texture {
public:
    enum class Filter { Linear, Nearest };
    enum class Wrap { Clamp, Repeat };

    /// rgba holds width * height * 4 bytes, rows bottom-up as GL reads them, or null for transparent black.
    Texture(int width, int height, const uint8_t* rgba = nullptr, Filter filter = Filter::Linear,
            Wrap wrap = Wrap::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* rgba = nullptr,
                                           Filter filter = Filter::Linear, Wrap wrap = Wrap::Clamp) {
        return std::make_shared<Texture>(width, height, rgba, filter, wrap);
    }
    /// One opaque white pixel: what an untextured draw samples.
    static const Texture& White();

    int Width() const { return _width; }
    int Height() const { return _height; }
    Filter GetFilter() const { return _filter; }
    void SetFilter(Filter filter);
    Wrap GetWrap() const { return _wrap; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// Unique in the process, in creation order (a stable sort key).
    uint64_t Id() const { return _id; }

    /// Writes a w x h block at (x, y). rowPixels is the source's row length (0: w). A block that does
    /// not fit inside the texture is refused with an error line and false; nothing is written.
    bool SetPixels(int x, int y, int w, int h, const uint8_t* rgba, int rowPixels = 0);
    /// Changes the size, keeping the pixels that still fit at the same coordinates; new ones are
    /// transparent black.
    void Resize(int width, int height);

private:
    friend struct TextureAccess;
    int _width, _height;
    Filter _filter;
    Wrap _wrap;
    uint64_t _id;
    std::vector<uint8_t> _pixels;
    // GPU side: a name valid for one device generation and the rectangle not yet uploaded.
    uint32_t _gl = 0;
    uint32_t _glGeneration = 0;
    bool _paramsDirty = true;
    int _dirtyX0 = 0, _dirtyY0 = 0, _dirtyX1 = 0, _dirtyY1 = 0;  ///< Empty when x0 >= x1.
    bool _storageDirty = true;
};

}  // namespace engine::render
