#pragma once
// Collision shapes on game objects. A collider belongs to the nearest enabled Rigidbody on its object or
// above it, else it is static. It follows its transform, scale included (a sphere takes the largest axis of
// the scale, a capsule, cylinder or cone the larger of its two cross axes for its radius). A trigger
// collider is never pushed and never pushes; it reports overlaps with OnTriggerEnter/Stay/Exit.
//
// Switching a collider off (its own switch or its object's) or destroying it ends its contacts: the other
// side gets its exit callback, the collider that went away does not. An exit for a collider that went away
// during a physics step is delivered with that step's contacts; otherwise at once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;

/// Surface values. Two touching colliders use the mean of their frictions and of their bouncinesses.
struct PhysicsMaterial {
    float friction = 0.6f;  ///< Coulomb coefficient, >= 0.
    float bounciness = 0;   ///< 0 (no bounce) .. 1 (keeps its speed).
};

class Collider : public Component {
public:
    ~Collider() override;

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 local);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    PhysicsMaterial Material() const { return _material; }
    void SetMaterial(PhysicsMaterial material) { _material = material; }

    /// The body this collider belongs to, or null when static (or switched off).
    Rigidbody* AttachedRigidbody() const { return _body; }
    /// The world position of Center().
    Vec3 WorldCenter() const;

protected:
    Collider(Vec3 center, bool isTrigger, PhysicsMaterial material)
        : _center(center), _isTrigger(isTrigger), _material(material) {}

    /// A new shape for the given (absolute, lossy) scale, centred on the origin.
    virtual btCollisionShape* CreateShape(Vec3 scale) const = 0;
    /// Cubic metres at that scale; weights the centre of mass.
    virtual float Volume(Vec3 scale) const = 0;
    /// Call after a change of a shape value.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    Vec3 _center{0};
    bool _isTrigger = false;
    PhysicsMaterial _material;

    // Simulation state, owned by PhysicsWorld.
    Rigidbody* _body = nullptr;
    btCollisionShape* _shape = nullptr;
    btCollisionObject* _object = nullptr;  ///< Own object when static or a trigger; null inside a body.
    Transform* _parent = nullptr;          ///< Parent when last resolved, to notice a move to another body.
    Vec3 _scale{1};                        ///< Scale the shape was built for.
    Vec3 _localPosition{0};                ///< Centre in the body's frame, when part of a body.
    Quat _localRotation{1, 0, 0, 0};
    uint32_t _version = 0;
    int _layer = 0;     ///< Layer last seen, to notice a change.
    int _contacts = 0;  ///< Tracked contacts involving it.
    int64_t _listenStep = -1;
    uint16_t _listenHooks = 0;
    bool _registered = false;
    bool _pending = false;  ///< Waiting to be attached.
};

struct SphereShape {
    float radius = 0.5f;
    Vec3 center{0};
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class SphereCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    explicit SphereCollider(SphereShape s = {}) : Collider(s.center, s.isTrigger, s.material), _radius(s.radius) {}
    float Radius() const { return _radius; }
    void SetRadius(float r);

private:
    btCollisionShape* CreateShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;
    float _radius;
};

/// Axis of a capsule: 0 x, 1 y, 2 z.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2;  ///< End to end, caps included; never less than the diameter.
    int direction = 1;
    Vec3 center{0};
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class CapsuleCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    explicit CapsuleCollider(CapsuleShape s = {});
    float Radius() const { return _radius; }
    void SetRadius(float r);
    float Height() const { return _height; }
    void SetHeight(float h);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

private:
    btCollisionShape* CreateShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;
    float _radius, _height;
    int _direction;
};

struct BoxShape {
    Vec3 size{1};  ///< Full edge lengths.
    Vec3 center{0};
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class BoxCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    explicit BoxCollider(BoxShape s = {}) : Collider(s.center, s.isTrigger, s.material), _size(s.size) {}
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

private:
    btCollisionShape* CreateShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;
    Vec3 _size;
};

/// Upright (along y), centred on its centre.
struct CylinderShape {
    float radius = 0.5f;
    float height = 1;
    Vec3 center{0};
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class CylinderCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "CylinderCollider";
    explicit CylinderCollider(CylinderShape s = {})
        : Collider(s.center, s.isTrigger, s.material), _radius(s.radius), _height(s.height) {}
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetSize(float radius, float height);

private:
    btCollisionShape* CreateShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;
    float _radius, _height;
};

/// Upright (along y), apex up, centred halfway between base and apex.
struct ConeShape {
    float radius = 0.5f;  ///< Of the base.
    float height = 1;
    Vec3 center{0};
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class ConeCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "ConeCollider";
    explicit ConeCollider(ConeShape s = {})
        : Collider(s.center, s.isTrigger, s.material), _radius(s.radius), _height(s.height) {}
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetSize(float radius, float height);

private:
    btCollisionShape* CreateShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;
    float _radius, _height;
};

/// The convex hull of a set of local points (offset by center).
struct HullShape {
    std::vector<Vec3> points;
    Vec3 center{0};
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class HullCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "HullCollider";
    explicit HullCollider(HullShape s = {})
        : Collider(s.center, s.isTrigger, s.material), _points(std::move(s.points)) {}
    const std::vector<Vec3>& Points() const { return _points; }
    void SetPoints(std::vector<Vec3> points);

private:
    btCollisionShape* CreateShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;
    std::vector<Vec3> _points;
};

}  // namespace engine
