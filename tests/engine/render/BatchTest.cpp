// The 2D batch the UI draws with, and the textures it samples.
#include <gtest/gtest.h>

#include <array>

#include "Drawing.h"
#include "engine/core/Log.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Stats.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::render;
using testdraw::Drawing;
using testdraw::Near;

TEST(Batch2D, RunsOfEqualTextureClipAndSpaceMergeInOrder) {
    // Two textures with equal size and content: runs are told apart by which texture they use, not
    // by what it looks like.
    Texture a(1, 1), b(1, 1);
    const Rect clip{0, 0, 100, 100};
    struct Step {
        const Texture* texture;
        std::optional<Rect> clip;
        int draws;  ///< Pending after this step.
    } steps[] = {
        {&a, std::nullopt, 1}, {&a, std::nullopt, 1},  // same: merged
        {&b, std::nullopt, 2},                         // new texture
        {&a, std::nullopt, 3},                         // back to a: order is kept, so a new run
        {&a, clip, 4},         {&a, clip, 4},          // a clip is part of the run
        {nullptr, clip, 5},    {nullptr, Rect{0, 0, 100, 101}, 6},
    };
    for (const Step& s : steps) {
        Batch2D::AddQuad({0, 0, 10, 10}, Color{}, s.texture, {0, 0, 1, 1}, s.clip);
        EXPECT_EQ(Batch2D::PendingDraws(), s.draws);
    }
    // Merging lowers the number of draws, not of triangles: eight quads still hold two triangles
    // each.
    EXPECT_EQ(Batch2D::PendingTriangles(), 2 * 8);
    // The pending list is shared by the whole program, so what is left in it would leak into the
    // next test.
    Batch2D::Clear();
    EXPECT_EQ(Batch2D::PendingDraws(), 0);
}

TEST(Batch2D, TrianglesWithIndicesPastTheirVerticesAreDropped) {
    int errors = Log::ErrorCount();
    const Vertex2D v[3] = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    // The second triangle of bad names vertex 3, but only vertices 0 to 2 are submitted.
    const uint32_t good[3] = {0, 1, 2}, bad[6] = {0, 1, 2, 0, 2, 3};
    Batch2D::Add(v, good);
    Batch2D::Add(v, bad);  // the second triangle would read the next submission's vertices
    // One triangle from good and the valid first one from bad: a broken triangle does not take its
    // neighbours with it, and the call logs a single error.
    EXPECT_EQ(Batch2D::PendingTriangles(), 2);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    Batch2D::Clear();
}

TEST(Texture, BlocksOutsideAreRefusedAndGrowingKeepsPixels) {
    const uint8_t red[4] = {255, 0, 0, 255};
    Texture t(4, 2);
    int errors = Log::ErrorCount();
    // On a texture of 4 by 2, the first block ends at x 5, the second at y 3, and the third starts
    // left of the edge.
    for (auto [x, y, w, h] : {std::array{3, 0, 2, 1}, {0, 1, 1, 2}, {-1, 0, 1, 1}})
        EXPECT_FALSE(t.SetPixels(x, y, w, h, red));
    EXPECT_EQ(Log::ErrorCount(), errors + 3);
    // The last pixel, (3, 1), is still inside, so the bounds check must not be one too strict.
    EXPECT_TRUE(t.SetPixels(3, 1, 1, 1, red));
    t.Resize(8, 8);
    // The row length changes from 4 to 8, so rows must be copied one by one; a flat copy would
    // move this pixel elsewhere.
    EXPECT_EQ(t.Pixels()[(1 * 8 + 3) * 4], 255);  // same coordinates after growing
    EXPECT_EQ(t.Pixels()[(7 * 8 + 7) * 4 + 3], 0);
    int sum = 0;
    for (uint8_t p : t.Pixels()) sum += p;
    // Only the red and alpha bytes of the one pixel written are set; the refused blocks and the
    // added area left zeros.
    EXPECT_EQ(sum, 2 * 255);
}

TEST_F(Drawing, TheBatchClipsAndShowsUpdatedTexturePixels) {
    const uint8_t white[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    // Nearest filtering keeps the two pixels from blending, so each half of the quad shows one
    // plain colour.
    Texture atlas(2, 1, white, Texture::Filter::Nearest);
    // Left half of the screen only.
    Batch2D::AddQuad({0, 0, 1080, 1920}, Color(1, 1, 1), &atlas, {0, 0, 1, 1}, Rect{0, 0, 540, 1920});
    Draw();
    EXPECT_EQ(Stats().batches2D, 1);
    EXPECT_TRUE(Near(AtScreen({200, 900}), Color(1, 1, 1)));
    // The quad covers this point, but the clip ends at x 540, so the background shows.
    EXPECT_TRUE(Near(AtScreen({800, 900}), Color(0, 0, 0)));
    EXPECT_EQ(Batch2D::PendingDraws(), 0) << "the list empties once drawn";

    // A glyph added to the atlas after its first upload shows on the next frame.
    const uint8_t green[4] = {0, 255, 0, 255};
    // The right pixel of an atlas that has already been drawn once, so the change has to reach the
    // copy used for drawing.
    ASSERT_TRUE(atlas.SetPixels(1, 0, 1, 1, green));
    // No clip this time: x 200 samples the left pixel, still white, and x 800 the right one, now
    // green.
    Batch2D::AddQuad({0, 0, 1080, 1920}, Color(1, 1, 1), &atlas);
    Draw();
    EXPECT_TRUE(Near(AtScreen({200, 900}), Color(1, 1, 1)));
    EXPECT_TRUE(Near(AtScreen({800, 900}), Color(0, 1, 0)));
}

TEST_F(Drawing, WorldSpaceTrianglesFollowTheMainCamera) {
    GameObject& o = GameObject::Create("Camera");
    o.transform().SetPosition({0, 0, -10});
    Camera& camera = o.Add<Camera>();
    camera.clearFlags = ClearFlags::Color;
    camera.backgroundColor = Color(0, 0, 0);
    // Off centre, so a triangle placed without the camera's projection would miss the point probed
    // below.
    const Vec3 p{2, 1, 0};
    const Vertex2D v[3] = {{p + Vec3{-0.3f, -0.3f, 0}, {}, Color(1, 1, 0)},
                           {p + Vec3{0.3f, -0.3f, 0}, {}, Color(1, 1, 0)},
                           {p + Vec3{0, 0.4f, 0}, {}, Color(1, 1, 0)}};
    const uint32_t i[3] = {0, 1, 2};
    Batch2D::Add(v, i, nullptr, std::nullopt, Space2D::World);
    Draw();
    // The camera's own projection says where p should appear; p lies inside the triangle, clear of
    // its edges.
    EXPECT_TRUE(Near(AtScreen(Vec2(camera.WorldToScreenPoint(p))), Color(1, 1, 0)));
    // The middle of the screen keeps the camera's black background, as the triangle lies well to
    // the side.
    EXPECT_TRUE(Near(AtScreen({540, 960}), Color(0, 0, 0)));
}
