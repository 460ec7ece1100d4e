/*
 * Drives one figure by force: a setter stores a target and a pull strength, and each physics step
 * turns them into an acceleration until the target is cleared. Kill, PitFall and Charging switch
 * off the collider, set _markForDestroy and clear the target, then differ in whether the figure is
 * announced, falls or is hidden. The crowd found at creation is remembered, because other calls
 * here move the figure out from under it. Body, colliders, animator, sound and effects are
 * optional and checked before use.
 */
#include "run/human/Human.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/events/EventManager.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/VibrationConfig.h"
#include "run/crowd/Crowd.h"
#include "run/human/HumanMeshAnimator.h"
#include "run/human/KillFX.h"

namespace swarmline {

using engine::Vec3;

void Human::OnCreated() {
    // Rescales the designer value in place, once: 3 stays 3 at a 0.02 s step and becomes 1.5 at
    // 0.01 s. The SetTargetFightPoint overload that takes its own coefficient bypasses this
    // scaling.
    _coeffForceToFight *= engine::Time::PhysicsStep() / 0.02f;
    _humanAnimator = gameObject().GetComponent<ICanAnimation>();
    GetCrowd();  // remembered now, while the figure still hangs under its crowd
}

void Human::OnDestroyed() {
    // A figure removed without dying (its object destroyed outright) must not stay in a crowd's list.
    Crowd* c = _crowd ? _crowd.Get() : gameObject().GetComponentInParent<Crowd>(true);
    if (c) c->Forget(*this);
}

Crowd* Human::GetCrowd() {
    // An empty reference starts a new search, so a figure that gains a crowd later still finds it.
    // A filled one is kept after re-parenting, and ResumeControl relies on that to find the way
    // back.
    if (!_crowdLooked || !_crowd) {
        _crowd = gameObject().GetComponentInParent<Crowd>(true);
        _crowdLooked = true;
    }
    return _crowd.Get();
}

std::string Human::CurrentStateAnimation() const {
    return _humanAnimator ? _humanAnimator->CurrentStateAnimation() : std::string();
}

engine::Color Human::ColorMain() const {
    if (!_render) return {};
    return _render->DrawColor();
}

// The doublings stack, up to eightfold, and between the reaches the pull is constant. At 6 units,
// strength 15 and no slack, s is 36 and two doublings give 60; with a slack of 2, s is 16 and one
// doubling gives 30. Right on the target the direction is zero, which avoids dividing by a
// vanishing length.
Vec3 Human::PullAcceleration(Vec3 from, Vec3 to, float strength, float slack) {
    Vec3 d = to - from;
    const float len = glm::length(d);
    const float beyond = std::max(len - std::max(slack, 0.0f), 0.0f);
    const float s = beyond * beyond;
    Vec3 dir = len > 1e-5f ? d / len : Vec3(0);
    Vec3 a = dir * strength;
    if (s > 15) a *= 2.f;
    if (s > 30) a *= 2.f;
    if (s > 50) a *= 2.f;
    return a;
}

void Human::OnPhysicsStep() {
    if (!_hasTarget || !_rb) return;
    engine::Transform* t = _target.Get();
    if (!t) return;
    const Vec3 at = transform().Position();
    // Running with its crowd, a figure keeps to the crowd's spine; in a fight it goes for the fight's point.
    Crowd* crowd = _crowd.Get();
    // The spine is used only when the target is the crowd's own transform; any other target is
    // followed by its position, even outside a fight.
    const bool withCrowd = crowd && !stateFight && t == &crowd->transform();
    const Vec3 to = withCrowd ? crowd->RunTarget(at) : t->Position();
    // Pressing into a fight, only a figure further off than its crowd's whole breadth is a straggler that
    // the pull doubles for. Running, a straggler keeps its full pull: it has to catch up, under a boss's
    // blows too.
    const float slack = withCrowd || !crowd ? 0 : 2 * crowd->BodyRadius();
    _rb->AddForce(PullAcceleration(at, to, _coeffSpeedMove, slack), engine::ForceMode::Acceleration);
}

// Null ends the pull. The strength returns to its base value, undoing a fight multiplier set
// earlier.
void Human::SetTargetMove(engine::Transform* target) {
    _target = target;
    _hasTarget = target != nullptr;
    _coeffSpeedMove = _forceMoveToTarget;
}

void Human::SetTargetFightPoint(engine::Transform* target) {
    _target = target;
    _hasTarget = target != nullptr;
    _coeffSpeedMove = _forceMoveToTarget * _coeffForceToFight;
}

void Human::SetTargetFightPoint(engine::Transform* target, float coefficient) {
    _target = target;
    _hasTarget = target != nullptr;
    _coeffSpeedMove = _forceMoveToTarget * coefficient;
}

// Hangs the figure beside its crowd, so the crowd's transform no longer carries it, and stops the
// former mover so that two never steer at once. The target is kept: a pull already set goes on
// acting next to the mover.
void Human::SetIndependentMover(MoverDelegate mover) {
    if (Crowd* c = GetCrowd()) transform().SetParent(c->transform().Parent(), true);
    StopRoutine(_mover);
    if (mover) _mover = StartRoutine(mover(*this));
}

void Human::ResumeControl() {
    if (Crowd* c = GetCrowd()) transform().SetParent(&c->transform(), true);
    StopRoutine(_mover);
}

void Human::InitArcherAttak(Crowd&) {}

void Human::DisableColliders() {
    if (_rb) _rb->SetVelocity(Vec3(0));
    if (_coll) _coll->SetEnabled(false);
}

void Human::SetLayerColliders(int layer) {
    if (_sphere) _sphere->gameObject().SetLayer(layer);
}

void Human::Attack() {
    if (_humanAnimator) _humanAnimator->Attack();
}
void Human::Run() {
    if (_humanAnimator) _humanAnimator->Run();
}
void Human::Idle() {
    if (_humanAnimator) _humanAnimator->Idle();
}
void Human::Dead() {
    if (_humanAnimator) _humanAnimator->Dead();
}
void Human::Fall() {
    if (_humanAnimator) _humanAnimator->Fall();
}
void Human::Dance() {
    if (gameObject().ActiveInHierarchy() && _humanAnimator) _humanAnimator->Dance();
}

void Human::PlayVibro() const {
    if (_vibroKill) _vibroKill->Vibrate();
}

void Human::PlaySound(sound::SoundEvents soundEvent) {
    auto* sounds = sound::SoundSystem::Instance();
    if (sounds && _audioSource && !_audioSource->IsPlaying()) sounds->Play(soundEvent, _audioSource, 0, 0);
}

void Human::StopSound() {
    if (auto* sounds = sound::SoundSystem::Instance(); sounds && _audioSource) sounds->Stop(_audioSource);
}

// The mark is set before the event goes out, so listeners already read HealthCurrent as 0. This
// method itself neither hides nor destroys the object.
void Human::Kill() {
    if (_coll) _coll->SetEnabled(false);
    _markForDestroy = true;
    SetTargetMove(nullptr);
    EventManager::EmitEvent("I_READY_SELFDESTROY", this);
    PlayVibro();
}

void Human::KillFight() {
    Kill();
    if (_killFX) _killFX->CreateFightFXColor(ColorMain(), 1);
}

void Human::CollisionArrow() {
    Kill();
    if (_killFX) _killFX->CreateFightFXColor(ColorMain(), 1);
}

// Unlike Kill, this sends no event. The figure leaves the crowd and loses its pull, so nothing
// here draws it back while gravity takes it down; frozen rotation keeps it from tumbling.
void Human::PitFall() {
    if (_coll) _coll->SetEnabled(false);
    _markForDestroy = true;
    if (Crowd* c = GetCrowd()) c->UnparentFromCrow(*this);
    SetTargetMove(nullptr);
    if (_rb) {
        _rb->SetDrag(0);
        _rb->SetConstraints(engine::kFreezeRotation);
        _rb->SetUseGravity(true);
    }
    Fall();
}

// The body must stop being kinematic before the force is added, since a kinematic body ignores
// forces. Old velocity and the pull are cleared so that the given force alone sets the throw, and
// free rotation lets the spin show. The figure is not marked as dead.
void Human::PhysicsDrop(Vec3 force) {
    if (_rb) {
        _rb->SetConstraints(engine::kFreezeNone);
        _rb->SetKinematic(false);
        _rb->SetUseGravity(true);
        _rb->SetDrag(0);
        _rb->SetVelocity(Vec3(0));
    }
    SetTargetMove(nullptr);
    if (_rb) {
        _rb->AddForce(force, engine::ForceMode::Force);
        _rb->SetAngularVelocity({engine::Random::Range(-RANDOM_ROTATE_DROP, RANDOM_ROTATE_DROP), 0, 0});
    }
    Fall();
}

// Only hides the figure: mark, target and collider stay as they were. The renderer's object is
// hidden separately because it may be a different one.
void Human::KillCastle() {
    gameObject().SetActive(false);
    if (_render) _render->gameObject().SetActive(false);
    PlayVibro();
}

void Human::Charging() {
    if (_coll) _coll->SetEnabled(false);
    _markForDestroy = true;
    SetTargetMove(nullptr);
    gameObject().SetActive(false);
    PlayVibro();
}

void Human::FloorFX() {
    if (_killFX) _killFX->CreateFloorFXColor(ColorMain());
}
void Human::HitFXBoss() {
    if (_killFX) _killFX->CreateFightBossFXColor(ColorMain());
}
void Human::PuffFx(Vec3 position) {
    if (_killFX) _killFX->PuffFx(position);
}

void Human::Jump(const engine::Curve& curve) {
    // A figure taken away on a ramp still hears it leave, whether hidden or destroyed there (its collider's
    // removal ends its contacts): it has no jump to run, and a flag set now would keep a hidden figure from
    // ever jumping once it comes back from its pool.
    if (_isJump || !gameObject().ActiveInHierarchy() || gameObject().IsDestroyed()) return;
    _isJump = true;
    // The routine outlives this call, so it shares ownership of a copy of the curve instead of
    // keeping the caller's reference.
    StartRoutine(JumpRoutine(std::make_shared<const engine::Curve>(curve)));
}

engine::Routine Human::JumpRoutine(std::shared_ptr<const engine::Curve> curve) {
    const float T = curve->Duration();
    const float h = engine::Random::Range(1.f, 1.5f);
    // Only the height is written; x and z are read afresh each step, so the figure keeps
    // travelling during the jump. The loop ends without sampling the curve at T, hence the
    // explicit landing below.
    for (float t = 0; t < T; t += engine::Time::PhysicsStep()) {
        Vec3 p = transform().Position();
        transform().SetPosition({p.x, h * curve->Evaluate(t), p.z});
        co_await engine::NextPhysicsStep{};
    }
    Vec3 p = transform().Position();
    transform().SetPosition({p.x, 0, p.z});
    _isJump = false;
}

}  // namespace swarmline
