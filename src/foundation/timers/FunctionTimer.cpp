/*
 * Runs delayed actions and per-frame tests by giving each entry its own scene object, whose
 * UpdateHook calls Step. Create validates the shared list, builds the object, wires the hook and
 * then registers the entry. Both types end the same way: mark the entry as ended, take it off the
 * list, then destroy its object. The list and the hook's closure each hold a shared_ptr, so an
 * entry goes on running when the caller drops the returned one.
 */
#include "foundation/timers/FunctionTimer.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace swarmline {
namespace {

/// A list of pending entries that is valid while its holder object lives; the holder lives in the scene
/// that was active when the list was started and goes with it, dropping the list.
template <class T>
struct Registry {
    // Timers and Updaters fill these three fields by position, so their order matters.
    const char* holderName;
    engine::Ref<engine::GameObject> holder;
    std::vector<std::shared_ptr<T>> list;

    // A dead holder means that the listed entries are stale, so they are dropped along with making
    // a new holder. Call it before reading or extending the list.
    void EnsureValid() {
        if (holder) return;
        holder = &engine::GameObject::Create(holderName);
        list.clear();
    }
    void Remove(const T* entry) {
        // Without a holder the whole list is stale and the next EnsureValid clears it, so there is
        // no single entry to take out.
        if (!holder) return;
        std::erase_if(list, [&](const std::shared_ptr<T>& e) { return e.get() == entry; });
    }
};

Registry<FunctionTimer>& Timers() {
    static Registry<FunctionTimer> r{"FunctionTimer_Global", {}, {}};
    return r;
}
Registry<FunctionUpdater>& Updaters() {
    static Registry<FunctionUpdater> r{"FunctionUpdater_Global", {}, {}};
    return r;
}

// The bare throw rethrows the exception being handled, so call this only from inside a catch
// block; with no active exception it would end the program through std::terminate.
std::string FailureMessage() {
    try {
        throw;
    } catch (const std::exception& e) { return e.what(); } catch (...) {
        return "unknown failure";
    }
}

/// The object that carries a hook, placed in the target scene. Only the keep-alive scene can take an
/// object that was not created in it.
engine::GameObject& MakeHookObject(engine::Scene& scene, const std::string& objectName, const char* kind,
                                   const std::string& functionName) {
    engine::GameObject& object = engine::GameObject::Create(objectName);
    engine::Scene* current = object.GetScene();
    if (current != &scene) {
        engine::Log::Warn("{} '{}' was created in scene '{}' but is bound to scene '{}'; moving it", kind, functionName,
                          current ? current->Name() : std::string("none"), scene.Name());
        if (&scene == &engine::SceneManager::Persistent())
            engine::GameObject::DontDestroyOnLoad(object);
        else
            engine::Log::Warn("cannot move {} '{}': only the keep-alive scene takes objects from another scene", kind,
                              functionName);
    }
    return object;
}

}  // namespace

// ---- FunctionTimer ----

std::shared_ptr<FunctionTimer> FunctionTimer::Create(engine::Scene& scene, std::function<void()> action, float timer) {
    return Create(scene, std::move(action), timer, "", false, false);
}

std::shared_ptr<FunctionTimer> FunctionTimer::Create(engine::Scene& scene, std::function<void()> action, float timer,
                                                     std::string functionName) {
    return Create(scene, std::move(action), timer, std::move(functionName), false, false);
}

std::shared_ptr<FunctionTimer> FunctionTimer::Create(engine::Scene& scene, std::function<void()> action, float timer,
                                                     std::string functionName, bool useUnscaledDeltaTime,
                                                     bool stopAllWithSameName) {
    auto& reg = Timers();
    reg.EnsureValid();
    // Must come before the new timer joins the list, or the timer would cancel itself.
    if (stopAllWithSameName) StopAllTimersWithName(functionName);

    // Needs functionName intact, so it has to stay ahead of the move into the timer below.
    engine::GameObject& object = MakeHookObject(scene, "FunctionTimer Object " + functionName, "timer", functionName);
    auto& hook = object.Add<UpdateHook>();

    // make_shared cannot reach the private constructor. The timer must be owned by a shared_ptr
    // because End calls shared_from_this.
    std::shared_ptr<FunctionTimer> t(new FunctionTimer);
    t->_root = &object;
    t->_timer = timer;
    t->_functionName = std::move(functionName);
    t->_useUnscaledDeltaTime = useUnscaledDeltaTime;
    t->_action = std::move(action);
    hook.OnUpdate = [t] { t->Step(); };
    reg.list.push_back(t);
    return t;
}

void FunctionTimer::Step() {
    if (_ended) return;  // cancelled earlier in this frame: the deferred destruction has not run yet
    // With a timer of 0.5 and frames of 0.2 the rest goes 0.3, 0.1, -0.1, so the action runs on
    // the third frame. A zero or negative timer fires on its first step.
    _timer -= _useUnscaledDeltaTime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    if (_timer > 0) return;
    if (_action) {
        // The timer is still listed while its action runs, so the action may cancel it by name;
        // the End below then returns at once. A throwing action is logged and the timer still
        // ends, so it is not retried.
        try {
            _action();
        } catch (...) { engine::Log::Warn("timer '{}' failed: {}", _functionName, FailureMessage()); }
    }
    End();
}

void FunctionTimer::End() {
    if (_ended) return;
    // Set before anything else, so that a repeated End or a late Step does nothing.
    _ended = true;
    auto keep = shared_from_this();  // the list may hold the last reference
    Timers().Remove(this);
    if (engine::GameObject* root = _root.Get()) engine::GameObject::Destroy(*root);
}

void FunctionTimer::StopAllTimersWithName(const std::string& functionName) {
    auto& reg = Timers();
    reg.EnsureValid();
    // Stopping "a" in [a, b, a] removes index 0, steps over b, then removes index 1 and leaves
    // [b]. The walk advances only because End really erases the entry, which needs the valid
    // holder ensured above.
    for (size_t i = 0; i < reg.list.size();) {
        if (reg.list[i]->_functionName == functionName)
            reg.list[i]->End();  // removes it: the walk goes on at the same position
        else
            ++i;
    }
}

void FunctionTimer::StopFirstTimerWithName(const std::string& functionName) {
    auto& reg = Timers();
    reg.EnsureValid();
    for (const auto& t : reg.list)
        if (t->_functionName == functionName) {
            // End erases from the list being walked, which invalidates the loop's iterator and t,
            // so return without touching either.
            t->End();
            return;
        }
}

int FunctionTimer::PendingCount() {
    auto& reg = Timers();
    // Even this query may create a holder object, and it drops stale entries before counting.
    reg.EnsureValid();
    return static_cast<int>(reg.list.size());
}

engine::GameObject* FunctionTimer::RootObject() const { return _root.Get(); }

// ---- FunctionUpdater ----

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(engine::Scene& scene, std::function<bool()> updateFunc) {
    return Create(scene, std::move(updateFunc), "", true, false);
}

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(engine::Scene& scene, std::function<bool()> updateFunc,
                                                         std::string functionName, bool active,
                                                         bool stopAllWithSameName) {
    auto& reg = Updaters();
    reg.EnsureValid();
    if (stopAllWithSameName) StopAllUpdatersWithName(functionName);

    engine::GameObject& object =
        MakeHookObject(scene, "FunctionUpdater Object " + functionName, "updater", functionName);
    auto& hook = object.Add<UpdateHook>();

    std::shared_ptr<FunctionUpdater> u(new FunctionUpdater);
    u->_root = &object;
    u->_functionName = std::move(functionName);
    u->_active = active;
    u->_updateFunc = std::move(updateFunc);
    hook.OnUpdate = [u] { u->Step(); };
    reg.list.push_back(u);
    return u;
}

void FunctionUpdater::Step() {
    // A paused updater stays listed and its hook keeps calling; SetActive(true) lets the next Step
    // through.
    if (_ended || !_active || !_updateFunc) return;
    // A failing test is not caught here: the engine logs it and the updater runs again next frame.
    if (_updateFunc()) DestroySelf();
}

// May also be called from inside updateFunc: if that then returns true, the second call finds
// _ended set and changes nothing.
void FunctionUpdater::DestroySelf() {
    if (_ended) return;
    _ended = true;
    // Keeps the updater alive to the end of this method, even if Remove drops the last other
    // reference.
    auto keep = shared_from_this();
    Updaters().Remove(this);
    if (engine::GameObject* root = _root.Get()) engine::GameObject::Destroy(*root);
}

void FunctionUpdater::StopAllUpdatersWithName(const std::string& functionName) {
    auto& reg = Updaters();
    reg.EnsureValid();
    // The index stays put after a removal, since the next entry has moved into that position.
    for (size_t i = 0; i < reg.list.size();) {
        if (reg.list[i]->_functionName == functionName)
            reg.list[i]->DestroySelf();
        else
            ++i;
    }
}

// Paused updaters count too, as SetActive only changes a flag.
int FunctionUpdater::LiveCount() {
    auto& reg = Updaters();
    reg.EnsureValid();
    return static_cast<int>(reg.list.size());
}

engine::GameObject* FunctionUpdater::RootObject() const { return _root.Get(); }

}  // namespace swarmline
