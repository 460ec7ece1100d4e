/*
 * Keeps a Bullet world in step with the scene's bodies and colliders and turns its contact
 * manifolds into enter, stay and exit callbacks. Changes are only noted at first, in _pending,
 * _dirtyBodies and _reattach; Sync carries them out at the start of a step or a query. Simulate
 * then integrates forces, steps Bullet, writes poses back to the transforms and gathers contacts,
 * which DeliverContacts hands to components. Solid colliders become shapes of their body, while
 * triggers and static colliders get a collision object of their own. Lists sorted by creation id
 * keep the results independent of the order in which things were switched on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// What a library object stands for (its user index); the user pointer is the Collider or the Rigidbody.
enum : int { kProbe = 0, kLone = 1, kBody = 2 };

constexpr float kTouching = 0.01f;     // metres of separation under which a manifold point counts as contact
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
constexpr float kPoseEpsilon = 1e-5f;

// These four convert between the engine's types and Bullet's. The engine's quaternion takes w
// first and Bullet's takes it last, so the order of the components differs between BtQ and GlmQ.
btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion BtQ(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat GlmQ(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
Vec3 AbsScale(Vec3 s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }
bool Near(Vec3 a, Vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kPoseEpsilon))); }
// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle between them, so the tolerance lets through turns of up to about half a degree.
bool Near(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1 - kPoseEpsilon; }
bool IsIdentity(Quat q) { return Near(q, Quat(1, 0, 0, 0)); }

PhysicsWorld* gWorld = nullptr;

// Needs v sorted by Id and keeps it so. Inserting an element that is already there does nothing,
// so callers need not check first.
template <class T>
void InsertById(std::vector<T*>& v, T* x) {
    auto it = std::lower_bound(v.begin(), v.end(), x, [](const T* a, const T* b) { return a->Id() < b->Id(); });
    if (it == v.end() || *it != x) v.insert(it, x);
}
// Searches from the front, and closes the gap rather than swapping in the last element, because
// the order by Id must survive. A missing value is ignored.
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// The collider of an object that has exactly one (lone, or a body made of one shape), else null.
Collider* SingleOf(const btCollisionObject* o) {
    // The answer lets needsCollision filter a whole object by one collider. A compound gives null,
    // since its children may differ in layer and ignored pairs; ShapePairAllowed filters those one
    // by one.
    if (o->getUserIndex() == kLone) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kBody && !o->getCollisionShape()->isCompound()) return PhysicsWorld::ColliderOf(o, -1);
    return nullptr;
}

bool IsTriggerObject(const btCollisionObject* o) {
    return o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

// Child pairs of compound shapes: every shape's user pointer is its collider.
bool ShapePairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const Collider*>(s0->getUserPointer());
    auto* b = static_cast<const Collider*>(s1->getUserPointer());
    // Lets the pair through when a shape carries no collider, as there is nothing to filter by.
    if (!a || !b || !gWorld) return true;
    return !gWorld->Filtered(*a, *b);
}

// Two touching colliders use the mean of their materials.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
    // Inside a compound the wrapper holds the child shape, so the materials are those of the
    // colliders that really touch. Bullet calls this only for objects with
    // CF_CUSTOM_MATERIAL_CALLBACK, which MakeLoneObject and ApplyBodyFlags set.
    auto* a = static_cast<const Collider*>(w0->getCollisionShape()->getUserPointer());
    auto* b = static_cast<const Collider*>(w1->getCollisionShape()->getUserPointer());
    if (a && b) {
        cp.m_combinedFriction = 0.5f * (a->Material().friction + b->Material().friction);
        cp.m_combinedRestitution = 0.5f * (a->Material().bounciness + b->Material().bounciness);
    }
    return true;
}

class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // Asked for every overlapping pair on every step, so filter changes act at once.
    bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
        if (!o0->isActive() && !o1->isActive()) return false;  // nothing moved: the manifold stands
        Rigidbody* b0 = PhysicsWorld::BodyOf(o0);
        Rigidbody* b1 = PhysicsWorld::BodyOf(o1);
        // Neither side belongs to a body, so both are static.
        if (!b0 && !b1) return false;
        // A trigger riding on a body would otherwise meet that body's own solids.
        if (b0 == b1) return false;
        if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) {
            // Kinematic and static objects cannot be pushed, so a solid pair needs a dynamic side.
            // Triggers skip this test: a kinematic body entering a static trigger counts.
            bool dynamic0 = b0 && !b0->IsKinematic(), dynamic1 = b1 && !b1->IsKinematic();
            if (!dynamic0 && !dynamic1) return false;
        }
        Collider* c0 = SingleOf(o0);
        Collider* c1 = SingleOf(o1);
        // Only when both sides stand for one collider can the whole pair be refused here.
        if (c0 && c1 && gWorld->Filtered(*c0, *c1)) return false;
        return true;
    }
};

// Two spheres whose bounds overlap hold a contact manifold only while they touch or have just parted. In a
// packed crowd each figure's bounds overlap a score of others', and a manifold for every such pair (the
// library's own sphere pair makes one at once) would hold megabytes; the point and the normal are the same.
class SpherePair final : public btActivatingCollisionAlgorithm {
public:
    SpherePair(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* w0,
               const btCollisionObjectWrapper* w1)
        : btActivatingCollisionAlgorithm(info, w0, w1) {}
    // The manifold belongs to the dispatcher, so it must go back there when the pair ends.
    ~SpherePair() override {
        if (_manifold) m_dispatcher->releaseManifold(_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        const btScalar r0 = static_cast<const btSphereShape*>(w0->getCollisionShape())->getRadius();
        const btScalar r1 = static_cast<const btSphereShape*>(w1->getCollisionShape())->getRadius();
        // Points from the second sphere to the first, the direction Bullet expects for a normal on
        // B.
        const btVector3 apart = w0->getWorldTransform().getOrigin() - w1->getWorldTransform().getOrigin();
        const btScalar length = apart.length();
        // A moving kinematic sphere keeps the dynamic ones whose bounds it overlaps awake through its
        // manifold, touching or not: such a pair keeps one throughout.
        const bool kinematic =
            w0->getCollisionObject()->isKinematicObject() || w1->getCollisionObject()->isKinematicObject();
        if (kinematic && !_manifold)
            _manifold = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        if (length > r0 + r1 + out->m_closestPointDistanceThreshold) {
            // Apart: the points kept for warm starting age out, and an empty manifold goes back.
            if (!_manifold) return;
            // The refresh works on the manifold set here and drops points that have drifted apart.
            // When the last one is gone the manifold is released, unless a kinematic sphere takes
            // part.
            out->setPersistentManifold(_manifold);
            out->refreshContactPoints();
            if (_manifold->getNumContacts() == 0 && !kinematic) {
                m_dispatcher->releaseManifold(_manifold);
                _manifold = nullptr;
            }
            return;
        }
        if (!_manifold) _manifold = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        out->setPersistentManifold(_manifold);
        // Two spheres with the same centre have no direction between them; a fixed axis avoids a
        // division by zero.
        const btVector3 normalOnB = length > SIMD_EPSILON ? apart / length : btVector3(1, 0, 0);
        // The point lies on the second sphere's surface and the distance is negative in overlap:
        // radii of 0.5 and centres 0.9 apart give -0.1.
        out->addContactPoint(normalOnB, w1->getWorldTransform().getOrigin() + r1 * normalOnB, length - (r0 + r1));
        out->refreshContactPoints();
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // 1 means no impact before the end of the step.
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold) manifolds.push_back(_manifold);
    }

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override {
            // The dispatcher frees an algorithm through its own allocator, so the memory has to
            // come from there, with placement new on top.
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SpherePair));
            return new (memory) SpherePair(info, w0, w1);
        }
    };

private:
    btPersistentManifold* _manifold = nullptr;
};

// Pairs of two static colliders never matter.
class OverlapFilter final : public btOverlapFilterCallback {
public:
    // BodyOf gives the owning body for a trigger that rides on one and null for a static collider.
    // A collider's _body must therefore be set before its object enters the world, as Attach does,
    // or the pair would be refused when it first overlaps.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return PhysicsWorld::BodyOf(o0) || PhysicsWorld::BodyOf(o1);
    }
};

// Object-level acceptance for queries: a body passes when any of its colliders would.
bool QueryObject(const btCollisionObject* o, uint32_t mask, QueryTriggers triggers) {
    if (o->getUserIndex() == kLone)
        return PhysicsWorld::QueryAccepts(*static_cast<Collider*>(o->getUserPointer()), mask, triggers);
    if (o->getUserIndex() == kBody) {
        auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
        (void)rb;
        // Refusing the body here would hide children that do match; addSingleResult checks the
        // collider that was hit.
        return true;  // children are filtered one by one
    }
    return false;
}

// Collects the hits of one ray. With all set it stores each accepted hit, otherwise it keeps the
// closest in best. The caller fills in the fields before the test, and length must be the distance
// between from and to, since hits arrive as fractions of it.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<RaycastHit>* all;
    RaycastHit best;
    Vec3 from, to;
    float length;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet reports the child's index in m_triangleIndex; a plain shape has no
        // such info and gets -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray at its length, so a collider that is
        // filtered out does not hide those behind it.
        if (!c || !PhysicsWorld::QueryAccepts(*c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.collider = c;
        h.rigidbody = c->AttachedRigidbody();
        // A fraction of 0.25 on a ray of length 10 is a hit 2.5 from the origin.
        h.point = from + (to - from) * float(r.m_hitFraction);
        // Normalising a zero vector would give NaN, so such a normal stays zero.
        h.normal = glm::length(Glm(n)) > 0 ? glm::normalize(Glm(n)) : Vec3(0);
        h.distance = length * float(r.m_hitFraction);
        if (all) {
            all->push_back(h);
            // The fraction stays as it was, so that farther colliders are still reported.
            return m_closestHitFraction;
        }
        // Shortens the ray to this hit, so that what follows can only be nearer.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = h;
        return r.m_hitFraction;
    }
};

// The counterpart of RayCallback for a swept sphere. It keeps the closest hit only, and the hit
// flag tells the caller whether best was filled.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    RaycastHit best;
    bool hit = false;
    float length;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
        if (!c || !PhysicsWorld::QueryAccepts(*c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // As with the ray, the smaller fraction cuts off whatever lies farther along the sweep.
        m_closestHitFraction = r.m_hitFraction;
        best.collider = c;
        best.rigidbody = c->AttachedRigidbody();
        // Despite its name the point is in world space for convex sweeps, so it needs no
        // transform.
        best.point = Glm(r.m_hitPointLocal);
        best.normal = glm::length(Glm(n)) > 0 ? glm::normalize(Glm(n)) : Vec3(0);
        best.distance = length * float(r.m_hitFraction);
        hit = true;
        return r.m_hitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    const btCollisionObject* probe;
    std::vector<Collider*>* out;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap: near, but not touching the probe.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the probe has to be looked for.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        // One collider can yield several contact points; the search keeps it in the list once.
        if (c && PhysicsWorld::QueryAccepts(*c, mask, triggers) && std::find(out->begin(), out->end(), c) == out->end())
            out->push_back(c);
        return 0;
    }
};

}  // namespace

// Holds the whole library world, so that it can be thrown away in one go. The order of the members
// matters: they are built from top to bottom and destroyed in reverse, so the configuration,
// dispatcher, broadphase and solver exist before the world that uses them and outlast it.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    SpherePair::CreateFunc spherePairs;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    OverlapFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape empty;
    btSphereShape probeSphere{1};
    btCollisionObject probe;
};

// ---- set-up ----

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive any static destruction order at process exit.
    if (!gWorld) gWorld = new PhysicsWorld();
    return *gWorld;
}

PhysicsWorld* PhysicsWorld::IfExists() { return gWorld; }

PhysicsWorld::PhysicsWorld() {
    // One word of 32 bits per layer, with all bits set: every layer meets every other at first.
    _layerMask.fill(~0u);
    // These callbacks are global to Bullet rather than part of one world, so they survive
    // StartAfresh and are set only here.
    gCompoundChildShapePairCallback = ShapePairAllowed;
    gCompoundCompoundChildShapePairCallback = ShapePairAllowed;
    gContactAddedCallback = ContactAdded;
    StartAfresh();
}

void PhysicsWorld::ResetContactBuffers() {
    // Fresh buffers, not cleared ones: a crowd of hundreds leaves them megabytes deep, and a cleared vector
    // keeps its capacity into every later scene.
    constexpr size_t kContacts = 1024;  // a level's ordinary load; a big fight grows them for its own scene
    // Swapping with an empty temporary frees the old storage at once, as the temporary dies at the
    // end of the statement.
    std::vector<Contact>().swap(_tracked);
    std::vector<Touch>().swap(_touches);
    std::vector<Event>().swap(_events);
    std::vector<Contact>().swap(_exits);
    std::vector<Contact>().swap(_ending);
    _tracked.reserve(kContacts);
    _touches.reserve(kContacts);
    _events.reserve(kContacts);
    // Room for 64 exits, since few contacts end in one step compared with those that last.
    _exits.reserve(kContacts / 16);
    _ending.reserve(kContacts / 16);
}

void PhysicsWorld::CreateLibraryWorld() {
    // Cleared together with its owner, so that it does not point into the destroyed world while
    // the new one is built.
    _world = nullptr;
    _bt.reset();  // first, so that the new one takes the old one's memory
    _bt = std::make_unique<Bullet>();
    _world = &_bt->world;
    // Replaces Bullet's algorithm for sphere against sphere only; other shape pairs keep the
    // library's own.
    _bt->dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &_bt->spherePairs);
    _world->setGravity(btVector3(0, 0, 0));  // gravity is ours, with the drag
    _world->getPairCache()->setOverlapFilterCallback(&_bt->filter);
    // Bullet then refreshes only the bounds of active objects. Code that places or moves a
    // sleeping static object must therefore call updateSingleAabb itself, as MakeLoneObject and
    // FollowTransforms do.
    _world->setForceUpdateAllAabbs(false);
    _bt->probe.setCollisionShape(&_bt->probeSphere);
    // The probe is not added to the world; OverlapSphere passes it to the contact test by hand.
    // Its index makes ColliderOf and BodyOf return null for it.
    _bt->probe.setUserIndex(kProbe);
}

void PhysicsWorld::Install() {
    // The engine forgets its systems when it shuts down; the world is then empty, and plugs itself in again
    // when the next body or collider comes. While our own systems run, they are plainly still there.
    if (_inStep || _delivering) return;
    // The old registrations go first, so that a world that fills up again while the engine still
    // holds its systems does not step twice per frame.
    Engine::RemoveSystem(_systemSimulate);
    Engine::RemoveSystem(_systemContacts);
    _systemSimulate = Engine::AddSystem(Phase::PhysicsSimulate, 0, [this](float dt) { Simulate(dt); });
    _systemContacts = Engine::AddSystem(Phase::PhysicsContacts, 0, [this](float) { DeliverContacts(); });
    // An empty world starts afresh, so that a scene built again simulates exactly as it did the first
    // time (the library's pair order depends on its history).
    if (!_fresh) StartAfresh();
    // From now on the world has history, so the next time it is found empty it gets replaced.
    _fresh = false;
}

// Throws away all library state. No body or collider may still be in the world, since their Bullet
// objects point into the old one. The layer matrix and the ignored pairs are kept.
void PhysicsWorld::StartAfresh() {
    ResetContactBuffers();
    CreateLibraryWorld();
    _fresh = true;
}

void PhysicsWorld::AfterRemoval() {
    // The scene's last body or collider is gone (a scene switch, mostly): let go of what its crowds made the
    // library and the contact lists grow to now, before the switch hands freed memory back, rather than
    // when the next scene's first collider arrives. Events still queued wait for their delivery.
    if (!_bodies.empty() || !_colliders.empty() || _fresh || _inStep || _delivering || !_events.empty() ||
        !_ending.empty())
        return;
    // The checks above matter for memory as well: a step or a delivery in progress, and
    // EndContactsOf with entries in _ending, still read the buffers that this replaces.
    StartAfresh();
}

PhysicsWorld::~PhysicsWorld() = default;

// ---- lookups ----

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    // Maps a Bullet object, and for compounds the index of a child, back to a collider. A child
    // index equals an index into _solids, because RebuildBody adds the children in that order. A
    // compound with an index of -1, a body without solids and the query probe give null.
    switch (o->getUserIndex()) {
        case kLone:
            return static_cast<Collider*>(o->getUserPointer());
        case kBody: {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            // _compound can outlive its use when a body goes back to a single shape, so it counts
            // only while it is the current shape.
            if (rb->_compound && rb->_shape == rb->_compound) {
                if (childIndex >= 0 && childIndex < int(rb->_solids.size())) return rb->_solids[childIndex];
                return nullptr;
            }
            return rb->_solids.size() == 1 ? rb->_solids[0] : nullptr;
        }
        default:
            return nullptr;
    }
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case kLone:
            // Null for a static collider; for a trigger it is the body it rides on.
            return static_cast<Collider*>(o->getUserPointer())->_body;
        case kBody:
            return static_cast<Rigidbody*>(o->getUserPointer());
        default:
            return nullptr;
    }
}

bool PhysicsWorld::QueryAccepts(const Collider& c, uint32_t mask, QueryTriggers triggers) {
    if (c.IsTrigger() && triggers == QueryTriggers::Ignore) return false;
    // A collider on layer 3 passes when bit 3 of the mask is set, that is the value 8.
    return mask & (1u << (c.gameObject().Layer() & 31));
}

Rigidbody* PhysicsWorld::FindOwner(Collider& c) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. A body that is
    // switched off is not registered and is passed over in favour of one farther up.
    for (Transform* t = &c.transform(); t; t = t->Parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->_registered) return rb;
    return nullptr;
}

// ---- filters ----

void PhysicsWorld::SetLayerIgnored(int a, int b, bool ignore) {
    // Wraps the layers into the 32 bits of a word, so 33 means layer 1.
    a &= 31, b &= 31;
    if (LayerIgnored(a, b) == ignore) return;
    if (ignore) {
        // Both rows change together: the matrix has to stay symmetric, since Filtered asks in
        // whichever order the pair comes.
        _layerMask[a] &= ~(1u << b);
        _layerMask[b] &= ~(1u << a);
    } else {
        _layerMask[a] |= 1u << b;
        _layerMask[b] |= 1u << a;
    }
    // Any object may be on these layers, so the cached contacts of all pairs are dropped.
    CleanAllPairs();
}

void PhysicsWorld::SetPairIgnored(const Collider& a, const Collider& b, bool ignore) {
    // The smaller id comes first, so colliders 9 and 4 share the key (4, 9) in either order.
    std::pair<uint64_t, uint64_t> k{std::min(a.Id(), b.Id()), std::max(a.Id(), b.Id())};
    // The position found serves the test, the insertion and the removal alike, and keeps the list
    // sorted for the binary search in PairIgnored.
    auto it = std::lower_bound(_ignoredPairs.begin(), _ignoredPairs.end(), k);
    bool present = it != _ignoredPairs.end() && *it == k;
    if (ignore == present) return;
    if (ignore)
        _ignoredPairs.insert(it, k);
    else
        _ignoredPairs.erase(it);
    // Contacts already computed between them are dropped, so the change acts on the next step.
    if (a._registered) CleanPairsOf(const_cast<Collider&>(a));
    // Each side is cleaned if it is in the simulation; the key itself is stored for unregistered
    // colliders too, and so survives switching them off and on.
    if (b._registered) CleanPairsOf(const_cast<Collider&>(b));
}

void PhysicsWorld::ForgetIgnoredPairsOf(const Collider& c) {
    uint64_t id = c.Id();
    // Called when a collider is destroyed, so that keys of dead ids do not pile up.
    std::erase_if(_ignoredPairs, [id](const auto& p) { return p.first == id || p.second == id; });
}

bool PhysicsWorld::PairIgnored(const Collider& a, const Collider& b) const {
    // Filtered runs for many pairs in each step, so the common case of no ignored pairs leaves at
    // once.
    if (_ignoredPairs.empty()) return false;
    std::pair<uint64_t, uint64_t> k{std::min(a.Id(), b.Id()), std::max(a.Id(), b.Id())};
    return std::binary_search(_ignoredPairs.begin(), _ignoredPairs.end(), k);
}

bool PhysicsWorld::Filtered(const Collider& a, const Collider& b) const {
    return LayerIgnored(a.gameObject().Layer(), b.gameObject().Layer()) || PairIgnored(a, b);
}

void PhysicsWorld::CleanPairsOf(Collider& c) {
    // A solid has no object of its own, so the pairs of its whole body are cleaned, including
    // those of its sibling colliders. A collider still waiting to be attached may have neither and
    // needs nothing.
    btCollisionObject* o = c._object ? c._object : (c._body ? c._body->_bt : nullptr);
    if (o && o->getBroadphaseHandle())
        _world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &_bt->dispatcher);
}

void PhysicsWorld::CleanAllPairs() {
    // Cleaning drops the cached algorithm and manifold of a pair but keeps the pair, so the next
    // step computes its contact anew under the current filters.
    auto& objects = _world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getBroadphaseHandle())
            _world->getPairCache()->cleanProxyFromPairs(objects[i]->getBroadphaseHandle(), &_bt->dispatcher);
}

// ---- registration ----

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb._registered) return;
    // Must come before the insertions below: Install may replace the library world, which is
    // allowed only while nothing is registered.
    if (_bodies.empty() && _colliders.empty()) Install();
    rb._registered = true;
    rb._dirty = true;
    InsertById(_bodies, &rb);
    // The Bullet body does not exist yet; RebuildBody creates it at the next synchronisation.
    InsertById(_dirtyBodies, &rb);
    // Colliders already switched on below it may belong to it now.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(false))
        if (c->_registered && !c->_pending) {
            c->_pending = true;
            _pending.push_back(c);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool /*deliver*/) {
    if (!rb._registered) return;
    rb._registered = false;
    EraseValue(_bodies, &rb);
    EraseValue(_dirtyBodies, &rb);
    if (rb._bt) {
        // Before the removal, while the pairs that name the neighbours still exist.
        WakeTouching(rb._bt);
        // The velocities move to the component, and RebuildBody puts them into the new Bullet
        // body, so a body switched off and on again keeps its motion.
        rb._velocity = Glm(rb._bt->getLinearVelocity());
        rb._angularVelocity = Glm(rb._bt->getAngularVelocity());
        _world->removeRigidBody(rb._bt);
        delete rb._bt;
        rb._bt = nullptr;
    }
    // Deleted after the Bullet body that used it. The child shapes belong to their colliders and
    // are left alone.
    delete rb._compound;
    rb._compound = nullptr;
    rb._shape = nullptr;
    // Its colliders go to the next body up, or become static, at the next synchronisation.
    for (Collider* c : rb._attached) {
        c->_body = nullptr;
        // A trigger's own object was flagged as kinematic for this body, so it is made afresh when
        // the collider is attached again.
        if (c->_object) DestroyLoneObject(*c);
        if (!c->_pending) {
            c->_pending = true;
            _pending.push_back(c);
        }
    }
    rb._attached.clear();
    rb._solids.clear();
    AfterRemoval();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._registered) return;
    if (_bodies.empty() && _colliders.empty()) Install();
    c._registered = true;
    // Noted now, so that FollowTransforms does not take the present layer for a change.
    c._layer = c.gameObject().Layer();
    InsertById(_colliders, &c);
    if (!c._pending) {
        c._pending = true;
        _pending.push_back(&c);
    }
}

void PhysicsWorld::RemoveCollider(Collider& c, bool deliver) {
    if (!c._registered) return;
    c._registered = false;  // first: the exits below go to the others only
    // Ends the contacts while the collider's pointers and counts are still in place.
    EndContactsOf(c, deliver);
    if (c._pending) {
        // A removed collider must not stay in the queue, or ProcessPending would attach it again,
        // perhaps after its destruction.
        EraseValue(_pending, &c);
        c._pending = false;
    }
    Detach(c);
    EraseValue(_colliders, &c);
    // Only after Detach, because the Bullet object or the body still used the shape until then.
    delete c._shape;
    c._shape = nullptr;
    AfterRemoval();
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    if (!c._registered) return;
    // Re-attaching builds the shape anew and rebuilds its body.
    Detach(c);
    // With _shape null, Attach measures the scale again and builds a new one. The tracked contacts
    // are left alone, so a pair that still touches afterwards gets a stay rather than an exit and
    // an enter.
    delete c._shape;
    c._shape = nullptr;
    if (!c._pending) {
        c._pending = true;
        _pending.push_back(&c);
    }
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb._registered) return;
    rb._dirty = true;
    // Several changes before the next synchronisation lead to one rebuild, since InsertById
    // ignores a repeat.
    InsertById(_dirtyBodies, &rb);
}

// Takes a collider out of the library world at once, whether it has its own object or is part of a
// body. Callers may delete its shape right afterwards, so no Bullet object may still refer to it
// on return. Does nothing for a collider that is not attached.
void PhysicsWorld::Detach(Collider& c) {
    if (c._object) DestroyLoneObject(c);
    if (Rigidbody* rb = c._body) {
        EraseValue(rb->_attached, &c);
        auto it = std::find(rb->_solids.begin(), rb->_solids.end(), &c);
        if (it != rb->_solids.end()) {
            rb->_solids.erase(it);
            // Take the shape out now (it is about to go); the body is rebuilt at the next synchronisation.
            if (rb->_compound && rb->_shape == rb->_compound) rb->_compound->removeChildShape(c._shape);
            if (rb->_bt && (rb->_shape == c._shape || rb->_shape == rb->_compound)) {
                // Neighbours may have rested on this part, and the body itself may have rested on
                // it, so both are woken.
                WakeTouching(rb->_bt);
                rb->_bt->activate(true);
                _world->removeRigidBody(rb->_bt);
                // A body left with no shape stays out of the library world until its rebuild puts it back:
                // queries would not find it anyway, and each removal walks every pair of the world.
                if (rb->_shape == c._shape) rb->_shape = &_bt->empty;
                // The collider's own shape may be deleted next, so the body must stop pointing at
                // it here rather than at the rebuild.
                rb->_bt->setCollisionShape(rb->_shape);
                if (rb->_shape != &_bt->empty)
                    _world->addRigidBody(rb->_bt, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
            }
            // Mass centre, inertia and child order still describe the old set of solids until the
            // rebuild.
            rb->_dirty = true;
            InsertById(_dirtyBodies, rb);
        }
        c._body = nullptr;
    }
}

// Puts a collider in its place in the simulation: its shape, its owning body, and then either a
// seat among the body's solids or an object of its own. It may be called for a collider that is
// already attached, since Detach comes first.
void PhysicsWorld::Attach(Collider& c) {
    Detach(c);
    Transform& t = c.transform();
    if (!c._shape) {
        // Kept next to the shape, so that FollowTransforms can tell when the scale has changed and
        // a new shape is due.
        c._scale = AbsScale(t.LossyScale());
        c._shape = c.CreateShape(c._scale);
        c._shape->setUserPointer(&c);
    }
    c._parent = t.Parent();
    c._layer = c.gameObject().Layer();
    Rigidbody* owner = FindOwner(c);
    // Set before MakeLoneObject, which reads it to choose between static and kinematic.
    c._body = owner;
    if (owner) InsertById(owner->_attached, &c);
    if (owner && !c._isTrigger) {
        // Sorted by id, so the children of the compound come in the same order whichever collider
        // was switched on first.
        InsertById(owner->_solids, &c);
        owner->_dirty = true;
        InsertById(_dirtyBodies, owner);
    } else {
        MakeLoneObject(c);
    }
}

void PhysicsWorld::MakeLoneObject(Collider& c) {
    auto* o = new btCollisionObject();
    o->setCollisionShape(c._shape);
    o->setUserPointer(&c);
    o->setUserIndex(kLone);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Bullet still finds contacts for such an object but does not push anything because of them.
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body is moved by that body, so it counts as kinematic and not as static.
    flags |= c._body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->setFriction(c._material.friction);
    o->setRestitution(c._material.bounciness);
    Transform& t = c.transform();
    // The object sits at the collider's world centre, because the shapes are built around the
    // origin.
    o->setWorldTransform(btTransform(BtQ(t.Rotation()), Bt(c.WorldCenter())));
    // A trigger riding on a body moves with it; a static one only when its transform is written.
    o->forceActivationState(c._body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    _world->addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // A static object is put to sleep above, and the step does not refresh the bounds of sleeping
    // objects.
    _world->updateSingleAabb(o);
    c._object = o;
    // The pose is current as of this version; FollowTransforms acts only when the number differs.
    c._version = t.Version();
    InsertById(_lone, &c);
}

// Wakes the objects whose bounds overlap those of o. It walks all pairs of the world, so the cost
// grows with the scene and not with the number of neighbours.
void PhysicsWorld::WakeTouching(btCollisionObject* o) {
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    // An object outside the world has no pairs.
    if (!proxy) return;
    btBroadphasePairArray& pairs = _world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphaseProxy* other = pairs[i].m_pProxy0 == proxy   ? pairs[i].m_pProxy1
                                   : pairs[i].m_pProxy1 == proxy ? pairs[i].m_pProxy0
                                                                 : nullptr;
        // Without the force argument Bullet leaves static and kinematic neighbours as they are and
        // wakes only dynamic ones.
        if (other) static_cast<btCollisionObject*>(other->m_clientObject)->activate();
    }
}

void PhysicsWorld::DestroyLoneObject(Collider& c) {
    WakeTouching(c._object);  // what rested on it must fall
    // Otherwise Simulate would reach for the deleted object when it puts the moved statics back to
    // sleep.
    EraseValue(_movedStatics, &c);
    _world->removeCollisionObject(c._object);
    delete c._object;
    c._object = nullptr;
    EraseValue(_lone, &c);
}

// Builds or refreshes the Bullet body from the component's settings and its solids. Bullet places
// a body by its centre of mass while the engine places it by its transform, so _com holds the
// offset between the two; each pose that crosses the border adds or subtracts it.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    rb._dirty = false;
    Transform& t = rb.transform();
    Vec3 p = t.Position();
    Quat q = t.Rotation();
    Quat qi = glm::inverse(q);

    float total = 0;
    Vec3 com(0);
    for (Collider* c : rb._solids) {
        Transform& ct = c->transform();
        // In the body's frame: with an unrotated body at x = 10 and a collider centre at x = 12,
        // the local position is 2 along x.
        c->_localPosition = qi * (ct.TransformPoint(c->_center) - p);
        c->_localRotation = qi * ct.Rotation();
        c->_version = ct.Version();
        float v = c->Volume(c->_scale);
        // Volumes stand in for mass here: volume 1 at x = 0 and volume 3 at x = 4 put the centre
        // of mass at 12 / 4 = 3.
        com += v * c->_localPosition;
        total += v;
    }
    rb._com = total > 0 ? com / total : Vec3(0);

    btCollisionShape* shape = &_bt->empty;
    // Emptied even if the body ends up with a single shape, so the compound keeps no pointer to a
    // child that may be deleted later.
    if (rb._compound)
        while (rb._compound->getNumChildShapes() > 0)
            rb._compound->removeChildShapeByIndex(rb._compound->getNumChildShapes() - 1);
    // A lone unrotated solid needs no compound. Its offset from the transform is not lost: it
    // equals _com, so placing the body by its mass centre puts the shape in the right place.
    if (rb._solids.size() == 1 && IsIdentity(rb._solids[0]->_localRotation)) {
        shape = rb._solids[0]->_shape;
    } else if (!rb._solids.empty()) {
        if (!rb._compound) rb._compound = new btCompoundShape(true, int(rb._solids.size()));
        // Children are placed relative to the mass centre: with it at x = 3, parts at 0 and 4 go
        // to -3 and 1.
        for (Collider* c : rb._solids)
            rb._compound->addChildShape(btTransform(BtQ(c->_localRotation), Bt(c->_localPosition - rb._com)),
                                        c->_shape);
        shape = rb._compound;
    }
    rb._shape = shape;

    bool kinematic = rb._settings.isKinematic;
    // Bullet takes a mass of 0 as a body that forces cannot move.
    float mass = kinematic ? 0.f : rb._settings.mass;
    btVector3 inertia(0, 0, 0);
    if (!kinematic && !rb._solids.empty()) shape->calculateLocalInertia(mass, inertia);
    // Without a shape there is nothing to compute from, and zero inertia would keep torque from
    // turning the body. The formula is 2/5 m r²: mass 10 gives 1 on each axis.
    if (!kinematic && rb._solids.empty()) inertia = btVector3(mass, mass, mass) * 0.4f * 0.25f;  // a 0.5 m ball

    if (!rb._bt) {
        // No motion state is passed, since WriteBack copies the poses itself. Bullet's damping is
        // 0 because Integrate applies the drag.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        rb._bt = new btRigidBody(info);
        rb._bt->setUserPointer(&rb);
        rb._bt->setUserIndex(kBody);
        rb._bt->setLinearVelocity(Bt(rb._velocity));
        rb._bt->setAngularVelocity(Bt(rb._angularVelocity));
    } else {
        // Taken out while shape and mass change and added again below, because Bullet sets up
        // bounds, pairs and its list of moving bodies at insertion.
        _world->removeRigidBody(rb._bt);
        rb._bt->setCollisionShape(shape);
        rb._bt->setMassProps(mass, inertia);
    }
    ApplyBodyFlags(rb);
    // The transform's position plus the rotated offset of the mass centre; WriteBack undoes this.
    btTransform pose(BtQ(q), Bt(p + q * rb._com));
    rb._bt->setCenterOfMassTransform(pose);
    // Set as well so that a kinematic body does not gain a velocity from the jump between its old
    // pose and this one.
    rb._bt->setInterpolationWorldTransform(pose);
    _world->addRigidBody(rb._bt, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    rb._bt->setGravity(btVector3(0, 0, 0));
    // The pose has just been taken over, so FollowTransforms need not place the body again.
    rb._version = t.Version();
}

// Carries the settings over to the Bullet body. It needs rb._shape and rb._solids to be current,
// for the swept sphere and the surface values, so RebuildBody calls it after choosing the shape.
void PhysicsWorld::ApplyBodyFlags(Rigidbody& rb) {
    btRigidBody* b = rb._bt;
    const RigidbodySettings& s = rb._settings;
    int flags = b->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (s.isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setCollisionFlags(flags);
    // A kinematic body must not fall asleep, or moving it would go unnoticed. A dynamic one that
    // was asleep, or was kinematic until now, starts out active so that the new settings take
    // effect.
    if (s.isKinematic)
        b->forceActivationState(DISABLE_DEACTIVATION);
    else if (b->getActivationState() == DISABLE_DEACTIVATION || b->getActivationState() == ISLAND_SLEEPING)
        b->forceActivationState(ACTIVE_TAG);
    b->setDeactivationTime(0);
    uint8_t k = s.constraints;
    // A factor of 0 freezes an axis, for the solver and, through getLinearFactor, for Integrate as
    // well.
    b->setLinearFactor(
        btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    b->setAngularFactor(
        btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    b->setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (s.continuous && !rb._solids.empty()) {
        btVector3 lo, hi;
        rb._shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // For a cube with 1 m edges the smallest half extent is 0.5: a step that moves it more
        // than 0.25 m sweeps a sphere of radius 0.4 along the path. The floor of 1 mm keeps both
        // values above zero for very thin shapes, as 0 would switch the sweep off.
        float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
        b->setCcdMotionThreshold(smallest * 0.5f);
        b->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        b->setCcdMotionThreshold(0);
        b->setCcdSweptSphereRadius(0);
    }
    if (!rb._solids.empty()) {
        // Only starting values, taken from the solid with the lowest id; ContactAdded sets the
        // real mean for each contact point.
        b->setFriction(rb._solids[0]->_material.friction);
        b->setRestitution(rb._solids[0]->_material.bounciness);
    }
}

// ---- the step ----

void PhysicsWorld::Sync() {
    // Attaches and rebuilds first, so that the next call finds a Bullet object behind each
    // collider and body it looks at.
    ProcessPending();
    FollowTransforms();
}

void PhysicsWorld::ProcessPending() {
    if (!_pending.empty()) {
        // Deterministic whatever order the switches came in.
        std::sort(_pending.begin(), _pending.end(), [](Collider* a, Collider* b) { return a->Id() < b->Id(); });
        for (size_t i = 0; i < _pending.size(); ++i) {
            Collider* c = _pending[i];
            // Cleared before Attach, so that a later change can queue the collider again.
            c->_pending = false;
            Attach(*c);
        }
        _pending.clear();
    }
    // After the attaching above, which adds to this list: a body that gains five colliders is
    // still rebuilt once.
    for (size_t i = 0; i < _dirtyBodies.size(); ++i)
        if (_dirtyBodies[i]->_registered) RebuildBody(*_dirtyBodies[i]);
    _dirtyBodies.clear();
}

// Notes a child collider that moved within its body: a new scale needs a new shape, a new pose a rebuild.
void PhysicsWorld::UpdateChildPose(Collider& c, Rigidbody& rb) {
    Transform& ct = c.transform();
    c._version = ct.Version();
    // A collider on the body's own object goes wherever the body goes, so a new parent above them
    // does not change its owner.
    bool onBody = &c.gameObject() == &rb.gameObject();
    if ((!onBody && ct.Parent() != c._parent) || !Near(AbsScale(ct.LossyScale()), c._scale)) {
        _reattach.push_back(&c);
        return;
    }
    const Transform& bt = rb.transform();
    Quat qi = glm::inverse(bt.Rotation());
    // Moving the whole body changes the child's version but hardly its pose in the body's frame,
    // so such a move ends here without a rebuild.
    Vec3 lp = qi * (ct.TransformPoint(c._center) - bt.Position());
    Quat lr = qi * ct.Rotation();
    if (!Near(lp, c._localPosition) || !Near(lr, c._localRotation)) {
        rb._dirty = true;
        InsertById(_dirtyBodies, &rb);
    }
}

void PhysicsWorld::FollowTransforms() {
    // Nothing in the scene moved or changed layer since the last look: every collider is where bullet has it.
    const uint64_t epoch = Transform::ChangeEpoch();
    if (epoch == _followedEpoch && _reattach.empty()) return;
    _followedEpoch = epoch;
    // Layers: a collider that moved to another layer meets its pairs afresh.
    for (Collider* c : _colliders) {
        int layer = c->gameObject().Layer();
        if (layer != c->_layer) {
            c->_layer = layer;
            // Drops the contacts found under the old layer, so that the filters are asked again.
            CleanPairsOf(*c);
        }
    }
    for (Collider* c : _lone) {
        Transform& t = c->transform();
        uint32_t v = t.Version();
        if (v == c->_version) continue;
        c->_version = v;
        if (t.Parent() != c->_parent) {
            c->_parent = t.Parent();
            // A new parent matters only if it changes the owner; moving within the same body keeps
            // the object.
            if (FindOwner(*c) != c->_body) {
                _reattach.push_back(c);  // moved under another body
                continue;
            }
        }
        if (!Near(AbsScale(t.LossyScale()), c->_scale)) {
            _reattach.push_back(c);  // needs a new shape
            continue;
        }
        c->_object->setWorldTransform(btTransform(BtQ(t.Rotation()), Bt(c->WorldCenter())));
        // Static objects sleep, so the step itself would leave their bounds at the old place.
        _world->updateSingleAabb(c->_object);
        if (!c->_body && !(c->_object->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT)) {
            // A static collider that moved acts as kinematic for one step, so that it wakes the sleeping
            // bodies it touches.
            c->_object->setCollisionFlags(c->_object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // The flag tested above also stops a second entry in _movedStatics when several moves
            // are followed before the next step. Simulate takes the flag away again.
            c->_object->forceActivationState(ACTIVE_TAG);
            _movedStatics.push_back(c);
        }
    }
    for (Rigidbody* rb : _bodies)
        for (Collider* c : rb->_solids)
            if (c->transform().Version() != c->_version) UpdateChildPose(*c, *rb);
    if (!_reattach.empty()) {
        // Done after the loops, because detaching changes the very lists, _lone and _solids, that
        // they walk.
        for (Collider* c : _reattach) ColliderShapeChanged(*c);
        _reattach.clear();
    }
    // Attaches what was just taken off and rebuilds the affected bodies, so that the loop below
    // sees their final mass centres.
    ProcessPending();

    for (Rigidbody* rb : _bodies) {
        btRigidBody* b = rb->_bt;
        if (!b) continue;
        Transform& t = rb->transform();
        uint32_t v = t.Version();
        bool moves = rb->_hasMovePosition || rb->_hasMoveRotation;
        // Also skips bodies that were rebuilt a moment ago or written by WriteBack, as both record
        // the version.
        if (v == rb->_version && !moves) continue;
        Vec3 p = t.Position();
        Quat q = t.Rotation();
        // A requested move wins over the transform's own value, for position and rotation
        // separately.
        if (rb->_hasMovePosition) p = rb->_movePosition;
        if (rb->_hasMoveRotation) q = rb->_moveRotation;
        btTransform pose(BtQ(q), Bt(p + q * rb->_com));
        if (rb->_settings.isKinematic) {
            // The library derives a kinematic body's velocity from its last pose to this one: a move has
            // one, a write to the transform is a teleport.
            b->setWorldTransform(pose);
            if (!moves) b->setInterpolationWorldTransform(pose);
        } else {
            b->setCenterOfMassTransform(pose);
            b->setInterpolationWorldTransform(pose);
            // A sleeping body that is put somewhere else has to wake, or it would hang in the air.
            b->activate(true);
            // A dynamic body is done with its move here. A kinematic one keeps the flags until
            // WriteBack, which uses them to tell that the transform must be updated.
            rb->_hasMovePosition = rb->_hasMoveRotation = false;
        }
        rb->_version = v;
    }
}

// Applies gravity, gathered forces and drag to the velocities before Bullet solves contacts and
// moves the bodies. The accumulators are emptied on the way, so each push acts in one step only.
void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody* rb : _bodies) {
        btRigidBody* b = rb->_bt;
        if (!b) continue;
        const RigidbodySettings& s = rb->_settings;
        rb->_stepVelocity = Vec3(0);
        // A sleeping or kinematic body does not respond to forces; what was gathered is dropped
        // rather than saved up for later.
        if (s.isKinematic || b->getActivationState() == ISLAND_SLEEPING) {
            rb->_accel = rb->_deltaV = rb->_torque = rb->_angularAccel = rb->_angularImpulse = rb->_angularDeltaV =
                Vec3(0);
            continue;
        }
        Vec3 v = Glm(b->getLinearVelocity());
        Vec3 accel = rb->_accel + (s.useGravity ? gravity : Vec3(0));
        // Acceleration is scaled by the step while _deltaV counts in full: from rest, gravity of
        // -9.81 over 0.02 s gives -0.1962 m/s.
        v += accel * dt + rb->_deltaV;
        // The clamp stops strong drag from reversing the motion: a drag of 60 at 0.02 s would give
        // a factor of -0.2, and gives 0 instead.
        v *= std::max(0.f, 1 - s.drag * dt);
        // Zeroes the frozen axes after all additions, so that no force can leak into them.
        v *= Glm(b->getLinearFactor());
        Vec3 w = Glm(b->getAngularVelocity());
        // Torque and angular impulse pass through the inverse inertia, so heavy bodies turn more
        // slowly; the two terms on the next line act on the velocity directly and ignore mass.
        w += Glm(b->getInvInertiaTensorWorld() * Bt(rb->_torque * dt + rb->_angularImpulse));
        w += rb->_angularAccel * dt + rb->_angularDeltaV;
        w *= std::max(0.f, 1 - s.angularDrag * dt);
        w *= Glm(b->getAngularFactor());
        b->setLinearVelocity(Bt(v));
        b->setAngularVelocity(Bt(w));
        // Kept for DeliverSide, which reports the speed of an impact after the solver has already
        // changed it.
        rb->_stepVelocity = v;
        rb->_accel = rb->_deltaV = rb->_torque = rb->_angularAccel = rb->_angularImpulse = rb->_angularDeltaV = Vec3(0);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : _bodies) {
        btRigidBody* b = rb->_bt;
        if (!b) continue;
        Transform& t = rb->transform();
        if (rb->_settings.isKinematic) {
            // Without a requested move the transform leads and the body follows, so there is
            // nothing to write.
            if (!rb->_hasMovePosition && !rb->_hasMoveRotation) continue;
            const btTransform& tr = b->getWorldTransform();
            Quat q = GlmQ(tr.getRotation());
            // Takes the rotated mass centre offset off again, the reverse of the pose built in
            // RebuildBody.
            t.SetPositionAndRotation(Glm(tr.getOrigin()) - q * rb->_com, q);
            rb->_hasMovePosition = rb->_hasMoveRotation = false;
        } else {
            // A sleeping body has not moved; skipping it leaves its transform's version alone, and
            // with it the work of the next synchronisation.
            if (!b->isActive()) continue;
            const btTransform& tr = b->getWorldTransform();
            Quat q = GlmQ(tr.getRotation());
            t.SetPositionAndRotation(Glm(tr.getOrigin()) - q * rb->_com, q);
        }
        // Marks the engine's own write as seen, otherwise FollowTransforms would take it for a
        // teleport and place the body again.
        rb->_version = t.Version();
        // The same for the solids. Triggers on the body are left out, so FollowTransforms still
        // sees them as moved and carries their objects along.
        for (Collider* c : rb->_solids) c->_version = c->transform().Version();
    }
}

// One physics step, from the scene to Bullet and back. Contacts are only queued here;
// DeliverContacts must follow for the callbacks to run.
void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0) return;
    Sync();
    _inStep = true;
    // Also makes the answers cached by ListenHooks out of date.
    ++_step;
    Integrate(dt);
    // With 0 substeps Bullet takes exactly one step of dt, without dividing or interpolating time.
    _world->stepSimulation(dt, 0, dt);
    WriteBack();
    for (Collider* c : _movedStatics) {
        if (!c->_object) continue;
        // The one step as a kinematic object is over; the collider is static and asleep again.
        c->_object->setCollisionFlags(c->_object->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        c->_object->forceActivationState(ISLAND_SLEEPING);
    }
    _movedStatics.clear();
    _world->updateAabbs();  // queries between steps see the new poses
    GatherContacts();
    _inStep = false;
}

// ---- contacts ----

uint16_t PhysicsWorld::ListenHooks(Collider& c) {
    // The union of the contact hooks on the collider's object and on its body's object. It is
    // worked out once per step, however many contacts ask.
    if (c._listenStep == _step) return c._listenHooks;
    uint16_t hooks = 0;
    for (const auto& comp : c.gameObject().Components()) hooks |= comp->Hooks();
    // When body and collider share an object, its components were counted above.
    if (c._body && &c._body->gameObject() != &c.gameObject())
        for (const auto& comp : c._body->gameObject().Components()) hooks |= comp->Hooks();
    c._listenStep = _step;
    c._listenHooks = hooks & Component::kHookContacts;
    return c._listenHooks;
}

void PhysicsWorld::GatherContacts() {
    constexpr uint16_t kTriggerHooks =
        Component::kHookTriggerEnter | Component::kHookTriggerStay | Component::kHookTriggerExit;
    constexpr uint16_t kCollisionHooks =
        Component::kHookCollisionEnter | Component::kHookCollisionStay | Component::kHookCollisionExit;
    // Waiting events read their contacts where they were queued, so those stay until delivered; this
    // step's touches follow them.
    if (_events.empty()) {
        _touches.clear();
        _exits.clear();
    }
    // Touches of this step start here; anything before belongs to events still waiting.
    const size_t first = _touches.size();
    btDispatcher& d = _bt->dispatcher;
    int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouching) continue;
            // The point's indices name the child in a compound, so each point can belong to a
            // different pair of colliders.
            Collider* a = ColliderOf(o0, pt.m_index0);
            Collider* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            bool trigger = a->_isTrigger || b->_isTrigger;
            // Nobody listens on either side, so the pair is not recorded; this keeps the lists
            // small in a crowd.
            if (!((ListenHooks(*a) | ListenHooks(*b)) & (trigger ? kTriggerHooks : kCollisionHooks))) continue;
            // Asked again, because a manifold can outlast a change of filter while both objects
            // sleep.
            if (Filtered(*a, *b)) continue;
            Vec3 normal = Glm(pt.m_normalWorldOnB);  // from b towards a
            Vec3 point = 0.5f * (Glm(pt.getPositionWorldOnA()) + Glm(pt.getPositionWorldOnB()));
            Vec3 impulse = normal * float(pt.getAppliedImpulse());
            // Stored with the lower id as a: for ids 7 and 3 the two swap, and normal and impulse
            // flip so that they still point towards a and act on a.
            if (a->Id() > b->Id()) {
                std::swap(a, b);
                normal = -normal;
                impulse = -impulse;
            }
            // Points of one pair mostly follow each other, so comparing with the last entry is
            // enough here; pairs split over several places are merged after the sort.
            if (_touches.size() == first || _touches.back().a != a || _touches.back().b != b) {
                Touch ct;
                ct.idA = a->Id();
                ct.idB = b->Id();
                ct.a = a;
                ct.b = b;
                // Handles go along with the pointers, so that the delivery can tell whether the
                // objects still exist.
                ct.ha = a->GetHandle();
                ct.hb = b->GetHandle();
                ct.ra = a->_body;
                ct.rb = b->_body;
                if (ct.ra) ct.hra = ct.ra->GetHandle();
                if (ct.rb) ct.hrb = ct.rb->GetHandle();
                ct.trigger = trigger;
                _touches.push_back(ct);
            }
            Touch& ct = _touches.back();
            // Points beyond the limit of four are dropped, while their impulse is still added to
            // the total.
            if (ct.count < Collision::kMaxContacts) ct.points[ct.count++] = {point, normal, float(pt.getDistance())};
            ct.impulse += impulse;
        }
    }
    const auto begin = _touches.begin() + static_cast<std::ptrdiff_t>(first);
    // Sorts this step's part only; the order decides in which sequence callbacks run and allows
    // the merge with _tracked below.
    std::sort(begin, _touches.end(), [](const Touch& x, const Touch& y) { return x < y; });
    // One entry per pair: a pair can span several manifolds.
    size_t out = first;
    // Closes gaps as it goes: out is the next free place, and equal neighbours are folded into the
    // entry before it.
    for (size_t i = first; i < _touches.size(); ++i) {
        if (out > first && _touches[out - 1].Same(_touches[i])) {
            Touch& dst = _touches[out - 1];
            for (int k = 0; k < _touches[i].count && dst.count < Collision::kMaxContacts; ++k)
                dst.points[dst.count++] = _touches[i].points[k];
            dst.impulse += _touches[i].impulse;
        } else {
            if (out != i) _touches[out] = _touches[i];
            ++out;
        }
    }
    _touches.resize(out);

    // Compare with the last step's.
    size_t i = 0, j = first;
    // A merge of two sorted lists. If (1,2) and (3,4) touched before and (1,2) and (5,6) touch
    // now, the result is a stay, an exit for (3,4) and an enter for (5,6).
    while (i < _tracked.size() || j < out) {
        if (j == out || (i < _tracked.size() && _tracked[i] < _touches[j])) {
            // Exits point into _exits, since the old contact has no entry among this step's
            // touches; the other kinds point into _touches.
            QueueExit(_tracked[i++]);
        } else if (i == _tracked.size() || _touches[j] < _tracked[i]) {
            _events.push_back({Kind::Enter, false, static_cast<uint32_t>(j++)});
        } else {
            _events.push_back({Kind::Stay, false, static_cast<uint32_t>(j++)});
            ++i;
        }
    }
    // The old list is taken off the counts before the new one is added, so _contacts equals the
    // number of entries in _tracked that name the collider.
    for (const Contact& c : _tracked) --c.a->_contacts, --c.b->_contacts;
    _tracked.assign(_touches.begin() + static_cast<std::ptrdiff_t>(first), _touches.end());
    for (const Contact& c : _tracked) ++c.a->_contacts, ++c.b->_contacts;
}

void PhysicsWorld::EndContactsOf(Collider& c, bool deliver) {
    // The count spares most removals the walk through the whole list.
    if (c._contacts == 0) return;
    // One pass takes the collider's contacts out and closes the gap, rather than an erase for each: a figure
    // dying in a crowd of hundreds would otherwise move the whole list several times. They wait on a stack,
    // since an exit delivered below may end the contacts of another collider in turn.
    const size_t first = _ending.size();
    size_t kept = 0;
    for (size_t k = 0; k < _tracked.size(); ++k) {
        // ct refers into _tracked; entries to keep slide down to kept while the others are counted
        // off and, if exits are wanted, copied to _ending.
        Contact& ct = _tracked[k];
        if (ct.a != &c && ct.b != &c) {
            if (kept != k) _tracked[kept] = ct;
            ++kept;
            continue;
        }
        --ct.a->_contacts;
        --ct.b->_contacts;
        if (deliver) _ending.push_back(ct);
    }
    _tracked.resize(kept);
    const size_t last = _ending.size();
    for (size_t k = first; k < last; ++k) {
        // A copy, because a callback may end other contacts and make _ending grow.
        const Contact ct = _ending[k];
        // Events of this pair still waiting are dropped; if its enter is among them, nobody heard of the
        // contact, so there is nothing to end.
        bool enterPending = false;
        if (_delivering)
            for (size_t e = _delivered + 1; e < _events.size(); ++e)
                if (!_events[e].cancelled && PairOf(_events[e]).Same(ct)) {
                    enterPending |= _events[e].kind == Kind::Enter;
                    _events[e].cancelled = true;
                }
        if (enterPending) continue;
        if (_delivering || _inStep) {
            // Inside a step or a delivery the exit joins the queue and comes after the events
            // before it.
            QueueExit(ct);
        } else {
            // Delivered at once: it is queued only for the time its delivery takes.
            const size_t at = _exits.size();
            _exits.push_back(ct);
            // The event itself stays out of _events; its index leads Deliver to the entry just
            // added.
            Event exit{Kind::Exit, false, static_cast<uint32_t>(at)};
            Deliver(exit);
            if (_exits.size() == at + 1) _exits.pop_back();  // unless its callbacks queued more behind it
        }
    }
    // Gives back this call's part of the stack only; entries below first belong to a call farther
    // out.
    _ending.resize(first);
}

// The contact is copied, so the exit can be told even after _tracked has moved on.
void PhysicsWorld::QueueExit(const Contact& c) {
    _exits.push_back(c);
    _events.push_back({Kind::Exit, false, static_cast<uint32_t>(_exits.size() - 1)});
}

bool PhysicsWorld::Alive(const Contact& c) const {
    // Resolving the handles and comparing with the pointers also catches an address that was
    // reused by a new object.
    return Object::Resolve(c.ha) == static_cast<const Object*>(c.a) &&
           Object::Resolve(c.hb) == static_cast<const Object*>(c.b);
}

void PhysicsWorld::DeliverContacts() {
    if (_events.empty()) return;
    bool outer = !_delivering;
    _delivering = true;
    // The size is read anew each time round, since callbacks may queue further exits, which are
    // then delivered in the same pass. _delivered is a member so that EndContactsOf knows which
    // events still wait.
    for (_delivered = 0; _delivered < _events.size(); ++_delivered) {
        if (_events[_delivered].cancelled) continue;
        // A copy, as _events may move in memory when a callback adds to it.
        Event e = _events[_delivered];
        Deliver(e);
    }
    if (outer) {
        _events.clear();
        _exits.clear();
        _delivering = false;
    }
}

namespace {

// Bundles the arguments of one callback so that the lambda in DeliverTo captures a single pointer.
// It lives on the stack and is valid for that one call.
struct Call {
    Component* component;
    uint16_t hook;
    Collider* other;
    const Collision* collision;
};

const char* HookName(uint16_t hook) {
    switch (hook) {
        case Component::kHookTriggerEnter:
            return "OnTriggerEnter";
        case Component::kHookTriggerStay:
            return "OnTriggerStay";
        case Component::kHookTriggerExit:
            return "OnTriggerExit";
        case Component::kHookCollisionEnter:
            return "OnCollisionEnter";
        case Component::kHookCollisionStay:
            return "OnCollisionStay";
        default:
            return "OnCollisionExit";
    }
}

// Runs one hook on the components of an object. Callbacks can do anything to the scene, so the
// state of the object is tested before the first and after each of them.
void DeliverTo(GameObject& go, uint16_t hook, Collider* other, const Collision* collision) {
    if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
    // By index and with the list fetched each time, because a callback may add or remove
    // components.
    for (size_t k = 0; k < go.Components().size(); ++k) {
        Component* comp = go.Components()[k].get();
        // Skips components that do not listen for this hook, are switched off or are already
        // destroyed.
        if (!comp->Hooked(hook) || !comp->IsActiveAndEnabled() || comp->IsDestroyed()) continue;
        Call call{comp, hook, other, collision};
        Engine::GuardCall(comp, HookName(hook), [p = &call] {
            switch (p->hook) {
                case Component::kHookTriggerEnter:
                    p->component->OnTriggerEnter(*p->other);
                    break;
                case Component::kHookTriggerStay:
                    p->component->OnTriggerStay(*p->other);
                    break;
                case Component::kHookTriggerExit:
                    p->component->OnTriggerExit(*p->other);
                    break;
                case Component::kHookCollisionEnter:
                    p->component->OnCollisionEnter(*p->collision);
                    break;
                case Component::kHookCollisionStay:
                    p->component->OnCollisionStay(*p->collision);
                    break;
                default:
                    p->component->OnCollisionExit(*p->collision);
                    break;
            }
        });
        // Once a callback has destroyed or switched off the object, its remaining components hear
        // nothing more.
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
    }
}

}  // namespace

void PhysicsWorld::Deliver(Event& e) {
    // A copy: the callbacks may queue more, and the lists grow.
    const Contact ct = PairOf(e);
    if (!Alive(ct)) return;
    DeliverSide(e, ct, true);
    // The first side's callbacks may have destroyed either collider.
    if (!Alive(ct)) return;
    DeliverSide(e, ct, false);
}

void PhysicsWorld::DeliverSide(const Event& e, const Contact& ct, bool sideA) {
    Collider* self = sideA ? ct.a : ct.b;
    Collider* other = sideA ? ct.b : ct.a;
    // The collider that went away hears nothing; enter and stay need both still in the simulation.
    if (!self->_registered) return;
    if (e.kind != Kind::Exit && !other->_registered) return;
    // Gives null for a body that has been destroyed since the contact was recorded, so the event
    // is then delivered as if there were none.
    auto resolve = [](Rigidbody* r, Handle h) -> Rigidbody* {
        return r && Object::Resolve(h) == static_cast<Object*>(r) ? r : nullptr;
    };
    Rigidbody* selfBody = resolve(sideA ? ct.ra : ct.rb, sideA ? ct.hra : ct.hrb);
    Rigidbody* otherBody = resolve(sideA ? ct.rb : ct.ra, sideA ? ct.hrb : ct.hra);

    uint16_t hook;
    if (ct.trigger)
        hook = e.kind == Kind::Enter  ? Component::kHookTriggerEnter
               : e.kind == Kind::Stay ? Component::kHookTriggerStay
                                      : Component::kHookTriggerExit;
    else
        hook = e.kind == Kind::Enter  ? Component::kHookCollisionEnter
               : e.kind == Kind::Stay ? Component::kHookCollisionStay
                                      : Component::kHookCollisionExit;

    Collision col;
    if (!ct.trigger) {
        col.collider = other;
        col.rigidbody = otherBody;
        col.thisCollider = self;
        // Normals and impulses are stored as seen by a; side b gets them reversed.
        float sign = sideA ? 1.f : -1.f;
        if (e.kind != Kind::Exit) {  // an exit has no points and no impulse
            // Still valid at this point, because GatherContacts empties _touches only when no
            // events wait.
            const Touch& touch = _touches[e.index];
            col.contactCount = touch.count;
            Vec3 sum(0);
            for (int k = 0; k < touch.count; ++k) {
                col.contacts[k] = touch.points[k];
                col.contacts[k].normal *= sign;
                sum += col.contacts[k].normal;
            }
            // Opposite normals can cancel out, as for a body squeezed from two sides; the mean is
            // then zero and not NaN.
            col.normal = glm::length(sum) > 0 ? glm::normalize(sum) : Vec3(0);
            col.impulse = touch.impulse * sign;
        }
        // Velocities before the solver acted: the speed of the impact, not what is left of it.
        auto velocity = [](Rigidbody* r) {
            // Null counts as standing still. A kinematic body has a _stepVelocity of zero, so its
            // own velocity is asked for instead.
            return !r ? Vec3(0) : r->_settings.isKinematic ? r->Velocity() : r->_stepVelocity;
        };
        // If the other body moves at 2 m/s along x and this one at -3, the relative velocity is 5.
        Vec3 vo = velocity(otherBody), vs = velocity(selfBody);
        col.relativeVelocity = vo - vs;
    }
    GameObject& own = self->gameObject();
    DeliverTo(own, hook, other, &col);
    // The body's object hears it too, unless it is the collider's own, which was told just now.
    // Alive is asked again because those callbacks may have destroyed a side.
    if (selfBody && &selfBody->gameObject() != &own && Alive(ct)) DeliverTo(selfBody->gameObject(), hook, other, &col);
}

// ---- queries ----

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, QueryTriggers triggers,
                           RaycastHit* closest, std::vector<RaycastHit>* all) {
    // Brings Bullet up to date first, so that a query sees objects that were moved or switched
    // since the last step.
    Sync();
    float len = glm::length(direction);
    // Rejects a direction too short to normalise. Written as a negation, the second test also
    // refuses a NaN distance.
    if (len < 1e-8f || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
    // Direction (0, 0, 2) with a distance of 10 ends 10 along z, not 20.
    Vec3 to = origin + direction / len * maxDistance;
    RayCallback cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.all = all;
    cb.from = origin;
    cb.to = to;
    cb.length = maxDistance;
    _world->rayTest(Bt(origin), Bt(to), cb);
    if (all) {
        // Nearest first, which lets the loop below keep the first entry of each collider; ids
        // settle equal distances, so the order is repeatable.
        std::sort(all->begin(), all->end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance < b.distance || (a.distance == b.distance && a.collider->Id() < b.collider->Id());
        });
        // Once each: keep a collider's nearest hit.
        std::vector<RaycastHit> unique;
        for (const RaycastHit& h : *all)
            if (std::none_of(unique.begin(), unique.end(),
                             [&](const RaycastHit& u) { return u.collider == h.collider; }))
                unique.push_back(h);
        all->swap(unique);
        // In list mode the return value only says whether anything was hit; closest is not
        // written.
        return !all->empty();
    }
    if (!cb.best.collider) return false;
    if (closest) *closest = cb.best;
    return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask,
                              QueryTriggers triggers, RaycastHit& hit) {
    Sync();
    float len = glm::length(direction);
    // A radius of zero or less is refused as well; Raycast serves that case.
    if (len < 1e-8f || !(maxDistance > 0) || !(radius > 0)) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
    Vec3 to = origin + direction / len * maxDistance;
    btSphereShape sphere(radius);
    SweepCallback cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.length = maxDistance;
    // Both ends have the same rotation, so the sphere is only moved along the line.
    _world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), Bt(origin)),
                            btTransform(btQuaternion::getIdentity(), Bt(to)), cb);
    if (!cb.hit) return false;
    // Written only on a hit, so a miss leaves the caller's value as it was.
    hit = cb.best;
    return true;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t mask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) {
    Sync();
    // Before the test on the radius, so that a refused call still returns an empty list rather
    // than old results.
    out.clear();
    if (!(radius > 0)) return;
    // The probe and its sphere are reused from call to call, so a query needs no new collision
    // object.
    _bt->probeSphere.setUnscaledRadius(radius);
    _bt->probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    OverlapCallback cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.probe = &_bt->probe;
    cb.out = &out;
    _world->contactTest(&_bt->probe, cb);
    // Bullet reports contacts in an order that depends on its tree; sorting by id makes the result
    // repeatable.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->Id() < b->Id(); });
}

// Hashes the state Bullet holds now, without a Sync, so changes not yet carried over are not
// included.
uint64_t PhysicsWorld::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        // Each byte is mixed in and then multiplied, so the order of bytes and of bodies counts.
        // Bits are compared, not values: 0.0 and -0.0 give different results.
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const Rigidbody* rb : _bodies) {
        // A body that was added but not yet built has no state to hash.
        if (!rb->_bt) continue;
        const btTransform& t = rb->_bt->getWorldTransform();
        // Thirteen floats: three of position, four of rotation, three each of linear and angular
        // velocity. They lie in the array without gaps, so it can be hashed as plain bytes.
        float v[13] = {t.getOrigin().x(),
                       t.getOrigin().y(),
                       t.getOrigin().z(),
                       t.getRotation().x(),
                       t.getRotation().y(),
                       t.getRotation().z(),
                       t.getRotation().w(),
                       rb->_bt->getLinearVelocity().x(),
                       rb->_bt->getLinearVelocity().y(),
                       rb->_bt->getLinearVelocity().z(),
                       rb->_bt->getAngularVelocity().x(),
                       rb->_bt->getAngularVelocity().y(),
                       rb->_bt->getAngularVelocity().z()};
        mix(v, sizeof v);
    }
    return h;
}

}  // namespace engine
