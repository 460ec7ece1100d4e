#include "engine/entities/EngineHook.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/entities/World.h"

namespace engine {

World& DefaultWorld() {
    static World world;
    [[maybe_unused]] static const bool reset8 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { world.Clear(); });
    return world;
}

void AttachToEngine(World& world) {
    // After the rigid-body simulation, so that the contact systems of both see one settled step.
    Engine::AddSystem(Phase::PhysicsSimulate, 100, [&world](float dt) { world.Step(dt); });
    Engine::AddSystem(Phase::Entities, 0, [&world](float dt) { world.Update(dt); });
}

}  // namespace engine
