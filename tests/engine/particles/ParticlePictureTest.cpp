// Particles as the real renderer draws them, offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/Window.h"

namespace engine {
namespace {

using testing::EngineTest;

// Counts pixels with strong red and blue and weak green. The margins leave room for small colour
// shifts, and the loop steps over four bytes per pixel, ignoring alpha.
int CountMagenta(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 180 && rgba[i + 1] < 90 && rgba[i + 2] > 180;
    return n;
}

TEST_F(EngineTest, ParticlesShowInTheDrawnPictureInFrontOfTheCamera) {
    std::string error;
    auto window = platform::desktop::Window::Open({.width = 270, .height = 480, .offscreen = true}, error);
    // A machine that cannot open an offscreen window skips the test instead of failing it.
    if (!window) GTEST_SKIP() << error;

    GameObject& cam = GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 2, -8});
    cam.transform().SetEuler({10, 0, 0});
    // A flat background keeps the picture free of anything else that could be counted as magenta.
    cam.Add<render::Camera>().clearFlags = render::ClearFlags::Color;

    GameObject& fx = GameObject::Create("Confetti");
    ParticleSystem& ps = fx.Add<ParticleSystem>();
    ps.main.startLifetime = 100;
    ps.main.startSpeed = 0;
    ps.main.startSize = 0.35f;
    ps.main.startRotation = MinMaxCurve::Between(0, 90);
    // Magenta is easy to tell from the background, and the Unlit material keeps lighting from
    // changing it.
    ps.main.startColor = Color{1, 0, 1};
    ps.emission.rateOverTime = 0;
    ps.shape.type = ShapeType::Sphere;
    ps.shape.radius = 1.5f;
    ParticleRenderer& pr = fx.Add<ParticleRenderer>();
    pr.material = render::Material::Create(render::MaterialKind::Unlit);
    ps.Emit(80);
    Step(1.0 / 60);

    window->DrawNow();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render::Renderer::ReadPixels(rgba, w, h));
    if (const char* dir = std::getenv("SWARMLINE_TEST_SHOTS")) window->SavePNG(std::string(dir) + "/particles.png");
    const int shown = CountMagenta(rgba);
    // The bar is one percent of the picture: at 270 by 480 pixels that is 1296.
    EXPECT_GT(shown, w * h / 100) << "80 quads of 0.35 units should cover a visible share";

    // Behind the camera nothing shows.
    fx.transform().SetPosition({0, 2, -20});
    window->DrawNow();
    ASSERT_TRUE(render::Renderer::ReadPixels(rgba, w, h));
    EXPECT_EQ(CountMagenta(rgba), 0);
}

}  // namespace
}  // namespace engine
