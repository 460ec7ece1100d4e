/*
 * Checks text measuring, line breaking, size fitting and UTF-8 editing against the default font,
 * without starting the engine. The layout tests compare properties such as line counts, widths and
 * surviving letters rather than exact glyph positions, so they don't hang on one font's metrics.
 * The Text component is tried on its own, through the box passed to Layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

TextSettings At(float size) { return {.size = size}; }

TEST(Text, TheGameFontLoadsAndMeasures) {
    Font& f = Font::Default();
    // An assertion that stops the test here, since measurements from a font that did not load
    // would mean nothing.
    ASSERT_TRUE(f.Valid());
    EXPECT_GT(f.Metrics(U'W', 48).advance, f.Metrics(U'i', 48).advance);
    const Vec2 small = MeasureText("COINS", At(24)), big = MeasureText("COINS", At(48));
    EXPECT_NEAR(big.x, 2 * small.x, 2);
    EXPECT_NEAR(big.y, f.LineHeight(48), 0.01);
}

TEST(Text, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
    const TextSettings s = At(40);
    const std::u32string text = U"Tap to collect your reward and keep the crowd running";
    const float width = 360;
    const TextLayout l = LayOutText(text, s, width);
    EXPECT_GT(l.LineCount(), 2);
    for (float w : l.lineWidths) EXPECT_LE(w, width + 0.01f);
    // Every letter survives the wrap, in order; the spaces where lines break are dropped.
    std::u32string letters;
    for (const PlacedGlyph& g : l.glyphs) letters += g.code;
    std::u32string expected;
    for (char32_t c : text)
        if (c != U' ') expected += c;
    EXPECT_EQ(letters, expected);
    // No word is split when each fits on a line: every line starts right after a space of the text.
    size_t g = 0;
    // g counts letters only, so glyph g is the letter at text[i]; this pairing rests on the
    // comparison above. A glyph on another line than the one before it starts a line, and g > 0
    // guarantees that text[i - 1] exists.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U' ') continue;
        if (g > 0 && l.glyphs[g].line != l.glyphs[g - 1].line) {
            EXPECT_EQ(text[i - 1], U' ') << "line " << l.glyphs[g].line << " starts inside a word";
            EXPECT_EQ(l.glyphs[g].pen.x, 0);
        }
        ++g;
    }

    const TextLayout longWord = LayOutText(U"SUPERCALIFRAGILISTIC", s, 150);
    EXPECT_GT(longWord.LineCount(), 1);
    for (float w : longWord.lineWidths) EXPECT_LE(w, 150.01f);

    // A width of 0 sets no limit, so only the three newlines break the text; the empty third line
    // still counts, with width 0.
    const TextLayout breaks = LayOutText(U"ONE\nTWO\n\nFOUR", s, 0);
    EXPECT_EQ(breaks.LineCount(), 4);
    EXPECT_EQ(breaks.lineWidths[2], 0);

    const TextLayout noWrap = LayOutText(text, {.size = 40, .wrap = false}, width);
    EXPECT_EQ(noWrap.LineCount(), 1);
}

TEST(Text, AutoSizePicksTheLargestSizeThatFits) {
    const std::string text = "Watch a video to double your coins";
    const Vec2 box{500, 200};
    const float size = FitTextSize(text, {}, box, 10, 120);
    // Measures wrapped to the box width, so a larger size can fail by needing more lines as well
    // as by being wider.
    auto fits = [&](float s) {
        const Vec2 m = MeasureText(text, At(s), box.x);
        return m.x <= box.x + 0.01f && m.y <= box.y + 0.01f;
    };
    EXPECT_TRUE(fits(size));
    // The result may fall short of the true limit, but by less than one unit.
    EXPECT_FALSE(fits(size + 1));
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 120);
    EXPECT_EQ(FitTextSize("OK", {}, box, 10, 60), 60) << "short text stays at the largest size";
    EXPECT_EQ(FitTextSize(text, {}, {20, 20}, 10, 60), 10) << "nothing fits: the smallest size";
}

TEST(Text, ComponentAutoSizesAndCutsWithAnEllipsis) {
    Text t;
    t.text = "Thanks for choosing this game";
    t.autoSize = true;
    t.minSize = 20;
    t.maxSize = 90;
    // ShownSize and LineCount, read below, report on this layout, so Layout has to run first.
    TextLayout l = t.Layout({400, 150});
    EXPECT_LE(l.width, 400.01f);
    EXPECT_LE(l.height, 150.01f);
    EXPECT_GT(t.ShownSize(), 20);
    EXPECT_EQ(t.LineCount(), l.LineCount());

    t.autoSize = false;
    t.fontSize = 48;
    t.overflow = TextOverflow::Ellipsis;
    // The box has room for exactly two lines. The same box under Overflow, further down, gives
    // more than two, which shows that text really is cut here.
    l = t.Layout({300, Font::Default().LineHeight(48) * 2});
    EXPECT_EQ(l.LineCount(), 2);
    EXPECT_TRUE(l.truncated);
    EXPECT_EQ(l.glyphs.back().code, U'\u2026');
    for (float w : l.lineWidths) EXPECT_LE(w, 300.01f);

    t.overflow = TextOverflow::Overflow;
    EXPECT_GT(t.Layout({300, Font::Default().LineHeight(48) * 2}).LineCount(), 2);
}

TEST(Text, Utf8DecodingAndEditing) {
    // Covers sequences of one, two, three and four bytes.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), U"a\u00e9\u20ac\U0001F600");
    // Malformed input never crashes and never swallows the following text.
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
    // Each byte of the broken sequence yields its own replacement character, and the x after it
    // survives.
    EXPECT_EQ(DecodeUtf8("\xE2\x82x"), U"\uFFFD\uFFFDx");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong forms are refused";
    std::string s = "n\xC3\xA9";
    // Removes the whole two-byte character, not just its last byte, which would leave malformed
    // text behind.
    PopUtf8(s);
    EXPECT_EQ(s, "n");
    std::string emoji;
    AppendUtf8(emoji, U'\U0001F600');
    EXPECT_EQ(DecodeUtf8(emoji), U"\U0001F600");
    PopUtf8(emoji);
    EXPECT_TRUE(emoji.empty());
}

}  // namespace
}  // namespace engine::ui
