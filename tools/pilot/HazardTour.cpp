#include "pilot/HazardTour.h"

#include <fmt/core.h>

#include <string>
#include <utility>
#include <vector>

#include "content/bows/Bows.h"
#include "content/hazards/Hazards.h"
#include "content/run/RunTemplates.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "foundation/config/GameConfig.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/saves/Saves.h"
#include "meta/location/MetaGame.h"
#include "pilot/Driver.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/obstacles/Obstacles.h"

namespace pilot {
namespace {

// A build index of the pilot's own, past the game's scenes.
constexpr int kShowcaseScene = 90;

struct Piece {
    const engine::Template* tile;
    content::themes::Theme theme;
    float crowdZ;  ///< Where the crowd stands: the gate rows and enemies lie deeper in their tiles.
};

Piece gPiece{};

// The road the crowd stands on, the piece ahead of it, road past it, the theme's scenery and the run's
// camera: what a player sees a few seconds before reaching the piece.
void BuildShowcase() {
    using namespace swarmline;
    RunLayers::Define();
    engine::GameObject::Create("GameConfig").Add<GameConfig>();
    palitra::CreatePalitraManager();
    content::themes::BuildScenery(gPiece.theme);
    content::run::kPointFight.Instantiate();
    for (int i = -4; i < 1; ++i)
        content::track::kTileRoad.Instantiate({0, 0, 10.f * static_cast<float>(i)}, {1, 0, 0, 0});
    engine::GameObject& piece = gPiece.tile->Instantiate({0, 0, 10}, {1, 0, 0, 0});
    for (int i = 2; i < 7; ++i)
        content::track::kTileRoad.Instantiate({0, 0, 10.f * static_cast<float>(i)}, {1, 0, 0, 0});
    engine::GameObject& player = content::run::kCrowdPlayer.Instantiate({0, 0, gPiece.crowdZ}, {1, 0, 0, 0});
    player.GetComponent<Crowd>()->_targetCountOnStart = 24;
    content::run::kCameraRig.Instantiate(player.transform().Position(), {1, 0, 0, 0});
    // The bridge is shown as the crowd meets it, its leaves up until the button is pressed.
    if (auto* action = piece.GetComponent<ObstacleAction>(); action && !piece.GetComponent<SwatterButtonBridge>())
        action->EmitAction();
}

}  // namespace

int TourHazards(Driver& driver) {
    using content::themes::Theme;
    namespace hz = content::hazards;
    std::vector<const engine::Template*> tiles = hz::ObstacleSet();
    const size_t obstacles = tiles.size();
    for (const engine::Template* t :
         {&content::bows::kTileGateLockedTwo, &content::bows::kTileGateLockedThree,
          &content::bows::kTileGateLockedDouble[0], &content::bows::kTileArchers, &content::bows::kTileTower})
        tiles.push_back(t);
    engine::SceneManager::Register(kShowcaseScene, "Showcase", BuildShowcase);
    // The theme's colours follow the completed levels, as in a level of that theme.
    auto& completed = swarmline::Saves::LevelCompleteSum();
    const int kept = completed.Value();
    const int each = swarmline::GameConfig::Instance() ? swarmline::GameConfig::ChangePalitraEachLevels() : 3;
    int shots = 0;
    int i = 0;
    for (const engine::Template* tile : tiles) {
        const bool obstacle = static_cast<size_t>(i) < obstacles;
        gPiece = {tile, static_cast<Theme>(i++ % content::themes::kThemeCount), obstacle ? 4.f : 8.f};
        completed.SetValue(static_cast<int>(gPiece.theme) * each);
        engine::SceneManager::Load(kShowcaseScene);
        // Past a swatter's first slam, while its paddles rest on the deck.
        driver.Seconds(1.5);
        shots += driver.Shot(fmt::format("piece-{}", tile->Name()));
    }
    completed.SetValue(kept);
    return shots;
}

int TourTown(Driver& driver) {
    using namespace swarmline;
    int shots = 0;
    // Seeded as after the first levels: the town is open and there are diamonds to build with.
    Saves::OpenLocation().SetValue(1);
    Saves::Diamond().SetValue(60);
    engine::SceneManager::Load(2);
    driver.Seconds(1.5);
    shots += driver.Shot("town");
    if (auto* hub = meta::MetaGameController::Instance()) {
        hub->OnClickWorldMapButton();
        driver.Seconds(1.2);
        shots += driver.Shot("world-map");
    }
    engine::SceneManager::Load(3);
    driver.Seconds(1.5);
    shots += driver.Shot("attack");
    driver.Seconds(4);
    shots += driver.Shot("attack-later");
    return shots;
}

}  // namespace pilot
