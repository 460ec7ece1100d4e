/*
 * Turns UTF-8 text into positioned glyphs, then into textured quads. LayOutText does the line
 * breaking, and measuring, the size search, the preferred size and drawing all go through it.
 * Text::Layout adds the fitted size, the line limit and the ellipsis, and keeps its last result
 * under a key of the settings. Build starts from that layout and emits quads from the font's
 * atlas. LayoutPreferred has its own cache, so asking for a preferred size leaves the drawn layout
 * alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr char32_t kEllipsis = U'\u2026';
// Added to the limit in width and height checks, so rounding does not wrap or reject text that
// fits exactly.
constexpr float kFitSlack = 0.01f;

Font& FontOf(Font* f) { return f ? *f : Font::Default(); }
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// x counts from the start of the line. The advance includes character spacing but not kerning,
// which is already in the next item's x.
struct Item {
    char32_t code;
    float x, advance;
};

// Trailing spaces do not count, so they cannot shift an aligned line; a line of spaces alone has
// width 0.
float LineWidth(const std::vector<Item>& line) {
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        if (!IsSpace(it->code)) return it->x + it->advance;
    return 0;
}

}  // namespace

// Greedy and single-pass. Empty text still yields one line, and a final newline adds an empty one,
// so the height is at least one line.
TextLayout LayOutText(std::u32string_view text, const TextSettings& s, float maxWidth, int maxLines) {
    Font& font = FontOf(s.font);
    const float lineHeight = font.LineHeight(s.size) * s.lineSpacing;
    const float ascender = font.Ascender(s.size);
    const bool wrap = s.wrap && maxWidth > 0;
    TextLayout out;
    std::vector<std::vector<Item>> lines(1);

    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (c == U'\r') continue;
        std::vector<Item>& line = lines.back();
        float x = line.empty() ? 0 : line.back().x + line.back().advance;
        if (!line.empty()) x += font.Kerning(line.back().code, c, s.size);
        const float advance = font.Metrics(c, s.size).advance + s.characterSpacing;
        // Spaces never trigger a break and may hang past the edge. The first glyph of a line is
        // accepted however wide it is, so a narrow box cannot produce endless empty lines.
        if (wrap && !IsSpace(c) && !line.empty() && x + advance > maxWidth + kFitSlack) {
            // Break after the last space of the line, else between letters.
            size_t cut = line.size();
            // With advances of 10, no kerning and maxWidth 45, "ab cde" overflows at d (40 + 10).
            // The cut falls after the space, c moves from x 30 to 0 on the new line, and d follows
            // at 10.
            for (size_t k = line.size(); k-- > 0;)
                if (IsSpace(line[k].code)) {
                    cut = k + 1;
                    break;
                }
            std::vector<Item> rest(line.begin() + static_cast<long>(cut), line.end());
            line.erase(line.begin() + static_cast<long>(cut), line.end());
            while (!line.empty() && IsSpace(line.back().code)) line.pop_back();
            const float shift = rest.empty() ? 0 : rest.front().x;
            for (Item& it : rest) it.x -= shift;
            lines.push_back(std::move(rest));
            std::vector<Item>& next = lines.back();
            x = next.empty() ? 0 : next.back().x + next.back().advance;
        }
        lines.back().push_back({c, x, advance});
    }

    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) {
        lines.resize(static_cast<size_t>(maxLines));
        out.truncated = true;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        // y grows upward from the block's top, so baselines are negative: ascender 40 and line
        // height 50 give -40, then -90.
        const float baseline = -(ascender + lineHeight * static_cast<float>(l));
        for (const Item& it : lines[l])
            if (!IsSpace(it.code)) out.glyphs.push_back({it.code, {it.x, baseline}, static_cast<int>(l)});
        out.lineWidths.push_back(LineWidth(lines[l]));
        out.width = std::max(out.width, out.lineWidths.back());
    }
    out.height = lineHeight * static_cast<float>(lines.size());
    return out;
}

Vec2 MeasureText(std::string_view utf8, const TextSettings& settings, float maxWidth) {
    const TextLayout l = LayOutText(DecodeUtf8(utf8), settings, maxWidth);
    return {l.width, l.height};
}

// Binary search over whole sizes, which relies on a smaller size fitting whenever a larger one
// does. With wrap on, long words break between letters, so height is usually what decides.
float FitTextSize(std::string_view utf8, TextSettings settings, Vec2 box, float minSize, float maxSize) {
    const std::u32string text = DecodeUtf8(utf8);
    auto fits = [&](int size) {
        settings.size = static_cast<float>(size);
        const TextLayout l = LayOutText(text, settings, box.x);
        return l.width <= box.x + kFitSlack && l.height <= box.y + kFitSlack;
    };
    int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
    // No whole size lies in the range: 18.2 to 18.8 gives lo 19 and hi 18.
    if (hi < lo) return minSize;
    if (!fits(lo)) return static_cast<float>(lo);
    while (lo < hi) {  // Largest fitting size; fits(lo) holds throughout.
        // Rounds up so that lo = mid makes progress: with lo 20 and hi 21, rounding down would
        // test 20 forever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

// ---- the component ----

TextSettings Text::Settings(float size) const { return {font, size, wordWrap, lineSpacing, characterSpacing}; }

Text::Key Text::MakeKey(Vec2 rect) const {
    return {text, font, fontSize, minSize, maxSize, lineSpacing, characterSpacing, autoSize, wordWrap, overflow, rect};
}

// Must compare every field MakeKey fills, or a changed setting would keep showing the old layout.
// Colours, alignment and outline are absent because Build applies them after layout. The text
// comes last, as the costliest comparison.
bool Text::Matches(const Key& k, Vec2 rect) const {
    return k.rect == rect && k.font == font && k.fontSize == fontSize && k.minSize == minSize && k.maxSize == maxSize &&
           k.lineSpacing == lineSpacing && k.characterSpacing == characterSpacing && k.autoSize == autoSize &&
           k.wordWrap == wordWrap && k.overflow == overflow && k.text == text;
}

TextLayout Text::Layout(Vec2 rectSize) {
    // _shownSize and _lineCount were set along with the cached layout, so they still hold on this
    // path.
    if (_haveLayout && Matches(_key, rectSize)) return _layout;
    Key key = MakeKey(rectSize);
    float size = fontSize;
    if (autoSize) size = FitTextSize(text, Settings(fontSize), rectSize, minSize, maxSize);
    const TextSettings s = Settings(size);
    Font& f = FontOf(font);
    int maxLines = 0;
    if (overflow != TextOverflow::Overflow) {
        const float lineHeight = f.LineHeight(size) * lineSpacing;
        // Line height 50 in a rect 120 high allows 2 lines. The minimum of 1 matters because
        // LayOutText reads 0 as no limit.
        maxLines = std::max(1, static_cast<int>(std::floor((rectSize.y + kFitSlack) / lineHeight)));
    }
    const std::u32string codes = DecodeUtf8(text);
    TextLayout l = LayOutText(codes, s, wordWrap ? rectSize.x : 0, maxLines);

    if (overflow == TextOverflow::Ellipsis) {
        // Cut the lines that run too wide, and the last line when lines were dropped, and end them in "…".
        const float dots = f.Metrics(kEllipsis, size).advance;
        for (int line = 0; line < l.LineCount(); ++line) {
            const bool last = line == l.LineCount() - 1;
            if (l.lineWidths[line] <= rectSize.x + kFitSlack && !(last && l.truncated)) continue;
            float end = 0;
            // Glyphs are stored in line order, so each line is one contiguous range.
            auto first = std::find_if(l.glyphs.begin(), l.glyphs.end(), [&](auto& g) { return g.line == line; });
            auto stop = std::find_if(first, l.glyphs.end(), [&](auto& g) { return g.line != line; });
            auto keep = first;
            for (auto it = first; it != stop; ++it) {
                // With width 100, dots 20 and right edges at 30, 60 and 90, the third glyph fails
                // (90 + 20). Two stay, the ellipsis starts at 60 and the line becomes 80 wide.
                const float right = it->pen.x + f.Metrics(it->code, size).advance;
                if (right + dots > rectSize.x + kFitSlack) break;
                end = right;
                keep = it + 1;
            }
            // Read before the erase, which invalidates first.
            const float baseline = first != stop ? first->pen.y : 0;
            auto pos = l.glyphs.erase(keep, stop);
            l.glyphs.insert(pos, PlacedGlyph{kEllipsis, {end, baseline}, line});
            l.lineWidths[line] = end + dots;
        }
        l.width = 0;
        for (float w : l.lineWidths) l.width = std::max(l.width, w);
    }
    _shownSize = size;
    _lineCount = l.LineCount();
    _key = std::move(key);
    _layout = l;
    _haveLayout = true;
    return l;
}

// minSize and overflow are left out because the preferred size does not depend on them.
void Text::AddLayoutInputs(LayoutKey& key) const {
    // What LayoutPreferred reads besides the rect's width, without measuring.
    key.Bytes(text.data(), text.size());
    key.Add(text.size());
    key.Add(font);
    for (float v : {fontSize, maxSize, lineSpacing, characterSpacing}) key.Add(v);
    key.Add(autoSize);
    key.Add(wordWrap);
}

float Text::LayoutPreferred(int axis) const {
    const RectTransform* rt = GetRect();
    // Without wrapping the width stays 0, so resizing the rect does not force a new measurement.
    const float width = rt && wordWrap ? rt->Size().x : 0;
    // The preferred width ignores the rect; the preferred height wraps to its width.
    if (!Matches(_preferredKey, {0, width}) || _preferred.x < 0) {
        Key key = MakeKey({0, width});
        // Auto-sized text asks for the room its largest size needs; the fitted size would depend
        // on the rect being decided.
        const float size = autoSize ? maxSize : fontSize;
        const std::u32string codes = DecodeUtf8(text);
        // Both axes are measured together, so asking for the second reuses the first unless the
        // width changed in between.
        _preferred = {LayOutText(codes, Settings(size), 0).width, LayOutText(codes, Settings(size), width).height};
        _preferredKey = std::move(key);
    }
    return _preferred[axis];
}

void Text::Build(MeshBuilder& out, const engine::Rect& rect) {
    // Must come before _shownSize is read, since Layout may fit a new size.
    const TextLayout l = Layout({rect.width, rect.height});
    Font& f = FontOf(font);
    const float size = _shownSize;
    // The spare height is shared out above the text: 100 high with 60 of text and a share of 0.5
    // puts the top 80 above rect.y. Text taller than the rect makes the spare negative and spills
    // over by the same share.
    const float top = rect.y + rect.height - (rect.height - l.height) * AlignmentShare(alignment, 1);
    const float xShare = AlignmentShare(alignment, 0);
    std::vector<float> lineX;
    // Lines are aligned one by one, each by its own width.
    for (float w : l.lineWidths) lineX.push_back(rect.x + (rect.width - w) * xShare);
    // Make every glyph first: the atlas may grow, and texture coordinates are taken after.
    for (const PlacedGlyph& g : l.glyphs) {
        if (outlineWidth > 0) f.Glyph(g.code, size, outlineWidth);
        f.Glyph(g.code, size);
    }
    const Texture& atlas = *f.Atlas();
    out.Use(&atlas);
    auto mul = [](Color c, Color k) { return Color{c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a}; };
    auto emit = [&](float outline, Color base, bool tinted) {
        for (const PlacedGlyph& g : l.glyphs) {
            const AtlasGlyph& a = f.Glyph(g.code, size, outline);
            if (a.pixels.width <= 0) continue;
            const Vec2 p0 = Vec2{lineX[g.line] + g.pen.x, top + g.pen.y} + a.offset;
            const Vec2 p1 = p0 + Vec2{a.pixels.width, a.pixels.height};
            const Vec2 aw{static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height())};
            const Vec2 uv0 = Vec2{a.pixels.x, a.pixels.y} / aw;
            const Vec2 uv1 = Vec2{a.pixels.x + a.pixels.width, a.pixels.y + a.pixels.height} / aw;
            // The gradient's four corners go on each letter's own corners.
            const bool graded = tinted && gradient;
            // Corners run lower left, upper left, upper right, lower right, and each gradient
            // colour must stay with its corner.
            const UIVertex v[4] = {{p0, uv0, graded ? mul(bottomLeft, base) : base},
                                   {{p0.x, p1.y}, {uv0.x, uv1.y}, graded ? mul(topLeft, base) : base},
                                   {p1, uv1, graded ? mul(topRight, base) : base},
                                   {{p1.x, p0.y}, {uv1.x, uv0.y}, graded ? mul(bottomRight, base) : base}};
            out.Quad(v);
        }
    };
    // The outline goes first so the letters cover it. Its alpha is scaled by the text's, so both
    // fade together, and it takes no gradient.
    if (outlineWidth > 0)
        emit(outlineWidth, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a}, false);
    emit(0, color, true);
}

}  // namespace engine::ui
