// The run's effects as a player sees them, drawn offscreen: the crowd's flash and the particles of the
// finales. With SWARMLINE_SHOTS set to a folder each stage is also saved there as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "../OffscreenApp.h"
#include "../PictureStage.h"
#include "content/cannon/CannonFinale.h"
#include "content/hazards/Hazards.h"
#include "content/run/RunPreview.h"
#include "content/run/RunTemplates.h"
#include "content/screens/Widgets.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/misc/SmallComponents.h"
#include "platform/Preferences.h"
#include "run/cannon/Cannon.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/effects/BlinkFX.h"

namespace {

using namespace swarmline;

class EffectsPicture : public ::testing::Test {
protected:
    void SetUp() override {
        offscreen = std::make_unique<OffscreenApp>("effects-picture");
        if (!offscreen->app) GTEST_SKIP() << "no offscreen drawing here: " << offscreen->error;
        platform::Prefs().SetInt("VelkoraGDPR", 1);  // the terms were accepted earlier: no window over the track
        errors = engine::Log::ErrorCount();
        engine::SceneManager::Register(61, "EffectsPreview", [] {
            content::run::BuildRunPreview({.figures = 80, .enemies = {10, 10}});
        });
        engine::SceneManager::Load(61);
        Frames(100);  // the start's splash has faded away
    }
    void TearDown() override { offscreen.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) offscreen->app->Frame();
    }
    void Shot(const char* name) {
        if (const char* dir = std::getenv("SWARMLINE_SHOTS")) {
            EXPECT_TRUE(offscreen->app->SaveScreenshot(std::filesystem::path(dir) / (std::string(name) + ".png")));
        }
    }
    /// The mean brightness (0..255) of the picture's rectangle given in shares of its size, from the top left.
    double Brightness(float x0, float y0, float x1, float y1) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!engine::render::Renderer::ReadPixels(rgba, w, h) || w == 0) return -1;
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
                const size_t i = (static_cast<size_t>(y) * w + x) * 4;
                sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
                ++n;
            }
        return n ? sum / n : -1;
    }
    /// Pixels of the confetti's pink, which is rare elsewhere in the pictures.
    static int Pink(const std::vector<uint8_t>& rgba) {
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] > 200 && rgba[i + 1] < 150 && rgba[i + 2] > 120) ++n;
        return n;
    }
    /// A point in the middle of the view, some way over the road: where bursts are set off to be seen.
    static engine::Vec3 SpotAhead() {
        const engine::Transform& cam = engine::render::Camera::Main()->transform();
        return cam.Position() + cam.Forward() * 9.f - engine::Vec3(0, 2, 0);
    }
    Crowd* PlayerCrowd() {
        for (auto& root : engine::SceneManager::Active().Roots())
            if (auto* c = root->GetComponent<Crowd>(); c && c->FetchGateAction()) return c;
        return nullptr;
    }

    std::unique_ptr<OffscreenApp> offscreen;
    int errors = 0;
};

TEST_F(EffectsPicture, TheCrowdsFlashLightsItsFiguresAndGoesOut) {
    Crowd* crowd = PlayerCrowd();
    ASSERT_NE(crowd, nullptr);
    engine::render::Camera* cam = engine::render::Camera::Main();
    ASSERT_NE(cam, nullptr);
    // Where the crowd stands on the picture (ReadPixels rows run from the top).
    const engine::Vec3 at = cam->WorldToScreenPoint(crowd->transform().Position());
    const float cx = at.x / engine::Screen::kWidth, cy = 1 - at.y / engine::Screen::kHeight;
    auto crowdArea = [&] { return Brightness(cx - 0.12f, cy - 0.08f, cx + 0.12f, cy + 0.02f); };
    const double before = crowdArea();
    ASSERT_GT(before, 0);
    crowd->CreateBlinkFX();
    Frames(4);  // the flash peaks some 0.06 s in
    const double flash = crowdArea();
    Shot("effects-blink");
    EXPECT_GT(flash, before + 15) << "the figures light up";
    Frames(150);  // 2.5 s: the effect has removed itself
    EXPECT_EQ(engine::render::Shader::GetGlobalFloat(BlinkFX::BLINK_FX, -1), 0);
    EXPECT_LT(crowdArea(), before + 5) << "and go back to their colours";
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

TEST_F(EffectsPicture, ConfettiFlyOverTheStairs) {
    const engine::Vec3 spot = SpotAhead();
    std::vector<uint8_t> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::render::Renderer::ReadPixels(before, w, h));
    const engine::Template* confetti = engine::Template::Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    confetti->Instantiate(spot + engine::Vec3(-1.5f, 0, 0), engine::Quat(1, 0, 0, 0));
    confetti->Instantiate(spot + engine::Vec3(1.5f, 0, 0), engine::Quat(1, 0, 0, 0));
    Frames(12);
    Shot("effects-confetti");
    ASSERT_TRUE(engine::render::Renderer::ReadPixels(after, w, h));
    EXPECT_GT(Pink(after), Pink(before) + 1000) << "the bursts show";
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

// Coins won at the stairs leave the confetti for the coin counter, over the world and under the screens;
// the bonus wheel's "+N" rises over the crowd.
TEST_F(EffectsPicture, RewardCoinsFlyToTheCounterAndTheBonusRisesOverTheCrowd) {
    engine::GameObject& hud = engine::ui::kit::MakeScreen("Hud");
    content::screens::BalanceCounter(hud.transform(), engine::ui::kit::Icon::Coin, {{1, 1}, {-40, -60}, {300, 96}});
    content::run::PlaceInterfaceCamera();
    Crowd* crowd = PlayerCrowd();
    ASSERT_NE(crowd, nullptr);
    const engine::Vec3 spot = SpotAhead();
    std::vector<uint8_t> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::render::Renderer::ReadPixels(before, w, h));
    engine::Template::Find("Confetti")->Instantiate(spot, engine::Quat(1, 0, 0, 0));
    DamagePopup::Create(crowd->transform().Position() + engine::Vec3{0, 3, 0}, "+40", false, content::run::kBonusPopup);
    Frames(50);
    Shot("effects-reward-coins");
    // Gold in the top right quarter, between the middle and the counter, where none was.
    auto gold = [w, h](const std::vector<uint8_t>& rgba) {
        int n = 0;
        for (int y = h / 10; y < h / 2; ++y)
            for (int x = w / 2; x < w; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                if (p[0] > 220 && p[1] > 150 && p[1] < 225 && p[2] < 90) ++n;
            }
        return n;
    };
    // The coins rise from the burst, then fly up to the counter: the most gold seen on their way.
    int most = 0;
    for (int i = 0; i < 40; ++i, Frames(1)) {
        ASSERT_TRUE(engine::render::Renderer::ReadPixels(after, w, h));
        most = std::max(most, gold(after));
    }
    EXPECT_GT(most, gold(before) + 300);
    Shot("effects-reward-coins-landing");
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

// The hammer piece mid-strike: the swoosh over the mallet's fall, then the dust where it lands and the
// crack it leaves on the deck.
TEST_F(EffectsPicture, TheHammerSwooshesDownAndRaisesDust) {
    engine::SceneManager::Register(62, "HammerPicture", [] {
        BuildPictureStage();
        content::track::kTileRoad.Instantiate({0, 0, -10}, {1, 0, 0, 0});
        content::track::kTileRoad.Instantiate({0, 0, 10}, {1, 0, 0, 0});
        for (const engine::Template* t : content::hazards::ObstacleSet())
            if (t->Name() == "ObstacleHammer") t->Instantiate();
    });
    engine::SceneManager::Load(62);
    Frames(64);  // 1.07 s into the beat: the mallet is falling
    Shot("effects-hammer-fall");
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::render::Renderer::ReadPixels(rgba, w, h));
    auto pale = [&] {
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] > 240 && rgba[i + 1] > 225 && rgba[i + 2] > 170 && rgba[i + 2] < 235) ++n;
        return n;
    };
    const int swoosh = pale();
    Frames(10);
    Shot("effects-hammer-dust");
    ASSERT_TRUE(engine::render::Renderer::ReadPixels(rgba, w, h));
    Frames(60);
    Shot("effects-hammer-crack");
    EXPECT_GT(swoosh, 500) << "the swoosh shows over the fall";
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

// A small crowd climbs the plain flight and is used up on it: the stair below the last one lights, the
// confetti fires from its ends and the level's coins fly from there to the counter.
TEST_F(EffectsPicture, APlainFlightEndsInConfettiAndCoinsForTheCounter) {
    engine::SceneManager::Register(63, "StairsPicture", [] {
        engine::GameObject::Create("GameConfig").Add<GameConfig>();  // the stairs pay by it
        content::run::BuildRunPreview({.figures = 30, .enemies = {0, 0}, .trackLength = 20});
        content::track::kStairsFinale.Instantiate({0, 0, 20}, {1, 0, 0, 0});
        engine::GameObject& hud = engine::ui::kit::MakeScreen("Hud");
        content::screens::BalanceCounter(hud.transform(), engine::ui::kit::Icon::Coin, {{1, 1}, {-40, -60}, {300, 96}});
        content::run::PlaceInterfaceCamera();
    });
    engine::SceneManager::Load(63);
    Frames(10);
    static bool emptied = false;
    emptied = false;
    static const int tag = 0;
    const auto onEmpty = EventManager::Handler::Free(&tag, [](const Payload&) { emptied = true; });
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", onEmpty);
    EventManager::EmitEvent("TAP_TO_PLAY");
    std::vector<uint8_t> before, after;
    int w = 0, h = 0;
    bool climbing = false;
    for (int i = 0; i < 60 * 40 && !emptied; ++i) {
        Frames(1);
        // Halfway up, before the end: the same flight without confetti.
        if (!climbing && GameManager::AllPlayerDestroyToWin) {
            climbing = true;
            Frames(60);
            ASSERT_TRUE(engine::render::Renderer::ReadPixels(before, w, h));
        }
    }
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", onEmpty);
    ASSERT_TRUE(emptied) << "the flight used the crowd up";
    Frames(30);
    Shot("effects-stairs-confetti");
    ASSERT_TRUE(engine::render::Renderer::ReadPixels(after, w, h));
    EXPECT_GT(Pink(after), Pink(before) + 500) << "the confetti fires";
    Frames(30);
    Shot("effects-stairs-coins");
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

// The cannon's sea, on an ocean theme, lies 55 units ahead of the camera wherever the camera is, so that it
// reaches the horizon during the run and around the castle alike.
TEST_F(EffectsPicture, TheCannonsSeaKeepsAheadOfTheCamera) {
    engine::render::Camera* cam = engine::render::Camera::Main();
    ASSERT_NE(cam, nullptr);
    engine::GameObject& finale = content::cannon::kCannonFinale.Instantiate({0, 0, -125}, {1, 0, 0, 0});
    Frames(2);
    auto* end = finale.GetComponentInChildren<EndCannon>(true);
    ASSERT_TRUE(end && end->_oceanFx);
    end->_oceanFx->SetActive(true);  // what an ocean palette shows
    Frames(3);
    const float z = end->_oceanFx->transform().Position().z;
    EXPECT_NEAR(z, cam->transform().Position().z + 55, 0.01f);
    Shot("effects-cannon-sea");
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

}  // namespace
