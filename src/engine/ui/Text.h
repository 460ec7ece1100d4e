#pragma once
// Text in a rect: UTF-8, size, nine-way alignment, word wrap, overflow, auto-size, colour, a four-corner
// gradient and an outline. Works on screen and world canvases alike.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class Font;

enum class TextOverflow {
    Overflow,  ///< Lines run past the rect.
    Truncate,  ///< Lines that do not fit the height are dropped.
    Ellipsis,  ///< As truncate, and the last shown line ends in "…" when something was cut.
};

struct TextSettings {
    Font* font = nullptr;  ///< Null: the game's typeface.
    float size = 48;
    bool wrap = true;
    float lineSpacing = 1;       ///< Multiplies the font's line height.
    float characterSpacing = 0;  ///< Extra pixels between letters.
};

/// One laid-out glyph, pen on the baseline, in rect-local units from the text block's upper left.
struct PlacedGlyph {
    char32_t code;
    Vec2 pen;
    int line;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0;         ///< Widest line.
    float height = 0;        ///< Line count times line height.
    bool truncated = false;  ///< Some lines were dropped (truncate, ellipsis).
    int LineCount() const { return static_cast<int>(lineWidths.size()); }
};

/// Breaks text into lines no wider than maxWidth (unbounded when wrap is off or maxWidth <= 0), keeping
/// at most maxLines (0: all); words longer than a line break between letters.
TextLayout LayOutText(std::u32string_view text, const TextSettings& settings, float maxWidth, int maxLines = 0);
/// Size of the text at these settings, wrapped to maxWidth (0: unbounded).
Vec2 MeasureText(std::string_view utf8, const TextSettings& settings, float maxWidth = 0);
/// The largest whole size in [minSize, maxSize] at which the text fits the box; minSize if none fits.
float FitTextSize(std::string_view utf8, TextSettings settings, Vec2 box, float minSize, float maxSize);

class Text final : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";

    std::string text;
    Font* font = nullptr;  ///< Null: the game's typeface.
    float fontSize = 48;
    Alignment alignment = Alignment::Center;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool autoSize = false;  ///< Picks the largest size in [minSize, maxSize] that fits the rect.
    float minSize = 18, maxSize = 72;
    float lineSpacing = 1;
    float characterSpacing = 0;
    bool gradient = false;  ///< Four-corner colours on every letter, multiplied by colour.
    Color topLeft, topRight, bottomLeft, bottomRight;
    float outlineWidth = 0;  ///< Pixels around each glyph; 0 for none.
    Color outlineColor{0, 0, 0, 1};

    void SetText(std::string_view value) { text = value; }
    /// The size last used to draw (the fitted one when auto-sizing).
    float ShownSize() const { return _shownSize; }
    /// Lines of the last layout.
    int LineCount() const { return _lineCount; }

    void Build(MeshBuilder& out, const engine::Rect& rect) override;
    float LayoutPreferred(int axis) const override;
    void AddLayoutInputs(LayoutKey& key) const override;
    /// Lays the text out for a rect of this size, as drawing will.
    TextLayout Layout(Vec2 rectSize);

private:
    TextSettings Settings(float size) const;
    /// What a layout depends on; an equal key reuses the last layout (text is laid out every frame).
    struct Key {
        std::string text;
        const Font* font;
        float fontSize, minSize, maxSize, lineSpacing, characterSpacing;
        bool autoSize, wordWrap;
        TextOverflow overflow;
        Vec2 rect;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(Vec2 rect) const;
    /// Whether a key holds the current settings for this rect (without copying the text).
    bool Matches(const Key& key, Vec2 rect) const;
    float _shownSize = 0;
    int _lineCount = 0;
    Key _key{};
    bool _haveLayout = false;
    TextLayout _layout;
    mutable Key _preferredKey{};
    mutable Vec2 _preferred{-1};
};

}  // namespace engine::ui
