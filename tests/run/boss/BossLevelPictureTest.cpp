// A boss level played offscreen from the start tap to the end of the boss fight: a big crowd beats the
// boss, a small one is beaten and the boss keeps the hit points it had left for the next attempt. With
// SWARMLINE_SHOTS set to a folder it also saves pictures of the run and the fight there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "content/boss/BossContent.h"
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
#include "engine/ui/Ui.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "platform/Preferences.h"
#include "run/boss/Boss.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/RunLayers.h"

namespace {

using namespace swarmline;

// Searches the active scene's roots afresh on each call, so no pointer is kept from one attempt's
// scene to the next. Passing true takes in inactive objects; null means the scene holds no boss at
// that moment.
Boss* FindBoss() {
    for (auto& root : engine::SceneManager::Active().Roots())
        if (Boss* b = root->GetComponentInChildren<Boss>(true)) return b;
    return nullptr;
}

// Filled in while the attempt runs: the event handlers write the three flags and wins, the frame
// and round loops write peak and worstDrawCalls.
struct Outcome {
    bool bossDied = false;
    bool crowdGone = false;
    bool entered = false;  ///< The crowd has crossed the arena's entry.
    // A count rather than a flag, so that a WIN sent twice shows up in the test.
    int wins = 0;
    int peak = 0;
    int worstDrawCalls = 0;
};

/// Plays one attempt of the boss level: with `extra` figures added early in the run, or, when `extra` is
/// negative, with the crowd cut down to -extra figures as it enters the arena.
Outcome PlayBossLevel(app::App& app, int extra, const char* prefix, int attempt) {
    // Static because its address serves below as the key of the onPlayer handler.
    static int attemptShown = 0;
    attemptShown = attempt;
    // The scene number differs per attempt, 42 and then 43, so the second attempt registers and
    // loads a scene of its own.
    engine::SceneManager::Register(42 + attempt, "BossPicture", [] {
        RunLayers::Define();
        engine::GameObject::Create("GameConfig").Add<GameConfig>();
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.transform().SetEuler({55, -30, 0});
        sun.Add<engine::render::Light>().intensity = 0.9f;
        engine::GameObject& rig = content::run::kCameraRig.Instantiate();
        rig.GetComponent<CameraManager>()->_positionInitLevel = {0, 0, -12};
        content::track::BossLevelTemplate().Instantiate();
        engine::GameObject& safe = engine::ui::kit::MakeScreen("Screens");
        content::hud::PanelGameplay().Instantiate(&safe.transform());
    });
    engine::SceneManager::Load(42 + attempt);
    const char* shots = std::getenv("SWARMLINE_SHOTS");
    // Does nothing without the folder. With it, prefix and name join into a file name such as
    // boss-lost-01-run-3.png, and a failed save fails the test.
    auto shot = [&](const std::string& name) {
        if (shots) { EXPECT_TRUE(app.SaveScreenshot(std::filesystem::path(shots) / (prefix + name + ".png"))); }
    };
    Outcome out;
    // Runs n frames with the pointer held down at x. The input is fed between BeginFrame and the
    // app's frame, and the draw calls are read once that frame is done.
    auto frames = [&](int n, float x) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointer(0, {x, 600}, true);
            app.Frame();
            out.worstDrawCalls = std::max(out.worstDrawCalls, engine::render::Stats().drawCalls);
        }
    };
    frames(20, 540);
    // The handlers capture nothing and reach the result through this static pointer. It is set
    // again on each call and points at a local, so the handlers must be removed before the
    // function returns.
    static Outcome* current = nullptr;
    current = &out;
    static const int tag = 0;
    // The first argument is the handler's identity, not data for it: four different addresses keep
    // the four handlers apart.
    const auto onWin = EventManager::Handler::Free(&tag, [](const Payload&) { ++current->wins; });
    const auto onBoss = EventManager::Handler::Free(&current, [](const Payload&) { current->bossDied = true; });
    const auto onPlayer = EventManager::Handler::Free(&attemptShown, [](const Payload&) { current->crowdGone = true; });
    const auto onEntry = EventManager::Handler::Free(&current->peak, [](const Payload&) { current->entered = true; });
    EventManager::StartListening("START_BOSS_FIGHT", onEntry);
    EventManager::StartListening("WIN", onWin);
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_BOSS_DESTROY", onBoss);
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", onPlayer);
    // Sent after the listeners are in place, so that no event of the run is missed.
    EventManager::EmitEvent("TAP_TO_PLAY");
    bool fightShot = false;
    // At most 240 rounds of 30 frames, so a fight that never ends cannot hang the test. The boss's
    // death does not end the loop, because WIN comes some time after it.
    for (int half = 0; half < 240 && out.wins == 0 && !out.crowdGone; ++half) {
        // The pointer sways between 380 and 700, a full swing taking about 18 rounds.
        frames(30, 540 + 160 * std::sin(static_cast<float>(half) * 0.35f));
        ICrowd* crowd = GameManager::CrowdPlayer.Get();
        if (crowd && half == 6 && extra > 0) crowd->AddHumanBatch(extra);
        // Taken after the batch is added and before the cut below, so for a negative extra it
        // tells the size before the crowd was cut down.
        if (crowd) out.peak = std::max(out.peak, crowd->CountHuman());
        Boss* boss = FindBoss();
        // With extra = -12 and 40 figures, 40 - 12 = 28 are killed and 12 remain. Checked at the
        // end of a round, so the cut can come up to 30 frames after the entry.
        if (crowd && extra < 0 && current->entered && crowd->CountHuman() > -extra) {
            crowd->KillHuman(crowd->CountHuman() + extra);
        }
        // Happens once per attempt. The 120 frames run whether or not pictures are saved, so the
        // fight takes the same course either way.
        if (boss && boss->InFight() && !fightShot) {
            fightShot = true;
            for (int i = 0; i < 6; ++i) {
                frames(20, 540);
                shot("02-fight-" + std::to_string(i));
            }
        } else if (half % 8 == 3) {
            shot("01-run-" + std::to_string(half));
        }
    }
    // The listeners stay on for these 120 frames, so a late second WIN would still be counted.
    for (int i = 0; i < 4; ++i) {
        frames(30, 540);
        shot("03-end-" + std::to_string(i));
    }
    EventManager::StopListening("START_BOSS_FIGHT", onEntry);
    EventManager::StopListening("WIN", onWin);
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_BOSS_DESTROY", onBoss);
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", onPlayer);
    return out;
}

// Returns null when the app cannot start, and the test is then skipped.
std::unique_ptr<app::App> StartApp(const std::filesystem::path& data) {
    app::AppOptions options;
    options.draw = std::getenv("SWARMLINE_SHOTS") != nullptr;
    options.dataDir = data;
    options.virtualClock = true;
    options.offscreen = true;
    options.windowWidth = 540;
    options.windowHeight = 960;
    std::string error;
    auto app = app::App::Start(options, error);
    if (app) {
        platform::Prefs().SetInt("VelkoraGDPR", 1);  // the terms were accepted earlier: no window over the track
        engine::ui::Init();
        content::track::Link();
    }
    return app;
}

}  // namespace

TEST(BossLevelPicture, ABigCrowdBeatsTheBossAndASmallOneLeavesItWoundedForTheNextAttempt) {
    // The process id keeps runs going on at the same time out of each other's saves.
    const auto data = std::filesystem::temp_directory_path() / ("swarmline-boss-picture-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    auto app = StartApp(data);
    if (!app) GTEST_SKIP() << "no offscreen drawing here";
    // Taken after the start, so that only errors logged during the two attempts count.
    const int errors = engine::Log::ErrorCount();
    Saves::LevelCompleteSum().SetValue(2);

    // A small crowd loses: the boss keeps what it had left and its equipment.
    const Outcome lost = PlayBossLevel(*app, -12, "boss-lost-", 0);
    EXPECT_TRUE(lost.crowdGone);
    EXPECT_FALSE(lost.bossDied);
    // Read between the attempts, because the second one overwrites the stored hit points.
    const int full = Saves::StartHPBoss().Value();
    const int left = Saves::LastHPBoss().Value();
    const int equipment = Saves::LastBossDataEquip().Value();
    EXPECT_GT(full, 0);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, full) << "the crowd wounded the boss before it was gone";

    // The next attempt meets the same boss, wounded, with the same equipment; a big crowd beats it.
    const Outcome won = PlayBossLevel(*app, 260, "boss-won-", 1);
    // Stored hit points above zero bring the same boss back, so its starting value must not be
    // taken anew.
    EXPECT_EQ(Saves::StartHPBoss().Value(), full);
    EXPECT_EQ(Saves::LastBossDataEquip().Value(), equipment);
    EXPECT_TRUE(won.bossDied);
    EXPECT_EQ(won.wins, 1) << "WIN follows the boss's death";
    EXPECT_LE(Saves::LastHPBoss().Value(), 0) << "the next boss level rolls a new boss";
    // Exact equality also shows that nothing from the lost attempt or from the start of the fight
    // is added on top.
    EXPECT_EQ(GameManager::CashCouins, GameConfig::EarnedToWinWithBoss());
    EXPECT_LE(std::max(lost.worstDrawCalls, won.worstDrawCalls), 200);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    std::printf("boss hp %d, left %d after a crowd of %d; beaten by %d\n", full, left, lost.peak, won.peak);
    ::testing::Test::RecordProperty("hp_full", full);
    ::testing::Test::RecordProperty("hp_left", left);
    ::testing::Test::RecordProperty("peak_won", won.peak);
    ::testing::Test::RecordProperty("peak_lost", lost.peak);
    // The app goes first, so that it is no longer running when its data folder is deleted.
    app.reset();
    std::filesystem::remove_all(data);
}
