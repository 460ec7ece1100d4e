#pragma once
// The attack's systems: sub-scene start and factories, crowd movement, contacts and deaths. All run in
// the entity world; they act only while matching entities exist, so outside the attack they do nothing.
#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/entities/World.h"
#include "shipattack/simulation/AttackData.h"

namespace engine {
class Transform;
}

namespace swarmline::shipattack {

/// Tells the controller when the sub-scene's templates are there, and makes every body from them.
class SystemCreateUnits final : public engine::System {
public:
    explicit SystemCreateUnits(engine::World& world) : _world(world) {}

    /// Raised once per enabling, in the first frame in which one `Converter` with a castle template exists.
    engine::Event<> OnInit;

    // Each reads the `Converter` at the call and instantiates one template; throws engine::EntityError
    // (and makes nothing) unless exactly one `Converter` exists.
    engine::Entity CreatePlayerUnit();
    engine::Entity CreateEnemyUnit();
    engine::Entity CreateCastleUnit();
    engine::Entity CreateHammerDestructor();
    engine::Entity CreateSawDestructor();
    engine::Entity CreateStaticSawDestructor();

    bool ShouldRun(engine::World& w) override;
    void OnUpdate(engine::World& w, float dt) override;

private:
    engine::Entity FromTemplate(engine::Entity Converter::*field);
    engine::World& _world;
};

/// Streams in the sub-scenes that `SceneLoader` request entities name, each request once.
class SceneLoaderSystem final : public engine::System {
public:
    bool ShouldRun(engine::World& w) override;
    void OnUpdate(engine::World& w, float dt) override;
};

/// Runs a crowd at 10 units per second straight at the follow object; without one, halves its speed
/// every frame.
template <class Marker>
class FollowSystem : public engine::System {
public:
    static constexpr float kSpeed = 10;
    engine::Ref<engine::Transform> followObject;  ///< Set and cleared by the controller.
    void OnUpdate(engine::World& w, float dt) override;
};
class SystemMoveToFollowPoint final : public FollowSystem<ComponentPlayer> {};
class SystemMoveToFollowPointEnemy final : public FollowSystem<ComponentEnemy> {};

/// Pushes fresh enemies towards their gathering point while they are more than 2 units from it.
class SystemMoveToTarget final : public engine::System {
public:
    static constexpr float kPush = 15;
    void OnUpdate(engine::World& w, float dt) override;
};

/// Keeps humans on the ground: height 0, upright, no vertical or angular velocity.
class SystemClampY final : public engine::System {
public:
    bool ShouldRun(engine::World& w) override;
    void OnUpdate(engine::World& w, float dt) override;
};

/// Moves obstacle volumes onto the poses of their animated objects.
class SystemCopyTransforms final : public engine::System {
public:
    void OnUpdate(engine::World& w, float dt) override;
};

/// Over the step's collision events: a player human touching an enemy human marks both, each keeping
/// its own delay.
struct CollisionSystemJob {
    static void Execute(engine::World& w);
};

/// Over the step's trigger events: a player human entering the castle's volume scores a hit and is
/// marked to die after 0.2 s.
struct TriggerDestroyCastleHandler {
    static constexpr float kDelay = 0.2f;
    static void Execute(engine::World& w);
};

/// Over the step's trigger events: a player human entering an obstacle scores on it and dies at once.
struct TriggerDestroyHandler {
    static void Execute(engine::World& w);
};

/// Each physics step: a player human touching an enemy human marks both.
class SystemCollideHumans final : public engine::System {
public:
    void OnUpdate(engine::World& w, float dt) override;
};

/// Each physics step: player humans entering the castle score a hit and die after 0.2 s; those entering
/// an obstacle die at once. The castle pass runs first, so a human in both counts as a castle hit.
class SystemTriggerHumans final : public engine::System {
public:
    static constexpr float kCastleDelay = TriggerDestroyCastleHandler::kDelay;
    void OnUpdate(engine::World& w, float dt) override;
};

/// Counts marked humans down, reports each removal once through the queue and destroys the entity.
class SystemCheckToDestroyHuman final : public engine::System {
public:
    DeathQueue queEventsPointDestroy;  ///< Outlives frames and scenes; the controller drains it.
    void OnUpdate(engine::World& w, float dt) override;
};

/// Adds every system of the attack to a world (the default world at start-up).
void AddAttackSystems(engine::World& world);

}  // namespace swarmline::shipattack
