#pragma once
// Position, rotation and scale of a game object relative to its parent. Every game object has exactly
// one, created with it; world values are derived lazily and cached until something above changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Transform* Parent() const;
    /// Moves the object under a new parent (null: a root of its scene). With worldPositionStays the world
    /// pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A direct child by name, or null. A '/' in the name walks down the hierarchy.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  ///< True for itself too.

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEuler() const;
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalEuler(Vec3 degrees);
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Euler() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEuler(Vec3 degrees);
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);
    void Translate(Vec3 delta, bool world = false);
    void Rotate(Vec3 eulerDegrees, bool world = false);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;

    /// Bumped on every change to this transform or one above it; physics and drawing compare it.
    uint32_t Version() const;
    /// Bumped on every change of any transform or layer in the process: a query that finds it unchanged since its
    /// last look can skip walking the scene.
    static uint64_t ChangeEpoch() { return s_changeEpoch; }
    /// Bumped whenever an existing object moves under another parent, so that a cache of what lies above
    /// what (the UI's root canvases) knows when to look again.
    static uint64_t HierarchyEpoch() { return s_hierarchyEpoch; }
    /// Called on every change of this transform's world pose (physics uses it to follow writes).
    using ChangeListener = void (*)(Transform&, void* user);
    void SetChangeListener(ChangeListener fn, void* user) {
        _listener = fn;
        _listenerUser = user;
    }

private:
    friend class GameObject;
    friend struct ComponentAccess;
    void MarkDirty();
    static inline uint64_t s_changeEpoch = 1;
    static inline uint64_t s_hierarchyEpoch = 1;

    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    mutable Mat4 _world{1};
    mutable bool _dirty = true;
    mutable uint32_t _version = 1;
    ChangeListener _listener = nullptr;
    void* _listenerUser = nullptr;
};

}  // namespace engine
