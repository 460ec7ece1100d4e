#pragma once
// The game's own sounds: one small synthesis recipe per sound event, rendered once into the sound table.
// Gains and pickups share a bright major pentatonic; losses and hazards sit on its relative minor.
#include <memory>

#include "engine/audio/Synth.h"
#include "foundation/sound/SoundEvents.h"

namespace engine {
class GameObject;
}

namespace swarmline::sound {

class SoundConfig;

/// The recipe of an event; every event has one.
engine::synth::Recipe RecipeFor(SoundEvents soundEvent);
/// Whether the event's clip loops (music, ambience, fight scuffles).
bool LoopsByDefault(SoundEvents soundEvent);
/// The full table: every event with its rendered clip, volume and pitch spread. Rendered on first use.
std::shared_ptr<SoundConfig> DefaultSoundConfig();
/// The boot scene's keep-alive sound service: the service with the full table, its default source and
/// the master-volume switch, on one root object.
engine::GameObject& CreateSoundService();

}  // namespace swarmline::sound
