// The preview drawn offscreen: a crowd of 400 running, steered by drags, into a fight. Checks the cost of
// a frame; with SWARMLINE_SHOTS set to a folder it also saves a picture of each stage there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "OffscreenApp.h"
#include "app/App.h"
#include "content/figures/Figures.h"
#include "content/run/RunPreview.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Stats.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "run/crowd/Crowd.h"
#include "run/human/Human.h"

namespace {

using namespace swarmline;

TEST(RunPicture, FourHundredFiguresDrawInAFewCallsAndLookRight) {
    OffscreenApp offscreen("run-picture");
    if (!offscreen.app) GTEST_SKIP() << "no offscreen drawing here: " << offscreen.error;
    auto& app = offscreen.app;
    const int errors = engine::Log::ErrorCount();

    engine::SceneManager::Register(40, "RunPreview", [] {
        content::run::BuildRunPreview({.figures = 60, .enemies = {20, 40}});
    });
    engine::SceneManager::Load(40);
    const char* shots = std::getenv("SWARMLINE_SHOTS");
    auto shot = [&](const char* name) {
        if (shots) { EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(shots) / (std::string(name) + ".png"))); }
    };
    auto frames = [&](int n, float x, bool down) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointer(0, {x, 600}, down);
            app->Frame();
        }
    };
    frames(20, 540, false);
    shot("run-01-start");
    EventManager::EmitEvent("TAP_TO_PLAY");
    frames(10, 540, true);
    const int callsSmall = engine::render::Stats().drawCalls;
    // A gate's worth of figures: the crowd grows to 400.
    auto* crowd = dynamic_cast<Crowd*>(GameManager::CrowdPlayer.Get());
    if (!crowd)
        for (auto& root : engine::SceneManager::Active().Roots())
            if (auto* c = root->GetComponent<Crowd>(); c && c->FetchGateAction()) crowd = c;
    ASSERT_NE(crowd, nullptr);
    crowd->AddHumanBatch(400 - crowd->CountHuman());
    frames(40, 540, true);
    EXPECT_EQ(crowd->CountHuman(), 400);
    const int calls400 = engine::render::Stats().drawCalls;
    // Twice as many figures share the same meshes: at most the run frames not shown yet add a draw each.
    crowd->AddHumanBatch(400);
    frames(40, 540, true);
    ASSERT_EQ(crowd->CountHuman(), 800);
    const int calls800 = engine::render::Stats().drawCalls;
    EXPECT_LE(calls800, calls400 + content::figures::kRunFrames) << "more figures add no draw call of their own";
    EXPECT_LE(calls800, 200);
    RecordProperty("draw_calls_60", callsSmall);
    RecordProperty("draw_calls_400", calls400);
    RecordProperty("draw_calls_800", calls800);
    while (crowd->CountHuman() > 400) {
        Human* h = crowd->Humans().back();
        crowd->UnparentFromCrow(*h);
        engine::GameObject::Destroy(h->gameObject());
    }
    int worst = engine::render::Stats().drawCalls;
    shot("run-02-running");
    for (int i = 0; i < 30; ++i) frames(1, 540 - 12.f * static_cast<float>(i), true);
    shot("run-03-steered-left");
    for (int i = 0; i < 60; ++i) {
        frames(1, 180 + 10.f * static_cast<float>(i), true);
        worst = std::max(worst, engine::render::Stats().drawCalls);
    }
    for (int i = 0; i < 400 && !crowd->Humans().front()->stateFight; ++i) frames(1, 780, true);
    ASSERT_TRUE(crowd->Humans().front()->stateFight) << "the crowd reached the first enemies";
    frames(10, 780, true);
    shot("run-04-fight");
    worst = std::max(worst, engine::render::Stats().drawCalls);
    frames(120, 780, true);
    shot("run-05-after-fight");
    EXPECT_LE(worst, 200);

    // The stairs: the run stops, the crowd is capped at 200 and stacks into its pyramid of 28 rows.
    EventManager::EmitEvent("WIN");
    EventManager::EmitEvent("CAMERA_NEW_STATE", std::string("PreStair"));
    crowd->KillHuman(crowd->CountHuman() - 200);
    frames(30, 780, false);
    int rows = 0;
    bool stacked = false;
    crowd->PullFormationLongPiramid([&] { stacked = true; }, [&](int r) { rows = r; });
    EXPECT_EQ(rows, 28);
    for (int i = 0; i < 200 && !stacked; ++i) frames(1, 780, false);
    EXPECT_TRUE(stacked);
    frames(30, 780, false);
    shot("run-06-pyramid");
    EventManager::EmitEvent("CAMERA_NEW_STATE", std::string("Zoom"));
    frames(60, 780, false);
    shot("run-07-zoom");
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    RecordProperty("max_draw_calls", worst);
    app.reset();
}

}  // namespace
