/*
 * Binds the layer numbers to text names; the enemy figures and the stairs look up "PLAYER" by that
 * text, so both must change together.
 */
#include "run/crowd/RunLayers.h"

#include "engine/core/Layers.h"

namespace swarmline::RunLayers {

void Define() {
    engine::Layers::Define(kDefault, "Default");
    engine::Layers::Define(kPlayer, "PLAYER");
    engine::Layers::Define(kEnemy, "ENEMY");
    engine::Layers::Define(kRoad, "ROAD");
    engine::Layers::Define(kNotPlayerCrowd, "NOT_PLAYER_CROWD");
    engine::Layers::Define(kBlock, "BLOCK");
}

}  // namespace swarmline::RunLayers
