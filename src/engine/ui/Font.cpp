/*
 * Measures and rasterises characters with FreeType, packs the bitmaps into one growing atlas
 * texture, and converts between UTF-8 and code points. Sizes are rounded to whole pixels, and
 * metrics, kerning and glyphs are cached under them, so FreeType is asked once per combination.
 * The face holds a single current size, which is why loading goes through SetSize first. Without a
 * loaded face, line measures fall back to fractions of the size and glyphs come out empty.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine::ui {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 8192;
constexpr int kGap = 1;  ///< Empty pixels around each glyph, so filtering never bleeds.

FT_Face Face(void* f) { return static_cast<FT_Face>(f); }
// Rounds to the nearest pixel but never below 1: 24.4 and 23.6 share the cache entries of 24, and
// 0.3 becomes 1.
int Pixels(float size) { return std::max(1, static_cast<int>(std::lround(size))); }
}  // namespace

// A failed step leaves the later handles unset; the other methods test _face, and the destructor
// frees just what was obtained. A missing stroker only means that outlines are not applied.
Font::Font(const std::string& path) : _atlas(Texture::Create(kAtlasWidth, kAtlasStartHeight)) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("Font: FreeType did not start");
        return;
    }
    _library = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        Log::Error("Font: cannot load {}", path);
        return;
    }
    _face = face;
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(lib, &stroker) == 0) _stroker = stroker;
}

// The library goes last: closing it also destroys the faces made from it, which would leave _face
// dangling.
Font::~Font() {
    if (_stroker) FT_Stroker_Done(static_cast<FT_Stroker>(_stroker));
    if (_face) FT_Done_Face(Face(_face));
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

const char* Font::DefaultPath() {
#ifdef SWARMLINE_FONT
    return SWARMLINE_FONT;
#else
    return "";
#endif
}

Font& Font::Default() {
    static Font font(DefaultPath());
    return font;
}

void Font::SetSize(int pixels) {
    if (!_face || pixels == _currentSize) return;
    FT_Set_Pixel_Sizes(Face(_face), 0, static_cast<FT_UInt>(pixels));
    _currentSize = pixels;
}

float Font::Ascender(float size) const {
    if (!_face) return size * 0.8f;
    // Font units become pixels through the em size: an ascender of 800 in a face of 1000 units per
    // em is 32 pixels at size 40.
    return Face(_face)->ascender * static_cast<float>(Pixels(size)) / Face(_face)->units_per_EM;
}

// Normally negative, as the descender lies below the baseline; the fallback keeps that sign.
float Font::Descender(float size) const {
    if (!_face) return -size * 0.2f;
    return Face(_face)->descender * static_cast<float>(Pixels(size)) / Face(_face)->units_per_EM;
}

float Font::LineHeight(float size) const {
    if (!_face) return size * 1.2f;
    return Face(_face)->height * static_cast<float>(Pixels(size)) / Face(_face)->units_per_EM;
}

GlyphMetrics Font::Metrics(char32_t code, float size) {
    const int px = Pixels(size);
    auto key = std::make_pair(code, px);
    if (auto it = _metrics.find(key); it != _metrics.end()) return it->second;
    GlyphMetrics m;
    if (_face) {
        SetSize(px);
        // The advance is in 1/64 pixel, so 640 means 10 pixels. A failed load is cached too, with
        // the default metrics, and is not tried again.
        if (FT_Load_Char(Face(_face), code, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) == 0)
            m.advance = static_cast<float>(Face(_face)->glyph->advance.x) / 64.f;
    }
    _metrics.emplace(key, m);
    return m;
}

float Font::Kerning(char32_t left, char32_t right, float size) {
    if (!_face || !FT_HAS_KERNING(Face(_face))) return 0;
    const int px = Pixels(size);
    // The pair is ordered: "AV" and "VA" are separate entries.
    auto key = std::make_tuple(left, right, px);
    if (auto it = _kerning.find(key); it != _kerning.end()) return it->second;
    SetSize(px);
    FT_Vector k{};
    FT_Get_Kerning(Face(_face), FT_Get_Char_Index(Face(_face), left), FT_Get_Char_Index(Face(_face), right),
                   FT_KERNING_DEFAULT, &k);
    const float v = static_cast<float>(k.x) / 64.f;
    _kerning.emplace(key, v);
    return v;
}

// Fills the atlas in shelves, left to right and then upwards. A glyph 30 wide at x = 1000 needs
// 1031 columns, more than 1024, so it opens a new shelf; after a shelf at y = 1 whose tallest
// glyph is 30, that one starts at y = 32.
Rect Font::Pack(int w, int h) {
    if (_shelfX + w + kGap > kAtlasWidth) {
        _shelfX = kGap;
        _shelfY += _shelfHeight + kGap;
        _shelfHeight = 0;
    }
    while (_shelfY + h + kGap > _atlas->Height()) {
        // The height doubles from 512 up to 8192. Past that the result is an empty rect, which
        // Glyph recognises by its zero width.
        if (_atlas->Height() * 2 > kAtlasMaxHeight) {
            Log::Warn("Font: glyph atlas full; a glyph is left out");
            return {};
        }
        // Growing keeps pixels at their coordinates, so rects already handed out stay right, but
        // texture coordinates divided by the old height do not.
        _atlas->Resize(kAtlasWidth, _atlas->Height() * 2);
        NoteTextureGrowth();
    }
    const Rect r{static_cast<float>(_shelfX), static_cast<float>(_shelfY), static_cast<float>(w),
                 static_cast<float>(h)};
    _shelfX += w + kGap;
    _shelfHeight = std::max(_shelfHeight, h);
    return r;
}

const AtlasGlyph& Font::Glyph(char32_t code, float size, float outline) {
    const int px = Pixels(size);
    // FreeType takes the stroke radius in 1/64 pixel: an outline of 1.5 becomes 96. The whole
    // number also serves as an exact cache key.
    const int stroke = static_cast<int>(std::lround(outline * 64));
    auto key = std::make_tuple(code, px, stroke);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    // Stored whatever happens below. Blank characters such as a space, failed loads and glyphs
    // that found no room keep empty pixels and are not attempted again.
    AtlasGlyph g;
    if (_face) {
        SetSize(px);
        FT_Glyph glyph = nullptr;
        if (FT_Load_Char(Face(_face), code, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) == 0 &&
            FT_Get_Glyph(Face(_face)->glyph, &glyph) == 0) {
            if (stroke > 0 && _stroker) {
                FT_Stroker_Set(static_cast<FT_Stroker>(_stroker), stroke, FT_STROKER_LINECAP_ROUND,
                               FT_STROKER_LINEJOIN_ROUND, 0);
                // Takes the outer border, so the shape grows outwards by the radius. The last
                // argument frees the unstroked glyph as it is replaced.
                FT_Glyph_StrokeBorder(&glyph, static_cast<FT_Stroker>(_stroker), false, true);
            }
            // On success the bitmap replaces the outline in the same variable; on failure the
            // outline stays. Either way one glyph is left for FT_Done_Glyph.
            if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
                auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
                const FT_Bitmap& bm = bg->bitmap;
                const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
                if (w > 0 && h > 0) {
                    g.pixels = Pack(w, h);
                    if (g.pixels.width > 0) {
                        // White with coverage in alpha, bottom row first as the atlas keeps them.
                        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
                        for (int row = 0; row < h; ++row) {
                            // Rows are pitch bytes apart, which can differ from the width. In a
                            // bitmap 10 rows high, source row 0 lands in row 9.
                            const unsigned char* src = bm.buffer + row * bm.pitch;
                            uint8_t* dst = rgba.data() + static_cast<size_t>(h - 1 - row) * w * 4;
                            for (int x = 0; x < w; ++x) {
                                dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
                                dst[x * 4 + 3] = src[x];
                            }
                        }
                        _atlas->SetPixels(static_cast<int>(g.pixels.x), static_cast<int>(g.pixels.y), w, h,
                                          rgba.data());
                    }
                }
                // From the pen position on the baseline to the bitmap's lower left corner: a top
                // of 20 with 25 rows gives -5, so the glyph reaches 5 pixels below the baseline.
                g.offset = {static_cast<float>(bg->left), static_cast<float>(bg->top - h)};
            }
            FT_Done_Glyph(glyph);
        }
    }
    return _glyphs.emplace(key, g).first->second;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length, and 0 marks a byte that cannot start a
        // character. C3 A9 has length 2 and yields (3 << 6) | 0x29 = 0xE9.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, C0 80 decodes to 0 in two bytes, below the minimum of 0x80 for that length.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a valid character right after a bad byte is still found. A
            // cut-off E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Picks the shortest form for the value, so U+20AC becomes E2 82 AC. The range is not checked;
// values from DecodeUtf8 fit.
void AppendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void PopUtf8(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes to the lead byte, taking at most four bytes even from
    // malformed text. For "a" followed by E2 82 AC it goes from index 3 to 1 and leaves "a".
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) >> 6) == 2 && s.size() - i < 4) --i;
    s.erase(i);
}

}  // namespace engine::ui
