/*
 * Runs the life of objects and their components, from creation through per-frame hooks to
 * destruction. Attaching, activating or adding a component calls OnCreated and OnEnabled at once
 * and queues OnStart; the start pass then enters the component in the hook lists that RunHook
 * walks. Destroy only marks and queues, and RunDeferredDestruction later makes the closing
 * callbacks and frees the memory. Callbacks may change the hierarchy at almost any point, so the
 * shared lists pair pointers with handles that are checked again after each call. State flags are
 * set before the callback they stand for, which keeps nested calls from repeating it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/CoreInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A component gets its entries once, after OnStart, and keeps them while disabled; RunHook passes
// over it until it is enabled again.
struct HookEntry {
    int order;
    uint64_t id;           ///< Creation order of the component: the tie-break after execution order.
    Component* component;  ///< Null once dropped; compacted at the end of the frame.
    Handle handle;
};

struct StartEntry {
    Component* component;
    Handle handle;
};

struct Lifecycle {
    std::vector<HookEntry> physics, frame, late;
    bool listsDirty = false;
    std::vector<StartEntry> starts;
    // Handles rather than pointers: an entry whose object was freed in the meantime resolves to
    // null and is skipped.
    std::vector<Handle> doomedObjects, doomedComponents;
    // Swapped with a doomed list before iterating, so callbacks can queue more without disturbing
    // the loop.
    std::vector<Handle> scratch;
    std::vector<GameObject*> building;  ///< Roots of the templates being built, innermost last.
};

Lifecycle& life() {
    static Lifecycle& l = *[] {
        auto* x = new Lifecycle;  // never freed: must outlive objects destroyed at exit
        x->starts.reserve(256);
        x->doomedObjects.reserve(256);
        x->doomedComponents.reserve(64);
        x->scratch.reserve(256);
        return x;
    }();
    return l;
}

std::vector<HookEntry>& ListFor(uint16_t bit) {
    Lifecycle& l = life();
    return bit == Component::kHookPhysics ? l.physics : bit == Component::kHookFrame ? l.frame : l.late;
}

// Compares the pointer without dereferencing it, so it may be called when c has already been
// freed.
bool Alive(const Component* c, Handle h) { return Object::Resolve(h) == c; }

template <class F>
void VisitMutable(GameObject& o, F&& f) {
    f(o);
    auto& kids = ComponentAccess::Children(o);
    for (size_t i = 0; i < kids.size(); ++i) VisitMutable(*kids[i], f);
}

}  // namespace

std::vector<std::unique_ptr<GameObject>>& ComponentAccess::Children(GameObject& o) { return o._children; }

// ---- creation ----

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    // The transform is the first component, at index 0; Wake and Sleep start at index 1 to leave
    // it out.
    auto t = std::make_unique<Transform>();
    t->_owner = this;
    t->_typeName = "Transform";
    // Marked as already created and started, so OnCreated and OnStart are not called for it.
    t->_created = t->_started = true;
    // Non-contact bits pass through this mask unchanged; contact bits survive only where Transform
    // declares the callback.
    t->_hooks &= static_cast<uint16_t>(~Component::kHookContacts | DeclaredContactHooks<Transform>());
    _transform = t.get();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    ++s_structureEpoch;
    std::unique_ptr<GameObject> up(new GameObject(std::move(name)));
    GameObject& o = *up;
    Lifecycle& l = life();
    // An explicit parent wins; otherwise the object joins the innermost template being built.
    if (!parent && !l.building.empty()) parent = &l.building.back()->transform();
    if (parent) {
        GameObject& p = parent->gameObject();
        o._parent = &p;
        o._scene = p._scene;
        // A child made under a doomed parent is doomed too: components added to it are not woken,
        // and it is freed along with the parent.
        o._destroyed = p._destroyed;
        p._children.push_back(std::move(up));
    } else {
        Scene& s = SceneAccess::Target();
        o._scene = &s;
        SceneAccess::Roots(s).push_back(std::move(up));
    }
    ComponentAccess::UpdateActive(o);
    return o;
}

std::unique_ptr<GameObject> ComponentAccess::CreateDetached(std::string name) {
    std::unique_ptr<GameObject> o(new GameObject(std::move(name)));
    // Suspension makes the whole subtree inactive whatever its own active flags say, so components
    // added while it is detached get no callbacks until Attach.
    o->_suspended = true;
    UpdateActive(*o);
    return o;
}

// The order matters: link, scene, pose, then lifting the suspension and waking. OnCreated and
// OnEnabled therefore already see the final parent, scene and position. Passing only one of
// position and rotation leaves the pose as it was.
GameObject& ComponentAccess::Attach(std::unique_ptr<GameObject> root, Transform* parent, const Vec3* position,
                                    const Quat* rotation) {
    ++GameObject::s_structureEpoch;
    GameObject& o = *root;
    // A template instantiated while another is being built becomes part of that one's subtree.
    if (!parent && !life().building.empty()) parent = &life().building.back()->transform();
    if (parent) {
        GameObject& p = parent->gameObject();
        o._parent = &p;
        p._children.push_back(std::move(root));
        SetScene(o, p._scene);
    } else {
        Scene& s = SceneAccess::Target();
        SceneAccess::Roots(s).push_back(std::move(root));
        SetScene(o, &s);
    }
    o._transform->MarkDirty();
    if (position && rotation) o._transform->SetPositionAndRotation(*position, *rotation);
    o._suspended = false;
    UpdateActive(o);
    Wake(o);
    return o;
}

// Hands ownership to the caller and keeps the order of the remaining siblings. The parent link is
// cleared but the scene pointer is not, so a caller that keeps the object must set its scene.
std::unique_ptr<GameObject> ComponentAccess::Detach(GameObject& o) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (o._parent)
        list = &o._parent->_children;
    else if (o._scene)
        list = &SceneAccess::Roots(*o._scene);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    list->erase(it);
    o._parent = nullptr;
    return out;
}

// Calls nest like a stack; each push needs a matching pop, and popping an empty stack is
// undefined.
void ComponentAccess::PushBuild(GameObject& root) { life().building.push_back(&root); }
void ComponentAccess::PopBuild() { life().building.pop_back(); }

void ComponentAccess::SetScene(GameObject& o, Scene* scene) {
    VisitMutable(o, [&](GameObject& x) { x._scene = scene; });
}

void ComponentAccess::UpdateActive(GameObject& o) {
    // Trusts the parent's cached flag, so an update has to start at the topmost changed object. A
    // child with its own flag on under an inactive parent comes out inactive.
    bool parentActive = o._parent ? o._parent->_activeInHierarchy : true;
    o._activeInHierarchy = o._activeSelf && !o._suspended && parentActive;
    for (auto& c : o._children) UpdateActive(*c);
}

// ---- the created / enabled / start rules ----

void ComponentAccess::EnqueueStart(Component& c) {
    // Disabling and enabling a component twice before the start pass still leaves a single entry.
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    life().starts.push_back({&c, c.GetHandle()});
}

// Works in two stages, first collecting the candidates and then calling them, because callbacks
// may add, remove or deactivate parts of the subtree being walked.
void ComponentAccess::Wake(GameObject& root) {
    if (!root._activeInHierarchy) return;
    std::vector<std::pair<Component*, Handle>> list;
    VisitMutable(root, [&](GameObject& o) {
        if (!o._activeInHierarchy) return;
        for (size_t i = 1; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            if (c._destroyed) continue;
            if (!c._created || (c._enabled && !c._enabledCalled)) list.emplace_back(&c, c.GetHandle());
        }
    });
    // The stable sort keeps hierarchy order among equals: execution orders 0, -5, 0 run the second
    // first, then the first and the third.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first->_executionOrder < b.first->_executionOrder; });
    for (auto [c, h] : list) {
        if (!Alive(c, h)) continue;
        GameObject& o = *c->_owner;
        // An earlier callback in this loop may have deactivated or doomed this one since it was
        // collected.
        if (!o._activeInHierarchy || o._destroyed || c->_destroyed) continue;
        // OnCreated runs even for a disabled component on an active object; OnEnabled waits until
        // it is enabled.
        if (!c->_created) {
            c->_created = true;
            detail::Call(c, "OnCreated", [c] { c->OnCreated(); });
        }
        // OnCreated may have disabled, doomed or freed the component. Alive must come first, as
        // the other tests read through c and its owner.
        if (Alive(c, h) && o._activeInHierarchy && c->_enabled && !c->_enabledCalled && !c->_destroyed) {
            c->_enabledCalled = true;
            detail::Call(c, "OnEnabled", [c] { c->OnEnabled(); });
        }
        if (Alive(c, h) && c->_enabledCalled) EnqueueStart(*c);
    }
}

// Goes in hierarchy order and does not sort by execution order, unlike Wake.
void ComponentAccess::Sleep(GameObject& root) {
    VisitMutable(root, [](GameObject& o) {
        for (size_t i = 1; i < o._components.size(); ++i) {
            Component* c = o._components[i].get();
            Handle h = c->GetHandle();
            if (c->_routines) detail::StopRoutinesOf(*c);
            if (c->_enabledCalled) {
                // Clearing this also cancels a pending start: RunPendingStarts skips the entry,
                // and the next Wake queues a new one.
                c->_enabledCalled = false;
                detail::Call(c, "OnDisabled", [c] { c->OnDisabled(); });
            }
            if (!Alive(c, h)) break;
        }
    });
}

namespace {
/// Readable names, demangled once per type and kept for the process.
const char* ReadableTypeName(const char* raw) {
    // Map nodes do not move when others are added, so the returned pointers stay valid. The
    // transparent comparison looks up a raw name without building a string.
    static auto* names = new std::map<std::string, std::string, std::less<>>;
    auto it = names->find(raw);
    if (it == names->end()) it = names->emplace(raw, detail::Demangle(raw)).first;
    return it->second.c_str();
}
}  // namespace

void GameObject::AddComponent(std::unique_ptr<Component> c, const char* typeName, int order) {
    ++s_structureEpoch;
    ++_componentsVersion;
    c->_owner = this;
    c->_typeName = ReadableTypeName(typeName);
    c->_executionOrder = order;
    Component* raw = c.get();
    // Taken before the callbacks, since any of them may free the component and raw could then no
    // longer be asked for it.
    Handle h = raw->GetHandle();
    _components.push_back(std::move(c));
    // On an inactive object nothing is called now; Wake does it when the object becomes active.
    if (_destroyed || !_activeInHierarchy) return;
    raw->_created = true;
    detail::Call(raw, "OnCreated", [raw] { raw->OnCreated(); });
    if (Alive(raw, h) && _activeInHierarchy && raw->_enabled && !raw->_enabledCalled && !raw->_destroyed) {
        raw->_enabledCalled = true;
        detail::Call(raw, "OnEnabled", [raw] { raw->OnEnabled(); });
    }
    if (Alive(raw, h) && raw->_enabledCalled) ComponentAccess::EnqueueStart(*raw);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = _activeInHierarchy;
    _activeSelf = active;
    ++s_structureEpoch;
    ComponentAccess::UpdateActive(*this);
    // Only a change of the effective state triggers callbacks. Turning on a child of an inactive
    // parent leaves it inactive before and after, so neither branch runs.
    if (was && !_activeInHierarchy)
        ComponentAccess::Sleep(*this);
    else if (!was && _activeInHierarchy)
        ComponentAccess::Wake(*this);
}

// ---- per-frame callback lists ----

void ComponentAccess::RunPendingStarts() {
    Lifecycle& l = life();
    // Starts queued by a start run in this same pass.
    for (size_t i = 0; i < l.starts.size(); ++i) {
        // Copied, because OnStart may queue further starts and reallocate the vector.
        StartEntry e = l.starts[i];
        if (!Alive(e.component, e.handle)) continue;
        Component& c = *e.component;
        // Cleared before the checks, so a component skipped here for being disabled can be queued
        // again later.
        c._startQueued = false;
        if (c._started || c._destroyed || c._owner->_destroyed || !c._enabledCalled) continue;
        c._started = true;
        detail::Call(&c, "OnStart", [&c] { c.OnStart(); });
        // Tests the copied handle first, as OnStart may have freed the component.
        if (!Alive(e.component, e.handle) || c._destroyed) continue;
        for (uint16_t bit : {Component::kHookPhysics, Component::kHookFrame, Component::kHookLate}) {
            if (!c.Hooked(bit)) continue;
            auto& list = ListFor(bit);
            HookEntry entry{c._executionOrder, c.Id(), &c, e.handle};
            // Keeps each list sorted by execution order, then id. Order 0 with id 7, order -1 with
            // id 9 and order 0 with id 3 run as 9, 3, 7.
            auto at = std::upper_bound(list.begin(), list.end(), entry, [](const HookEntry& a, const HookEntry& b) {
                return std::tie(a.order, a.id) < std::tie(b.order, b.id);
            });
            list.insert(at, entry);
        }
    }
    l.starts.clear();
}

void ComponentAccess::RunHook(uint16_t bit) {
    auto& list = ListFor(bit);
    const char* what = bit == Component::kHookPhysics ? "OnPhysicsStep"
                       : bit == Component::kHookFrame ? "OnFrame"
                                                      : "OnLateFrame";
    // Entries are only added while starts run, so the list does not grow during this loop.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component;
        if (!c) continue;
        // Dropped entries are nulled rather than erased, so the indices of the running loop stay
        // valid.
        if (!Alive(c, list[i].handle) || !c->Hooked(bit)) {
            list[i].component = nullptr;
            life().listsDirty = true;
            continue;
        }
        // These entries stay in the list: a disabled or inactive component may come back, and a
        // doomed one is dropped once it has been freed.
        if (c->_destroyed || !c->_enabled || !c->_owner->_activeInHierarchy || c->_owner->_destroyed) continue;
        detail::Call(c, what, [c, bit] {
            if (bit == Component::kHookPhysics)
                c->OnPhysicsStep();
            else if (bit == Component::kHookFrame)
                c->OnFrame();
            else
                c->OnLateFrame();
        });
        // The call itself may have cleared the hook bit, in which case the entry is dropped now.
        if (Alive(c, list[i].handle) && !c->Hooked(bit)) {
            list[i].component = nullptr;
            life().listsDirty = true;
        }
    }
}

void ComponentAccess::CompactHookLists() {
    Lifecycle& l = life();
    if (!l.listsDirty) return;
    for (auto* list : {&l.physics, &l.frame, &l.late})
        std::erase_if(*list, [](const HookEntry& e) { return !e.component || !Alive(e.component, e.handle); });
    l.listsDirty = false;
}

// ---- destruction ----

namespace {
// An object counts as a prototype part when its topmost ancestor has no scene and is not a
// template still being built. Parts of a template under construction can therefore be destroyed.
bool IsPrototypePart(const GameObject& o) {
    const GameObject* root = &o;
    while (ComponentAccess::Parent(*root)) root = ComponentAccess::Parent(*root);
    if (root->GetScene()) return false;
    const auto& b = life().building;
    return std::find(b.begin(), b.end(), root) == b.end();
}
}  // namespace

// Routines stop and the subtree is flagged at once, so hooks skip it from here on; OnDisabled,
// OnDestroyed and the freeing come with the deferred pass.
void GameObject::Destroy(GameObject& object) {
    ++s_structureEpoch;
    if (object._destroyed) return;
    if (IsPrototypePart(object)) {
        Log::Error("cannot destroy {}: it belongs to a template's prototype", object.Path());
        return;
    }
    VisitMutable(object, [](GameObject& o) {
        o._destroyed = true;
        for (auto& c : o._components)
            if (c->_routines) detail::StopRoutinesOf(*c);
    });
    // Only the top object is queued, since DestroyNow takes its whole subtree.
    life().doomedObjects.push_back(object.GetHandle());
}

void GameObject::Destroy(Component& component) {
    ++s_structureEpoch;
    if (&component == component._owner->_transform) {
        Log::Error("cannot destroy the transform of {}; destroy the object instead", component._owner->Path());
        return;
    }
    if (component._destroyed) return;
    // Hooks and pending starts skip the component from now on, though it stays in its owner's list
    // until the deferred pass.
    component._destroyed = true;
    ++component._owner->_componentsVersion;
    if (component._routines) detail::StopRoutinesOf(component);
    life().doomedComponents.push_back(component.GetHandle());
}

// Works in passes over the whole subtree: stop routines, call OnDisabled, call OnDestroyed, then
// free. Every OnDestroyed can thus still reach the other objects of the subtree in memory. Null is
// accepted, which covers an object that Detach could not find.
void ComponentAccess::DestroyNow(std::unique_ptr<GameObject> object) {
    if (!object) return;
    std::vector<GameObject*> all;
    VisitMutable(*object, [&](GameObject& o) {
        // With the flag set, a callback that calls Destroy on any of these objects returns early,
        // so the pointers gathered here stay valid through the passes.
        o._destroyed = true;
        all.push_back(&o);
    });
    for (GameObject* o : all)
        for (size_t i = 0; i < o->_components.size(); ++i)
            if (o->_components[i]->_routines) detail::StopRoutinesOf(*o->_components[i]);
    for (GameObject* o : all)
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (!c->_enabledCalled) continue;
            c->_enabledCalled = false;
            detail::Call(c, "OnDisabled", [c] { c->OnDisabled(); });
        }
    for (GameObject* o : all)
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            // A component that was never woken got no OnCreated, so it gets no OnDestroyed either.
            if (!c->_created || c->_destroyedCalled) continue;
            c->_destroyedCalled = true;
            detail::Call(c, "OnDestroyed", [c] { c->OnDestroyed(); });
        }
    object.reset();
}

void ComponentAccess::RunDeferredDestruction() {
    Lifecycle& l = life();
    // Callbacks run here may destroy more; keep going until nothing is left.
    while (!l.doomedComponents.empty() || !l.doomedObjects.empty()) {
        // Components go before objects. One whose object is also doomed gets its callbacks here
        // and is erased, so DestroyNow does not meet it again.
        l.scratch.swap(l.doomedComponents);
        for (Handle h : l.scratch) {
            // The cast relies on this list holding component handles only.
            auto* c = static_cast<Component*>(Object::Resolve(h));
            if (!c) continue;
            GameObject& o = *c->_owner;
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                detail::Call(c, "OnDisabled", [c] { c->OnDisabled(); });
            }
            if (Alive(c, h) && c->_created && !c->_destroyedCalled) {
                c->_destroyedCalled = true;
                detail::Call(c, "OnDestroyed", [c] { c->OnDestroyed(); });
            }
            if (!Alive(c, h)) continue;
            // Searched by pointer only now, because the callbacks may have changed the component
            // list. Erasing the entry frees the component.
            auto it =
                std::find_if(o._components.begin(), o._components.end(), [c](const auto& p) { return p.get() == c; });
            if (it != o._components.end()) {
                o._components.erase(it);
                ++o._componentsVersion;
            }
        }
        l.scratch.clear();
        l.scratch.swap(l.doomedObjects);
        for (Handle h : l.scratch) {
            auto* o = static_cast<GameObject*>(Object::Resolve(h));
            if (!o) continue;
            // Detaching first leaves the subtree without a parent, so Path in its closing
            // callbacks starts at the destroyed object.
            DestroyNow(Detach(*o));
        }
        l.scratch.clear();
    }
}

// Empties the queues without calling anything and keeps their capacity; the stack of templates
// being built is left alone.
void ComponentAccess::ClearLifecycle() {
    Lifecycle& l = life();
    l.physics.clear();
    l.frame.clear();
    l.late.clear();
    l.starts.clear();
    l.doomedObjects.clear();
    l.doomedComponents.clear();
    l.listsDirty = false;
}

// ---- the rest of GameObject ----

std::string GameObject::Path() const {
    std::string path = _name;
    // Prepends one ancestor per turn: Hand under Arm under Body gives "Body/Arm/Hand".
    for (const GameObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

void GameObject::SetLayer(int layer) {
    // An invalid layer is logged and the old one kept.
    if (layer < 0 || layer >= 32) {
        Log::Error("layer {} of {} is out of range 0..31", layer, Path());
        return;
    }
    _layer = layer;
    ++Transform::s_changeEpoch;
}

void GameObject::SetLayerRecursively(int layer) {
    if (layer < 0 || layer >= 32) {
        Log::Error("layer {} of {} is out of range 0..31", layer, Path());
        return;
    }
    VisitMutable(*this, [layer](GameObject& o) { o._layer = layer; });
    // One bump covers the whole subtree, inactive children included.
    ++Transform::s_changeEpoch;
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) root = root->_parent;
    if (root != &object)
        Log::Warn("DontDestroyOnLoad of {}: only roots are kept, so its root {} is kept", object.Path(), root->_name);
    Scene& keep = SceneManager::Persistent();
    // Already kept, or doomed and left to the deferred pass: nothing to move.
    if (root->_scene == &keep || root->_destroyed) return;
    auto up = ComponentAccess::Detach(*root);
    if (!up) {
        Log::Error("DontDestroyOnLoad of {}: it is not part of a scene", root->_name);
        return;
    }
    // Only ownership moves between the lists. The object keeps its address, and no lifecycle
    // callbacks run.
    SceneAccess::Roots(keep).push_back(std::move(up));
    ComponentAccess::SetScene(*root, &keep);
}

}  // namespace engine
