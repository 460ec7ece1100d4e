/*
 * Holds a body's settings and gathers what game code asks of it until the simulation takes it up.
 * Velocities go straight to the library body when there is one, with a copy kept in the fields for
 * the time before. Forces, torques and target poses only pile up in fields here. Changes of mass,
 * constraints, kinematic or continuous mode are reported to PhysicsWorld while the body is
 * registered.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

Rigidbody::Rigidbody(RigidbodySettings settings) : _settings(settings) {
    // The floor keeps the divisions by mass in AddForce finite: a mass of 0 or -5 becomes 1e-6.
    _settings.mass = std::max(_settings.mass, 1e-6f);
}

Rigidbody::~Rigidbody() {
    if (_registered) PhysicsWorld::Get().RemoveBody(*this, false);
}

void Rigidbody::OnEnabled() { PhysicsWorld::Get().AddBody(*this); }
void Rigidbody::OnDisabled() {
    if (_registered) PhysicsWorld::Get().RemoveBody(*this, true);
}
void Rigidbody::OnDestroyed() {
    if (_registered) PhysicsWorld::Get().RemoveBody(*this, true);
}

void Rigidbody::SetMass(float kg) {
    _settings.mass = std::max(kg, 1e-6f);
    if (_registered) PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    _settings.useGravity = on;
    // A sleeping body would otherwise stay hanging where it is after gravity comes back.
    if (on) WakeUp();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Without this return, setting the same value again would wipe the velocities and pending
    // forces.
    if (kinematic == _settings.isKinematic) return;
    _settings.isKinematic = kinematic;
    _velocity = _angularVelocity = Vec3(0);
    if (_bt) {
        _bt->setLinearVelocity(btVector3(0, 0, 0));
        _bt->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Pushes gathered before the switch must not act after it.
    _accel = _deltaV = _torque = _angularAccel = _angularImpulse = _angularDeltaV = Vec3(0);
    if (_registered) PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetConstraints(uint8_t constraints) {
    _settings.constraints = constraints & kFreezeAll;
    if (_registered) PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetContinuous(bool on) {
    _settings.continuous = on;
    if (_registered) PhysicsWorld::Get().BodyChanged(*this);
}

Vec3 Rigidbody::Velocity() const { return _bt ? Glm(_bt->getLinearVelocity()) : _velocity; }
Vec3 Rigidbody::AngularVelocity() const { return _bt ? Glm(_bt->getAngularVelocity()) : _angularVelocity; }

void Rigidbody::SetVelocity(Vec3 v) {
    if (_settings.isKinematic) return;
    _velocity = v;
    if (_bt) {
        _bt->setLinearVelocity(Bt(v));
        // Setting zero does not wake a sleeping body.
        if (v != Vec3(0)) _bt->activate(true);
    }
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (_settings.isKinematic) return;
    _angularVelocity = w;
    if (_bt) {
        _bt->setAngularVelocity(Bt(w));
        if (w != Vec3(0)) _bt->activate(true);
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (_settings.isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            // Divided by the mass at the time of the call, so a later SetMass does not rescale it:
            // 10 N on 2 kg adds 5 m/s².
            _accel += force / _settings.mass;
            break;
        case ForceMode::Acceleration:
            _accel += force;
            break;
        case ForceMode::Impulse:
            _deltaV += force / _settings.mass;
            break;
        case ForceMode::VelocityChange:
            _deltaV += force;
            break;
    }
    if (_bt && force != Vec3(0)) _bt->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (_settings.isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            _angularAccel += torque;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularDeltaV += torque;
            break;
    }
    if (_bt && torque != Vec3(0)) _bt->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    // Distance and direction are both taken from the lowered centre, so the modifier also changes
    // the falloff. With force 100, radius 10 and distance 4, the falloff is 0.6 and the push 60.
    Vec3 center = position - Vec3(0, upwardsModifier, 0);
    Vec3 d = WorldCenterOfMass() - center;
    float dist = glm::length(d);
    float falloff = 1;
    if (radius > 0) {
        if (dist > radius) return;
        falloff = 1 - dist / radius;
    }
    // At the centre itself there is no direction to normalise, so the push goes straight up.
    Vec3 dir = dist > 1e-5f ? d / dist : Vec3(0, 1, 0);
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    _movePosition = position;
    _hasMovePosition = true;
    // The true argument forces activation, which Bullet otherwise skips for kinematic objects.
    if (_bt) _bt->activate(true);
}

void Rigidbody::MoveRotation(Quat rotation) {
    _moveRotation = glm::normalize(rotation);
    _hasMoveRotation = true;
    if (_bt) _bt->activate(true);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    if (_bt) return Glm(_bt->getCenterOfMassPosition());
    const Transform& t = transform();
    // Before a library body exists the pose comes from the transform; _com starts at zero, which
    // gives the object's position.
    return t.Position() + t.Rotation() * _com;
}

bool Rigidbody::IsSleeping() const { return _bt && _bt->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!_bt || _settings.isKinematic) return;
    _bt->setLinearVelocity(btVector3(0, 0, 0));
    _bt->setAngularVelocity(btVector3(0, 0, 0));
    _bt->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_bt) _bt->activate(true);
}

}  // namespace engine
