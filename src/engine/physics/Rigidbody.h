#pragma once
// A simulated body. Its shape is every enabled solid collider on its object and below it (up to the next
// body down), so one body can be built of several colliders. The body follows its transform: any write to
// the transform or a move of a parent teleports it (keeping its velocity), and after each step the
// simulated pose is written back. Velocities are world-space; angular velocity is in radians per second.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;

/// How AddForce and AddTorque interpret their vector.
enum class ForceMode : uint8_t {
    Force,           ///< N, spread over the step: dv = F / m * dt.
    Acceleration,    ///< m/s², spread over the step, mass ignored: dv = a * dt.
    Impulse,         ///< N·s, at once: dv = J / m.
    VelocityChange,  ///< m/s, at once, mass ignored: dv = v.
};

/// Axis locks, in world axes. Combine with |.
enum RigidbodyConstraints : uint8_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Designer values of a body.
struct RigidbodySettings {
    float mass = 1;             ///< kg, > 0.
    float drag = 0;             ///< 1/s: each step v *= max(0, 1 - drag * dt).
    float angularDrag = 0.05f;  ///< 1/s, the same rule on the angular velocity.
    bool useGravity = true;
    bool isKinematic = false;  ///< Moved only by its transform and MovePosition/MoveRotation.
    uint8_t constraints = kFreezeNone;
    bool continuous = false;  ///< Swept motion, so that a fast body cannot pass through thin colliders.
};

class Rigidbody final : public Component {
public:
    static constexpr const char* kTypeName = "Rigidbody";

    explicit Rigidbody(RigidbodySettings settings = {});
    ~Rigidbody() override;

    float Mass() const { return _settings.mass; }
    void SetMass(float kg);
    float Drag() const { return _settings.drag; }
    void SetDrag(float perSecond) { _settings.drag = perSecond; }
    float AngularDrag() const { return _settings.angularDrag; }
    void SetAngularDrag(float perSecond) { _settings.angularDrag = perSecond; }
    bool UseGravity() const { return _settings.useGravity; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return _settings.isKinematic; }
    /// Switching either way zeroes the velocities.
    void SetKinematic(bool kinematic);
    uint8_t Constraints() const { return _settings.constraints; }
    void SetConstraints(uint8_t constraints);
    bool Continuous() const { return _settings.continuous; }
    void SetContinuous(bool on);

    /// m/s of the centre of mass, world axes.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    /// rad/s about the centre of mass, world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    /// Accumulated until the next physics step, then applied once (see ForceMode). Ignored while kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Torque in N·m (or its impulse and velocity forms), world axes.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from position (lowered by upwardsModifier, which lifts the push), falling off linearly
    /// to nothing at radius; a body whose centre of mass is farther than radius is not touched. A radius of
    /// 0 or less pushes every body with the full force.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// For a kinematic body: the pose reached by the end of the next step, moving (and pushing) on the way.
    /// For a dynamic body: a teleport at the next step.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    /// The centre of mass in world space (the mean of the colliders' centres, weighted by volume).
    Vec3 WorldCenterOfMass() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

private:
    friend class PhysicsWorld;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    RigidbodySettings _settings;
    // Values held while the simulation has no body for it yet.
    Vec3 _velocity{0};
    Vec3 _angularVelocity{0};
    // Accumulated until the next step.
    Vec3 _accel{0};           ///< m/s²
    Vec3 _deltaV{0};          ///< m/s
    Vec3 _torque{0};          ///< N·m, turned into rad/s² with the inverse inertia
    Vec3 _angularAccel{0};    ///< rad/s²
    Vec3 _angularImpulse{0};  ///< N·m·s
    Vec3 _angularDeltaV{0};   ///< rad/s
    Vec3 _movePosition{0};
    Quat _moveRotation{1, 0, 0, 0};
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;

    // Simulation state, owned by PhysicsWorld.
    btRigidBody* _bt = nullptr;
    btCompoundShape* _compound = nullptr;
    btCollisionShape* _shape = nullptr;  ///< What _bt uses: _compound, a single collider's shape or an empty one.
    std::vector<Collider*> _solids;      ///< Attached solid colliders by creation id (= compound child order).
    std::vector<Collider*> _attached;    ///< Every attached collider, triggers included.
    Vec3 _com{0};                        ///< Centre of mass in the body's frame (unscaled metres).
    Vec3 _stepVelocity{0};               ///< Velocity going into the last step's solver.
    uint32_t _version = 0;               ///< Transform version last synchronised.
    bool _registered = false;
    bool _dirty = true;  ///< Shape or mass must be rebuilt.
};

}  // namespace engine
