/*
 * Gives game code plain functions over the one PhysicsWorld, which the first call creates if need
 * be. Settings, filters and queries pass straight through, with arguments reordered and results
 * returned by value where that reads better. Simulate joins the two halves of a physics step for
 * callers that drive it themselves.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

Vec3 Gravity() { return PhysicsWorld::Get().gravity; }
void SetGravity(Vec3 gravity) { PhysicsWorld::Get().gravity = gravity; }

void IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().SetLayerIgnored(a, b, ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().LayerIgnored(a, b); }
void IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    PhysicsWorld::Get().SetPairIgnored(a, b, ignore);
}
bool GetIgnoreCollision(const Collider& a, const Collider& b) { return PhysicsWorld::Get().PairIgnored(a, b); }

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggers triggers) {
    // The last two arguments choose the mode: a single hit and no list asks for the closest only.
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                   QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    // Here the list is given and the single hit is null, so the ray is not cut short at its first
    // hit.
    PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, &hits);
    return hits;
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                QueryTriggers triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, out);
    return out;
}
void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, out);
}

void Simulate(float dt) {
    PhysicsWorld& w = PhysicsWorld::Get();
    // The order matters: the step queues the contact events that the next call hands out.
    w.Simulate(dt);
    w.DeliverContacts();
}

uint64_t StateHash() { return PhysicsWorld::Get().StateHash(); }

}  // namespace engine::Physics
