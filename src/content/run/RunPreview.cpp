/*
 * Lays the road and scenery, then makes the fight point, the camera rig, the player's crowd and up
 * to two enemy crowds from their templates. Options are applied to the made objects, not to the
 * templates.
 */
#include "content/run/RunPreview.h"

#include "content/run/RunTemplates.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"

namespace content::run {

using engine::GameObject;
using engine::Vec3;

void BuildRunPreview(const PreviewOptions& options) {
    swarmline::RunLayers::Define();
    // The level's road tiles, with the canyon's scenery, sky and sun along them.
    for (float z = -20; z < options.trackLength; z += track::kTileLenght)
        track::kTileRoad.Instantiate({0, 0, z}, {1, 0, 0, 0});
    themes::BuildScenery(themes::Theme::Canyon);

    kPointFight.Instantiate();
    GameObject& rig = kCameraRig.Instantiate();

    GameObject& player = kCrowdPlayer.Instantiate();
    auto* crowd = player.GetComponent<swarmline::Crowd>();
    // Replaces the count of 1 that the template sets.
    crowd->_targetCountOnStart = options.figures;
    rig.transform().SetPosition(player.transform().Position());

    // Fixed places along z, which do not scale with trackLength.
    const float zs[2] = {45, 95};
    for (int i = 0; i < 2; ++i) {
        // A count of zero or less leaves its place empty: {0, 30} gives one crowd, still at 95.
        if (options.enemies[i] <= 0) continue;
        GameObject& enemy = kCrowdEnemy.Instantiate(Vec3(0, 0, zs[i]), engine::Quat(1, 0, 0, 0));
        enemy.GetComponent<swarmline::Crowd>()->_targetCountOnStart = options.enemies[i];
        enemy.transform().SetEuler({0, 180, 0});
    }
}

}  // namespace content::run
