#pragma once
// What a contact or a query reports. These are transient views: the pointers in them are valid during
// the callback or until the end of the frame (destruction is deferred), never longer; keep a Ref instead.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact, seen from the side that receives it.
struct ContactPoint {
    Vec3 point{0};         ///< World position, halfway between the two surfaces.
    Vec3 normal{0};        ///< Unit, pointing from the other collider towards this one.
    float separation = 0;  ///< Metres; negative while the surfaces overlap.
};

/// A solid contact between two colliders, as delivered to one of them (OnCollisionEnter/Stay/Exit).
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      ///< The other collider.
    Rigidbody* rigidbody = nullptr;    ///< The other collider's body, or null when it is static.
    Collider* thisCollider = nullptr;  ///< The receiving side's own collider.
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;      ///< 0 in an exit.
    Vec3 normal{0};            ///< Mean of the contact normals (towards this side), unit or zero.
    Vec3 relativeVelocity{0};  ///< m/s: the other body's velocity minus this one's (0 for static).
    Vec3 impulse{0};           ///< N·s the solver applied to this side during the last step.

    GameObject* gameObject() const;  ///< The other collider's object.
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers : uint8_t { Ignore, Collide };

inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// The result of a ray or sphere cast.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< The collider's body, or null when it is static.
    Vec3 point{0};                   ///< World position of the hit.
    Vec3 normal{0};                  ///< Unit surface normal at the hit, facing the caster.
    float distance = 0;              ///< Metres from the origin along the direction.

    GameObject* gameObject() const;
};

}  // namespace engine
