#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RunFixture.h"
#include "content/run/RunTemplates.h"
#include "content/screens/Widgets.h"
#include "engine/core/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/types/Rewards.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/CrowdBonusFx.h"
#include "run/crowd/CrowdBounds.h"
#include "run/effects/BlinkFX.h"
#include "run/effects/CoinGoal.h"
#include "screens/economy/Counters.h"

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

// Coins won in the world leave the spot where they are made as the player sees it and land on the coin
// counter of the interface: the interface camera's world is the screens' own units.
TEST_F(RunTest, RewardCoinsLeaveTheirSpotOnScreenForTheCoinCounter) {
    GameObject& world = GameObject::Create("Main Camera");
    world.SetTag("MainCamera");
    world.Add<render::Camera>();
    GameObject& screen = ui::kit::MakeScreen("Hud");
    GameObject& counter =
        content::screens::BalanceCounter(screen.transform(), ui::kit::Icon::Coin, {{1, 1}, {-40, -60}, {300, 96}});
    content::run::PlaceInterfaceCamera();
    Step();
    ASSERT_NE(CameraGUI::Instance(), nullptr);
    render::Camera& gui = *CameraGUI::Instance()->GetCamera();
    Transform* icon = PanelCoin::PanelCoinLastOpen()->CoinPosition();
    ASSERT_NE(icon, nullptr);
    ui::EnsureLayout();
    // The icon's position is its pivot: where the interface camera sees it is where the pivot shows.
    const ui::RectTransform& rect = *ui::RectOf(icon->gameObject());
    const Rect shown = rect.CanvasBounds();
    const Vec3 seen = gui.WorldToScreenPoint(icon->Position());
    EXPECT_NEAR(seen.x, shown.x + rect.pivot.x * shown.width, 1);
    EXPECT_NEAR(seen.y, shown.y + rect.pivot.y * shown.height, 1);
    EXPECT_GT(seen.x, 700) << "the counter stands at the top right";

    // Made in front of the world's camera, the coins start from the middle of the screen.
    GameObject& coins = content::run::kRewardCoins.Instantiate(Vec3{0, 0, 10}, Quat(1, 0, 0, 0));
    auto* system = coins.GetComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(system, nullptr);
    Step(4);
    ASSERT_GT(system->ParticleCount(), 0);
    const Vec3 start = gui.WorldToScreenPoint(system->transform().Position());
    EXPECT_NEAR(start.x, Screen::kWidth / 2.0f, 2);
    EXPECT_NEAR(start.y, Screen::kHeight / 2.0f, 2);
    float biggest = 1;
    for (int i = 0; i < 120 && system->ParticleCount() > 0; ++i) {
        Step();
        biggest = std::max(biggest, icon->LocalScale().x);
    }
    EXPECT_EQ(system->ParticleCount(), 0) << "every coin has landed";
    EXPECT_GT(biggest, 1.3f) << "and the icon popped";
    (void)counter;
}

// A taken boost's humans join the player's crowd one by one over 0.8 s, with the crowd's flash; a start tap
// in the middle of the show adds the rest at once.
TEST_F(RunTest, ABoostsHumansJoinOneByOneAndAStartTapAddsTheRestAtOnce) {
    BoostOfferState::InProcess = true;  // the offer's card is up: the humans come with its announcement
    GameObject& o = content::run::kCrowdPlayer.Instantiate();
    auto* crowd = o.GetComponent<Crowd>();
    auto* fx = o.GetComponent<CrowdBonusFx>();
    ASSERT_TRUE(crowd && fx);
    Step(3);
    const int base = crowd->CountHuman();
    BoostOfferState::BonusMobs = 4;
    EventManager::EmitEvent("BOOST_HUMANS_OCCURED");
    std::vector<int> joined;  // the step at which each human joined
    float flash = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        flash = std::max(flash, render::Shader::GetGlobalFloat(BlinkFX::BLINK_FX, 0));
        while (static_cast<int>(joined.size()) < crowd->CountHuman() - base) joined.push_back(i);
    }
    ASSERT_EQ(joined.size(), 4u);
    for (size_t i = 1; i < joined.size(); ++i) EXPECT_NEAR(joined[i] - joined[i - 1], 10, 1) << "0.2 s apart";
    EXPECT_GT(flash, 0.5f) << "the figures flashed";
    EXPECT_EQ(fx->HumansLeftToAdd(), 0);

    BoostOfferState::BonusMobs = 10;
    EventManager::EmitEvent("BOOST_HUMANS_OCCURED");
    Step(21);  // 0.1 s into the adding
    EXPECT_LT(crowd->CountHuman(), base + 14);
    EventManager::EmitEvent("TAP_TO_PLAY");
    EXPECT_EQ(crowd->CountHuman(), base + 14);
    EXPECT_EQ(fx->HumansLeftToAdd(), 0);
    Step(60);
    EXPECT_EQ(crowd->CountHuman(), base + 14) << "the stopped show adds nobody later";
    BoostOfferState::InProcess = false;
    BoostOfferState::BonusMobs = 0;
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
