#pragma once
// Internals shared by the core's own sources; nothing outside engine/core includes this.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Template;

namespace detail {

/// A readable type name from typeid(...).name() (returned unchanged when it is not mangled).
std::string Demangle(const char* name);

// Time
float AdvanceTime(double realDelta);  ///< Starts a frame; returns its scaled delta.
void SetInPhysicsStep(bool inside);
/// Adds a frame's scaled time and returns the physics steps it completes (at most kMaxPhysicsSteps).
int TakePhysicsSteps(float scaledDelta);
void DropPartialStep();
/// Game time, real time, frames and the time scale as at the start of the process.
void ResetTime();

// Routines (Routine.cpp)
enum class RoutinePass { Physics, Frame, EndOfFrame };
void RunRoutines(RoutinePass pass);
void StopRoutinesOf(Component& c);
void ShutdownRoutines();
size_t RoutineCount();

// Templates
void ShutdownTemplates();

template <class F>
void Call(const Component* c, const char* what, F&& f) {
    Engine::GuardCall(c, what, std::forward<F>(f));
}

}  // namespace detail

/// Private state of objects and components and the lifecycle that drives them (GameObject.cpp).
struct ComponentAccess {
    /// A root outside any scene, held inactive (suspended) until Attach.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    /// Makes a detached root part of the world (parent null: a root of the active scene), lifts its
    /// suspension and wakes it.
    /// With position and rotation, the root takes that world pose before it wakes.
    static GameObject& Attach(std::unique_ptr<GameObject> root, Transform* parent, const Vec3* position = nullptr,
                              const Quat* rotation = nullptr);
    /// Takes an object out of its parent or scene; null when it is in neither (a detached root).
    static std::unique_ptr<GameObject> Detach(GameObject& o);
    static void SetMadeFrom(GameObject& o, std::shared_ptr<const Template> from) { o._madeFrom = std::move(from); }
    static const std::shared_ptr<const Template>& MadeFrom(const GameObject& o) { return o._madeFrom; }
    /// While a template builds, parentless new objects go under its root.
    static void PushBuild(GameObject& root);
    static void PopBuild();
    static void SetScene(GameObject& o, Scene* scene);
    /// Recomputes the cached active-in-hierarchy flags of the subtree.
    static void UpdateActive(GameObject& o);
    /// Creates, enables and queues start for every component of the subtree that is active and not yet so,
    /// in execution order, then hierarchy order.
    static void Wake(GameObject& root);
    /// Ends routines and runs disabled for the subtree's enabled components (it has just gone inactive).
    static void Sleep(GameObject& root);
    static void EnqueueStart(Component& c);

    static void RunPendingStarts();
    static void RunHook(uint16_t bit);  ///< kHookPhysics, kHookFrame or kHookLate.
    static void RunDeferredDestruction();
    static void CompactHookLists();
    static void ClearLifecycle();
    /// Runs disabled and destroyed over the subtree and frees it now.
    static void DestroyNow(std::unique_ptr<GameObject> object);

    static std::vector<std::unique_ptr<GameObject>>& Children(GameObject& o);
    static GameObject* Parent(const GameObject& o) { return o._parent; }
    static int& Routines(Component& c) { return c._routines; }
    static GameObject* Owner(const Component& c) { return c._owner; }
    static bool Created(const Component& c) { return c._created; }
    static bool EnabledCalled(const Component& c) { return c._enabledCalled; }
    static bool Destroyed(const Component& c) { return c._destroyed; }
};

/// Private state of scenes, for the core's own sources.
struct SceneAccess {
    static std::vector<std::unique_ptr<GameObject>>& Roots(Scene& s) { return s._roots; }
    static void SetIdentity(Scene& s, std::string name, int index) {
        s._name = std::move(name);
        s._buildIndex = index;
    }
    static void SetLoaded(Scene& s, bool loaded) { s._loaded = loaded; }
    /// The scene new roots go to (the active one).
    static Scene& Target();
};

}  // namespace engine
