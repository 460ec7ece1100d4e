/*
 * Turns a component's size, centre and scale into a Bullet collision shape, and tells the physics
 * world when the size or centre changes. Switching a collider on or off adds it to or takes it
 * from PhysicsWorld, which calls the virtual CreateShape and Volume when it attaches the collider
 * and rebuilds its body. Setters store the value first and then call ShapeChanged, which has an
 * effect only while the collider is registered. CreateShape hands over a shape made with new, and
 * PhysicsWorld deletes it. Where a type has a radius, CreateShape and Volume scale it in the same
 * way, so that a part's weight fits its shape.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-4f;  // metres; a degenerate shape is kept barely solid

Vec3 Abs(Vec3 s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }
float Max3(Vec3 s) { return std::max({s.x, s.y, s.z}); }
// The two axes across a direction.
float CrossMax(Vec3 s, int axis) {
    // With scale (1, 5, 2) and axis 1 this compares x and z and gives 2; the 5 stretches the
    // length only.
    return axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
}
// Raises zero and negative sizes to the minimum, so a radius of 0 becomes 0.0001.
float Pos(float v) { return std::max(v, kMinExtent); }
constexpr float kPi = std::numbers::pi_v<float>;
// Shapes whose margin lies outside their surface (cones, hulls) get a thin one, so that they rest where
// they are drawn; boxes and cylinders keep theirs inside, but never more than half their thinnest side.
constexpr float kOuterMargin = 0.005f;
// A smallest half extent of 0.02 caps the margin at 0.01. The shape passes through, so that
// callers can create and return it in one line.
btCollisionShape* InnerMargin(btConvexInternalShape* shape, float smallestHalfExtent) {
    shape->setMargin(std::min(shape->getMargin(), 0.5f * smallestHalfExtent));
    return shape;
}
}  // namespace

Collider::~Collider() {
    // Passes false, so that no exit callbacks go out while the object is being torn down.
    if (_registered) PhysicsWorld::Get().RemoveCollider(*this, false);
}

void Collider::OnEnabled() { PhysicsWorld::Get().AddCollider(*this); }
void Collider::OnDisabled() {
    if (_registered) PhysicsWorld::Get().RemoveCollider(*this, true);
}
void Collider::OnDestroyed() {
    if (_registered) PhysicsWorld::Get().RemoveCollider(*this, true);
    // IfExists rather than Get: destroying a collider must not create a world merely to forget
    // pairs in it.
    if (auto* w = PhysicsWorld::IfExists()) w->ForgetIgnoredPairsOf(*this);
}

void Collider::SetCenter(Vec3 local) {
    _center = local;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    if (_registered) {
        // A change of kind moves the collider between a body's shape and an object of its own.
        PhysicsWorld& w = PhysicsWorld::Get();
        // The flag changes only while the collider is out of the world, because Attach chooses by
        // it between a body's solid and an object of its own. The removal also ends the current
        // contacts.
        w.RemoveCollider(*this, true);
        _isTrigger = trigger;
        w.AddCollider(*this);
    } else {
        _isTrigger = trigger;
    }
}

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(_center); }

void Collider::ShapeChanged() {
    // An unregistered collider holds no shape; its next registration builds one from the current
    // values.
    if (_registered) PhysicsWorld::Get().ColliderShapeChanged(*this);
}

// ---- shapes ----

void SphereCollider::SetRadius(float r) {
    _radius = r;
    ShapeChanged();
}
btCollisionShape* SphereCollider::CreateShape(Vec3 scale) const {
    return new btSphereShape(Pos(_radius * Max3(Abs(scale))));
}
float SphereCollider::Volume(Vec3 scale) const {
    float r = Pos(_radius * Max3(Abs(scale)));
    return 4.f / 3.f * kPi * r * r * r;
}

// The axis is clamped because CreateShape and Volume use it as an index into the scale.
CapsuleCollider::CapsuleCollider(CapsuleShape s)
    : Collider(s.center, s.isTrigger, s.material),
      _radius(s.radius),
      _height(s.height),
      _direction(std::clamp(s.direction, 0, 2)) {}
void CapsuleCollider::SetRadius(float r) {
    _radius = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    _height = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}
btCollisionShape* CapsuleCollider::CreateShape(Vec3 scale) const {
    Vec3 s = Abs(scale);
    float r = Pos(_radius * CrossMax(s, _direction));
    float h = _height * s[_direction];
    // Bullet wants this length, not the full height: radius 0.5 and height 2 give 1, while height
    // 0.6 gives 0, a plain sphere.
    float straight = std::max(h - 2 * r, 0.f);  // between the centres of the caps
    switch (_direction) {
        case 0:
            return new btCapsuleShapeX(r, straight);
        case 2:
            return new btCapsuleShapeZ(r, straight);
        default:
            return new btCapsuleShape(r, straight);
    }
}
float CapsuleCollider::Volume(Vec3 scale) const {
    Vec3 s = Abs(scale);
    float r = Pos(_radius * CrossMax(s, _direction));
    float straight = std::max(_height * s[_direction] - 2 * r, 0.f);
    // A cylinder plus the two caps as one sphere: r 0.5 and straight 1 give about 1.309.
    return kPi * r * r * (straight + 4.f / 3.f * r);
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}
btCollisionShape* BoxCollider::CreateShape(Vec3 scale) const {
    // Bullet takes half extents, so the full edge lengths are halved here.
    Vec3 h = glm::max(Abs(_size * scale) * 0.5f, Vec3(kMinExtent));
    return InnerMargin(new btBoxShape(btVector3(h.x, h.y, h.z)), std::min({h.x, h.y, h.z}));
}
float BoxCollider::Volume(Vec3 scale) const {
    Vec3 e = Abs(_size * scale);
    return Pos(e.x) * Pos(e.y) * Pos(e.z);
}

void CylinderCollider::SetSize(float radius, float height) {
    _radius = radius;
    _height = height;
    ShapeChanged();
}
btCollisionShape* CylinderCollider::CreateShape(Vec3 scale) const {
    Vec3 s = Abs(scale);
    float r = Pos(_radius * CrossMax(s, 1));
    // Half the height for Bullet; Volume below uses the full one.
    float h = Pos(_height * s.y * 0.5f);
    return InnerMargin(new btCylinderShape(btVector3(r, h, r)), std::min(r, h));
}
float CylinderCollider::Volume(Vec3 scale) const {
    Vec3 s = Abs(scale);
    float r = Pos(_radius * CrossMax(s, 1));
    return kPi * r * r * Pos(_height * s.y);
}

void ConeCollider::SetSize(float radius, float height) {
    _radius = radius;
    _height = height;
    ShapeChanged();
}
btCollisionShape* ConeCollider::CreateShape(Vec3 scale) const {
    Vec3 s = Abs(scale);
    // Unlike the cylinder, btConeShape takes the full height.
    auto* cone = new btConeShape(Pos(_radius * CrossMax(s, 1)), Pos(_height * s.y));
    cone->setMargin(kOuterMargin);
    return cone;
}
float ConeCollider::Volume(Vec3 scale) const {
    Vec3 s = Abs(scale);
    float r = Pos(_radius * CrossMax(s, 1));
    return kPi * r * r * Pos(_height * s.y) / 3.f;
}

void HullCollider::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}
btCollisionShape* HullCollider::CreateShape(Vec3 scale) const {
    // Without points a tiny sphere stands in, so that the caller still gets a usable shape.
    if (_points.empty()) return new btSphereShape(kMinExtent);
    auto* hull = new btConvexHullShape();
    for (const Vec3& p : _points) hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
    hull->setMargin(kOuterMargin);
    // The points were added with false, which puts off the bounds; one pass here covers them all,
    // after the margin that the bounds include.
    hull->recalcLocalAabb();
    return hull;
}
float HullCollider::Volume(Vec3 scale) const {
    // The bounding box: only weights the centre of mass.
    if (_points.empty()) return kMinExtent;
    Vec3 lo = _points[0] * scale, hi = lo;
    for (const Vec3& p : _points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    Vec3 e = hi - lo;
    // A flat set of points has an edge of 0, which Pos raises so that the weight stays above zero.
    return Pos(e.x) * Pos(e.y) * Pos(e.z);
}

// ---- reports ----

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace engine
