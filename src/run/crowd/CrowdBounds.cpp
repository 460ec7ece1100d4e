/*
 * Keeps shared static state about the sides of the player's crowd and reacts to contacts and to a
 * crowd's death. BoundsControllerChecker scans the figures from OnFrame or, after a count change,
 * from the Scan routine, and publishes the two outermost in left and right. ControllerBounds turns
 * wall collisions into the two block flags. CrowCollider grows spheres step by step, and
 * CreatorRedCircle waits for the crowd's DeadCallBack.
 */
#include "run/crowd/CrowdBounds.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/human/Human.h"

namespace swarmline {

engine::Ref<Human> BoundsControllerChecker::left, BoundsControllerChecker::right;
bool ControllerBounds::LeftBlock = false, ControllerBounds::RightBlock = false;
[[maybe_unused]] static const bool reset18 = engine::OnProcessReset(
    engine::ResetStage::AfterObjects, [] { ControllerBounds::LeftBlock = ControllerBounds::RightBlock = false; });

void BoundsControllerChecker::OnCreated() {
    _crowd = gameObject().GetComponent<Crowd>();
    if (Crowd* c = _crowd.Get()) c->OnChangeCountHumans().Add(this, &BoundsControllerChecker::OnCountChanged);
}

void BoundsControllerChecker::OnFrame() {
    if (_corUpdater.Running()) return;
    if (_resting) {
        _resting = false;
        return;
    }
    if (_crowd && _crowd->CountHuman() > 0) _resting = ScanEdges();
}

// Drops a pending rest, so the new count is scanned without waiting for it; OnFrame stays out
// while the routine runs.
void BoundsControllerChecker::OnCountChanged(int) {
    StopRoutine(_corUpdater);
    _resting = false;
    _corUpdater = StartRoutine(Scan());
}

engine::Routine BoundsControllerChecker::Scan() {
    if (!ScanEdges()) co_return;
    co_await engine::NextFrame{};
    _corUpdater = {};
}

// Runs all its passes within one call. With 100 figures and a batch of 40 the range end goes 40,
// 80, 98 and then stops growing, which ends the loop. An empty crowd leaves left and right as they
// were.
bool BoundsControllerChecker::ScanEdges() {
    Crowd* crowd = _crowd.Get();
    const int n = crowd ? crowd->CountHuman() : 0;
    if (n == 0) return false;
    const auto& humans = crowd->Humans();
    Human* l = humans[0];
    Human* r = humans[0];
    // The range stops before the last two figures; with one or two figures only figure 0 counts.
    auto bound = [&](int e) { return n < 3 ? 1 : std::clamp(e, 1, n - 2); };
    int from = 0, e = bound(_countBatchCheck);
    for (;;) {
        for (int i = from; i < e && i < crowd->CountHuman(); ++i) {
            Human* h = crowd->Humans()[i];
            const float x = h->transform().Position().x;
            // Both start at figure 0, so l is never to the right of r and a new leftmost figure
            // cannot also be a new rightmost one.
            if (x < l->transform().Position().x)
                l = h;
            else if (x > r->transform().Position().x)
                r = h;
        }
        const int n2 = crowd->CountHuman();
        const int e2 = n2 < 3 ? 1 : std::clamp(e + _countBatchCheck, 1, n2 - 2);
        if (e2 <= e) break;
        from = e;
        e = e2;
    }
    left = l;
    right = r;
    return true;
}

void ControllerBounds::OnCollisionEnter(const engine::Collision& c) { OnCollisionStay(c); }

// Continued contact sets the flag again, so when one figure leaves and clears it, another still
// pressing restores it.
void ControllerBounds::OnCollisionStay(const engine::Collision& c) {
    if (!c.gameObject() || c.gameObject()->Layer() != RunLayers::kPlayer) return;
    if (_isLeftBounds)
        BlockLeft();
    else
        BlockRight();
}

void ControllerBounds::OnCollisionExit(const engine::Collision& c) {
    if (!c.gameObject() || c.gameObject()->Layer() != RunLayers::kPlayer) return;
    if (_isLeftBounds)
        UnBlockLeft();
    else
        UnBlockRight();
}

void CrowCollider::OnTriggerEnter(engine::Collider& other) {
    auto it = std::lower_bound(_touched.begin(), _touched.end(), other.Id());
    if (it != _touched.end() && *it == other.Id()) return;
    if (other.gameObject().Layer() != RunLayers::kPlayer) return;
    // Recorded by id before the routine starts, so a second entry of the same collider never
    // starts a second Grow on it.
    _touched.insert(it, other.Id());
    if (dynamic_cast<engine::SphereCollider*>(&other)) StartRoutine(Grow(&other));
}

engine::Routine CrowCollider::Grow(engine::Ref<engine::Collider> collider) {
    for (;;) {
        auto* sphere = dynamic_cast<engine::SphereCollider*>(collider.Get());
        if (!sphere || sphere->Radius() >= _finishSize) co_return;
        const float r = sphere->Radius() + _speed * engine::Time::PhysicsStep();
        sphere->SetRadius(r);
        // The centre rises with the radius, so the sphere's lowest point stays 0.5 above the local
        // origin: radius 1 gives centre 1.5.
        sphere->SetCenter({0, r + 0.5f, 0});
        co_await engine::NextPhysicsStep{};
    }
}

void CreatorRedCircle::OnStart() {
    _host = gameObject().GetComponent<Crowd>();
    if (Crowd* c = _host.Get()) c->DeadCallBack.Add(this, &CreatorRedCircle::DeadCallBack);
    if (!_pref) return;
    // The marker becomes a sibling of the crowd, not its child, so it does not go away with the
    // crowd's object.
    engine::GameObject& marker =
        _pref->Instantiate(transform().Position() + _offsetInstantiate, engine::Quat(1, 0, 0, 0), transform().Parent());
    _redCircleAnimator = marker.GetComponentInChildren<engine::Animator>(true);
}

void CreatorRedCircle::DeadCallBack(Crowd&) {
    if (engine::Animator* a = _redCircleAnimator.Get()) a->SetEnabled(true);
}

}  // namespace swarmline
