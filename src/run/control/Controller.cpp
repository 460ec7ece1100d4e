/*
 * Carries out the run as a list of steps that OnFrame works through in order, each writing the
 * crowd's position directly. Events from the level reach the handlers, which edit that list and
 * tell the crowd to run, idle or dance. Steering measures the finger against a stored last
 * position, so that position has to be refreshed whenever steering starts again. The side bound is
 * also published as a static, from which the crowd works out how wide its body may be.
 */
#include "run/control/Controller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/CrowdBounds.h"
#include "run/human/Human.h"

namespace swarmline {

using engine::Vec3;

bool Controller::BlockingMoveSite = false;
Vec3 Controller::ClampBounds{0};
// The statics outlive the controller that wrote them, so a process reset has to put them back.
[[maybe_unused]] static const bool reset19 = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    Controller::BlockingMoveSite = false;
    Controller::ClampBounds = engine::Vec3{0};
});

namespace {
// Paired by index with the method arrays in OnEnabled and OnDisabled: a new event needs an entry
// at the same place in all three lists and a higher count in both loops.
constexpr const char* kEvents[] = {"TAP_TO_PLAY",
                                   "FIRST_CONTACT_WITH_ENEMY",
                                   "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY",
                                   "ENTER_TIGHT_CORRIDOR",
                                   "LEAVE_TIGHT_CORRIDOR",
                                   "UPDATE_CONSTANTS",
                                   "START_BOSS_FIGHT",
                                   "WIN",
                                   "ALL_HUMAN_IN_CROWD_BOSS_DESTROY"};
using Method = void (Controller::*)(const Payload&);
}  // namespace

void Controller::OnCreated() {
    // Crowd::SpineHalfWidth reads this and gives 0 while it is zero, which leaves the figures a
    // single point to run to instead of a line.
    ClampBounds = _clampBounds;
    BlockingMoveSite = false;
    ReadConstants();
    if (!_crowd) _crowd = gameObject().GetComponent<Crowd>();
    if (_crowd) {
        std::function<void()>& cb = _crowd->EndAddHumansCallback();
        // Wraps a callback that is already set instead of replacing it. The Ref turns the call
        // into nothing once the controller is gone, as the crowd may keep the callback longer.
        cb = [prev = cb, self = engine::Ref<Controller>(this)] {
            if (prev) prev();
            if (Controller* c = self.Get()) c->OnEndAdd();
        };
    }
}

void Controller::OnEnabled() {
    const Method methods[] = {
        &Controller::OnTapToPlay,      &Controller::OnFirstContact,  &Controller::OnEnemyDestroyed,
        &Controller::OnEnterCorridor,  &Controller::OnLeaveCorridor, &Controller::OnUpdateConstants,
        &Controller::OnStartBossFight, &Controller::OnWin,           &Controller::OnBossDestroyed};
    for (int i = 0; i < 9; ++i) EventManager::StartListening(kEvents[i], this, methods[i]);
}

void Controller::OnDisabled() {
    const Method methods[] = {
        &Controller::OnTapToPlay,      &Controller::OnFirstContact,  &Controller::OnEnemyDestroyed,
        &Controller::OnEnterCorridor,  &Controller::OnLeaveCorridor, &Controller::OnUpdateConstants,
        &Controller::OnStartBossFight, &Controller::OnWin,           &Controller::OnBossDestroyed};
    for (int i = 0; i < 9; ++i) EventManager::StopListening(kEvents[i], this, methods[i]);
}

// Runs on creation and again on "UPDATE_CONSTANTS", so a speed given through SetSpeedZ lasts until
// the next read.
void Controller::ReadConstants() {
    _senceX = Saves::MouseSenceX().Value();
    _speedZ = Saves::MoveSpeedZ().Value();
}

// Takes out the last matching entry and leaves earlier duplicates in place; a step that is absent
// changes nothing. A reverse iterator's base() lies one past its element, hence the std::next
// before the erase.
void Controller::Remove(Step s) {
    for (auto it = _updater.rbegin(); it != _updater.rend(); ++it)
        if (*it == s) {
            _updater.erase(std::next(it).base());
            return;
        }
}

void Controller::OnEndAdd() {
    // A non-empty chain means that the crowd is under way; figures added before the start tap must
    // not start the running sound.
    if (!_updater.empty() && _crowd) _crowd->SoundRunPlay();
}

void Controller::OnFrame() {
    // A new touch sets the reference point, so that the jump from where the last finger was lifted
    // does not count as a drag.
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        const auto p = engine::Input::GetTouch(0).position;
        _lastMousePos = {p.x, p.y, 0};
    }
    // A step may change the chain (none does today); run over the entries present at the start.
    const size_t n = _updater.size();
    for (size_t i = 0; i < n && i < _updater.size(); ++i) {
        switch (_updater[i]) {
            case Step::MoveForward:
                MoveForward();
                break;
            case Step::Steer:
                Steer();
                break;
            case Step::Centre:
                Centre();
                break;
        }
    }
}

void Controller::MoveForward() {
    transform().SetPosition(transform().Position() + Vec3(0, 0, 1) * _speedZ * engine::Time::Delta());
}

void Controller::Steer() {
    if (engine::Input::TouchCount() == 0 || BlockingMoveSite) return;
    const float dt = engine::Time::Delta();
    const auto touch = engine::Input::GetTouch(0).position;
    // At 60 frames a second the limit is 100 units a frame. With a sensitivity of 0.5 and a factor
    // of 1, that moves the crowd 100 * 0.5 / 60, about 0.83 units. Whatever lies beyond the limit
    // is dropped, not carried over.
    const float d = std::clamp(touch.x - _lastMousePos.x, -CLAMP_DELTA_X * dt, CLAMP_DELTA_X * dt);
    const float k = _coeffSenseFromCountHumans.Evaluate(_crowd ? static_cast<float>(_crowd->CountHuman()) : 0.f);
    Human* l = BoundsControllerChecker::left.Get();
    Human* r = BoundsControllerChecker::right.Get();
    // The clamp below holds just the crowd's centre within the bound; these checks stop it as soon
    // as an edge figure is there. With no figure recorded for a side, that side does not block.
    const bool blockedLeft = d < 0 && l && l->transform().Position().x <= -_clampBounds.x;
    const bool blockedRight = d > 0 && r && r->transform().Position().x >= _clampBounds.x;
    if (!blockedLeft && !blockedRight) {
        Vec3 p = transform().Position();
        p.x = std::clamp(p.x + d * _senceX * k * dt, -_clampBounds.x, _clampBounds.x);
        transform().SetPosition(p);
    }
    // Updated even when a side blocks, so that dragging on against it does not pile up and turning
    // back works at once.
    _lastMousePos = {touch.x, touch.y, 0};
}

void Controller::Centre() {
    if (!_crowd || _crowd->CountHuman() == 0) return;  // nothing to centre on: hold the line
    // The check above ensures at least one figure here, and so a divisor above zero. A crowd of
    // fewer than five is averaged over those it has.
    _crowd->GetForwardHuman(5, _forward);
    Vec3 a(0);
    for (Human* h : _forward) a += h->transform().Position();
    a /= static_cast<float>(_forward.size());
    const Vec3 target = a + Vec3(0, 0, -2);
    const Vec3 p = transform().Position();
    const Vec3 d = target - p;
    const float maxStep = 4 * engine::Time::Delta();
    const float len = glm::length(d);
    // Follows the point two units behind the front figures' mean at no more than 4 units a second.
    // Landing on the target within one step prevents overshoot and avoids dividing by a zero
    // length.
    transform().SetPosition(len <= maxStep || len < 1e-6f ? target : p + d / len * maxStep);
}

void Controller::OnTapToPlay(const Payload&) {
    EventManager::EmitEvent("INIT_CAMERA_TARGET_SMOOTH_DAMP", &transform());
    if (engine::Input::TouchCount() > 0) {
        const auto p = engine::Input::GetTouch(0).position;
        _lastMousePos = {p.x, p.y, 0};
    }
    if (_crowd) {
        _crowd->Run();
        _crowd->SoundRunPlay();
    }
    Add(Step::MoveForward);
    Add(Step::Steer);
}

void Controller::OnFirstContact(const Payload&) {
    if (_crowd) {
        _crowd->Idle();
        _crowd->SoundRunStop();
    }
    Remove(Step::MoveForward);
    Remove(Step::Steer);
}

void Controller::OnEnemyDestroyed(const Payload&) {
    // Steer did not run during the fight, so the stored position is stale; without this, the
    // finger's travel since then would count as one drag.
    if (engine::Input::TouchCount() > 0) {
        const auto p = engine::Input::GetTouch(0).position;
        _lastMousePos = {p.x, p.y, 0};
    }
    StartRoutine(ResumeAfterFight());
}

engine::Routine Controller::ResumeAfterFight() {
    co_await engine::Seconds{DELAY_RUN_AFTER_FIGHT};
    if (_crowd) {
        _crowd->Run();
        _crowd->SoundRunPlay();
    }
    Add(Step::MoveForward);
    Add(Step::Steer);
    if (_crowd) _crowd->AllEnemyInCrowdDestroy();
}

void Controller::OnEnterCorridor(const Payload&) {
    // The flag keeps entering and leaving paired. A repeated entry would add Centre twice, and
    // leaving would take out just one of them.
    if (_inCoridor) return;
    Remove(Step::Steer);
    Add(Step::Centre);
    _inCoridor = true;
}

void Controller::OnLeaveCorridor(const Payload&) {
    if (!_inCoridor) return;
    Add(Step::Steer);
    Remove(Step::Centre);
    _inCoridor = false;
}

void Controller::OnUpdateConstants(const Payload&) { ReadConstants(); }

// MoveForward stays in the chain, so the crowd keeps running straight ahead.
void Controller::OnStartBossFight(const Payload&) { Remove(Step::Steer); }

void Controller::OnWin(const Payload&) {
    _updater.clear();
    if (_crowd) {
        _crowd->Idle();
        _crowd->SoundRunStop();
    }
}

void Controller::OnBossDestroyed(const Payload&) {
    _updater.clear();
    StartRoutine(DanceAfterBoss());
}

engine::Routine Controller::DanceAfterBoss() {
    co_await engine::Seconds{DELAY_DANCE_AFTER_KILL_BOSS};
    if (_crowd) {
        // The figures lose their move target before they dance, so they are no longer sent after
        // the crowd's centre.
        _crowd->BreakTargetMove();
        _crowd->Dance();
    }
}

void ButtonTapToPlay::OnPointerDown(engine::PointerEvent&) { EventManager::EmitEvent("TAP_TO_PLAY"); }

}  // namespace swarmline
