// Every obstacle tile on a stretch of road, drawn offscreen with its action running and a crowd in front
// of it. Checks that each builds, runs without errors and within the draw-call budget; with
// SWARMLINE_SHOTS set to a folder it saves a picture of each there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "../OffscreenApp.h"
#include "../PictureStage.h"
#include "app/App.h"
#include "content/hazards/Hazards.h"
#include "content/run/RunTemplates.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Stats.h"
#include "engine/ui/Ui.h"
#include "foundation/config/GameConfig.h"
#include "foundation/flow/LevelBases.h"
#include "platform/Preferences.h"
#include "run/crowd/RunLayers.h"

namespace {

using namespace swarmline;

TEST(HazardPicture, EveryObstacleTileDrawsAndRuns) {
    OffscreenApp offscreen("hazard-picture");
    if (!offscreen.app) GTEST_SKIP() << "no offscreen drawing here: " << offscreen.error;
    auto& app = offscreen.app;
    platform::Prefs().SetInt("VelkoraGDPR", 1);  // the terms were accepted earlier: no window over the track
    const int errors = engine::Log::ErrorCount();
    engine::ui::Init();
    content::track::Link();
    const char* shots = std::getenv("SWARMLINE_SHOTS");
    static const engine::Template* current = nullptr;
    int worst = 0;
    for (const engine::Template* t : content::hazards::ObstacleSet()) {
        current = t;
        engine::SceneManager::Register(42, "HazardPicture", [] {
            engine::GameObject::Create("GameConfig").Add<GameConfig>();
            BuildPictureStage();
            for (int i = -2; i < 0; ++i)
                content::track::kTileRoad.Instantiate({0, 0, 10.f * static_cast<float>(i)}, {1, 0, 0, 0});
            content::track::kTileRoad.Instantiate({0, 0, 10}, {1, 0, 0, 0});
            engine::GameObject& o = current->Instantiate();
            if (auto* action = o.GetComponent<ObstacleAction>()) action->EmitAction();
        });
        engine::SceneManager::Load(42);
        for (int i = 0; i < 40; ++i) {
            app->Frame();
            worst = std::max(worst, engine::render::Stats().drawCalls);
        }
        if (shots) {
            EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(shots) / ("hazard-" + t->Name() + ".png")));
        }
    }
    EXPECT_LE(worst, 200);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    app.reset();
}

}  // namespace
