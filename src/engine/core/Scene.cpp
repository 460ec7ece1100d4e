/*
 * Keeps the table of registered builders and the live scenes, and changes the active scene when
 * ProcessPendingSwitch runs. Load and LoadAsync only record a request, so code in the middle of a
 * frame keeps its objects until then; an accepted request replaces the one before it, whichever
 * call made that. Switch then empties the old scene, makes the new one active and runs its
 * builder.
 */
#include "engine/core/Scene.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <map>

#include "engine/core/CoreInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    std::string name;
    SceneManager::Builder build;
};

struct Scenes {
    std::map<int, Entry> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    int pending = -1;
    std::shared_ptr<AsyncLoad> async;
    // Read once more after async has been reset, so a finished load leaves its old value here.
    int asyncIndex = -1;
    int asyncFrames = 0;
    Event<int> loaded;
};

Scenes& scenes() {
    static Scenes* s = new Scenes;  // never freed: its objects must not outlive the object table
    return *s;
}

std::unique_ptr<Scene> NewScene(std::string name, int index) {
    auto s = std::make_unique<Scene>();
    SceneAccess::SetIdentity(*s, std::move(name), index);
    return s;
}

void DestroyRoots(Scene& scene) {
    // Teardown callbacks may create objects in the dying scene; those go too.
    auto& roots = SceneAccess::Roots(scene);
    while (!roots.empty()) {
        std::vector<std::unique_ptr<GameObject>> dying;
        // Objects that callbacks add go into the emptied list, not the one being walked, and the
        // outer loop takes them next.
        dying.swap(roots);
        for (auto& r : dying) ComponentAccess::DestroyNow(std::move(r));
    }
}

/// Frames an asynchronous load waits before it may activate; its progress climbs to 0.9 over them.
constexpr int kAsyncFrames = 3;

void Switch(int index) {
    Scenes& s = scenes();
    const Entry& e = s.registry.at(index);
    if (s.active) {
        // The old scene is still the active one here, so a teardown callback that asks for
        // Active() gets it.
        DestroyRoots(*s.active);
        SceneAccess::SetLoaded(*s.active, false);
        // A level with a huge crowd leaves the heap full of freed holes that the next one, laid out
        // differently, does not reuse: handing them back keeps each level's footprint that of its own.
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
    // Must come before the builder runs, because Target() answers with the active scene.
    s.active = NewScene(e.name, index);
    // A copy, since a builder that registers its own index again would otherwise overwrite the
    // function while it runs.
    SceneManager::Builder build = e.build;
    detail::Call(nullptr, ("building scene " + e.name).c_str(), [&] {
        if (build) build();
    });
    // IsLoaded reads false during the build and true by the time listeners of loaded are called.
    SceneAccess::SetLoaded(*s.active, true);
    s.loaded.Invoke(index);
}

}  // namespace

Scene& SceneAccess::Target() { return SceneManager::Active(); }

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    scenes().registry[buildIndex] = {std::move(name), std::move(build)};
}

void SceneManager::Load(int buildIndex) {
    Scenes& s = scenes();
    if (!s.registry.count(buildIndex)) {
        Log::Error("no scene has build index {}", buildIndex);
        return;
    }
    if (s.async) Log::Warn("loading scene {} replaces the asynchronous load of scene {}", buildIndex, s.asyncIndex);
    // Whoever still holds the replaced operation will not see it become done.
    s.async.reset();
    s.pending = buildIndex;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(int buildIndex) {
    Scenes& s = scenes();
    auto op = std::make_shared<AsyncLoad>();
    if (!s.registry.count(buildIndex)) {
        Log::Error("no scene has build index {}", buildIndex);
        // Not null, but never queued: progress stays 0 and IsDone false.
        return op;
    }
    if (s.async) Log::Warn("loading scene {} replaces the asynchronous load of scene {}", buildIndex, s.asyncIndex);
    s.pending = -1;
    s.async = op;
    s.asyncIndex = buildIndex;
    s.asyncFrames = 0;
    return op;
}

Scene& SceneManager::Active() {
    Scenes& s = scenes();
    // Made on demand, so objects have a scene before the first load and after Shutdown.
    if (!s.active) {
        s.active = NewScene("", -1);
        SceneAccess::SetLoaded(*s.active, true);
    }
    return *s.active;
}

Scene& SceneManager::Persistent() {
    Scenes& s = scenes();
    if (!s.persistent) {
        s.persistent = NewScene("DontDestroyOnLoad", -1);
        SceneAccess::SetLoaded(*s.persistent, true);
    }
    return *s.persistent;
}

int SceneManager::SceneCount() { return static_cast<int>(scenes().registry.size()); }

Event<int>& SceneManager::Loaded() { return scenes().loaded; }

void SceneManager::ProcessPendingSwitch() {
    Scenes& s = scenes();
    if (s.async) {
        std::shared_ptr<AsyncLoad> op = s.async;
        // Three calls give progress 0.3, 0.6 and 0.9; the fourth is the earliest that can switch.
        // Without allowActivation it holds at 0.9.
        if (s.asyncFrames < kAsyncFrames) {
            ++s.asyncFrames;
            op->_progress = 0.9f * static_cast<float>(s.asyncFrames) / kAsyncFrames;
        } else if (op->allowActivation) {
            // Cleared before Switch, so that a load requested by the builder or a listener is kept
            // for a later call.
            s.async.reset();
            Switch(s.asyncIndex);
            op->_progress = 1;
            op->_done = true;
            op->completed.Invoke();
        }
        return;
    }
    if (s.pending >= 0) {
        int index = s.pending;
        s.pending = -1;
        Switch(index);
    }
}

// Registered builders and Loaded listeners stay, so scenes can be loaded again afterwards.
void SceneManager::Shutdown() {
    Scenes& s = scenes();
    s.pending = -1;
    s.async.reset();
    if (s.active) DestroyRoots(*s.active);
    if (s.persistent) DestroyRoots(*s.persistent);
    s.active.reset();
    s.persistent.reset();
}

}  // namespace engine
