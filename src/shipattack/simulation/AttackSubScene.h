#pragma once
// The attack scene's entity sub-scene: the six templates and the `Converter` that names them.
#include "engine/entities/World.h"

namespace swarmline::shipattack {

constexpr float kHumanRadius = 0.25f;  ///< Units; a figure's footprint in the fight.

extern const engine::SubScene kAttackSubScene;

}  // namespace swarmline::shipattack
