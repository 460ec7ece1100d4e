#pragma once
// The base of all behaviour. A component lives on one game object and is called back by the engine;
// it pays only for the callbacks it overrides (the base versions unhook themselves on first call, and
// GameObject::Add leaves contact callbacks that the class does not declare unhooked from the start).
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Object {
public:
    /// Lower runs earlier in every callback list; a class may declare `static constexpr int kExecutionOrder`.
    static constexpr int kExecutionOrder = 0;

    GameObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    /// The component's own switch; it runs only while enabled and its object is active in the hierarchy.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Destroy was called on this component itself (see GameObject::IsDestroyed for its object).
    bool IsDestroyed() const { return _destroyed; }
    int ExecutionOrder() const { return _executionOrder; }
    /// Path of the object and the component's type, for log lines.
    std::string DebugName() const;

    /// Starts a routine owned by this component: it runs at once to its first wait and ends when this
    /// component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  ///< Stops it (if still running) and clears the handle.
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Callbacks, in the order of design.md's frame. All optional.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() { Unhook(kHookPhysics); }
    virtual void OnFrame() { Unhook(kHookFrame); }
    virtual void OnLateFrame() { Unhook(kHookLate); }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    virtual void OnTriggerEnter(Collider&) { Unhook(kHookTriggerEnter); }
    virtual void OnTriggerStay(Collider&) { Unhook(kHookTriggerStay); }
    virtual void OnTriggerExit(Collider&) { Unhook(kHookTriggerExit); }
    virtual void OnCollisionEnter(const Collision&) { Unhook(kHookCollisionEnter); }
    virtual void OnCollisionStay(const Collision&) { Unhook(kHookCollisionStay); }
    virtual void OnCollisionExit(const Collision&) { Unhook(kHookCollisionExit); }

    /// Pointer events reach components of the object under the pointer (see engine/ui).
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
    /// True when the component takes pointer events at all (so routing can skip the rest).
    virtual bool WantsPointer() const { return false; }

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// Readable class name for logs; set by GameObject::Add.
    const char* TypeName() const { return _typeName; }

    // Hook bits: which optional per-frame and contact callbacks the component still wants.
    // A base version clears its bit when first called, so the engine stops calling it.
    enum : uint16_t {
        kHookPhysics = 1 << 0,
        kHookFrame = 1 << 1,
        kHookLate = 1 << 2,
        kHookTriggerEnter = 1 << 3,
        kHookTriggerStay = 1 << 4,
        kHookTriggerExit = 1 << 5,
        kHookCollisionEnter = 1 << 6,
        kHookCollisionStay = 1 << 7,
        kHookCollisionExit = 1 << 8,
        kHookContacts = 0x1f8,
        kHookAll = 0x1ff,
    };
    uint16_t Hooks() const { return _hooks; }
    bool Hooked(uint16_t bit) const { return _hooks & bit; }
    /// Whether this component may still want contact callbacks; physics tracks contacts only for those.
    bool ListensForContacts() const { return _hooks & kHookContacts; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend struct ComponentAccess;
    void Unhook(uint16_t bit) { _hooks &= ~bit; }

    GameObject* _owner = nullptr;
    const char* _typeName = "Component";
    int _executionOrder = 0;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;  ///< OnEnabled ran and OnDisabled has not.
    bool _destroyed = false;
    bool _destroyedCalled = false;  ///< OnDestroyed ran.
    bool _startQueued = false;
    int _routines = 0;  ///< Routines this component owns that have not ended.
    uint16_t _hooks = kHookAll;
};

/// The contact hooks of the callbacks that T, or a class between it and Component, declares. Named
/// through T, a callback that nobody overrides is Component's own; an override kept private cannot be
/// named here at all, which counts as declared too. Physics tracks a pair's contacts only while some
/// component there is hooked, and a crowd's figures declare none.
template <class T>
constexpr uint16_t DeclaredContactHooks() {
    using Trigger = void (Component::*)(Collider&);
    using Solid = void (Component::*)(const Collision&);
    uint16_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>; })
        hooks |= Component::kHookTriggerEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Trigger>; })
        hooks |= Component::kHookTriggerStay;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Trigger>; })
        hooks |= Component::kHookTriggerExit;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), Solid>; })
        hooks |= Component::kHookCollisionEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay), Solid>; })
        hooks |= Component::kHookCollisionStay;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit), Solid>; })
        hooks |= Component::kHookCollisionExit;
    return hooks;
}

}  // namespace engine
