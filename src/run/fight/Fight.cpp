/*
 * Turns physics contacts into fights. A contact by a figure not yet fighting computes the fight
 * point, emits the event and tells both crowds; contacts made once the figures are fighting kill
 * them instead. The start can come from an enemy figure or from the zone around its crowd, and the
 * zone switches itself off so that the figures can reach each other. Trigger zones work on single
 * figures and send them to the shared fight point.
 */
#include "run/fight/Fight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "foundation/events/EventManager.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"

namespace swarmline {

using engine::Vec3;

namespace {
engine::Ref<PointFight>& TheInstance() {
    static engine::Ref<PointFight> instance;
    return instance;
}
}  // namespace

PointFight* PointFight::Instance() { return TheInstance().Get(); }

void PointFight::OnCreated() {
    // A second instance leaves the registered one in place and returns before it could register
    // itself.
    if (PointFight* existing = TheInstance().Get(); existing && existing != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
    if (!transform().Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PointFight::OnDestroyed() {
    // The check matters for a rejected duplicate: its destruction must not clear the instance that
    // stays.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

// ---- HumanEnemy ----

void HumanEnemy::OnStart() { _cashLayerPlayer = engine::Layers::FromName("PLAYER"); }

void HumanEnemy::SentEventFight(Vec3 point) { EventManager::EmitEvent("FIRST_CONTACT_WITH_ENEMY", point); }

// Runs on enter and on stay, so figures already touching when the fight begins still meet the
// killing branch on a later step.
void HumanEnemy::Touch(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || other->Layer() != _cashLayerPlayer) return;
    Human* player = other->GetComponent<Human>();
    // The player's crowd carries a collider of its own on the same layer: only figures fight.
    if (!player) return;
    if (stateFight) {
        // A figure already marked for destruction takes no further part, so it is not set against
        // a second opponent.
        if (_markForDestroy || player->MarkForDestroy()) return;
        KillFight();
        if (_oppositKill) player->KillFight();
        return;
    }
    Crowd* mine = GetCrowd();
    Crowd* theirs = player->GetCrowd();
    if (!mine || !theirs) return;
    const Vec3 enemyPos = mine->transform().Position();
    // A moving enemy crowd is met halfway: enemy at z 20 and player at z 10 give 15. A standing
    // one is fought where it stands.
    const Vec3 point = _isMove ? (theirs->transform().Position() - enemyPos) * 0.5f + enemyPos : enemyPos;
    SentEventFight(point);
    mine->OnFirstContactWithEnemy();
    theirs->OnFirstContactWithEnemy();
}

// ---- ColliderFight ----

void ColliderFight::OnStart() {
    _selfCrowd = gameObject().GetComponentInParent<Crowd>(true);
    if (Crowd* c = _selfCrowd.Get()) {
        c->OnChangeCountHumans().Add(this, &ColliderFight::IgnoreOwnFigures);
        // The subscription reports later changes only, so the figures already present are handled
        // by a direct call.
        IgnoreOwnFigures(c->CountHuman());
    }
}

// The zone stands around the crowd's own figures: they must not be pushed out of it.
void ColliderFight::IgnoreOwnFigures(int) {
    Crowd* c = _selfCrowd.Get();
    auto* zone = gameObject().GetComponent<engine::Collider>();
    if (!c || !zone) return;
    // Collisions are ignored pair by pair, so the whole list is walked again whenever the count
    // changes; new figures bring new colliders.
    for (Human* h : c->Humans())
        if (h->Coll()) engine::Physics::IgnoreCollision(*zone, *h->Coll());
}

void ColliderFight::SentEventFight(Vec3 point) {
    EventManager::EmitEvent("FIRST_CONTACT_WITH_ENEMY", point);
    // The opposite crowd is told here and the own crowd in Touch(), which must therefore set
    // `_oppositeCrowd` before calling this.
    if (Crowd* c = _oppositeCrowd.Get()) c->OnFirstContactWithEnemy();
}

void ColliderFight::Touch(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || other->Layer() != RunLayers::kPlayer) return;
    HumanPlayer* player = other->GetComponent<HumanPlayer>();
    if (!player) return;
    Crowd* self = _selfCrowd.Get();
    if (player->stateFight) {
        // One of the crowd's own figures started its fight before this zone was touched: the zone has no
        // fight left to start, and standing solid around the crowd it would keep the fighters apart.
        if (self && std::ranges::any_of(self->Humans(), [](const Human* h) { return h->stateFight; }))
            gameObject().SetActive(false);
        return;
    }
    Crowd* opposite = player->GetCrowd();
    if (!opposite || !self) return;
    _oppositeCrowd = opposite;
    gameObject().SetActive(false);
    self->OnFirstContactWithEnemy();
    const Vec3 own = self->transform().Position(), theirs = opposite->transform().Position();
    // A tower is fought at its own place; other formations meet halfway, so crowds at z 30 and z
    // 20 fight at 25.
    const Vec3 point = self->FormationOnStart() == TypeFormationOnCreate::TOWER ? own : (own - theirs) * 0.5f + theirs;
    SentEventFight(point);
}

// ---- TriggerFight ----

Vec3 TriggerFight::PointFightPosition() const {
    engine::Transform* t = _targetFight.Get();
    return t ? t->Position() : transform().Position();
}

void TriggerFight::OnTriggerEnter(engine::Collider& other) {
    // Each figure's collider is handled once, even when it leaves the zone and comes back.
    if (other.gameObject().Layer() != RunLayers::kPlayer || _catch.contains(other.Id())) return;
    Human* human = other.gameObject().GetComponentInParent<Human>(true);
    if (human) {
        _catch.emplace(other.Id(), human);
        human->Attack();
        // The target is the PointFight's transform, or null while there is none.
        human->SetTargetFightPoint(PointFight::Instance() ? &PointFight::Instance()->transform() : nullptr,
                                   _speedToFightFoss);
        if (CallbackTriggerHuman) CallbackTriggerHuman(*human);
    }
    if (!_didFirstToush) {
        _didFirstToush = true;
        // The first contact counts even when the collider carries no figure, so this callback has
        // to accept null.
        if (CallbackFirstToushFight) CallbackFirstToushFight(human);
    }
}

// ---- EnemyAllDestroy ----

engine::Routine EnemyAllDestroy::DelayAllDestroy() {
    co_await engine::NextPhysicsStep{};
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY");
    // Listeners to the event still find the crowd for the rest of this frame. The callback also
    // runs before the object goes.
    co_await engine::EndOfFrame{};
    if (callBackAllDestroy) callBackAllDestroy();
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
