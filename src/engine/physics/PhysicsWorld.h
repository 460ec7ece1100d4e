#pragma once
// Inside the physics module only: the one simulation of the process, between our components and the
// rigid-body library. Keeps bodies and colliders in creation order, follows their transforms, runs the step
// and turns the library's contact manifolds into enter/stay/exit events.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionObject;
class btCollisionShape;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btVector3;
class btQuaternion;
class btTransform;

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    /// Null until the first body or collider has been switched on.
    static PhysicsWorld* IfExists();

    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb, bool deliver);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool deliver);
    void ColliderShapeChanged(Collider& c);
    void BodyChanged(Rigidbody& rb);  ///< Mass, kinematic, constraints or continuous switch changed.

    /// Attaches pending colliders, rebuilds changed bodies and follows transforms. Before steps and queries.
    void Sync();
    void Simulate(float dt);
    void DeliverContacts();

    // Settings and filters.
    Vec3 gravity{0, -9.81f, 0};
    void SetLayerIgnored(int a, int b, bool ignore);
    bool LayerIgnored(int a, int b) const { return !(_layerMask[a & 31] & (1u << (b & 31))); }
    void SetPairIgnored(const Collider& a, const Collider& b, bool ignore);
    bool PairIgnored(const Collider& a, const Collider& b) const;
    void ForgetIgnoredPairsOf(const Collider& c);
    /// Layer matrix and ignored pairs only.
    bool Filtered(const Collider& a, const Collider& b) const;

    // Queries.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, QueryTriggers triggers,
                 RaycastHit* closest, std::vector<RaycastHit>* all);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask, QueryTriggers triggers,
                    RaycastHit& hit);
    /// Into out, cleared first.
    void OverlapSphere(Vec3 center, float radius, uint32_t mask, QueryTriggers triggers, std::vector<Collider*>& out);
    uint64_t StateHash() const;

    /// The collider behind a library object and a compound child index (-1 when not a compound).
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* o);
    /// Whether a query with this mask and trigger choice accepts the collider.
    static bool QueryAccepts(const Collider& c, uint32_t mask, QueryTriggers triggers);

    PhysicsWorld();
    ~PhysicsWorld();

private:
    /// Two colliders in contact: what is tracked from step to step.
    struct Contact {
        uint64_t idA = 0, idB = 0;  ///< Creation ids, idA < idB.
        Collider* a = nullptr;
        Collider* b = nullptr;
        Handle ha, hb;
        Rigidbody* ra = nullptr;  ///< Their bodies when the contact was seen.
        Rigidbody* rb = nullptr;
        Handle hra, hrb;
        bool trigger = false;
        bool Same(const Contact& o) const { return idA == o.idA && idB == o.idB; }
        bool operator<(const Contact& o) const { return idA < o.idA || (idA == o.idA && idB < o.idB); }
    };
    /// A contact as one step saw it, with its points.
    struct Touch : Contact {
        int count = 0;
        std::array<ContactPoint, Collision::kMaxContacts> points{};  ///< Seen from a: normals point towards a.
        Vec3 impulse{0};                                             ///< N·s on a.
    };
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool cancelled = false;
        uint32_t index = 0;  ///< Enter and stay: the touch in _touches; exit: the contact in _exits.
    };
    const Contact& PairOf(const Event& e) const { return e.kind == Kind::Exit ? _exits[e.index] : _touches[e.index]; }
    void QueueExit(const Contact& c);

    void Install();
    void StartAfresh();
    void AfterRemoval();
    void ResetContactBuffers();
    void CreateLibraryWorld();
    void Attach(Collider& c);
    void Detach(Collider& c);
    void MakeLoneObject(Collider& c);
    void DestroyLoneObject(Collider& c);
    void WakeTouching(btCollisionObject* o);
    void RebuildBody(Rigidbody& rb);
    void ApplyBodyFlags(Rigidbody& rb);
    void ProcessPending();
    void FollowTransforms();
    void Integrate(float dt);
    void WriteBack();
    void GatherContacts();
    void EndContactsOf(Collider& c, bool deliver);
    void Deliver(Event& e);
    void DeliverSide(const Event& e, const Contact& ct, bool sideA);
    bool Alive(const Contact& c) const;
    uint16_t ListenHooks(Collider& c);
    void CleanPairsOf(Collider& c);
    void CleanAllPairs();
    Rigidbody* FindOwner(Collider& c) const;
    void BodyPoseFromTransform(Rigidbody& rb, btTransform& out) const;
    void UpdateChildPose(Collider& c, Rigidbody& rb);

    struct Bullet;
    std::unique_ptr<Bullet> _bt;
    btDiscreteDynamicsWorld* _world = nullptr;

    std::vector<Rigidbody*> _bodies;    ///< Switched on, by creation id.
    std::vector<Collider*> _colliders;  ///< Switched on, by creation id.
    std::vector<Collider*> _lone;       ///< Those with an object of their own (static or trigger), by id.
    std::vector<Collider*> _pending;    ///< Waiting to be attached.
    std::vector<Rigidbody*> _dirtyBodies;
    std::vector<Collider*> _reattach;
    uint64_t _followedEpoch = 0;           // the scene change epoch FollowTransforms last saw
    std::vector<Collider*> _movedStatics;  ///< Static colliders moved since the last step.
    std::vector<Contact> _tracked;         ///< Contacts as of the last step, sorted.
    // What the queued events tell of: the touches of the steps whose events wait (usually just the last
    // one) and the contacts that ended. Events point here, so that a packed crowd's contacts are held
    // once in full, not copied into every event.
    std::vector<Touch> _touches;
    std::vector<Contact> _exits;
    std::vector<Contact> _ending;                              ///< Taken out of the tracked ones, exits to send.
    std::vector<Event> _events;                                ///< Queued for delivery.
    std::vector<std::pair<uint64_t, uint64_t>> _ignoredPairs;  ///< Sorted, first < second.
    std::array<uint32_t, 32> _layerMask;
    int _systemSimulate = -1, _systemContacts = -1;
    int64_t _step = 0;
    bool _inStep = false;
    bool _delivering = false;
    bool _fresh = false;    ///< The library world and contact lists are new and have held nothing yet.
    size_t _delivered = 0;  ///< Index of the event being delivered.
};

}  // namespace engine
