// A cannon level played offscreen from the start tap to the win: the crowd runs to the cannon, is loaded,
// the player drags the reticle onto the tower and taps, and the figures knock the tower down. With
// SWARMLINE_SHOTS set to a folder it also saves a picture of each stage there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../OffscreenApp.h"
#include "app/App.h"
#include "content/cannon/CannonFinale.h"
#include "content/hud/HudScreens.h"
#include "content/run/RunTemplates.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Stats.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "run/camera/CameraManager.h"
#include "run/cannon/BlockTower.h"
#include "run/cannon/Cannon.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"

namespace {

using namespace swarmline;

// Returns the first match in the order of the scene's roots, inactive objects included, or null
// when there is none.
template <class T>
T* Find() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

/// Accepts the terms window when it shows, as a player does before playing.
void AcceptTerms() {
    // Looks in both scenes because the window may live in either. The button is recognised by its
    // label "Continue" and its onClick is invoked directly, without a pointer; when no such button
    // is there, nothing happens.
    for (engine::Scene* scene : {&engine::SceneManager::Active(), &engine::SceneManager::Persistent()})
        for (const auto& root : scene->Roots())
            for (auto* button : root->GetComponentsInChildren<engine::ui::Button>())
                if (auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>(true);
                    label && label->text == "Continue")
                    button->onClick.Invoke();
}

// Raised by the listeners in PlayCannon, whose stages wait for these numbers to change.
struct Counts {
    int finale = 0, charged = 0, wins = 0;
};

/// `boost`: figures a good run has gathered; `castle`: the stored castle index.
void PlayCannon(int completed, int castle, int boost, const char* prefix) {
    OffscreenApp offscreen("cannon");
    // The skip leaves only PlayCannon, which is enough because the tests do nothing after calling
    // it.
    if (!offscreen.app) GTEST_SKIP() << "no offscreen drawing here: " << offscreen.error;
    auto& app = offscreen.app;
    const int errors = engine::Log::ErrorCount();
    engine::ui::Init();
    content::track::Link();
    // Stored before the scene is loaded, because its builder creates the cannon level during Load.
    Saves::LevelCompleteSum().SetValue(completed);
    Saves::CastleCount().SetValue(castle);

    engine::SceneManager::Register(42, "CannonLevel", [] {
        RunLayers::Define();
        engine::GameObject::Create("GameConfig").Add<GameConfig>();
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.transform().SetEuler({55, -30, 0});
        sun.Add<engine::render::Light>().intensity = 0.9f;
        engine::GameObject& rig = content::run::kCameraRig.Instantiate();
        rig.GetComponent<CameraManager>()->_positionInitLevel = {0, 0, -12};
        content::track::CannonLevelTemplate().Instantiate();
        engine::GameObject& safe = engine::ui::kit::MakeScreen("Screens");
        // MakeScreen hands back an inner object named `safe`; the UI component belongs on that
        // object's parent.
        auto& ui = safe.transform().Parent()->gameObject().Add<UI>();
        ui.initPanelId = GAMEPLAY;
        ui.templatePanels = {&content::hud::PanelGameplay(), &content::cannon::PanelCannon()};
    });
    engine::SceneManager::Load(42);
    const char* shots = std::getenv("SWARMLINE_SHOTS");
    auto shot = [&](const std::string& name) {
        if (shots) {
            EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(shots) / (std::string(prefix) + name + ".png")));
        }
    };
    int worst = 0;
    // `held` and `finger` are captured by reference, so each stage below sets them first and then
    // calls frames() to play them.
    bool held = false;
    engine::Vec2 finger{540, 600};
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointer(0, finger, held);
            app->Frame();
            worst = std::max(worst, engine::render::Stats().drawCalls);
        }
    };
    // Static because the handlers capture nothing. It is reset at once, since several tests in one
    // process share it.
    static Counts counts;
    counts = {};
    static const int tag = 0;
    // The three handlers need three different addresses as tags: &tag, &counts and &counts.wins,
    // which lies two ints past &counts.
    const auto onFinale = EventManager::Handler::Free(&tag, [](const Payload&) { ++counts.finale; });
    const auto onCharge = EventManager::Handler::Free(&counts, [](const Payload&) { ++counts.charged; });
    const auto onWin = EventManager::Handler::Free(&counts.wins, [](const Payload&) { ++counts.wins; });
    EventManager::StartListening("ON_FINISH_CANON", onFinale);
    EventManager::StartListening("ON_CANON_CHARGE", onCharge);
    EventManager::StartListening("WIN", onWin);

    // Gives the terms window time to appear, and after it is accepted another 20 frames to go
    // away, so that it doesn't cover the start.
    frames(20);
    AcceptTerms();
    frames(20);
    shot("01-start");
    EventManager::EmitEvent("TAP_TO_PLAY");
    held = true;
    // One pass is 60 frames, or a second. It gives up after 60 passes, so a crowd that never
    // arrives fails the check below and doesn't hang the test.
    for (int second = 0; second < 60 && counts.finale == 0; ++second) {
        // Sways the finger between x = 420 and 660, so the crowd is steered from side to side as
        // it runs.
        finger.x = 540 + 120 * std::sin(static_cast<float>(second) * 0.7f);
        frames(60);
        ICrowd* crowd = GameManager::CrowdPlayer.Get();
        // Added once, two seconds after the start, when the crowd is already running.
        if (crowd && second == 2 && boost > 0) crowd->AddHumanBatch(boost);
        if (second % 5 == 2) shot("02-run-" + std::to_string(second));
    }
    // The later stages mean nothing without a crowd at the cannon, so the test ends here if it is
    // missing. The same goes for the loading below.
    ASSERT_EQ(counts.finale, 1) << "the crowd reached the cannon";
    // Releases the steering finger, so that the press for aiming counts as a new one.
    held = false;
    for (int i = 0; i < 12 && counts.charged == 0; ++i) {
        frames(20);
        shot("03-load-" + std::to_string(i));
    }
    ASSERT_EQ(counts.charged, 1) << "every figure was loaded";
    frames(40);
    shot("04-charged");
    auto* tower = Find<BlockTowerController>();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->State(), StateBlock::None) << "the tower stands still until a figure reaches it";
    // Press, and drag up a little so that the reticle sits on the tower's middle.
    finger = {540, 700};
    held = true;
    frames(2);
    // 20 frames of 12 units raise the finger by 240, from y = 700 to 940, the height around which
    // the sweep below swings.
    for (int i = 0; i < 20; ++i) {
        finger.y += 12;
        frames(1);
    }
    shot("05-aim");
    // Sweep the reticle over the tower's face while firing, as a player does.
    for (int i = 0; i < 10 && counts.wins == 0; ++i) {
        for (int k = 0; k < 30; ++k) {
            // Runs on across the outer loop: i * 30 + k is the frame number, so a new picture
            // causes no jump in the finger's path.
            const float t = static_cast<float>(i * 30 + k) / 60;
            // Covers x from 120 to 960 and y from 680 to 1200. The two rates differ, 2.3 and 1.1,
            // so the path wanders over the face and does not go back and forth along one line.
            finger = {540 + 420 * std::cos(t * 2.3f), 940 + 260 * std::cos(t * 1.1f)};
            frames(1);
        }
        shot("06-fire-" + std::to_string(i));
    }
    held = false;
    // With the finger up, waits at most 30 * 30 = 900 frames, 15 s, for the tower to finish
    // falling.
    for (int i = 0; i < 30 && counts.wins == 0; ++i) {
        frames(30);
        if (i % 3 == 0) shot("07-end-" + std::to_string(i));
    }
    EXPECT_EQ(counts.wins, 1);
    EXPECT_NE(tower->State(), StateBlock::None) << "the figures reached the tower";
    // 50 is the level's base reward, so anything above it was paid while the tower fell.
    EXPECT_GT(GameManager::CashCouins, 50) << "the falling tower paid at its milestones";
    ::testing::Test::RecordProperty("gold_block", tower->FinalBlock() != nullptr);
    // Passes the same handler objects that were registered, before a later run in this process
    // registers its own.
    EventManager::StopListening("ON_FINISH_CANON", onFinale);
    EventManager::StopListening("ON_CANON_CHARGE", onCharge);
    EventManager::StopListening("WIN", onWin);
    EXPECT_LE(worst, 220);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    ::testing::Test::RecordProperty("max_draw_calls", worst);
    ::testing::Test::RecordProperty("coins", GameManager::CashCouins);
    app.reset();
}

}  // namespace

// The one cannon run that doesn't depend on SWARMLINE_SHOTS: 9 levels completed, castle 0 and 90
// extra figures.
TEST(CannonLevel, TheCrowdIsFiredAtTheKeepAndTheFallingTowerPays) { PlayCannon(9, 0, 90, "cannon-keep-"); }
// The other castles, in the other themes, only when pictures are asked for.
#define SWARMLINE_ONLY_WITH_SHOTS \
    if (!std::getenv("SWARMLINE_SHOTS")) GTEST_SKIP() << "set SWARMLINE_SHOTS to draw this run"
TEST(CannonLevel, TheSandCastleOnTheLagoon) {
    // Skips before PlayCannon is called, so no app is started without the variable.
    SWARMLINE_ONLY_WITH_SHOTS;
    PlayCannon(7, 1, 140, "cannon-sand-");
}
TEST(CannonLevel, AHugeCrowdAtTheKeepInTheCanyon) {
    SWARMLINE_ONLY_WITH_SHOTS;
    PlayCannon(10, 0, 240, "cannon-huge-");
}
TEST(CannonLevel, TheFrostCastleOnTheTwilightPeaks) {
    SWARMLINE_ONLY_WITH_SHOTS;
    PlayCannon(4, 2, 140, "cannon-frost-");
}
