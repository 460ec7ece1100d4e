/*
 * Runs the end of a boss level through global events and one coroutine. The entry trigger emits
 * START_BOSS_FIGHT, on which the arena moves the shared PointFight onto the boss, so that figures
 * caught by the zone run at a point already in place. Init then receives the player's crowd and
 * starts Prepare, which places the point again and hands over to Slide. The zone stops catching
 * when ALL_HUMAN_IN_CROWD_BOSS_DESTROY arrives.
 */
#include "run/boss/BossArena.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/fight/Fight.h"
#include "run/human/Human.h"

namespace swarmline {

using engine::Vec3;

// ---- entry ----

void BossFight::OnStart() { GameManager::WinType = TypeWin::BOSS; }

void BossFight::OnTriggerEnter(engine::Collider& other) {
    if (!_coll || !_coll->Enabled() || other.gameObject().Layer() != RunLayers::kPlayer) return;
    // Switched off before the event goes out, so the figures that follow through the entry cannot
    // start the fight again.
    _coll->SetEnabled(false);
    EventManager::EmitEvent("START_BOSS_FIGHT");
}

// ---- fight zone ----

void TriggerPrepareFightFithBoss::OnEnabled() {
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_BOSS_DESTROY", this,
                                 &TriggerPrepareFightFithBoss::OnBossDestroyed);
}

void TriggerPrepareFightFithBoss::OnDisabled() {
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_BOSS_DESTROY", this, &TriggerPrepareFightFithBoss::OnBossDestroyed);
}

void TriggerPrepareFightFithBoss::OnTriggerEnter(engine::Collider& other) {
    // Contacts are remembered by collider id, so a figure that leaves the zone and comes back is
    // not sent to attack twice.
    if (other.gameObject().Layer() != RunLayers::kPlayer || _catch.contains(other.Id())) return;
    if (Human* human = other.gameObject().GetComponentInParent<Human>(true)) {
        _catch.emplace(other.Id(), engine::Ref<Human>(human));
        human->Attack();
        PointFight* point = PointFight::Instance();
        human->SetTargetFightPoint(point ? &point->transform() : nullptr, _speedToFightFoss);
    }
    if (_didFirstToush) return;
    _didFirstToush = true;
    EventManager::EmitEvent("INIT_CAMERA_TARGET_LERP", _sourcePositionPointFight.Get());
}

void TriggerPrepareFightFithBoss::OnBossDestroyed(const Payload&) {
    if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
}

// ---- arena control ----

void CrowdFightBoss::Init(Crowd& oppositeCrowd) {
    if (_didInit) return;
    _oppositeCrowd = oppositeCrowd;
    StartRoutine(Prepare());
    _didInit = true;
}

void CrowdFightBoss::OnEnabled() {
    EventManager::StartListening("START_BOSS_FIGHT", this, &CrowdFightBoss::OnStartBossFight);
}

void CrowdFightBoss::OnDisabled() {
    EventManager::StopListening("START_BOSS_FIGHT", this, &CrowdFightBoss::OnStartBossFight);
}

void CrowdFightBoss::PlaceFightPoint() {
    if (Human* boss = gameObject().GetComponentInChildren<Human>(true))
        if (PointFight* point = PointFight::Instance()) point->transform().SetPosition(boss->transform().Position());
}

engine::Routine CrowdFightBoss::Prepare() {
    PlaceFightPoint();
    co_await engine::EndOfFrame{};
    StartRoutine(Slide());
}

// The slide runs after the frame callbacks, where the controller still moves the crowd forward during a
// boss fight: so the crowd is drawn where the slide put it and holds still in front of the boss instead of
// stuttering between the two.
engine::Routine CrowdFightBoss::Slide() {
    // The offset is added in world axes, and the target stays fixed for the whole slide.
    const Vec3 target = transform().Position() + _offsetOppositeCrowd;
    for (;;) {
        Crowd* crowd = _oppositeCrowd.Get();
        if (!crowd) co_return;
        const Vec3 p = crowd->transform().Position();
        const Vec3 d = target - p;
        const float len = glm::length(d);
        // Ends the slide on arrival and keeps the division by len below away from zero.
        if (len <= 1e-5f) co_return;
        if (PointFight* point = PointFight::Instance()) {
            const Vec3 look = point->transform().Position();
            for (Human* h : crowd->Humans()) {
                const Vec3 at = h->transform().Position();
                // A figure standing on the point in the ground plane has no direction to turn to
                // and is skipped; the others look at their own height and so stay upright.
                if (glm::length(Vec3(look.x - at.x, 0, look.z - at.z)) > 1e-4f)
                    h->transform().LookAt({look.x, at.y, look.z});
            }
        }
        // At 20 units per second and a 0.02 s frame the step is 0.4; with 0.3 left the crowd lands
        // on the target instead of overshooting.
        const float step = _speedMove * engine::Time::Delta();
        crowd->transform().SetPosition(len <= step ? target : p + d / len * step);
        co_await engine::NextFrame{};
    }
}

}  // namespace swarmline
