/*
 * Moves the level's camera root and sets its animator triggers, both in answer to named events. An
 * event picks a follow mode and a target, and OnLateFrame then moves the root a step each frame
 * through that mode; other events only pass a state name to Trigger. The target and mode are
 * shared by all of these, and the spring velocity carries over between frames. The small
 * components below it publish a camera, copy a view size, start a shake and switch run labels on
 * and off, each on its own.
 */
#include "run/camera/CameraManager.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/LevelBases.h"

namespace swarmline {

using engine::Vec3;

namespace {
using Method = void (CameraManager::*)(const Payload&);
struct Listen {
    const char* name;
    Method method;
};
}  // namespace

// The one list that both OnEnabled and OnDisabled expand, so every listener added is also removed.
// Add a new event here and nowhere else; a pair registered by hand in one of the two would be left
// behind.
#define SWARMLINE_CAMERA_EVENTS(X)                                \
    X("INIT_CAMERA_TARGET_SMOOTH_DAMP", &CameraManager::OnSmooth) \
    X("INIT_CAMERA_TARGET_LERP", &CameraManager::OnLerp)          \
    X("INIT_CAMERA_TARGET_SPIRAL", &CameraManager::OnSpiral)      \
    X("CAMERA_INIT_SHIP_ATTACK", &CameraManager::OnShipAttack)    \
    X("CAMERA_NEW_STATE", &CameraManager::OnNewState)             \
    X("START_BOSS_FIGHT", &CameraManager::OnStartBossFight)       \
    X("START_UNFORM_PYRAMID", &CameraManager::OnUnformPyramid)    \
    X("LEVEL_DID_LOAD", &CameraManager::OnLevelDidLoad)           \
    X("ALL_HUMAN_IN_CROWD_BOSS_DESTROY", &CameraManager::OnBossDestroyed)

void CameraManager::OnCreated() {
    if (!_anim) _anim = gameObject().GetComponent<engine::Animator>();
    GameManager::CamManager = this;
    GameManager::GameCameraMain = gameObject().GetComponentInChildren<engine::render::Camera>(true);
}

void CameraManager::OnEnabled() {
#define X(name, method) EventManager::StartListening(name, this, method);
    SWARMLINE_CAMERA_EVENTS(X)
#undef X
}

void CameraManager::OnDisabled() {
#define X(name, method) EventManager::StopListening(name, this, method);
    SWARMLINE_CAMERA_EVENTS(X)
#undef X
}

// A payload without a transform still changes the mode but leaves the target empty, and the follow
// steps then do nothing until another event brings one.
void CameraManager::FollowWith(Follow mode, const Payload& p) {
    _mode = mode;
    engine::Transform* t = p.Get<engine::Transform>();
    _target = t;
}

void CameraManager::OnSpiral(const Payload& p) {
    FollowWith(Follow::Spiral, p);
    if (transform().ChildCount() > 0) {
        engine::Transform& child = transform().Child(0);
        child.SetLocalPosition(child.LocalPosition() - Vec3(0, 4, 0));
    }
}

void CameraManager::OnShipAttack(const Payload&) {
    _mode = Follow::None;
    _target.Reset();
}

// The state name comes from the sender and need not be one of the class constants; a payload
// without a string is ignored.
void CameraManager::OnNewState(const Payload& p) {
    if (const std::string* s = p.Get<std::string>()) Trigger(s->c_str());
}

void CameraManager::OnLevelDidLoad(const Payload& p) {
    const BaseLevel* level = p.Get<BaseLevel>();
    // A ship attack level, or a payload with no level, leaves the root where it is. The animator
    // goes back to its default state in either case.
    if (level && level->GetTypeLevel() != TypeLevel::SHIP_ATTACK) transform().SetPosition(_positionInitLevel);
    Trigger(DEFAULT_TRANSFORM);
}

void CameraManager::Trigger(const char* name) {
    if (!_anim) return;
    // The last state asked for wins: a trigger for the state already shown is never used up, and would
    // otherwise undo the next state asked for.
    if (const engine::AnimatorController* c = _anim->Controller())
        for (const char* state : {PRE_STAIR, PRE_CANON, DELAY_STAIR, END_STAIR, START_BOSS_FIGHT, DEFAULT_TRANSFORM,
                                  LOOK_STAIR_CHEST, ZOOM, UNZOOM})
            if (std::string_view(state) != name && c->FindParameter(state) >= 0) _anim->ResetTrigger(state);
    _anim->SetTrigger(name);
}

// Worked on one axis: from 10 to goal 0 with no velocity, smoothTime 0.4 and dt 0.02, omega is 5,
// x is 0.1 and e is about 0.905. Then t is 1, the velocity becomes about -4.52 and the result
// about 9.95. With dt 0 both position and velocity stay as they are.
Vec3 CameraManager::SmoothDamp(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float dt) {
    // Keeps the division for omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 c = current - goal;
    const Vec3 t = (velocity + omega * c) * dt;
    velocity = (velocity - omega * t) * e;
    Vec3 next = goal + (c + t) * e;
    // Passed the goal: stop on it.
    if (glm::dot(goal - current, next - goal) > 0) {
        next = goal;
        velocity = Vec3(0);
    }
    return next;
}

void CameraManager::SmoothStep(float dt) {
    const engine::Transform* target = _target.Get();
    if (!target) return;
    const Vec3 p = target->Position();
    // Only the sideways axis is bounded, and after the offset is taken off: a target at x 3 with
    // offset 0.5 gives 2.5, which is held at 1.2.
    const Vec3 goal(std::clamp(p.x - _offset.x, -MAX_BOUNDS, MAX_BOUNDS), p.y - _offset.y, p.z - _offset.z);
    transform().SetPosition(SmoothDamp(transform().Position(), goal, _currentVeloc, forceSpring, dt));
}

void CameraManager::OnLateFrame() {
    const float dt = engine::Time::Delta();
    switch (_mode) {
        case Follow::None:
            break;
        case Follow::Smooth:
            SmoothStep(dt);
            break;
        case Follow::Lerp:
            if (const engine::Transform* target = _target.Get()) {
                const Vec3 r = transform().Position();
                // Closes a share of the gap: speed 5 and dt 0.02 cover a tenth of it. The clamp
                // lets a frame of 0.2 seconds or more land on the target instead of passing it.
                // Offset and bounds play no part in this mode.
                transform().SetPosition(r + (target->Position() - r) * std::clamp(_lerpSpeed * dt, 0.f, 1.f));
            }
            break;
        case Follow::Spiral:
            if (_target) {
                SmoothStep(dt);
                transform().Rotate({0, -20.f * dt, 0});
            }
            break;
    }
    if (engine::Input::GetKeyDown(engine::Key::Z))
        Trigger(ZOOM);
    else if (engine::Input::GetKeyDown(engine::Key::U))
        Trigger(UNZOOM);
}

// Walks down the first child of each node in both trees and stops at the shorter one, so a pose
// with two levels below its root sets two levels of the rig. The rig's root is left alone, which
// is why the callers place it themselves.
void CameraManager::CopyChain(engine::Transform& rig, const engine::Transform& pose) {
    engine::Transform* r = &rig;
    const engine::Transform* t = &pose;
    while (t->ChildCount() > 0 && r->ChildCount() > 0) {
        t = &t->Child(0);
        r = &r->Child(0);
        r->SetLocalPosition(t->LocalPosition());
        r->SetLocalRotation(t->LocalRotation());
    }
}

void CameraManager::SetPositionStateShipAttack() {
    transform().SetPosition({0, 26.98f, -15.05f});
    transform().Rotate({7.5f, 0, 0});
    if (_shipAttackTransformState) CopyChain(transform(), *_shipAttackTransformState);
}

void CameraManager::SetPositinStateNormal() {
    transform().SetPosition(Vec3(0));
    transform().SetRotation(engine::Quat(1, 0, 0, 0));
    if (_normalTransformState) CopyChain(transform(), *_normalTransformState);
}

// ---- the small camera helpers ----

namespace {
engine::Ref<CameraGUI>& GuiInstance() {
    static engine::Ref<CameraGUI> r;
    return r;
}
}  // namespace

CameraGUI* CameraGUI::Instance() { return GuiInstance().Get(); }
void CameraGUI::OnCreated() { GuiInstance() = this; }
engine::render::Camera* CameraGUI::GetCamera() const { return gameObject().GetComponent<engine::render::Camera>(); }

void CameraCopy::OnCreated() { _cameraDepth = gameObject().GetComponent<engine::render::Camera>(); }
void CameraCopy::OnFrame() {
    if (_cameraDepth && _baseCamera) _cameraDepth->orthographicSize = _baseCamera->orthographicSize;
}

void CameraShake::OnStart() { cam = engine::render::Camera::Main(); }
void CameraShake::OnEnabled() {
    // The stored camera is empty until OnStart has run, and may be gone later, so the main camera
    // is looked up again when needed.
    engine::render::Camera* c = cam.Get();
    if (!c) c = engine::render::Camera::Main();
    if (!c) return;
    if (auto* a = c->gameObject().GetComponent<engine::Animator>()) a->SetTrigger("Shake");
}

void LabelControllerShow::OnEnabled() {
    // Labels stay hidden from enabling until the start tap. Each listener added below has its
    // match in OnDisabled, and the two lists must change together.
    SetAll(false);
    EventManager::StartListening("TAP_TO_PLAY", this, &LabelControllerShow::Show);
    for (const char* e :
         {"ALL_HUMAN_IN_CROWD_PALYER_DESTROY", "START_BOSS_FIGHT", "ON_FINISH_STAIR", "ON_FINISH_CANON"})
        EventManager::StartListening(e, this, &LabelControllerShow::Hide);
    EventManager::StartListening("OPEN_BONUS_GATE", this, &LabelControllerShow::HideForWheel);
    EventManager::StartListening("CHANGE_TIMESCALE", this, &LabelControllerShow::OnChangeTimescale);
}

void LabelControllerShow::OnDisabled() {
    EventManager::StopListening("TAP_TO_PLAY", this, &LabelControllerShow::Show);
    for (const char* e :
         {"ALL_HUMAN_IN_CROWD_PALYER_DESTROY", "START_BOSS_FIGHT", "ON_FINISH_STAIR", "ON_FINISH_CANON"})
        EventManager::StopListening(e, this, &LabelControllerShow::Hide);
    EventManager::StopListening("OPEN_BONUS_GATE", this, &LabelControllerShow::HideForWheel);
    EventManager::StopListening("CHANGE_TIMESCALE", this, &LabelControllerShow::OnChangeTimescale);
}

// The flag is set only here. Hide clears it, so a time scale returning to 1 after a finale has
// begun does not bring the labels back.
void LabelControllerShow::HideForWheel(const Payload&) {
    SetAll(false);
    _hiddenForWheel = true;
}

// The bonus wheel stops the run and hides the labels, but the run goes on once the time scale is back at 1,
// and no start tap comes again to show them: they come back with the run.
void LabelControllerShow::OnChangeTimescale(const Payload& payload) {
    const float* scale = payload.Get<float>();
    // While the wheel has hidden the labels, a scale of 0 or 0.5 is passed over and 1 shows them;
    // a further 1 does nothing because the flag is then clear.
    if (!_hiddenForWheel || !scale || *scale < 1) return;
    _hiddenForWheel = false;
    SetAll(true);
}

void LabelControllerShow::SetAll(bool active) {
    if (active) _hiddenForWheel = false;
    for (auto& o : _disableBeforeStar)
        if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

}  // namespace swarmline
