#include "run/obstacles/Corridors.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/events/EventManager.h"
#include "run/crowd/Crowd.h"
#include "run/fight/Fight.h"
#include "run/human/Human.h"

namespace swarmline {

namespace {

/// How hard a detached figure's legs drive it up to its forward speed, in units per second squared.
constexpr float kRunAcceleration = 20;

/// How far forward a detached figure must get, in units, within kPinnedSeconds (scaled) to count as
/// running. A figure that the crowd's press has squeezed into the corridor's walls stays in place for good;
/// it would stay counted in its crowd, and every finale waits for the whole crowd. Figures queueing for
/// the gap move on well within that time.
constexpr float kPinnedProgress = 0.25f;
constexpr float kPinnedSeconds = 4;

/// A detached figure's own run: one frame's wait, then straight ahead along the world forward axis. A
/// figure with a body runs by its forward speed, so that the corridor's blocks stop it as they stop any
/// push: moved by its transform, a figure pressed at a block's face ends inside the block and stays there.
/// Its legs bring it up to that speed with a bounded push: a figure set to the full speed every frame
/// presses at a block's face so hard that friction pins it there, while a bounded push lets the pull
/// towards the corridor's point slide it along the face into the gap. A figure the walls hold fast dies
/// there, crushed.
engine::Routine RunAhead(engine::Ref<Human> human, float speedZ) {
    co_await engine::NextFrame{};
    float markZ = -std::numeric_limits<float>::infinity(), still = 0;
    for (;;) {
        Human* h = human.Get();
        if (!h || h->MarkForDestroy()) co_return;
        const float z = h->transform().Position().z;
        if (z >= markZ + kPinnedProgress) {
            markZ = z;
            still = 0;
        } else if ((still += engine::Time::Delta()) >= kPinnedSeconds) {
            h->KillFight();
            co_return;
        }
        engine::Rigidbody* rb = h->Rb();
        if (rb && !rb->IsKinematic()) {
            engine::Vec3 v = rb->Velocity();
            const float most = kRunAcceleration * engine::Time::Delta();
            v.z += std::clamp(speedZ - v.z, -most, most);
            rb->SetVelocity(v);
        } else {
            h->transform().SetPosition(h->transform().Position() + engine::kForward * (speedZ * engine::Time::Delta()));
        }
        co_await engine::NextFrame{};
    }
}

/// The collider's own object carries a crowd: the crowd itself, not one of its figures.
Crowd* CrowdOf(engine::Collider& other) { return other.gameObject().GetComponent<Crowd>(); }

}  // namespace

bool TriggerCorridorMove::Enter(engine::Collider& other) {
    engine::Collider* coll = _coll.Get();
    Crowd* crowd = CrowdOf(other);
    if (!coll || !coll->Enabled() || !crowd) return false;
    coll->SetEnabled(false);
    if (_disableControl) EventManager::EmitEvent("ENTER_TIGHT_CORRIDOR");
    const float speed = _speedZ;
    const std::vector<Human*> humans = crowd->Humans();  // detaching edits the crowd's list
    for (Human* h : humans) {
        if (_disableControl)
            h->SetIndependentMover([speed](Human& self) { return RunAhead(engine::Ref<Human>(&self), speed); });
        h->SetTargetMove(_target.Get());
    }
    return true;
}

bool TriggerResumeControl::Enter(engine::Collider& other) {
    if (other.gameObject().Layer() != engine::Layers::FromName("PLAYER") || _catch.count(&other)) return false;
    Human* h = other.gameObject().GetComponentInParent<Human>(true);
    if (!h) return false;
    if (_catch.empty()) EventManager::EmitEvent("LEAVE_TIGHT_CORRIDOR");
    _catch.emplace(&other, h);
    if (Crowd* crowd = h->GetCrowd()) {
        // A figure that comes out while its crowd fights goes on to the fight: the crowd stands still until
        // the fight ends, so a figure sent back to it would wait there for good, short of the enemy.
        PointFight* point = PointFight::Instance();
        if (h->stateFight && point)
            h->SetTargetFightPoint(&point->transform());
        else
            h->SetTargetMove(&crowd->transform());
    }
    h->ResumeControl();
    return true;
}

bool TriggerShrinkCrowd::Enter(engine::Collider& other) {
    engine::Collider* coll = _coll.Get();
    Crowd* crowd = CrowdOf(other);
    if (!coll || !coll->Enabled() || !crowd) return false;
    crowd->Shrink(_countPhysicsTick, _forceSrink);
    coll->SetEnabled(false);
    return true;
}

}  // namespace swarmline
