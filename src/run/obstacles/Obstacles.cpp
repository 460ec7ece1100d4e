/*
 * Turns contacts into effects on figures and drives the moving obstacles frame by frame. Handlers
 * that act on figures climb from the touched object to its Human and ignore contacts that have
 * none. Moving obstacles are routines: a StartAction, or a routine it starts, waits for the end of
 * each frame and then steps or poses transforms by elapsed time. Scene references are read again
 * after such a wait, because a target may go while the routine sleeps; a missing one is skipped or
 * ends the routine.
 */
#include "run/obstacles/Obstacles.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/VibrationConfig.h"
#include "run/crowd/Crowd.h"
#include "run/human/Human.h"

namespace swarmline {

using engine::Vec3;
using sound::SoundEvents;
using sound::SoundSystem;

namespace obstacle_motion {

// With T = 2, t = 5 gives 5 - 2 * 2 = 1 and t = -0.5 gives 1.5. A time equal to T gives 0, not T,
// so one-shot swings must evaluate their end pose without this wrap. The negated test also turns
// away a NaN length.
float Wrap(float t, float T) {
    if (!(T > 0)) return 0;
    const float w = t - T * std::floor(t / T);
    // Rounding in the subtraction can land just outside the range, hence the clamp.
    return w < 0 ? 0 : (w > T ? T : w);
}

// From 0 to 10 with a step of 3 this gives 3, 6, 9 and then exactly 10. It never overshoots, so
// Arrived is sure to see a distance of 0. The zero test prevents a division by zero when maxStep
// is negative.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}

bool Arrived(Vec3 at, Vec3 target) { return glm::length(target - at) < kArrived; }

}  // namespace obstacle_motion

namespace {

// The collider may sit on a child of the figure, so the search goes upwards. Null means the
// contact was not a figure, and callers must test for it.
Human* HumanOf(const engine::GameObject& o) { return o.GetComponentInParent<Human>(true); }

// Does nothing without a sound system or a source, so callers may pass the result of a component
// lookup unchecked.
void PlayOn(engine::AudioSource* source, SoundEvents e) {
    if (auto* sounds = SoundSystem::Instance(); sounds && source) sounds->Play(e, source);
}

engine::AudioSource& SpatialSource(engine::GameObject& o) {
    auto& source = o.Add<engine::AudioSource>();
    source.SetSpatial(true);
    return source;
}

}  // namespace

// ---- contact pieces ----

void KillerHuman::OnTriggerEnter(engine::Collider& other) {
    if (Human* h = HumanOf(other.gameObject()); h && !h->MarkForDestroy()) h->KillFight();
}

// Figures on other layers are left alone, even when they touch the floor.
bool FloorKill::Take(engine::GameObject& toucher) {
    const int layer = toucher.Layer();
    if (layer != engine::Layers::FromName("PLAYER") && layer != engine::Layers::FromName("NOT_PLAYER_CROWD"))
        return false;
    Human* h = HumanOf(toucher);
    // A figure may report more contacts after Destroy was called on it; this test makes the effect
    // and the removal happen once.
    if (!h || h->gameObject().IsDestroyed()) return false;
    // Out of the crowd's list first: a destroyed figure left in it would keep the crowd from ever emptying.
    if (Crowd* crowd = h->GetCrowd()) crowd->UnparentFromCrow(*h);
    // Sets the height to 0 before the effect, keeping x and z, so that FloorFX finds the figure at
    // floor level.
    const Vec3 p = h->transform().Position();
    h->transform().SetPosition({p.x, 0, p.z});
    h->FloorFX();
    engine::GameObject::Destroy(h->gameObject());
    return true;
}

void FloorKill::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::GameObject* o = collision.gameObject()) Take(*o);
}

void Pit::OnStart() { _iAudioSource = gameObject().GetComponent<engine::AudioSource>(); }

void Pit::EnterPitZone(engine::Collider& other, PitTrigerEvent& zone) {
    Human* h = HumanOf(other.gameObject());
    if (!h) return;
    Crowd* crowd = h->GetCrowd();  // before the fall takes it out of its crowd
    // The constraints are lifted before the fall starts, so that no axis of the body stays frozen.
    if (engine::Rigidbody* rb = h->Rb()) rb->SetConstraints(engine::kFreezeNone);
    h->PitFall();
    if (_vibro) _vibro->Vibrate();
    // Falling and vibration happen for each figure, the sound once per zone. A zone is recorded
    // only when it gets past this line: if the first figure falls while others of its crowd are
    // jumping, a later figure can still set off the sound.
    if (ZonePlayed(zone) || !_iAudioSource || !crowd || crowd->HasJumpHumans()) return;
    PlayOn(_iAudioSource, SoundEvents::FALL_IN_PIT);
    _hashSet.insert(&zone);
}

// A zone may share the pit's own object or sit below it, so its own object is tried first and then
// the parents.
void PitTrigerEvent::OnStart() {
    Pit* host = gameObject().GetComponent<Pit>();
    if (!host) host = gameObject().GetComponentInParent<Pit>(true);
    _pitHost = host;
}

void PitTrigerEvent::OnTriggerEnter(engine::Collider& other) {
    if (Pit* host = _pitHost.Get()) host->EnterPitZone(other, *this);
}

void Ramp::OnTriggerEnter(engine::Collider& other) {
    if (_didPlaySound || !HumanOf(other.gameObject())) return;
    if (auto* sounds = SoundSystem::Instance()) {
        // Set only once a sound system exists, so an earlier entry does not use up the ramp's
        // single sound. The flag also keeps the added audio source to one.
        _didPlaySound = true;
        sounds->PlayOneShot(SoundEvents::JUMP, &gameObject().Add<engine::AudioSource>());
    }
}

void Ramp::OnTriggerExit(engine::Collider& other) {
    if (Human* h = HumanOf(other.gameObject()); h && !h->MarkForDestroy()) h->Jump(_jumpY);
}

void Hammer::OnStart() {
    // `_delayStart` is a phase and not a wait: 0.5 begins half-way through the clip at once.
    if (_anim) _anim->Play(HAMMER_PLAY, 0, _delayStart);
}

bool TriggerObstacleAction::Press(const engine::GameObject& toucher) {
    engine::Collider* coll = _coll.Get();
    if (!coll || !coll->Enabled() || toucher.Layer() != engine::Layers::FromName("PLAYER")) return false;
    // The disabled collider doubles as the record that the button was used: any later Press fails
    // the test above. It is switched off before EmitAction, so an action that led back here could
    // not fire twice.
    coll->SetEnabled(false);
    if (auto* up = _state1.Get()) up->SetActive(false);
    if (auto* down = _state2.Get()) down->SetActive(true);
    if (auto* action = _senderTrigger.Get()) action->EmitAction();
    if (_audioSource) {
        _audioSource->SetSpatial(true);
        PlayOn(_audioSource, SoundEvents::OBSTACLE_BUTTON_ACTIVATE);
    }
    return true;
}

void TriggerObstacleAction::OnTriggerEnter(engine::Collider& other) { Press(other.gameObject()); }

// The record is kept by collider, not by parent, and a collider without a parent is recorded too.
// The offset is added as it stands, without being turned by the parent's rotation.
void TriggerChangePosition::Enter(engine::Collider& other) {
    if (other.gameObject().Layer() != engine::Layers::FromName(_layer) || _collider.count(&other)) return;
    if (engine::Transform* parent = other.transform().Parent()) parent->SetPosition(parent->Position() + _localOffset);
    _collider.insert(&other);
}

// ---- moving obstacles ----

engine::Routine Rotor::StartAction() {
    co_await engine::Seconds{delayStart};
    StartRoutine(Spin());
    // Each support gets its own routine, so one that ends for lack of waypoints or a missing
    // transform does not stop the others.
    for (size_t i = 0; i < rotorMoves.size(); ++i) StartRoutine(Travel(i));
}

engine::Routine Rotor::Spin() {
    for (;;) {
        co_await engine::EndOfFrame{};
        const float dt = engine::Time::Delta();
        // Speeds are scaled by frame time: 90 degrees per second over a frame of 0.02 s turns 1.8
        // degrees.
        if (auto* a = anchorAction.Get()) a->Rotate({0, _speedRotate * dt, 0});
        for (auto& s : _supportRotate)
            if (auto* t = s.Get()) t->Rotate(_speedSupportRotate * dt);
        for (auto& s : _supportRotateOpposite)
            if (auto* t = s.Get()) t->Rotate(-_speedSupportRotate * dt);
    }
}

engine::Routine Rotor::Travel(size_t index) {
    // A leg ends in the frame its waypoint is reached and the next starts at once; a switch happens at
    // most once per frame, so two waypoints in one place make the support stand still rather than
    // switch for ever within one frame.
    for (;;) {
        RotorMove& m = rotorMoves[index];
        if (m.pointsMove.size() < 2) co_return;
        // Anything other than point 0, including an unset target, leads to point 0; point 0 leads
        // to point 1.
        m.currentTargetMove = m.currentTargetMove.Get() == m.pointsMove[0].Get() ? m.pointsMove[1] : m.pointsMove[0];
        for (;;) {
            co_await engine::EndOfFrame{};
            // The entry is looked up by index after each wait rather than through `m`, which would
            // dangle if the vector had been reallocated meanwhile.
            engine::Transform* support = rotorMoves[index].supportRotate.Get();
            engine::Transform* target = rotorMoves[index].currentTargetMove.Get();
            if (!support || !target) co_return;
            if (obstacle_motion::Arrived(support->Position(), target->Position())) break;
            support->SetPosition(obstacle_motion::MoveTowards(support->Position(), target->Position(),
                                                              _speedMove * engine::Time::Delta()));
        }
    }
}

engine::Routine Suw::StartAction() {
    co_await engine::Seconds{delayStart};
    if (_pointsMove.size() < 2) co_return;
    // The loop switches the target before moving, so starting from point 0 makes point 1 the first
    // destination.
    _currentTargetMove = _pointsMove[0];
    for (;;) {
        _currentTargetMove = _currentTargetMove.Get() == _pointsMove[0].Get() ? _pointsMove[1] : _pointsMove[0];
        for (;;) {
            co_await engine::EndOfFrame{};
            engine::Transform* a = anchorAction.Get();
            engine::Transform* target = _currentTargetMove.Get();
            if (!a || !target) co_return;
            const float dt = engine::Time::Delta();
            a->SetPosition(obstacle_motion::MoveTowards(a->Position(), target->Position(), _speedMove * dt));
            a->Rotate({0, 0, _speedRotate * dt});
            // Tested after the step, so a leg ends in the same pass that lands on the waypoint;
            // Rotor::Travel tests first and notices one pass later.
            if (obstacle_motion::Arrived(a->Position(), target->Position())) break;
        }
    }
}

engine::Routine Swatter::StartAction() {
    const float T = _curveRotate.Duration();
    // The first pose is set before any wait, so the arms take the curve's starting angle at once.
    // `t` keeps growing and is wrapped only for the lookup.
    for (float t = 0;; t += engine::Time::Delta()) {
        const float a = _curveRotate.Evaluate(obstacle_motion::Wrap(t, T));
        if (_anchors.size() > 0)
            if (auto* x = _anchors[0].Get()) x->SetRotation(engine::FromEuler({0, 0, a}));
        if (_anchors.size() > 1)
            if (auto* x = _anchors[1].Get()) x->SetRotation(engine::FromEuler({0, 0, -a}));
        co_await engine::EndOfFrame{};
    }
}

engine::Routine SwatterCorner::StartAction() {
    const float T = _curveRotate.Duration();
    for (float t = 0;; t += engine::Time::Delta()) {
        if (auto* x = anchorAction.Get())
            x->SetRotation(engine::FromEuler({0, 0, _curveRotate.Evaluate(obstacle_motion::Wrap(t, T))}));
        co_await engine::EndOfFrame{};
    }
}

engine::Routine SwatterOne::StartAction() {
    const float T = _curveRotate.Duration();
    for (float t = 0;;) {
        if (auto* x = anchorAction.Get()) x->SetLocalEuler({0, 0, _curveRotate.Evaluate(t)});
        // Here the running time itself is wrapped, so it stays small however long the arm swings:
        // with T = 2, 1.99 + 0.02 becomes about 0.01.
        t = obstacle_motion::Wrap(t + engine::Time::Delta(), T);
        co_await engine::EndOfFrame{};
    }
}

engine::Routine SwatterButton::StartAction() {
    PlayOn(gameObject().GetComponent<engine::AudioSource>(), SoundEvents::OBSTACLE_SWATTER);
    const float T = _curveRotate.Duration();
    // Replaces only the local z angle and keeps x and y. An angle of 30 puts arm 0 at -30 and arm
    // 1 at 30.
    auto pose = [this](float a) {
        for (size_t i = 0; i < 2 && i < _anchors.size(); ++i)
            if (auto* x = _anchors[i].Get()) {
                const Vec3 e = x->LocalEuler();
                x->SetLocalEuler({e.x, e.y, i == 0 ? -a : a});
            }
    };
    for (float t = 0; t < T; t += engine::Time::Delta()) {
        pose(_curveRotate.Evaluate(obstacle_motion::Wrap(t, T)));
        co_await engine::EndOfFrame{};
    }
    // With T = 1 and frames of 0.3 s the loop last poses at 0.9, so the end is set explicitly.
    // Wrapping T would give 0 and throw the arms back to their start.
    pose(_curveRotate.Evaluate(T));
}

engine::Routine SwatterButtonBridge::StartAction() {
    // Must be set before the leaves start, since each Raise reads it as the length of its swing.
    _maxValue = _curveRotate.Duration();
    for (auto& send : _sendGameCommand)
        if (auto* s = send.Get()) s->Send();
    if (auto* source = _audioSourceComponent.Get()) source->PlaySound(SoundEvents::BRIDGE_UP);
    for (size_t i = 0; i < _anchors.size(); ++i) StartRoutine(Raise(i));
    co_return;
}

engine::Routine SwatterButtonBridge::Raise(size_t index) {
    co_await engine::Seconds{_anchors[index].Delay};
    auto pose = [this, index](float a) {
        if (auto* x = _anchors[index].Anchor.Get()) {
            const Vec3 e = x->LocalEuler();
            x->SetLocalEuler({e.x, e.y, -a});
        }
    };
    for (float t = 0; t < _maxValue; t += engine::Time::Delta()) {
        pose(_curveRotate.Evaluate(obstacle_motion::Wrap(t, _maxValue)));
        co_await engine::EndOfFrame{};
    }
    // Each leaf's routine does this at its own end, so the first leaf to finish switches the hold
    // off.
    if (auto* hold = _holdTrigger.Get()) hold->gameObject().SetActive(false);
    pose(_curveRotate.Evaluate(_maxValue));
}

engine::Routine Thorn::StartAction() {
    PlayOn(&SpatialSource(gameObject()), SoundEvents::OBSTACLE_SPIKE);
    engine::Transform* a = anchorAction.Get();
    if (!a) co_return;
    // The target is fixed once, relative to where the spikes start. Adding the offset to the
    // current position each frame would push the target ahead of them for ever.
    const Vec3 target = a->Position() + _targetPosition;
    for (;;) {
        co_await engine::EndOfFrame{};
        a = anchorAction.Get();
        if (!a) co_return;
        a->SetPosition(obstacle_motion::MoveTowards(a->Position(), target, _speed * engine::Time::Delta()));
        if (obstacle_motion::Arrived(a->Position(), target)) co_return;
    }
}

}  // namespace swarmline
