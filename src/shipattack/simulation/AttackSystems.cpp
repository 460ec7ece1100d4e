/*
 * Starts the attack's simulation, steers both crowds, and marks and removes humans. A served
 * SceneLoader request brings the templates in, OnInit announces them, and the factories then turn
 * them into bodies. Frame systems write velocities and poses, while step systems read contact and
 * trigger events and only set marks and counters. The shared state is ComponentHuman: the event
 * passes set toDestroy, and SystemCheckToDestroyHuman alone turns that mark into a queue record
 * and a destroyed entity.
 */
#include "shipattack/simulation/AttackSystems.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/entities/Components.h"
#include "engine/entities/DiscSolver.h"

namespace swarmline::shipattack {

using engine::Entity;
using engine::LocalTransform;
using engine::PhysicsVelocity;
using engine::World;

// --- Sub-scene start and factories -----------------------------------------------------------------------

bool SystemCreateUnits::ShouldRun(World& w) { return w.Count<Converter>() > 0; }

void SystemCreateUnits::OnUpdate(World& w, float) {
    // Two converters (a sub-scene streamed in twice) mean no single one: the mode does not start.
    if (w.Count<Converter>() != 1) return;
    if (!w.Singleton<Converter>().PrefEntityCastleHuman) return;
    // Switched off before the event is raised, so a handler that enables the system again keeps
    // its setting.
    enabled = false;
    OnInit.Invoke();
}

Entity SystemCreateUnits::FromTemplate(Entity Converter::*field) {
    // The handle is copied out first, so no reference into component storage is held while
    // Instantiate creates an entity.
    Entity prefab = _world.Singleton<Converter>().*field;
    return _world.Instantiate(prefab);
}

Entity SystemCreateUnits::CreatePlayerUnit() {
    Entity e = FromTemplate(&Converter::PrefEntityPlayer);
    // The template holds only transform, velocity and body; the marker and ComponentHuman added
    // here decide which systems see the human and whose death is reported.
    _world.Add<ComponentPlayer>(e, {0});
    _world.Add<ComponentHuman>(e, {false, 0.1f, true});
    return e;
}
Entity SystemCreateUnits::CreateEnemyUnit() {
    Entity e = FromTemplate(&Converter::PrefEntityEnemy);
    _world.Add<ComponentEnemy>(e, {0});
    _world.Add<ComponentHuman>(e, {false, 0.1f, false});
    return e;
}
// The castle and obstacle templates already carry their counters, so these factories add nothing.
Entity SystemCreateUnits::CreateCastleUnit() { return FromTemplate(&Converter::PrefEntityCastleHuman); }
Entity SystemCreateUnits::CreateHammerDestructor() { return FromTemplate(&Converter::PrefEntitiesObstaclesHammers); }
Entity SystemCreateUnits::CreateSawDestructor() { return FromTemplate(&Converter::PrefEntitiesObstaclesSaws); }
Entity SystemCreateUnits::CreateStaticSawDestructor() { return FromTemplate(&Converter::PrefEntitiesObstaclesSaw); }

bool SceneLoaderSystem::ShouldRun(World& w) { return w.Count<SceneLoader>() > 0; }

void SceneLoaderSystem::OnUpdate(World& w, float) {
    std::vector<SceneLoader> requests;
    std::vector<Entity> served;
    w.Each<SceneLoader>([&](Entity e, SceneLoader& r) {
        requests.push_back(r);
        served.push_back(e);
    });
    // Loading and destroying change the world's entities, so both wait until the walk over the
    // requests has ended. A request without a scene loads nothing but is still removed.
    for (const SceneLoader& r : requests)
        if (r.SceneReference) w.LoadSubScene(*r.SceneReference);
    for (Entity e : served) w.Destroy(e);
}

// --- Movement ----------------------------------------------------------------------------------------------

template <class Marker>
void FollowSystem<Marker>::OnUpdate(World& w, float) {
    // Read on the main thread once, before the per-entity pass: the pass touches no scene object.
    if (engine::Transform* t = followObject.Get()) {
        glm::vec3 target = t->Position();
        w.Each<LocalTransform, Marker, PhysicsVelocity>([&](Entity, LocalTransform& p, Marker&, PhysicsVelocity& v) {
            glm::vec3 d = target - p.position;
            float len = glm::length(d);
            // Assigned, not added, so the earlier velocity is lost. An offset of (3, 0, 4) has
            // length 5 and gives (6, 0, 8); the guard avoids dividing by zero on the target
            // itself.
            v.linear = len > 0.00001f ? d / len * kSpeed : glm::vec3(0);
        });
    } else {
        // Per frame, not per second.
        w.Each<LocalTransform, Marker, PhysicsVelocity>(
            [](Entity, LocalTransform&, Marker&, PhysicsVelocity& v) { v.linear *= 0.5f; });
    }
}
// OnUpdate is defined in this source file, so each marker used elsewhere needs its instantiation
// here to link.
template class FollowSystem<ComponentPlayer>;
template class FollowSystem<ComponentEnemy>;

void SystemMoveToTarget::OnUpdate(World& w, float dt) {
    w.Each<LocalTransform, PhysicsVelocity, ComponentMoveTarget>(
        [dt](Entity, LocalTransform& p, PhysicsVelocity& v, ComponentMoveTarget& m) {
            if (m.maxTimeMove <= 0) return;
            glm::vec3 d = m.targetMove - p.position;
            float len2 = glm::dot(d, d);
            // Compares squares, so 4 means 2 units. Inside that distance the timer stands still
            // too, and a body that drifts out again is pushed for the time it has left.
            if (len2 <= 4) return;
            v.angular = glm::vec3(0);
            // Adds to the velocity the body already has: one moving at 10 towards the same point
            // leaves with 25, one moving directly away with 5 towards it.
            v.linear += d / std::sqrt(len2) * kPush;
            m.maxTimeMove -= dt;
        });
}

bool SystemClampY::ShouldRun(World& w) { return w.Count<ComponentHuman>() > 0; }

void SystemClampY::OnUpdate(World& w, float) {
    w.Each<LocalTransform, ComponentHuman, PhysicsVelocity>(
        [](Entity, LocalTransform& p, ComponentHuman&, PhysicsVelocity& v) {
            p.position.y = 0;
            p.rotation = glm::quat(1, 0, 0, 0);
            // Following aims in three dimensions, so a target at another height costs ground
            // speed: an offset of (4, 3, 0) gives (8, 6, 0), and 8 remains here.
            v.linear.y = 0;
            v.angular = glm::vec3(0);
        });
}

void SystemCopyTransforms::OnUpdate(World& w, float) {
    w.Each<LocalTransform, ComponentCopyTransforms>([](Entity, LocalTransform& p, ComponentCopyTransforms& c) {
        p.position = c.position;
        p.rotation = c.rotation;
    });
}

// --- Contacts and deaths -----------------------------------------------------------------------------------

void SystemCollideHumans::OnUpdate(World& w, float) { CollisionSystemJob::Execute(w); }

void CollisionSystemJob::Execute(World& w) {
    for (const engine::CollisionEvent& ev : engine::DiscSolver::CollisionEvents(w)) {
        Entity player, enemy;
        // Either body of the pair may be the player's, so both orders are tried; contacts within
        // one crowd fall through.
        if (w.Has<ComponentPlayer>(ev.a) && w.Has<ComponentEnemy>(ev.b)) {
            player = ev.a;
            enemy = ev.b;
        } else if (w.Has<ComponentPlayer>(ev.b) && w.Has<ComponentEnemy>(ev.a)) {
            player = ev.b;
            enemy = ev.a;
        } else {
            continue;
        }
        ComponentHuman* p = w.TryGet<ComponentHuman>(player);
        ComponentHuman* e = w.TryGet<ComponentHuman>(enemy);
        // A marked human takes no second opponent. If one player touches enemies A and B in the
        // same step, the first event marks the player and A, and the second leaves B alive.
        if (!p || !e || p->toDestroy || e->toDestroy) continue;
        // One for one: each keeps its own delay.
        p->toDestroy = true;
        e->toDestroy = true;
    }
}

namespace {
// A player human entering a volume that carries Volume: both counters rise, the human is marked.
template <class Volume>
void KillOnEntry(World& w, float delay) {
    for (const engine::TriggerEvent& ev : engine::DiscSolver::TriggerEvents(w)) {
        Entity volume, visitor;
        if (w.Has<Volume>(ev.trigger)) {
            volume = ev.trigger;
            visitor = ev.other;
        } else if (w.Has<Volume>(ev.other)) {
            volume = ev.other;
            visitor = ev.trigger;
        } else {
            continue;
        }
        if (!w.Has<ComponentPlayer>(visitor)) continue;  // enemies pass unharmed
        ComponentHuman* h = w.TryGet<ComponentHuman>(visitor);
        // Skipping marked humans keeps each one to a single count, even when it enters several
        // volumes or has just met an enemy.
        if (!h || h->toDestroy) continue;
        Volume& v = w.Get<Volume>(volume);
        ++v.count;
        ++v.bufferReduceHit;
        h->toDestroy = true;
        // Replaces the 0.1 s given at creation, which therefore applies only to deaths by contact
        // between the crowds.
        h->delayDestroy = delay;
    }
}
}  // namespace

void TriggerDestroyCastleHandler::Execute(World& w) { KillOnEntry<ComponentCastleDestroy>(w, kDelay); }
void TriggerDestroyHandler::Execute(World& w) { KillOnEntry<ComponentHumanDestroy>(w, 0); }

void SystemTriggerHumans::OnUpdate(World& w, float) {
    TriggerDestroyCastleHandler::Execute(w);
    TriggerDestroyHandler::Execute(w);
}

void SystemCheckToDestroyHuman::OnUpdate(World& w, float dt) {
    w.Each<LocalTransform, ComponentHuman>([&](Entity e, LocalTransform& p, ComponentHuman& h) {
        if (!h.toDestroy) return;
        // Tested before the subtraction, so a delay of 0 is removed at the first visit. With 0.1 s
        // and frames of 0.04 s the delay goes 0.06, 0.02, -0.02, and the fourth visit removes the
        // human.
        if (h.delayDestroy <= 0) {
            queEventsPointDestroy.Enqueue({p.position, h.isPlayer});
            w.DestroyDeferred(e);  // takes effect when the update's command buffer plays back
        } else {
            // Until then the human stays in the world, and the movement systems go on steering it.
            h.delayDestroy -= dt;
        }
    });
}

void AddAttackSystems(World& world) {
    using engine::SystemGroup;
    // Takes the world at construction because its factories are called without one.
    world.AddSystem<SystemCreateUnits>(SystemGroup::Frame, world);
    world.AddSystem<SceneLoaderSystem>(SystemGroup::Frame);
    world.AddSystem<SystemMoveToFollowPoint>(SystemGroup::Frame);
    world.AddSystem<SystemMoveToFollowPointEnemy>(SystemGroup::Frame);
    world.AddSystem<SystemMoveToTarget>(SystemGroup::Frame);
    world.AddSystem<SystemCopyTransforms>(SystemGroup::Frame);
    world.AddSystem<SystemClampY>(SystemGroup::Frame);
    world.AddSystem<SystemCheckToDestroyHuman>(SystemGroup::Frame);
    // These two consume the events of a physics step, so they belong to the step group, not the
    // frame group.
    world.AddSystem<SystemCollideHumans>(SystemGroup::Step);
    world.AddSystem<SystemTriggerHumans>(SystemGroup::Step);
}

}  // namespace swarmline::shipattack
