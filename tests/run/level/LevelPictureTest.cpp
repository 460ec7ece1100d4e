// A generated level played offscreen from the start tap to the top of the stairs, in each theme. Checks
// that it runs without errors and within the draw-call budget, that the run reaches the finale and wins;
// with SWARMLINE_SHOTS set to a folder it also saves a picture of each stage there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../OffscreenApp.h"
#include "app/App.h"
#include "content/hud/HudScreens.h"
#include "content/run/RunTemplates.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/render/Light.h"
#include "engine/render/Stats.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/finales/Stairs.h"
#include "run/gates/Gate.h"
#include "run/human/HumanCreator.h"
#include "screens/hud/Hud.h"

namespace {

using namespace swarmline;

engine::GameObject* FindByName(engine::GameObject& o, const std::string& name) {
    if (o.Name() == name) return &o;
    for (int i = 0; i < o.transform().ChildCount(); ++i)
        if (auto* f = FindByName(o.transform().Child(i).gameObject(), name)) return f;
    return nullptr;
}

/// Accepts the terms window of a first start, as a player does, so that it hides nothing in the pictures.
void AcceptTerms() {
    const std::string label = engine::Localization::Translate("PRIVACY_ACCEPT");
    engine::ui::Button* accept = nullptr;
    for (const engine::Scene* scene : {&engine::SceneManager::Persistent(), &engine::SceneManager::Active()})
        for (const auto& root : scene->Roots())
            root->Visit(
                [&](const engine::GameObject& o) {
                    auto* b = o.GetComponent<engine::ui::Button>();
                    auto* caption = b ? o.GetComponentInChildren<engine::ui::Text>() : nullptr;
                    if (caption && caption->text == label && b->IsActiveAndEnabled()) accept = b;
                    return accept == nullptr;
                },
                false);
    if (accept) accept->onClick.Invoke();
}

/// `boost`: figures a good run has gathered, added after the first gate.
void PlayLevel(bool chest, int completed, const char* prefix, int boost) {
    OffscreenApp offscreen("level-picture");
    if (!offscreen.app) GTEST_SKIP() << "no offscreen drawing here: " << offscreen.error;
    auto& app = offscreen.app;
    const int errors = engine::Log::ErrorCount();
    engine::ui::Init();
    content::track::Link();
    Saves::LevelCompleteSum().SetValue(completed);
    Saves::SoftCurrency().SetValue(120);

    static bool withChest = false;
    withChest = chest;
    engine::SceneManager::Register(41, "LevelPicture", [] {
        RunLayers::Define();
        engine::GameObject::Create("GameConfig").Add<GameConfig>();
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.transform().SetEuler({55, -30, 0});
        sun.Add<engine::render::Light>().intensity = 0.9f;
        engine::GameObject& rig = content::run::kCameraRig.Instantiate();
        rig.GetComponent<CameraManager>()->_positionInitLevel = {0, 0, -12};
        content::track::LevelTemplate(withChest).Instantiate();
        // The HUD over the level, and the upgrade strip until the start tap.
        engine::GameObject& safe = engine::ui::kit::MakeScreen("Screens");
        content::hud::PanelGameplay().Instantiate(&safe.transform());
        content::hud::UpgradeStrip().Instantiate(&safe.transform()).SetName("UpgradeStrip");
    });
    engine::SceneManager::Load(41);
    const char* shots = std::getenv("SWARMLINE_SHOTS");
    auto shot = [&](const std::string& name) {
        if (shots) {
            EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(shots) / (std::string(prefix) + name + ".png")));
        }
    };
    int worst = 0;
    auto frames = [&](int n, float x) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointer(0, {x, 600}, true);
            app->Frame();
            worst = std::max(worst, engine::render::Stats().drawCalls);
        }
    };
    frames(20, 540);
    AcceptTerms();
    frames(20, 540);
    shot("01-start");
    static int entries = 0, chestReached = 0, climbers = 0;
    entries = chestReached = climbers = 0;
    static const int tag = 0;
    const auto onEntry = EventManager::Handler::Free(&tag, [](const Payload&) {
        ++entries;
        if (ICrowd* c = GameManager::CrowdPlayer.Get()) climbers = c->CountHuman();
    });
    const auto onChest = EventManager::Handler::Free(&entries, [](const Payload&) { ++chestReached; });
    EventManager::StartListening("ON_FINISH_STAIR", onEntry);
    EventManager::StartListening("ON_COLLIDE_END_STAIR_IMPROVEMENT", onChest);
    int& wins = entries;
    for (auto& root : engine::SceneManager::Active().Roots())
        if (engine::GameObject* strip = FindByName(*root, "UpgradeStrip")) strip->SetActive(false);
    EventManager::EmitEvent("TAP_TO_PLAY");
    // The HUD measures the run when it opens, as the game's start tap opens it.
    for (auto& root : engine::SceneManager::Active().Roots())
        if (auto* bar = root->GetComponentInChildren<LevelProgressBar>(true)) bar->StartInit();
    // Steer as a player does: towards the side of the next gate row that leaves the most figures, and
    // back to the middle between rows; take a picture now and then.
    float finger = 540;
    auto steer = [&] {
        ICrowd* crowd = GameManager::CrowdPlayer.Get();
        if (!crowd) return;
        const engine::Vec3 at = crowd->GetTransform().Position();
        const GateSide* best = nullptr;
        float rowZ = 0;
        for (auto& root : engine::SceneManager::Active().Roots())
            for (GateSide* side : root->GetComponentsInChildren<GateSide>()) {
                const float z = side->transform().Position().z;
                if (side->Block() || z < at.z + 0.5f || (best && z > rowZ + 0.5f)) continue;
                if (best && z < rowZ - 0.5f) best = nullptr;  // a nearer row
                if (!best || side->GetResultCount(crowd->CountHuman()) > best->GetResultCount(crowd->CountHuman())) {
                    best = side;
                    rowZ = z;
                }
            }
        const float targetX = best && rowZ < at.z + 30 ? best->transform().Position().x : 0;
        finger = std::clamp(finger + std::clamp((targetX - at.x) * 6, -12.f, 12.f), 60.f, 1020.f);
    };
    int peak = 0;
    for (int second = 0; second < 70 && wins == 0; ++second) {
        for (int i = 0; i < 60; ++i) {
            steer();
            frames(1, finger);
        }
        ICrowd* crowd = GameManager::CrowdPlayer.Get();
        if (crowd && second == 3 && boost > 0) crowd->AddHumanBatch(boost);
        if (crowd) peak = std::max(peak, crowd->CountHuman());
        if (second % 4 == 1) shot("02-run-" + std::to_string(second));
    }
    EXPECT_EQ(wins, 1) << "the crowd reached the stairs";
    for (int i = 0; i < 10; ++i) {
        frames(45, 540);
        shot("03-stairs-" + std::to_string(i));
    }
    // A crowd whose pyramid has more rows than the flight has stairs reaches the chest with figures left.
    const bool enough = HumanCreator::PyramidRows(climbers, 1, 2).size() > content::track::kStairsChest;
    if (chest && enough) {
        EXPECT_EQ(chestReached, 1) << climbers << " figures climb: a good run completes the flight";
    }
    EventManager::StopListening("ON_FINISH_STAIR", onEntry);
    EventManager::StopListening("ON_COLLIDE_END_STAIR_IMPROVEMENT", onChest);
    EXPECT_LE(worst, 200);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    ::testing::Test::RecordProperty("peak_figures", peak);
    ::testing::Test::RecordProperty("climbers", climbers);
    ::testing::Test::RecordProperty("max_draw_calls", worst);
    ::testing::Test::RecordProperty("coins", GameManager::CashCouins);
    app.reset();
}

}  // namespace

// The first level is hard to lose even when steered at random.
TEST(LevelPicture, APlainStairsLevelInTheCanyon) { PlayLevel(false, 0, "level-canyon-", 0); }
// The other themes are long runs drawn in software: only when pictures are asked for.
#define SWARMLINE_ONLY_WITH_SHOTS \
    if (!std::getenv("SWARMLINE_SHOTS")) GTEST_SKIP() << "set SWARMLINE_SHOTS to draw this run"
TEST(LevelPicture, AChestLevelOnTheTwilightPeaks) {
    SWARMLINE_ONLY_WITH_SHOTS;
    PlayLevel(true, 3, "level-peaks-", 380);
}
TEST(LevelPicture, ALagoonLevel) {
    SWARMLINE_ONLY_WITH_SHOTS;
    PlayLevel(false, 6, "level-lagoon-", 150);
}
TEST(LevelPicture, AnIceFloesLevel) {
    SWARMLINE_ONLY_WITH_SHOTS;
    PlayLevel(false, 9, "level-ice-", 150);
}
