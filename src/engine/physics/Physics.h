#pragma once
// The scene's physics: settings, filters and queries. The simulation plugs itself into the engine's frame
// the first time a body or collider is switched on: each physics step it advances every body (in creation
// order), writes the poses back, and then delivers the step's contacts, sorted by the creation ids of the
// two colliders, to the components of each collider's object and of its body's object. Only contacts that
// some component there still listens for (see Component::ListensForContacts) are tracked.
//
// Which pairs meet: a trigger meets any collider unless both are static (so a static trigger sees kinematic
// bodies too); solid colliders collide when at least one of them is on a dynamic body. Colliders of one
// body never meet each other. The layer matrix and ignored pairs apply to both kinds. Contacts are read
// after the step; exits follow the rules in Collider.h.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

namespace Physics {

inline constexpr float kMaxQueryDistance = 1e6f;  ///< Metres; longer rays are cut to this.

/// m/s², (0, -9.81, 0) by default.
Vec3 Gravity();
void SetGravity(Vec3 gravity);

/// Whether colliders on layers a and b meet (both orders); all pairs meet by default.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
/// Whether these two colliders meet, whatever their layers. Forgotten when either is destroyed.
void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);

/// The closest collider the ray meets within maxDistance. direction need not be unit length.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
             uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
/// Every collider the ray meets, nearest first (ties by creation id), once each.
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kMaxQueryDistance,
                                   uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
/// Like Raycast, for a sphere of the given radius swept along the ray; point is where the sphere touches.
bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
/// Every collider that touches or lies inside the sphere, in creation order.
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
/// The same into out, which is cleared first and keeps its capacity: a caller that keeps it allocates
/// nothing once it has held its largest result.
void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Collide);

/// Advances the simulation by dt seconds and queues its contacts; then delivers them. The engine calls the
/// two halves each physics step; benchmarks and tools without an engine loop may call this.
void Simulate(float dt);
/// A digest of every body's pose and velocity, in creation order, for determinism checks.
uint64_t StateHash();

}  // namespace Physics
}  // namespace engine
