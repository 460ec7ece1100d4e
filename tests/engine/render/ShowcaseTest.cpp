// Draws the showcase world offscreen at phone resolution, saves it as PNG and checks that it stays
// within a few dozen draw calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Drawing.h"
#include "Showcase.h"
#include "engine/render/Stats.h"
#include "engine/ui/Ui.h"
#include "engine/ui/kit/Kit.h"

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

// The same world with the interface of a run over it: the level title in outlined type, the coin amount
// and the one big button within thumb's reach. The interface adds a handful of batched draws, not one per
// widget.
TEST_F(Showcase, TheInterfaceOverTheCrowdAddsOnlyAFewDrawCalls) {
    showcase::Build(400);
    Draw();
    int worldCalls = engine::render::Stats().drawCalls;

    engine::ui::Init();
    namespace kit = engine::ui::kit;
    auto& screen = kit::MakeScreen("HUD");
    auto& root = screen.transform();
    kit::MakeLabel(root, "LEVEL 7", 110, {.anchor = {0.5f, 1}, .position = {0, -150}, .size = {700, 140}});
    kit::MakeAmount(root, kit::Icon::Coin, "1,250", {.anchor = {0, 1}, .position = {40, -40}, .size = {320, 110}});
    kit::MakeLabel(root, "DRAG TO STEER", 64, {.anchor = {0.5f, 0}, .position = {0, 420}, .size = {800, 90}});
    kit::MakeButton(root, "TAP TO PLAY", kit::Tone::Green,
                    {.anchor = {0.5f, 0}, .position = {0, 200}, .size = {640, 190}});
    // Layout and text settle over a frame, as in the game.
    engine::Engine::Frame();
    Draw();

    const auto& stats = engine::render::Stats();
    const char* dir = std::getenv("SWARMLINE_SHOTS");
    std::string path = std::string(dir && *dir ? dir : ".") + "/showcase-hud.png";
    ASSERT_TRUE(window->SavePNG(path));
    std::printf("showcase with interface: %s, %d draw calls (world %d)\n", path.c_str(), stats.drawCalls, worldCalls);
    EXPECT_LE(stats.drawCalls, worldCalls + 8);
    EXPECT_LE(stats.drawCalls, 48);
    // The button's green face is drawn where it stands, over the crowd.
    engine::Color face = AtScreen({270, 295});
    EXPECT_GT(face.g, 0.6f);
    EXPECT_LT(face.b, 0.5f);
}
