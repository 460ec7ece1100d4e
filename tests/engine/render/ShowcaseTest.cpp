// Draws the showcase world offscreen at phone resolution, saves it as PNG and checks that it stays
// within a few dozen draw calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Drawing.h"
#include "Showcase.h"
#include "engine/render/Stats.h"

using testdraw::Drawing;

class Showcase : public Drawing {
protected:
    void SetUp() override { Open(1080, 1920); }
};

TEST_F(Showcase, FourHundredRunnersOnALitTrackInAFewDozenDrawCalls) {
    showcase::Built built = showcase::Build(400);
    ASSERT_EQ(built.figures, 400);
    Draw();
    const auto& stats = engine::render::Stats();
    const char* dir = std::getenv("SWARMLINE_SHOTS");
    std::string path = std::string(dir && *dir ? dir : ".") + "/render-showcase.png";
    ASSERT_TRUE(window->SavePNG(path));
    std::printf("showcase: %s, %d renderers, %d draw calls, %d instances, %d triangles, %d culled\n", path.c_str(),
                built.renderers, stats.drawCalls, stats.instances, stats.triangles, stats.culled);
    EXPECT_LE(stats.drawCalls, 40);
    EXPECT_GT(stats.culled, 0) << "scenery behind the camera and beyond the far plane is skipped";
}
