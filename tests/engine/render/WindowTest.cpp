// The window as the app uses it: drawing from the engine's frame, resizing, and a clear failure when
// there is no OpenGL.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Drawing.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Stats.h"

using namespace engine;
using testdraw::Drawing;
using testdraw::Near;

// Opens at 270 wide, reads back green, then resizes and reads again, so both the first size and
// the change of size must reach the renderer.
TEST_F(Drawing, TheEngineFrameDrawsAndFollowsTheWindowSize) {
    GameObject& o = GameObject::Create("Camera");
    auto& camera = o.Add<render::Camera>();
    camera.clearFlags = render::ClearFlags::Color;
    camera.backgroundColor = Color(0, 1, 0);
    // Must come before Frame, which draws through the renderer installed here.
    window->InstallRenderer();
    Engine::Frame();
    EXPECT_EQ(render::Stats().drawCalls, 0) << "a colour clear is no draw call";
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render::Renderer::ReadPixels(rgba, w, h));
    EXPECT_EQ(w, 270);
    window->Resize(500, 400);
    EXPECT_EQ(Screen::WindowWidth(), 500);
    EXPECT_EQ(Screen::WindowHeight(), 400);
    Engine::Frame();
    // This read fills the fixture's own members rather than the locals above, because At is given
    // only coordinates.
    ASSERT_TRUE(render::Renderer::ReadPixels(pixels, width, height));
    EXPECT_EQ(width, 500);
    EXPECT_TRUE(Near(At(250, 200), Color(0, 1, 0)));
    // The game keeps its portrait shape: at 9:16, a height of 400 leaves 225 units of picture and
    // bars about 137 wide, so x = 5 lies in the left one.
    EXPECT_TRUE(Near(At(5, 200), Color(0, 0, 0))) << "letterbox bar";
    // Without the renderer the frame still runs; nothing is drawn.
    window.reset();
    EXPECT_NO_THROW(Engine::Frame());
}

TEST(Window, NoOpenGlIsOneErrorLineNotAnExit) {
    // The dummy video driver has no GL at all.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = platform::desktop::Window::Open({.offscreen = true}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(error.empty());
    RecordProperty("error", error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_FALSE(render::Renderer::Ready());
}

TEST(Window, ARealWindowWhenThereIsADisplay) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    testdraw::StepClock clock;
    // No fixture runs here, so the test starts the engine itself. The clock is passed by pointer
    // and has to outlive its use.
    Engine::Init({.clock = &clock});
    std::string error;
    auto window = platform::desktop::Window::Open({.width = 360, .height = 640}, error);
    if (!window) GTEST_SKIP() << "no GL ES 3 context: " << error;
    EXPECT_FALSE(window->Offscreen());
    auto& camera = GameObject::Create("Camera").Add<render::Camera>();
    camera.clearFlags = render::ClearFlags::Color;
    camera.backgroundColor = Color(1, 0, 0);
    window->DrawNow();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render::Renderer::ReadPixels(rgba, w, h));
    // Compared with the window's own width, not the 360 asked for, which a desktop need not grant.
    EXPECT_EQ(w, window->Width());
    // Red byte of the middle pixel, at four bytes per pixel.
    EXPECT_EQ(rgba[(size_t(h / 2) * w + w / 2) * 4], 255);
    window.reset();
    Engine::Shutdown();
}
