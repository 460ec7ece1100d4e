#pragma once
// A named node of a scene: a transform, a layer, a tag, an active flag and components. The scene owns
// game objects; everything else holds Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Template;
class Transform;

class GameObject final : public Object {
public:
    /// A new active object in the active scene (or under parent). While a template is being built, new
    /// objects are part of its inactive subtree.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Slash-separated path from the scene root, for log lines.
    std::string Path() const;

    Transform& transform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activating runs created (first time), enabled and, before the next frame, start for the subtree's
    /// components; deactivating runs disabled and ends their routines.
    void SetActive(bool active);
    /// Bumped whenever any object is created, attached, activated, deactivated or destroyed or gains or
    /// loses a component: a cache of what is shown can tell it is still current.
    static uint64_t StructureEpoch() { return s_structureEpoch; }
    /// Bumped whenever this object gains a component or one of its components is destroyed: a cache of
    /// its components can tell it is still current.
    uint32_t ComponentsVersion() const { return _componentsVersion; }

    /// Adds a component. On an active object outside template building its created and enabled run at
    /// once; otherwise when the object first becomes active.
    template <class T, class... A>
    T& Add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        static_cast<Component&>(*c)._hooks &=
            static_cast<uint16_t>(~Component::kHookContacts | DeclaredContactHooks<T>());
        T& ref = *c;
        AddComponent(std::move(c), TypeNameOf<T>(), ExecutionOrderOf<T>());
        return ref;
    }
    /// The first component of type T (a class or an interface), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
        return out;
    }
    /// Searches this object then its parents (active ones only unless includeInactive).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// Depth first, this object included, in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Deferred to the end of the frame; idempotent. From now on the object and its subtree get no
    /// frame, step or contact callbacks.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    bool IsDestroyed() const { return _destroyed; }

    /// Keeps the object (a root) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    /// Visits this object and its subtree depth first in hierarchy order; return false to prune.
    template <class F>
    void Visit(F&& f, bool includeInactive = true) const;

private:
    friend class Transform;
    friend class Scene;
    friend struct ComponentAccess;
    GameObject(std::string name);

    void AddComponent(std::unique_ptr<Component> c, const char* typeName, int order);
    template <class T>
    static const char* TypeNameOf() {
        if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return typeid(T).name();
    }
    template <class T>
    static int ExecutionOrderOf() {
        return T::kExecutionOrder;
    }

    static inline uint64_t s_structureEpoch = 1;

    std::string _name;
    std::string _tag = "Untagged";
    Transform* _transform = nullptr;  ///< Also _components[0].
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;  ///< Cached: active itself, not suspended, and so is every parent.
    bool _suspended = false;         ///< Held inactive while a template builds it (or for good: a prototype).
    bool _destroyed = false;
    uint32_t _componentsVersion = 0;
    std::shared_ptr<const Template> _madeFrom;  ///< The template that built this root, for Clone.
};

// ---- templates that need the full GameObject ----

template <class F>
void GameObject::Visit(F&& f, bool includeInactive) const {
    if (!includeInactive && !_activeSelf) return;
    if (!f(*this)) return;
    for (const auto& c : _children) c->Visit(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (includeInactive || o->ActiveInHierarchy())
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Visit(
        [&](const GameObject& o) {
            if (found) return false;
            found = o.GetComponent<T>();
            return !found;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit(
        [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool i) const {
    return _owner->GetComponentInChildren<T>(i);
}

}  // namespace engine
