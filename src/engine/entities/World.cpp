/*
 * Entities live in reusable slots and their components in pools keyed by slot index, so a handle
 * is good only while its generation matches its slot's. Update first builds the waiting
 * sub-scenes, and Step first runs the disc solver; both then go through RunGroup, which ends by
 * carrying out deferred destructions. While a sub-scene builds, _building marks each new entity as
 * its member, which is how UnloadSubScene finds them later.
 */
#include "engine/entities/World.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/entities/DiscSolver.h"

namespace engine {

namespace detail {
// The counter is shared by all worlds of the process, so a world's _pools can have null gaps for
// types it has not used.
uint32_t NextComponentTypeId() {
    static uint32_t next = 0;
    return next++;
}
}  // namespace detail

// Defined here, where DiscSolverState is complete, because _solver must be able to delete it.
World::World() = default;
World::~World() = default;

std::string World::fmt_singleton(const char* type, int n) {
    return fmt::format("singleton {} read with {} entities carrying it", type, n);
}

void World::Check(Entity e) const {
    if (!Alive(e)) throw EntityError("dead or null entity");
}

bool World::Alive(Entity e) const {
    return e.generation != 0 && e.index < _slots.size() && _slots[e.index].alive &&
           _slots[e.index].generation == e.generation;
}

Entity World::NewEntity(bool prefab) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = uint32_t(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[index];
    s.alive = true;
    s.prefab = prefab;
    if (!prefab) ++_live;
    Entity e{index, s.generation};
    if (_building) PoolOf<SubSceneMember>().Set(e, {_building});
    return e;
}

Entity World::Create() { return NewEntity(false); }
Entity World::CreatePrefab() { return NewEntity(true); }

Entity World::Instantiate(Entity from) {
    Check(from);
    // The membership mark NewEntity sets during a build may be overwritten by the template's
    // copied one, hence the second Set below.
    Entity e = NewEntity(false);
    // By index, not by reference: copying may grow a pool.
    for (size_t i = 0; i < _pools.size(); ++i)
        if (_pools[i]) _pools[i]->Copy(from.index, e);
    // Outside a sub-scene's build, a copy belongs to the caller, not to the template's sub-scene.
    if (_building)
        PoolOf<SubSceneMember>().Set(e, {_building});
    else if (auto* p = FindPool<SubSceneMember>())
        p->Remove(e.index);
    return e;
}

void World::Destroy(Entity e) {
    if (!Alive(e)) return;
    // Pools know only the index, so a component left behind would pass to the slot's next entity.
    for (auto& p : _pools)
        if (p) p->Remove(e.index);
    Slot& s = _slots[e.index];
    if (!s.prefab) --_live;
    s.alive = false;
    s.prefab = false;
    // A handle {3, 1} goes stale here as slot 3 moves to generation 2; wrapping past the maximum
    // skips 0, the null generation.
    if (++s.generation == 0) s.generation = 1;
    _free.push_back(e.index);
}

void World::DestroyDeferred(Entity e) { _commands.push_back(e); }

void World::Playback() {
    // Destroy skips the stale handles that a second record of one entity leaves.
    for (size_t i = 0; i < _commands.size(); ++i) Destroy(_commands[i]);
    _commands.clear();
}

void World::RunGroup(SystemGroup group, float dt) {
    for (size_t i = 0; i < _systems.size(); ++i) {
        SystemEntry& s = _systems[i];
        if (s.group != group || !s.system->enabled || !s.system->ShouldRun(*this)) continue;
        // A failing system is logged and the others still run; GuardCall does not allocate per frame.
        Engine::GuardCall(nullptr, "entity system", [&] { s.system->OnUpdate(*this, dt); });
    }
    Playback();
}

void World::Update(float dt) {
    if (!_pending.empty()) {
        // Taken out first: a sub-scene may ask for another, which then arrives a frame later.
        std::vector<PendingScene> arriving;
        arriving.swap(_pending);
        for (const PendingScene& p : arriving) {
            _building = p.id;
            Engine::Guard("sub-scene build", [&] { p.scene->build(*this); });
            _building = 0;
            _loaded.push_back(p.id);
        }
    }
    RunGroup(SystemGroup::Frame, dt);
}

void World::Step(float dt) {
    DiscSolver::Step(*this, dt);
    RunGroup(SystemGroup::Step, dt);
}

uint32_t World::LoadSubScene(const SubScene& scene) {
    uint32_t id = _nextScene++;
    // Only the address is kept, so the SubScene must live until the Update that builds it.
    _pending.push_back({id, &scene});
    return id;
}

void World::UnloadSubScene(uint32_t id) {
    std::erase_if(_pending, [id](const PendingScene& p) { return p.id == id; });
    std::erase(_loaded, id);
    // Collected first, since Destroy swap-removes from the very pool this loop walks.
    std::vector<Entity> doomed;
    if (auto* p = FindPool<SubSceneMember>())
        for (size_t i = 0; i < p->dense.size(); ++i)
            if (p->data[i].scene == id) doomed.push_back(p->dense[i]);
    for (Entity e : doomed) Destroy(e);
}

bool World::IsSubSceneLoaded(uint32_t id) const {
    return std::find(_loaded.begin(), _loaded.end(), id) != _loaded.end();
}

void World::Clear() {
    // Slots stay, with raised generations, so handles from before the clear remain dead.
    for (uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].alive) Destroy({i, _slots[i].generation});
    _commands.clear();
    _pending.clear();
    _loaded.clear();
}

}  // namespace engine
