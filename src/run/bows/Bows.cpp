/*
 * Arms a crowd with bows and lets its arrows wear down the locks in front of a gate row. The
 * dispenser emits BOW_RECEIVED with itself as payload, and CrowdBows keeps it as the target of its
 * arrows. In a frame with bows active, shooters are refreshed first, then due shots are fired,
 * then arrows move and are offered to the dispenser's CatchArrow, which passes the hit to a lock.
 * A lock that opens shows its unlock objects, and LockedLane then applies the side standing in
 * that lane. BOW_LOST stops the shooting, but arrows in flight go on.
 */
#include "run/bows/Bows.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/types/ICrowd.h"
#include "run/crowd/Crowd.h"
#include "run/gates/Gate.h"
#include "run/human/Human.h"

namespace swarmline {

using engine::Vec3;

namespace {
const engine::Quat kNoRotation(1, 0, 0, 0);
}  // namespace

// ---- ShootableLock ----

void ShootableLock::SetHitPoints(int hitPoints) {
    // Each hit comes through here with one point less, and 1 already counts as open: a lock set to
    // 5 shows 4, 3 and 2 and opens on the fourth hit.
    _healthLeft = hitPoints;
    if (hitPoints >= 2) {
        if (engine::ui::Text* t = _text.Get()) t->text = std::to_string(hitPoints);
        return;
    }
    gameObject().SetActive(false);
    for (auto& o : _enableOnUnlock)
        if (o) o->SetActive(true);
}

void ArrowStraight::Hit() { engine::GameObject::Destroy(gameObject()); }

// ---- BowsDispenserTrigger ----

float BowsDispenserTrigger::TargetZ() const {
    // Falls back to the dispenser's own z when there is no first lock, so arrows still have a line
    // at which they end.
    const ShootableLock* first = _locks.empty() ? nullptr : _locks.front().Get();
    return (first ? first->transform().Position().z : transform().Position().z) + _arrowTargetOffsetZ;
}

bool BowsDispenserTrigger::CatchArrow(Vec3 position) {
    // Tests for past the line rather than near it, so a long step in a slow frame cannot carry an
    // arrow through unnoticed.
    if (position.z < TargetZ()) return false;
    for (size_t i = 0; i < _locksHitArea.size() && i < _locks.size(); ++i) {
        const engine::Vec2 lane = _locksHitArea[i];
        // Both borders are exclusive: an arrow exactly between two adjoining lanes hits neither
        // lock, yet is still caught.
        if (lane.x < position.x && position.x < lane.y) {
            if (ShootableLock* lock = _locks[i].Get()) lock->Hit();
            break;
        }
    }
    return true;
}

void BowsDispenserTrigger::SetupLocks(int theoreticalCrowdSize) {
    if (_locks.empty()) return;
    // Drawn anew on every call, so a later call can move the toughest lock to another lane.
    _toughestLock = engine::Random::Range(0, static_cast<int>(_locks.size()));
    for (size_t i = 0; i < _locks.size(); ++i) {
        const engine::Vec2 range = static_cast<int>(i) == _toughestLock ? _hpLockToughest : _hpLockOther;
        const float factor = engine::Random::Range(range.x, range.y);
        // Rounded up: a factor of 1.5 and a crowd of 15 give 22.5, hence 23 hit points.
        const int hp = static_cast<int>(std::ceil(factor * static_cast<float>(theoreticalCrowdSize)));
        if (ShootableLock* lock = _locks[i].Get()) lock->SetHitPoints(hp);
    }
}

void BowsDispenserTrigger::OnStart() {
    _locksHitArea.clear();
    if (_locks.size() == 1) {
        // One lane wide enough for the whole track. No hit points are drawn on this path, so the
        // lock keeps those it has.
        _locksHitArea.push_back({-100, 100});
        return;
    }
    if (_locks.size() < 2) return;
    const ShootableLock* l0 = _locks[0].Get();
    const ShootableLock* l1 = _locks[1].Get();
    // Half the distance between the first two locks serves as half width for every lane, which
    // presumes even spacing. Locks at x -2 and 2 give w = 2 and the lanes (-4, 0) and (0, 4).
    const float w = l0 && l1 ? std::abs(l1->transform().Position().x - l0->transform().Position().x) / 2 : 0;
    for (const auto& ref : _locks) {
        const float x = ref ? ref->transform().Position().x : 0;
        _locksHitArea.push_back({x - w, x + w});
    }
    // A provisional crowd size; when the gate raises Initialized, SetupLocks runs again with the
    // gate's number and replaces these hit points.
    SetupLocks(15);
    if (Gate* gate = _gate.Get()) {
        gate->Initialized.Add(this, &BowsDispenserTrigger::SetupLocks);
        _listensToGate = true;
    }
}

void BowsDispenserTrigger::OnDestroyed() {
    if (_listensToGate)
        if (Gate* gate = _gate.Get()) gate->Initialized.Remove(this, &BowsDispenserTrigger::SetupLocks);
}

void BowsDispenserTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Collider* coll = _coll.Get();
    if (coll && !coll->Enabled()) return;  // handed out already
    if (engine::Layers::Name(other.gameObject().Layer()) != "PLAYER") return;
    Human* human = other.gameObject().GetComponentInParent<Human>(true);
    Crowd* crowd = human ? human->GetCrowd() : nullptr;
    if (!crowd) return;
    // Done only after a crowd was found, so a player collider without one does not use up the
    // dispenser.
    if (coll) coll->SetEnabled(false);
    if (engine::GameObject* fx = _activationFx.Get()) fx->SetActive(true);
    EventManager::EmitEvent("BOW_RECEIVED", this);

    const int x = crowd->CountHuman();
    int best = 0, bestValue = 0;
    for (size_t i = 0; i < _gates.size(); ++i) {
        const GateSide* side = _gates[i].Get();
        if (!side) continue;
        // Sides are compared by what they would make of the present crowd size. Ties keep the
        // earlier side, and results of 0 or less never win, which leaves index 0 as the best.
        const int v = side->GetResultCount(x);
        if (v > bestValue) {
            bestValue = v;
            best = static_cast<int>(i);
        }
    }
    // With results 20 and 15 and lock 1 the toughest, best is 0 and the two sides trade places.
    // Nothing moves when the best side is there already or the index has no side.
    if (best == _toughestLock || _toughestLock < 0 || _toughestLock >= static_cast<int>(_gates.size())) return;
    GateSide* a = _gates[static_cast<size_t>(best)].Get();
    GateSide* b = _gates[static_cast<size_t>(_toughestLock)].Get();
    if (!a || !b) return;
    const Vec3 pa = a->transform().Position();
    // Only the positions are exchanged; the order in _gates stays, so after this an index no
    // longer tells which lock a side stands behind.
    a->transform().SetPosition(b->transform().Position());
    b->transform().SetPosition(pa);
}

// ---- BowsRemoverTrigger ----

void BowsRemoverTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Collider* coll = _coll.Get();
    if (!coll || !coll->Enabled()) return;
    // Looks for the Crowd on the colliding object itself, not on its parents, so a figure's own
    // collider does not set this off unless it carries one.
    if (!other.gameObject().GetComponent<Crowd>()) return;
    coll->SetEnabled(false);
    EventManager::EmitEvent("BOW_LOST", this);
}

// ---- LockedLane ----

GateSide* LockedLane::SideInLane() const {
    Gate* gate = _gate.Get();
    if (!gate) return nullptr;
    const float x = transform().Position().x;
    // Matched by current x, which stays right after the dispenser has swapped sides. With the lane
    // at x 2 and a half width of 1, a side at 2.5 matches and one at 3 does not.
    for (ICanDataGateApplay* s : gate->Sides())
        if (auto* side = dynamic_cast<GateSide*>(s); side && std::abs(side->transform().Position().x - x) < _halfWidth)
            return side;
    return nullptr;
}

void LockedLane::OnTriggerEnter(engine::Collider& other) {
    if (engine::Layers::Name(other.gameObject().Layer()) != "PLAYER") return;
    ICrowd* crowd = other.gameObject().GetComponentInParent<ICrowd>(true);
    GateSide* side = SideInLane();
    if (crowd && side) side->UseBy(*crowd);
}

// ---- CrowdBows ----

void CrowdBows::Init(Crowd& people) {
    _people = &people;
    if (auto* palitra = palitra::PalitraManager::Instance(); palitra && !_arrowPalitraKey.empty())
        if (const engine::Template* t = palitra->AddColoring(_arrowPalitraKey)) _arrowTemplate = t;
    // A repeated Init replaces the crowd but must not subscribe twice.
    if (!_listening) {
        EventManager::StartListening("BOW_RECEIVED", this, &CrowdBows::OnBowReceived);
        EventManager::StartListening("BOW_LOST", this, &CrowdBows::OnBowLost);
        _listening = true;
    }
}

void CrowdBows::OnDestroyed() {
    if (_listening) {
        EventManager::StopListening("BOW_RECEIVED", this, &CrowdBows::OnBowReceived);
        EventManager::StopListening("BOW_LOST", this, &CrowdBows::OnBowLost);
        _listening = false;
    }
    // Arrows are created without a parent, so nothing else would take them down along with this
    // component's object.
    for (auto& a : _arrows)
        if (ArrowStraight* arrow = a.Get()) engine::GameObject::Destroy(arrow->gameObject());
    _arrows.clear();
}

const BowShootData* CrowdBows::ShootData(const Human& human) const {
    // The returned pointer leads into the vector and is valid only until shooters are added or
    // removed.
    for (const auto& [h, data] : _shootingData)
        if (h.Get() == &human) return &data;
    return nullptr;
}

void CrowdBows::OnBowReceived(const Payload& p) {
    _active = true;
    _currentObstacle = p.Get<BowsDispenserTrigger>();
}

void CrowdBows::OnBowLost(const Payload&) {
    // The current obstacle is kept on purpose of the flight: MoveArrows still needs it for arrows
    // already shot.
    _active = false;
    DropBows();
}

void CrowdBows::DropBows() {
    for (auto& [h, data] : _shootingData)
        if (engine::GameObject* bow = data.bow.Get()) engine::GameObject::Destroy(*bow);
    _shootingData.clear();
    _armedIds.clear();
}

void CrowdBows::OnFrame() {
    const float now = static_cast<float>(engine::Time::Now());
    if (_active) {
        UpdateShooters(now);
        Shoot(now);
    }
    MoveArrows();
}

void CrowdBows::UpdateShooters(float now) {
    // Humans that have gone or are dying drop out (their bows go down with them); the rest stay armed.
    std::erase_if(_shootingData, [](const auto& entry) {
        const Human* h = entry.first.Get();
        return !h || h->MarkForDestroy();
    });
    _armedIds.clear();
    // Dereferences without a check, which relies on the erase above having removed the humans that
    // are gone.
    for (const auto& [h, data] : _shootingData) _armedIds.insert(h->gameObject().Id());

    const Crowd* crowd = _people.Get();
    if (!crowd) return;
    for (Human* h : crowd->Humans()) {
        // Runs every frame while bows are active, so figures that join the crowd later are armed
        // too.
        if (!h || h->MarkForDestroy() || _armedIds.count(h->gameObject().Id())) continue;
        BowShootData data;
        if (_bowTemplate) {
            engine::GameObject& bow = _bowTemplate->Instantiate(&h->transform());
            bow.transform().SetLocalPosition(_bowLocalPosition);
            bow.transform().SetLocalEuler(_bowLocalEulerAngle);
            data.bow = &bow;
        }
        data.active = true;
        // The random part spreads the volley: at time 10 with a reload of 0.5 and no delay, first
        // shots fall between 10 and 10.5.
        data.nextShotTime = _initialShootDelay + engine::Random::Range(now, now + _reloadDuration);
        _armedIds.insert(h->gameObject().Id());
        _shootingData.emplace_back(h, data);
    }
}

void CrowdBows::Shoot(float now) {
    if (!_arrowTemplate) return;
    for (auto& [ref, data] : _shootingData) {
        Human* h = ref.Get();
        if (!h || data.nextShotTime >= now) continue;
        engine::GameObject& o = _arrowTemplate->Instantiate(h->transform().Position() + _arrowOffset, kNoRotation);
        if (ArrowStraight* arrow = o.GetComponent<ArrowStraight>())
            _arrows.emplace_back(arrow);
        else
            engine::GameObject::Destroy(o);  // not an arrow: nothing would ever move or catch it
        // Counted from the actual shot, not from the due time, so a long frame costs shots instead
        // of releasing several at once.
        data.nextShotTime = now + _reloadDuration;
    }
}

void CrowdBows::MoveArrows() {
    const float step = _arrowFlySpeed * engine::Time::Delta();
    BowsDispenserTrigger* target = _currentObstacle.Get();
    std::erase_if(_arrows, [&](const engine::Ref<ArrowStraight>& ref) {
        ArrowStraight* arrow = ref.Get();
        // Arrows destroyed elsewhere are dropped before their transform is touched.
        if (!arrow || arrow->gameObject().IsDestroyed()) return true;
        engine::Transform& t = arrow->transform();
        t.SetPosition(t.Position() + Vec3(0, 0, step));
        // Without locks to fly at (their tile is gone) an arrow would fly for ever: it ends here.
        if (!target || target->CatchArrow(t.Position())) {
            arrow->Hit();
            return true;
        }
        return false;
    });
}

}  // namespace swarmline
