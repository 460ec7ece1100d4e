#pragma once
// The entity layer: many small bodies (a crowd of a thousand) kept as plain value records in dense
// arrays, one array per component type, instead of game objects. An entity is an index and a generation;
// a query walks the smallest array it names and skips entities that lack the others, in array order, so
// the same operations always visit entities in the same order. Templates are entities flagged as
// prefabs: queries, counts and singletons never see them, and Instantiate copies their components.
//
// Jobs run inline on the calling thread: the per-entity work is a few float operations, so threads would
// cost more than they save, and results can never depend on scheduling.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

/// An entity: index and generation. Generation 0 is never issued, so the default is the null entity.
struct Entity {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Entity&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

/// Thrown on a singleton read when not exactly one entity carries the component, and on a component
/// read of a dead entity or one without it.
class EntityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class World;
struct DiscSolverState;

/// A system: work over the world's entities, run by the world each frame or each physics step.
class System {
public:
    virtual ~System() = default;
    bool enabled = true;  ///< A disabled system is skipped.

    /// Whether the system has anything to do this update (its required components exist). Default: yes.
    virtual bool ShouldRun(World&) { return true; }
    virtual void OnUpdate(World& world, float dt) = 0;
};

enum class SystemGroup {
    Frame,  ///< Once per frame, in the entity phase.
    Step,   ///< Each physics step, after the disc solver has moved the bodies.
};

/// A streamed sub-scene: a named function that builds entities (templates and placed ones) into a world.
struct SubScene {
    const char* name;
    void (*build)(World& world);
};

/// Marks every entity that a sub-scene built; unloading the sub-scene destroys them.
struct SubSceneMember {
    uint32_t scene = 0;
};

namespace detail {
uint32_t NextComponentTypeId();
template <class T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}

struct PoolBase {
    static constexpr uint32_t kNone = ~0u;
    virtual ~PoolBase() = default;
    virtual void Remove(uint32_t index) = 0;
    virtual void Copy(uint32_t from, Entity to) = 0;
    bool Has(uint32_t index) const { return index < sparse.size() && sparse[index] != kNone; }
    size_t Size() const { return dense.size(); }
    std::vector<uint32_t> sparse;  ///< Entity index -> position in dense, or kNone.
    std::vector<Entity> dense;
};

template <class T>
struct Pool final : PoolBase {
    std::vector<T> data;

    T& Set(Entity e, const T& value) {
        if (Has(e.index)) return data[sparse[e.index]] = value;
        if (sparse.size() <= e.index) sparse.resize(e.index + 1, kNone);
        sparse[e.index] = uint32_t(dense.size());
        dense.push_back(e);
        data.push_back(value);
        return data.back();
    }
    T* Find(uint32_t index) { return Has(index) ? &data[sparse[index]] : nullptr; }
    // Swap-remove keeps the arrays dense; the order it leaves follows only from the operations made.
    void Remove(uint32_t index) override {
        if (!Has(index)) return;
        uint32_t at = sparse[index];
        uint32_t last = uint32_t(dense.size() - 1);
        if (at != last) {
            dense[at] = dense[last];
            data[at] = std::move(data[last]);
            sparse[dense[at].index] = at;
        }
        dense.pop_back();
        data.pop_back();
        sparse[index] = kNone;
    }
    void Copy(uint32_t from, Entity to) override {
        if (Has(from)) Set(to, T(data[sparse[from]]));
    }
};
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Entities -------------------------------------------------------------------------------------
    Entity Create();
    /// A template: invisible to queries, counts and singletons; Instantiate copies it.
    Entity CreatePrefab();
    /// A new entity carrying copies of every component of e (a template or a live entity).
    Entity Instantiate(Entity e);
    /// Destroys at once. Not to be called while a query runs over the entity's components; systems
    /// use DestroyDeferred.
    void Destroy(Entity e);
    /// Records a destruction, carried out when the current update's command buffer plays back (at the
    /// end of the frame's or step's systems). Recording the same entity twice destroys it once.
    void DestroyDeferred(Entity e);
    /// Carries out the recorded destructions now.
    void Playback();
    bool Alive(Entity e) const;
    bool IsPrefab(Entity e) const { return Alive(e) && _slots[e.index].prefab; }
    /// Live entities, prefabs excluded.
    size_t EntityCount() const { return _live; }

    // --- Components -----------------------------------------------------------------------------------
    template <class T>
    T& Add(Entity e, const T& value = T{}) {
        Check(e);
        return PoolOf<T>().Set(e, value);
    }
    template <class T>
    void Remove(Entity e) {
        if (auto* p = FindPool<T>()) p->Remove(e.index);
    }
    template <class T>
    bool Has(Entity e) const {
        const auto* p = FindPool<T>();
        return Alive(e) && p && p->Has(e.index);
    }
    template <class T>
    T* TryGet(Entity e) {
        auto* p = FindPool<T>();
        return Alive(e) && p ? p->Find(e.index) : nullptr;
    }
    template <class T>
    T& Get(Entity e) {
        if (T* t = TryGet<T>(e)) return *t;
        throw EntityError(std::string("entity lacks the component ") + typeid(T).name());
    }

    /// Live (non-prefab) entities carrying T.
    template <class T>
    size_t Count() const {
        const auto* p = FindPool<T>();
        if (!p) return 0;
        size_t n = 0;
        for (Entity e : p->dense) n += !_slots[e.index].prefab;
        return n;
    }
    /// The one live entity carrying T; throws EntityError unless there is exactly one.
    template <class T>
    Entity SingletonEntity() const {
        const auto* p = FindPool<T>();
        Entity found;
        int n = 0;
        if (p)
            for (Entity e : p->dense)
                if (!_slots[e.index].prefab && n++ == 0) found = e;
        if (n != 1) throw EntityError(fmt_singleton(typeid(T).name(), n));
        return found;
    }
    template <class T>
    T& Singleton() {
        Entity e = SingletonEntity<T>();  // throws before the pool is touched when there is not exactly one
        return *FindPool<T>()->Find(e.index);
    }

    /// Calls f(Entity, Cs&...) for every live entity carrying all of Cs, walking the smallest array.
    /// f may change component values and record deferred destructions, not add or remove components.
    template <class... Cs, class F>
    void Each(F&& f) {
        detail::PoolBase* pools[] = {FindPool<Cs>()...};
        detail::PoolBase* lead = nullptr;
        for (auto* p : pools) {
            if (!p) return;
            if (!lead || p->Size() < lead->Size()) lead = p;
        }
        for (size_t i = 0; i < lead->dense.size(); ++i) {
            Entity e = lead->dense[i];
            if (_slots[e.index].prefab) continue;
            if (!(FindPool<Cs>()->Has(e.index) && ...)) continue;
            f(e, *FindPool<Cs>()->Find(e.index)...);
        }
    }
    /// The pool's array of T, in array order; for the tight loops of a solver.
    template <class T>
    detail::Pool<T>& PoolOf() {
        uint32_t id = detail::ComponentTypeId<T>();
        if (_pools.size() <= id) _pools.resize(id + 1);
        if (!_pools[id]) _pools[id] = std::make_unique<detail::Pool<T>>();
        return static_cast<detail::Pool<T>&>(*_pools[id]);
    }

    // --- Systems --------------------------------------------------------------------------------------
    /// Adds a system; systems of a group run in the order they were added.
    template <class S, class... A>
    S& AddSystem(SystemGroup group, A&&... args) {
        auto s = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *s;
        _systems.push_back({group, std::move(s)});
        return ref;
    }
    /// The first system of type S, or null.
    template <class S>
    S* GetSystem() {
        for (auto& s : _systems)
            if (auto* p = dynamic_cast<S*>(s.system.get())) return p;
        return nullptr;
    }
    /// One frame: finishes streaming sub-scenes, runs the frame systems, plays back the command buffer.
    void Update(float dt);
    /// One physics step: the disc solver, then the step systems, then the command buffer.
    void Step(float dt);

    // --- Sub-scenes -----------------------------------------------------------------------------------
    /// Starts streaming a sub-scene in; its entities appear at the start of the next Update. Returns an
    /// id for Unload.
    uint32_t LoadSubScene(const SubScene& scene);
    /// Destroys every entity of the sub-scene (and cancels it if it has not arrived yet).
    void UnloadSubScene(uint32_t id);
    bool IsSubSceneLoaded(uint32_t id) const;

    /// Destroys every entity and sub-scene; systems stay.
    void Clear();

private:
    struct Slot {
        uint32_t generation = 1;
        bool alive = false;
        bool prefab = false;
    };
    struct SystemEntry {
        SystemGroup group;
        std::unique_ptr<System> system;
    };
    struct PendingScene {
        uint32_t id;
        const SubScene* scene;
    };

    template <class T>
    detail::Pool<T>* FindPool() const {
        uint32_t id = detail::ComponentTypeId<T>();
        return id < _pools.size() ? static_cast<detail::Pool<T>*>(_pools[id].get()) : nullptr;
    }
    static std::string fmt_singleton(const char* type, int n);
    void Check(Entity e) const;
    Entity NewEntity(bool prefab);
    void RunGroup(SystemGroup group, float dt);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<std::unique_ptr<detail::PoolBase>> _pools;
    std::vector<SystemEntry> _systems;
    std::vector<Entity> _commands;
    std::vector<PendingScene> _pending;
    std::vector<uint32_t> _loaded;
    uint32_t _nextScene = 1;
    uint32_t _building = 0;  ///< The sub-scene whose build is running, or 0.
    size_t _live = 0;
    std::unique_ptr<DiscSolverState> _solver;

    friend class DiscSolver;
};

}  // namespace engine
