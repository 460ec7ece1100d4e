#pragma once
// A typeface rasterised on demand into a growing glyph atlas: each glyph at each pixel size (and outline
// width) once, packed on shelves; the atlas doubles in height when full. Metrics come without rasterising,
// so measuring text is cheap.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

struct GlyphMetrics {
    float advance = 0;  ///< Pen advance, pixels at the size asked.
};

/// A glyph's place in the atlas and its box relative to the pen on the baseline, in pixels.
struct AtlasGlyph {
    Rect pixels;     ///< Region of the atlas; empty for blank glyphs.
    Vec2 offset{0};  ///< Lower left of the bitmap from the pen.
};

class Font {
public:
    /// Loads a font file; logs an error and yields an empty font (no glyphs, zero advances) on failure.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Valid() const { return _face != nullptr; }
    /// The game's typeface, loaded once, and the file it comes from.
    static Font& Default();
    static const char* DefaultPath();

    /// Sizes are in pixels (canvas units); they are rounded to whole pixels for lookups.
    float Ascender(float size) const;
    float Descender(float size) const;  ///< Negative.
    float LineHeight(float size) const;
    GlyphMetrics Metrics(char32_t code, float size);
    float Kerning(char32_t left, char32_t right, float size);
    /// Rasterises (once) the glyph, or its outline ring of the given width when outline > 0.
    const AtlasGlyph& Glyph(char32_t code, float size, float outline = 0);

    const std::shared_ptr<Texture>& Atlas() const { return _atlas; }

private:
    void SetSize(int pixels);
    Rect Pack(int w, int h);

    void* _library = nullptr;  // FreeType library and face, kept opaque here.
    void* _face = nullptr;
    void* _stroker = nullptr;
    int _currentSize = 0;
    std::shared_ptr<Texture> _atlas;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    std::map<std::pair<char32_t, int>, GlyphMetrics> _metrics;
    std::map<std::tuple<char32_t, int, int>, AtlasGlyph> _glyphs;
    std::map<std::tuple<char32_t, char32_t, int>, float> _kerning;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// Appends one code point as UTF-8.
void AppendUtf8(std::string& text, char32_t code);
/// Removes the last code point of a UTF-8 string (a whole multi-byte sequence).
void PopUtf8(std::string& text);

}  // namespace engine::ui
