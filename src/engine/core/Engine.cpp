/*
 * Drives the frame loop and guards the callbacks it makes. Frame interleaves the registered
 * systems, sorted by phase, with component hooks, routines and destruction, all working on one
 * process-wide state. Systems and posted tasks wait in side lists until the next frame begins, so
 * the lists being iterated stay put while callbacks run. Exceptions thrown by callbacks are caught
 * per call and logged, so one failing system does not stop the ones after it. Only the posted
 * queue is guarded by a mutex; the rest of the state is used without a lock.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/CoreInternal.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct System {
    Phase phase;
    int order;
    int id;
    std::function<void(float)> run;
    bool removed = false;  ///< Erased at the end of the frame: it may be the system running now.
    bool builtIn = false;  ///< Added before the engine first started: a subsystem's own, kept by Shutdown.
};

struct EngineState {
    IClock* clock = nullptr;
    double lastClock = 0;
    bool inFrame = false;
    bool quitSent = false;
    // Shutdown does not reset this, so a system added between a Shutdown and the next Init counts
    // as the game's, not as built in.
    bool started = false;  ///< Init has run at least once.
    int nextSystemId = 1;
    std::vector<System> systems;  ///< By phase, then order, then id.
    std::vector<System> addedSystems;
    bool systemsDirty = false;
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    // The batch DrainPosted is running; empty between drains, so the swap hands an empty list back
    // to posted.
    std::vector<std::function<void()>> running;
};

EngineState& state() {
    static EngineState* s = new EngineState;  // never freed, like the object table
    return *s;
}

void RunPhase(Phase phase, float dt) {
    auto& systems = state().systems;
    // Systems added during a frame join at the start of the next, so this list does not grow here.
    for (size_t i = 0; i < systems.size(); ++i) {
        System& s = systems[i];
        if (s.phase != phase || s.removed) continue;
        detail::Call(nullptr, "system", [&] { s.run(dt); });
    }
}

void MergeAddedSystems() {
    EngineState& e = state();
    if (e.addedSystems.empty()) return;
    for (System& s : e.addedSystems) {
        // Ids grow with each AddSystem, so equal phase and order resolve to the earlier added.
        // Systems with orders 5, 0, 5 and ids 1, 2, 3 in one phase end up as 2, 1, 3.
        auto at = std::upper_bound(e.systems.begin(), e.systems.end(), s, [](const System& a, const System& b) {
            return std::tie(a.phase, a.order, a.id) < std::tie(b.phase, b.order, b.id);
        });
        e.systems.insert(at, std::move(s));
    }
    e.addedSystems.clear();
}

void DrainPosted() {
    EngineState& e = state();
    {
        std::lock_guard lock(e.postMutex);
        if (e.posted.empty()) return;
        // Tasks run after the lock is released, so a task may call Post without deadlocking on the
        // non-recursive mutex. What it posts lands in the other list and runs next frame.
        e.running.swap(e.posted);
    }
    for (auto& fn : e.running) detail::Call(nullptr, "posted task", [&] { fn(); });
    e.running.clear();
}

template <class F>
void Broadcast(F&& f) {
    // Over a snapshot of handles: callbacks may create or destroy objects.
    std::vector<std::pair<Component*, Handle>> targets;
    for (Scene* s : {&SceneManager::Active(), &SceneManager::Persistent()})
        for (const auto& root : s->Roots())
            root->Visit([&](const GameObject& o) {
                for (const auto& c : o.Components()) targets.emplace_back(c.get(), c->GetHandle());
                return true;
            });
    // An earlier callback may have freed this target, so the handle is resolved before the pointer
    // is used.
    for (auto [c, h] : targets)
        if (Object::Resolve(h) == c) f(*c);
}

}  // namespace

namespace detail {

// The bare throw below rethrows the exception being handled to learn its type, so this must be
// called from inside a catch block; with no exception in flight the program would terminate.
// DeadReference is matched first and keeps its message without the "exception: " prefix.
void ReportFailure(const char* what, const Component* c) {
    std::string where = c ? c->DebugName() : std::string();
    std::string message;
    try {
        throw;
    } catch (const DeadReference& e) { message = e.what(); } catch (const std::exception& e) {
        message = std::string("exception: ") + e.what();
    } catch (...) { message = "unknown exception"; }
    if (where.empty())
        Log::Error("{} failed: {}", what, message);
    else
        Log::Error("{} failed on {}: {}", what, where, message);
}

void ReportHandlerFailure(Handle receiver) {
    // A receiver that is gone or is not a component gives null here, and the error is logged
    // without a location.
    auto* c = dynamic_cast<const Component*>(Object::Resolve(receiver));
    ReportFailure("event handler", c);
}

}  // namespace detail

namespace Engine {

void Init(const EngineSettings& settings) {
    EngineState& e = state();
    e.clock = settings.clock;
    if (!e.clock) Log::Error("the engine needs a clock; frames will not advance time");
    e.lastClock = e.clock ? e.clock->Now() : 0;
    e.quitSent = false;
    e.started = true;
    Random::Seed(settings.seed);
}

void Frame() {
    EngineState& e = state();
    if (e.inFrame) {
        Log::Error("Engine::Frame called from inside a frame");
        return;
    }
    e.inFrame = true;
    // Without a clock the delta is 0: frames still run their callbacks but no time passes.
    double now = e.clock ? e.clock->Now() : e.lastClock;
    float dt = detail::AdvanceTime(now - e.lastClock);
    e.lastClock = now;

    // Input and the main-thread queue.
    MergeAddedSystems();
    DrainPosted();
    RunPhase(Phase::Input, dt);
    // Starts run before the hooks, so a component enabled by a posted task or an input system gets
    // OnStart and its first OnFrame in this same frame.
    ComponentAccess::RunPendingStarts();

    // Physics steps.
    int steps = detail::TakePhysicsSteps(dt);
    float step = Time::PhysicsStep();
    for (int i = 0; i < steps; ++i) {
        detail::SetInPhysicsStep(true);
        ComponentAccess::RunHook(Component::kHookPhysics);
        RunPhase(Phase::PhysicsSimulate, step);
        RunPhase(Phase::PhysicsContacts, step);
        detail::RunRoutines(detail::RoutinePass::Physics);
        detail::SetInPhysicsStep(false);
    }

    ComponentAccess::RunHook(Component::kHookFrame);
    detail::RunRoutines(detail::RoutinePass::Frame);
    RunPhase(Phase::Animation, dt);
    RunPhase(Phase::Entities, dt);
    ComponentAccess::RunHook(Component::kHookLate);
    RunPhase(Phase::Presentation, dt);
    detail::RunRoutines(detail::RoutinePass::EndOfFrame);
    ComponentAccess::RunDeferredDestruction();
    SceneManager::ProcessPendingSwitch();
    // A scene switch may have destroyed objects itself; anything its builder doomed goes now too.
    ComponentAccess::RunDeferredDestruction();

    ComponentAccess::CompactHookLists();
    if (e.systemsDirty) {
        // Erasing waits until no phase is iterating the list; RemoveSystem only sets the flag.
        std::erase_if(e.systems, [](const System& s) { return s.removed; });
        e.systemsDirty = false;
    }
    e.inFrame = false;
}

int AddSystem(Phase phase, int order, std::function<void(float dt)> run) {
    EngineState& e = state();
    int id = e.nextSystemId++;
    // An empty function uses up an id but registers nothing.
    if (run) e.addedSystems.push_back({phase, order, id, std::move(run), false, !e.started});
    return id;
}

void RemoveSystem(int id) {
    EngineState& e = state();
    for (System& s : e.systems)
        if (s.id == id) {
            s.removed = true;
            e.systemsDirty = true;
        }
    // A system still waiting to be merged is not being iterated, so it can be erased at once.
    std::erase_if(e.addedSystems, [id](const System& s) { return s.id == id; });
}

void Post(std::function<void()> fn) {
    // Calling an empty std::function throws, so it is dropped here.
    if (!fn) return;
    EngineState& e = state();
    std::lock_guard lock(e.postMutex);
    e.posted.push_back(std::move(fn));
}

void SendPause(bool paused) {
    Broadcast([paused](Component& c) {
        if (ComponentAccess::EnabledCalled(c))
            detail::Call(&c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); });
    });
}

void SendFocus(bool focused) {
    Broadcast([focused](Component& c) {
        if (ComponentAccess::EnabledCalled(c))
            detail::Call(&c, "OnApplicationFocus", [&c, focused] { c.OnApplicationFocus(focused); });
    });
}

void SendQuit() {
    EngineState& e = state();
    if (e.quitSent) return;
    // Set before the broadcast, so a quit callback that calls SendQuit again returns at once. Init
    // clears it.
    e.quitSent = true;
    Broadcast([](Component& c) {
        // Unlike pause and focus, quit also reaches components that are currently disabled, as
        // long as OnCreated has run.
        if (ComponentAccess::Created(c) && !ComponentAccess::Destroyed(c))
            detail::Call(&c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); });
    });
}

void Guard(const char* what, const std::function<void()>& fn) {
    try {
        if (fn) fn();
    } catch (...) { detail::ReportFailure(what, nullptr); }
}

void Shutdown() {
    detail::ShutdownRoutines();
    SceneManager::Shutdown();
    detail::ShutdownTemplates();
    ComponentAccess::ClearLifecycle();
    // Ends routines started since the first call, for example by a callback while the scenes went
    // down.
    detail::ShutdownRoutines();
    detail::DropPartialStep();
    EngineState& e = state();
    // A subsystem's own step, added as the program loaded (animators, tweens, particles), stays: it is
    // part of the engine, not of the game that ran.
    const auto added = [](const System& s) { return !s.builtIn || s.removed; };
    std::erase_if(e.systems, added);
    // A built-in system may still be waiting here if no frame has run yet, so both lists use the
    // same test.
    std::erase_if(e.addedSystems, added);
    e.systemsDirty = false;
    std::lock_guard lock(e.postMutex);
    e.posted.clear();
}

}  // namespace Engine

}  // namespace engine
