#include "shipattack/simulation/AttackSubScene.h"

#include "engine/entities/Components.h"
#include "shipattack/simulation/AttackData.h"

namespace swarmline::shipattack {

namespace {
using engine::Entity;
using engine::TriggerVolume;
using engine::World;

Entity Human(World& w) {
    Entity e = w.CreatePrefab();
    w.Add<engine::LocalTransform>(e);
    w.Add<engine::PhysicsVelocity>(e);
    w.Add<engine::DiscBody>(e, {.radius = kHumanRadius, .mass = 1, .raisesEvents = true});
    return e;
}

Entity Volume(World& w, TriggerVolume shape) {
    Entity e = w.CreatePrefab();
    w.Add<engine::LocalTransform>(e);
    w.Add<TriggerVolume>(e, shape);
    return e;
}

void Build(World& w) {
    Converter c;
    c.PrefEntityPlayer = Human(w);
    c.PrefEntityEnemy = Human(w);
    // The gate of the castle: wide enough to catch the crowd that reaches it, shallow so it scores at the wall.
    c.PrefEntityCastleHuman = Volume(w, {.shape = TriggerVolume::Shape::Box, .halfExtents = {2.5f, 1.5f, 0.6f}});
    w.Add<ComponentCastleDestroy>(c.PrefEntityCastleHuman);
    // The hammer's head at the end of its arm: it kills only where it lands.
    c.PrefEntitiesObstaclesHammers = Volume(w, {.shape = TriggerVolume::Shape::Box, .halfExtents = {0.7f, 0.5f, 0.5f}});
    w.Add<ComponentHumanDestroy>(c.PrefEntitiesObstaclesHammers);
    // Saw blades, upright across the path: a thin disc of teeth seen from above is a short bar.
    c.PrefEntitiesObstaclesSaws = Volume(w, {.shape = TriggerVolume::Shape::Box, .halfExtents = {0.8f, 0.8f, 0.1f}});
    w.Add<ComponentHumanDestroy>(c.PrefEntitiesObstaclesSaws);
    c.PrefEntitiesObstaclesSaw = Volume(w, {.shape = TriggerVolume::Shape::Box, .halfExtents = {1.0f, 1.0f, 0.1f}});
    w.Add<ComponentHumanDestroy>(c.PrefEntitiesObstaclesSaw);

    Entity converter = w.Create();
    w.Add<Converter>(converter, c);
    w.Add<ComponentLeveleUnloadDestroy>(converter);
}
}  // namespace

const engine::SubScene kAttackSubScene{"AttackSubScene", Build};

}  // namespace swarmline::shipattack
