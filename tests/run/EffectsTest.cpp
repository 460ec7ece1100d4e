#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "run/crowd/CrowdBounds.h"
#include "run/effects/BlinkFX.h"
#include "run/effects/CoinGoal.h"

namespace runtest {

TEST(CoinGoal, ThePullStartsAtHalfLifeAndReachesTheIcon) {
    for (auto [age, pull] : {std::pair{0.3f, 0.f}, {0.5f, 0.f}, {0.75f, 0.25f}, {0.897f, 1.f}, {1.f, 1.f}})
        EXPECT_NEAR(ParticleSystemGoal_FX2::Pull(age), pull, 2e-3f) << age;
}

TEST_F(RunTest, CoinsInTheirSecondHalfFlyOntoTheIconAndPulseIt) {
    GameObject& icon = GameObject::Create("Icon");
    icon.transform().SetPosition({10, 0, 0});
    GameObject& fx = GameObject::Create("Coins");
    auto& ps = fx.Add<ParticleSystem>();
    ps.main.simulationSpace = SimulationSpace::World;
    ps.main.playOnAwake = false;
    ps.emission.enabled = false;
    auto& goal = fx.Add<ParticleSystemGoal_FX2>();
    goal.particleSystem = &ps;
    goal.target = &icon.transform();
    Step();
    // One coin young, one three quarters through its life; neither moves by itself.
    Particle young, old;
    young.startLifetime = old.startLifetime = 10;
    young.remainingLifetime = 9;
    old.remainingLifetime = 2.5f;
    const Particle both[] = {young, old};
    ps.SetParticles(both);
    Step();
    std::vector<Particle> live(4);
    ASSERT_EQ(ps.GetParticles(live), 2);
    EXPECT_NEAR(live[0].position.x, 0, 1e-4f);
    EXPECT_GT(live[1].position.x, 2.0f) << "pulled about a quarter of the way";
    EXPECT_LT(live[1].position.x, 3.0f);
    EXPECT_FLOAT_EQ(icon.transform().LocalScale().x, 1);

    // Close to the end of its life a coin lands on the icon and is gone; the icon pulses and eases back.
    live[1].remainingLifetime = 0.5f;
    ps.SetParticles({live.data(), 2});
    Step();
    EXPECT_EQ(ps.GetParticles(live), 1);
    EXPECT_GT(icon.transform().LocalScale().x, 1.2f);
    Step(10);
    EXPECT_NEAR(icon.transform().LocalScale().x, 1, 1e-3f);
}

TEST_F(RunTest, TheBlinkIsBackToZeroTwoSecondsAfterItStarted) {
    GameObject& o = GameObject::Create("Blink");
    auto& blink = o.Add<BlinkFX>();
    blink.blinkFX = 0.8f;
    Ref<GameObject> ref = &o;
    Step();
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat(BlinkFX::BLINK_FX), 0.8f);
    Step(101);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat(BlinkFX::BLINK_FX), 0);
}

TEST_F(RunTest, APlayerSphereEnteringTheVolumeTwiceGrowsOnce) {
    GameObject& zone = GameObject::Create("Zone");
    zone.Add<BoxCollider>(BoxShape{.size = {4, 4, 4}, .isTrigger = true});
    auto& grow = zone.Add<CrowCollider>();
    grow._speed = 5;
    grow._finishSize = 0.4f;
    Human* h = PlayerFigure().Instantiate({0, 0, -10}, Quat(1, 0, 0, 0)).GetComponent<Human>();
    auto* sphere = h->_sphere;
    for (float z : {0.f, -10.f, 0.f, -10.f, 0.f}) {
        h->transform().SetPosition({0, 0, z});
        Step(5);
    }
    // 0.22 to 0.4 at 0.1 a step: 0.32, 0.42, then it stops (one step over at most).
    EXPECT_NEAR(sphere->Radius(), 0.42f, 1e-4f);
    EXPECT_NEAR(sphere->Center().y, 0.92f, 1e-4f);
}

}  // namespace runtest
