#pragma once
// The process's default entity world and its place in the engine's frame.
namespace engine {

class World;

/// The world that exists from start-up and outlives scenes.
World& DefaultWorld();
/// Runs the world's step systems in each physics step and its frame systems in the entity phase, until
/// the engine shuts down. Call after Engine::Init.
void AttachToEngine(World& world);

}  // namespace engine
