/*
 * Checks the geometry an Image builds when filled, sliced or kept in proportion, by measuring the
 * mesh instead of drawing it. Measure runs Image::Build into a new MeshBuilder and reduces the
 * parts to total area, bounds and number of quads. Area and bounds are checked together because
 * overlapping pieces can keep the right bounds while adding too much area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

/// Total area of the triangles built, and their bounds.
struct Shape {
    float area = 0;
    Rect bounds;
    // Vertices divided by four, so it means something only for meshes made of separate quads.
    int quads = 0;
};

Shape Measure(Image& img, Rect rect) {
    MeshBuilder b;
    img.Build(b, rect);
    Shape s;
    // Inverted start values that the first vertex replaces. An empty mesh leaves them as they are,
    // so its bounds are meaningless and must not be compared.
    Vec2 lo{1e9f}, hi{-1e9f};
    for (const MeshPart& p : b.Parts()) {
        // Written as i + 2 < size because size - 2 would wrap round for an empty, unsigned size.
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
            const Vec2 a = p.vertices[p.indices[i]].position, c = p.vertices[p.indices[i + 1]].position,
                       d = p.vertices[p.indices[i + 2]].position;
            // Half the cross product of two edges. The absolute value makes the winding
            // irrelevant, and overlaps are counted twice.
            s.area += std::abs((c.x - a.x) * (d.y - a.y) - (d.x - a.x) * (c.y - a.y)) / 2;
        }
        for (const UIVertex& v : p.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        s.quads += static_cast<int>(p.vertices.size() / 4);
    }
    s.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return s;
}

// Radial fills follow the shape of the rect, not true angles. From the centre (100, 50), an eighth
// of a turn runs from the middle of the bottom edge to the corner (0, 0), a triangle of 100 * 50 /
// 2 = 2500.
TEST(ImageMesh, FillsByMethodOriginAndAmount) {
    const Rect r{0, 0, 200, 100};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
        Rect bounds;
    };
    for (const Case& c : {
             // A quarter of 200 is 50 wide, times 100 high. Origin 1 fills from the far side, so
             // the same strip starts at x = 150.
             Case{FillMethod::Horizontal, 0, 0.25f, 5000, {0, 0, 50, 100}},
             Case{FillMethod::Horizontal, 1, 0.25f, 5000, {150, 0, 50, 100}},
             Case{FillMethod::Vertical, 0, 0.5f, 10000, {0, 0, 200, 50}},
             Case{FillMethod::Vertical, 1, 0.5f, 10000, {0, 50, 200, 50}},
             Case{FillMethod::Radial360, 0, 0.5f, 10000, {0, 0, 100, 100}},  // clockwise from the bottom: left half
             Case{FillMethod::Radial360, 0, 0.125f, 2500, {0, 0, 100, 50}},  // up to the lower left corner
             Case{FillMethod::Radial360, 2, 1.5f, 20000, {0, 0, 200, 100}},  // clamped to full
             Case{FillMethod::Horizontal, 0, 0.0005f, 0, {}},                // too little to draw
         }) {
        Image img;
        img.type = ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        const Shape s = Measure(img, r);
        // Tight enough to catch the tiny fill: 0.0005 of the rect would still be an area of 10 if
        // it were drawn.
        EXPECT_NEAR(s.area, c.area, 1) << static_cast<int>(c.method) << " " << c.amount;
        if (c.area > 0) {
            EXPECT_NEAR(s.bounds.x, c.bounds.x, 0.01f);
            EXPECT_NEAR(s.bounds.width, c.bounds.width, 0.01f);
            EXPECT_NEAR(s.bounds.y, c.bounds.y, 0.01f);
            EXPECT_NEAR(s.bounds.height, c.bounds.height, 0.01f);
        }
    }
}

TEST(ImageMesh, SlicedKeepsCornersAndShrinksBordersInSmallRects) {
    Image img;
    img.type = ImageType::Sliced;
    img.sprite.texture = render::Texture::Create(64, 64);
    img.sprite.pixels = {0, 0, 64, 64};
    img.sprite.border = Vec4{20};
    MeshBuilder b;
    img.Build(b, {0, 0, 300, 100});
    ASSERT_EQ(b.Parts().size(), 1u);
    const auto& v = b.Parts()[0].vertices;
    // Three by three slices, each with four vertices of its own.
    ASSERT_EQ(v.size(), 9u * 4);
    // The lower left corner slice is 20 x 20 units and shows the 20 x 20 corner of the sprite.
    EXPECT_EQ(v[2].position, Vec2(20, 20));
    EXPECT_NEAR(v[2].uv.x, 20.f / 64, 1e-6);

    img.fillCenter = false;
    EXPECT_EQ(Measure(img, {0, 0, 300, 100}).quads, 8);

    // Smaller than its borders: they shrink alike and the corners still meet.
    img.fillCenter = true;
    // Borders of 20 + 20 do not fit in 30, so they become 15 each. Left at 20 they would overlap:
    // the bounds would still be 30 wide, but the area would exceed 3000.
    const Shape small = Measure(img, {0, 0, 30, 100});
    EXPECT_NEAR(small.area, 3000, 0.5);
    EXPECT_NEAR(small.bounds.width, 30, 0.01);
}

TEST(ImageMesh, PreserveAspectFitsTheSpriteInside) {
    Image img;
    img.sprite.texture = render::Texture::Create(100, 50);
    img.sprite.pixels = {0, 0, 100, 50};
    img.preserveAspect = true;
    // The tighter axis decides: 200 / 100 = 2 against 200 / 50 = 4. At scale 2 the image is 200 x
    // 100, centred with 50 units free below it.
    const Shape s = Measure(img, {0, 0, 200, 200});
    EXPECT_NEAR(s.bounds.y, 50, 0.01);
    EXPECT_NEAR(s.bounds.height, 100, 0.01);
    EXPECT_NEAR(s.bounds.width, 200, 0.01);
    // The preferred width is the sprite's own, whatever rect was just built.
    EXPECT_EQ(img.LayoutPreferred(0), 100);
}

}  // namespace
}  // namespace engine::ui
