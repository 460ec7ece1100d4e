/*
 * Checks what BuildDrawList makes of a tree of canvases, before anything is drawn. Each canvas to
 * be drawn gives one CanvasDraw, holding batches of vertices that already have their final place,
 * colour and atlas coordinates, while masks are passed on as clip rects. The tests build a small
 * scene, call BuildDrawList once and compare the numbers with those worked out by hand. A quad is
 * four vertices, which is how images and letters are counted.
 */
#include "UiTest.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {
namespace {

using DrawList = UiTest;

// Sums over the batches, so a count does not depend on how the quads were grouped.
size_t VertexCount(const CanvasDraw& c) {
    size_t n = 0;
    for (const DrawBatch& b : c.batches) n += b.vertices.size();
    return n;
}

TEST_F(DrawList, CanvasesDrawInSortOrderWithGroupsAndMasksApplied) {
    // Created in the opposite order to the one they draw in, so only sorting by sortOrder can put
    // -1 first.
    GameObject& top = Screen(3);
    GameObject& bottom = Screen(-1);
    Child(top, "a", {0, 0}, {0, 0}, {100, 100}).Add<Image>().color = {1, 0, 0, 1};
    GameObject& faded = Child(bottom, "faded", {0, 0}, {0, 0}, {500, 500});
    faded.Add<CanvasGroup>().alpha = 0.5f;
    GameObject& view = Child(faded, "view", {0, 0}, {100, 100}, {200, 200});
    view.Add<RectMask>();
    // Positions add up through the parents: 100 + 150 puts the item at 250 to 350, while the view
    // ends at 300. The alpha of 0.8 becomes 0.4 under the group's 0.5.
    Child(view, "item", {0, 0}, {150, 150}, {100, 100}).Add<Image>().color = {0, 1, 0, 0.8f};
    // Two separate ways to be left out: this one through its inactive object, the next through its
    // disabled component.
    Child(view, "inactive", {0, 0}, {0, 0}, {50, 50}).Add<Image>().gameObject().SetActive(false);
    Child(faded, "disabled", {0, 0}, {0, 0}, {50, 50}).Add<Image>().SetEnabled(false);

    const auto list = BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].sortOrder, -1);
    EXPECT_EQ(list[1].sortOrder, 3);
    ASSERT_EQ(VertexCount(list[0]), 4u) << "only the one active, enabled image draws";
    const DrawBatch& item = list[0].batches[0];
    EXPECT_TRUE(item.clipped);
    EXPECT_EQ(item.clip, (Rect{100, 100, 200, 200}));
    EXPECT_FLOAT_EQ(item.vertices[0].color.a, 0.4f) << "group alpha multiplies the colour";
    EXPECT_EQ(item.vertices[2].position, Vec2(350, 350)) << "placed, and left for the clip to cut";
    ASSERT_EQ(VertexCount(list[1]), 4u);
    EXPECT_FALSE(list[1].batches[0].clipped);
}

TEST_F(DrawList, WorldLabelsCarryTheirPlaceAndGradient) {
    GameObject& label = GameObject::Create("label");
    Canvas& canvas = label.Add<Canvas>();
    canvas.renderMode = RenderMode::World;
    label.GetComponent<RectTransform>()->sizeDelta = {200, 100};
    label.transform().SetPosition({0, 2, 5});
    // At this scale the 200 x 100 canvas measures 2 x 1 world units.
    label.transform().SetLocalScale(Vec3{0.01f});
    Text& t = label.Add<Text>();
    t.text = "42";
    t.fontSize = 80;
    t.gradient = true;
    t.topLeft = t.topRight = Color{1, 1, 1, 1};
    t.bottomLeft = t.bottomRight = Color{1, 0, 0, 1};

    const auto list = BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    const CanvasDraw& d = list[0];
    EXPECT_EQ(d.mode, RenderMode::World);
    // The point (100, 50) is the middle of the canvas in its own units, and it must land on the
    // label's position.
    const Vec3 centre = Vec3(d.canvasToWorld * Vec4(100, 50, 0, 1));
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 2, 1e-4);
    EXPECT_NEAR(centre.z, 5, 1e-4);
    ASSERT_EQ(d.batches.size(), 1u);
    EXPECT_EQ(d.batches[0].texture, Font::Default().Atlas().get());
    ASSERT_EQ(d.batches[0].vertices.size(), 8u);  // two glyphs
    // Green tells the two ends apart, being 1 in white and 0 in red. Each bound starts at the
    // opposite end, so the vertices themselves have to move it.
    float lowG = 1, highG = 0;
    for (const DrawVertex& v : d.batches[0].vertices)
        lowG = std::min(lowG, v.color.g), highG = std::max(highG, v.color.g);
    EXPECT_EQ(lowG, 0) << "red at the foot of each letter";
    EXPECT_EQ(highG, 1) << "white at the top";
    EXPECT_EQ(t.LineCount(), 1);
}

TEST_F(DrawList, GlyphCoordinatesHoldWhenTheAtlasGrowsMidFrame) {
    Font font(Font::DefaultPath());  // A fresh atlas, so these texts are what fills it.
    GameObject& c = Screen();
    // A small label drawn first, then a big text that outgrows the atlas after the label took its places.
    Text& small = Child(c, "small", {0, 0}, {0, 0}, {200, 100}).Add<Text>();
    small.font = &font;
    small.text = "zy";
    Text& big = Child(c, "big", {0, 0}, {0, 0}, {1080, 1920}).Add<Text>();
    big.font = &font;
    big.fontSize = 150;
    big.outlineWidth = 6;
    big.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnopqrstuvwxyz";
    const int before = font.Atlas()->Height();
    const auto list = BuildDrawList();
    const float height = static_cast<float>(font.Atlas()->Height());
    // Without growth the check below would pass even if coordinates were never corrected.
    ASSERT_GT(height, before) << "the big text should have needed a taller atlas";
    // The label's quad must point at where its letter lies in the grown atlas.
    const AtlasGlyph& z = font.Glyph(U'z', small.fontSize);
    // The label draws first, so this vertex belongs to its z. Growth changes what uv means: pixel
    // row 32 is 0.125 of a 256-row atlas but 0.0625 of a 512-row one.
    const DrawVertex& corner = list[0].batches[0].vertices[0];
    EXPECT_NEAR(corner.uv.y, z.pixels.y / height, 1e-6f);
    // Outlined letters are their outline wider on each side.
    const AtlasGlyph& ring = font.Glyph(U'H', 150, 6);
    // Two sides of 6 make 12; the slack allows for rounding to whole pixels.
    EXPECT_NEAR(ring.pixels.width - font.Glyph(U'H', 150).pixels.width, 12, 2);
}

}  // namespace
}  // namespace engine::ui::testing
