/*
 * Moves the attack field's scene objects and links them to the simulation's entities. START_RUN
 * brings a path, along which the follow point walks while its physics step looks for gates and the
 * fight trigger. Obstacles move as ordinary transforms, and a late-frame helper copies their poses
 * into the entities bound by the controller. Castle damage goes the other way: it gathers in the
 * castle's entity, CheckHPEvent takes it off the HP, and the HP panel hears of the new share. The
 * player's castle follows the tries through events alone.
 */
#include "shipattack/field/Field.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/entities/Components.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/sound/SoundSystem.h"
#include "shipattack/controller/ManagerShipAttack.h"
#include "shipattack/grid/Squad.h"
#include "shipattack/simulation/AttackData.h"

namespace swarmline::shipattack {

using engine::Vec3;

namespace {
// Squared, so it stands for a distance of 0.00001 units.
constexpr float kAt = 1e-10f;  ///< Squared distance at which a mover is at its point.
float Dist2(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
/// Moves a transform straight toward a point by at most step; true once it is there.
bool MoveToward(engine::Transform& t, Vec3 to, float step) {
    Vec3 p = t.Position();
    float d2 = Dist2(p, to);
    if (d2 <= kAt) return true;
    float d = std::sqrt(d2);
    // A step that reaches or passes the point lands exactly on it, so arrival is certain and there
    // is no overshoot. A step of zero leaves the transform where it is.
    t.SetPosition(step >= d ? to : p + (to - p) / d * step);
    return Dist2(t.Position(), to) <= kAt;
}
}  // namespace

// --- FollowPoint ---------------------------------------------------------------------------------------

void FollowPoint::OnEnabled() {
    _currentSpeed = _startSpeed;
    EventManager::StartListening("START_RUN", this, &FollowPoint::OnStartRun);
    EventManager::StartListening("START_NEW_TRY", this, &FollowPoint::OnNewTry);
    EventManager::StartListening("ALL_ENEMY_DEAD", this, &FollowPoint::OnAllEnemyDead);
    EventManager::StartListening("END_TRY_RUN", this, &FollowPoint::OnEndTry);
}
void FollowPoint::OnDisabled() {
    EventManager::StopListening("START_RUN", this, &FollowPoint::OnStartRun);
    EventManager::StopListening("START_NEW_TRY", this, &FollowPoint::OnNewTry);
    EventManager::StopListening("ALL_ENEMY_DEAD", this, &FollowPoint::OnAllEnemyDead);
    EventManager::StopListening("END_TRY_RUN", this, &FollowPoint::OnEndTry);
}

void FollowPoint::StopRun() { StopRoutine(_corRunning); }

// Needs at least two points, as the walk starts from the first toward the second. The path is
// copied because the walk outlasts the event. A run still going is stopped, or two routines would
// move the same point.
void FollowPoint::OnStartRun(const Payload& p) {
    const auto* path = p.Get<std::vector<Vec3>>();
    if (!path || path->size() < 2) return;
    _path = *path;
    _from = _path[0];
    _to = _path[1];
    transform().SetPosition(_from);
    StopRun();
    _corRunning = StartRoutine(Run());
}

// Points are matched by place, not by index. On a path A, B, C it reaches B, finds B in the list
// and heads for C; C equals the last point, so the run ends with FOLLOW_POINT_ENDED.
engine::Routine FollowPoint::Run() {
    while (true) {
        co_await engine::EndOfFrame{};
        if (!MoveToward(transform(), _to, _currentSpeed * engine::Time::Delta())) continue;
        if (Dist2(_to, _path.back()) <= kAt) {
            _corRunning = {};
            EventManager::EmitEvent("FOLLOW_POINT_ENDED");
            co_return;
        }
        // The next point after the first occurrence of this one.
        auto it = std::find_if(_path.begin(), _path.end(), [&](Vec3 q) { return Dist2(q, _to) <= kAt; });
        _from = _to;
        // There is always a next element here, since a point equal to the last one has already
        // ended the run above.
        _to = *(it + 1);
    }
}

// Undoes what the fight trigger did in OnPhysicsStep: the speed had been set to zero and the
// trigger's collider switched off.
void FollowPoint::OnNewTry(const Payload&) {
    _hasPlace.clear();
    _currentSpeed = _startSpeed;
    if (_collider) _collider->SetEnabled(true);
}

void FollowPoint::OnPhysicsStep() {
    const uint32_t fight = engine::Layers::Mask({"META_TRIGGER_FIGHT"});
    const uint32_t place = engine::Layers::Mask({"PLACE"});
    Vec3 at = transform().Position();
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(at, _reach, fight | place, engine::QueryTriggers::Collide)) {
        // The loop below switches colliders off, and those must not act again.
        if (!c->IsActiveAndEnabled()) continue;
        if ((1u << unsigned(c->gameObject().Layer())) & fight) {
            EventManager::EmitEvent("TRIGGER_FIGHT");
            _collider = engine::Ref<engine::Collider>(c);
            c->SetEnabled(false);
            // Halts the leader without ending its routine: Run goes on with steps of zero until
            // the speed is restored.
            _currentSpeed = 0;
            continue;
        }
        PlaceGate* p = c->gameObject().GetComponentInParent<PlaceGate>();
        // A gate counts once the leader has passed its centre along z, not at first touch: a gate
        // at z 10 is ignored at 9.9 and taken at 10.1. The set keeps a gate with several colliders
        // from counting twice.
        if (!p || _hasPlace.count(p) || p->transform().Position().z - at.z >= 0) continue;
        _hasPlace.insert(p);
        c->SetEnabled(false);
        _vibro.Vibrate();
        EventManager::EmitEvent("TIGGER_CONTACT_HUMAN_PLACE", p);
    }
}

// --- Obstacles -----------------------------------------------------------------------------------------

void SawLine::OnStart() {
    StartRoutine(Spin());
    StartRoutine(Slide());
}

// The angle is in degrees per frame, with no time scaling: a value of 5 makes a full turn in 72
// frames.
engine::Routine SawLine::Spin() {
    while (true) {
        co_await engine::EndOfFrame{};
        if (_anchorMove)
            _anchorMove->SetLocalRotation(_anchorMove->LocalRotation() *
                                          glm::angleAxis(glm::radians(_speedRowate), Vec3(0, 0, 1)));
    }
}

// Each pass of the outer loop is one leg between the two points, followed by a pause. The
// direction comes from where the saw stands: at the first point it heads for the second, and from
// anywhere else back to the first.
engine::Routine SawLine::Slide() {
    co_await engine::Seconds{_delayStart};
    if (!_anchorMove || !_pointsMove[0] || !_pointsMove[1]) co_return;
    _anchorMove->SetPosition(_pointsMove[0]->Position());
    while (true) {
        bool atStart = Dist2(_anchorMove->Position(), _pointsMove[0]->Position()) <= kAt;
        Vec3 from = atStart ? _pointsMove[0]->Position() : _pointsMove[1]->Position();
        Vec3 goal = atStart ? _pointsMove[1]->Position() : _pointsMove[0]->Position();
        float length = std::sqrt(Dist2(from, goal));
        while (true) {
            co_await engine::EndOfFrame{};
            if (Dist2(_anchorMove->Position(), goal) <= kAt) break;
            // Runs from 0 to 1 over the leg and picks the step from the curve. The curve must be
            // above zero at 0, or the saw never leaves its end. Two points in the same place would
            // give a length of zero, so the share is then 1 instead of a division.
            float share = length > 0 ? std::sqrt(Dist2(_anchorMove->Position(), from)) / length : 1;
            // A distance per frame, not per second.
            MoveToward(*_anchorMove, goal, _curve.Evaluate(share));
        }
        co_await engine::Seconds{_deltaWaite};
    }
}

void SawSpin::OnLateFrame() {
    transform().SetLocalRotation(transform().LocalRotation() *
                                 glm::angleAxis(glm::radians(_speedRowate), Vec3(0, 0, 1)));
}

void Hammer::OnStart() { StartRoutine(Begin()); }

engine::Routine Hammer::Begin() {
    // The animator is enabled only after the delay, so hammers with different delays swing out of
    // step.
    co_await engine::Seconds{_delayStart};
    if (!_audioSource) {
        auto& source = gameObject().Add<engine::AudioSource>();
        source.SetSpatial(true);  // fully 3D; the engine's falloff stands in for 10 to 50 units
        _audioSource = &source;
    }
    if (_anim) _anim->SetEnabled(true);
}

// The controller sets this in its own start, which its execution order puts first. Without a
// controller it is null, and the helper copies nothing.
void EntityPositionSyncHelper::OnStart() { _em = ManagerShipAttack::EntityManager; }

void EntityPositionSyncHelper::OnLateFrame() {
    if (!_em || !_ent) return;
    // The scene is the master: the pose goes from the transform to the entity. An entity without
    // the component is passed over.
    if (auto* copy = _em->TryGet<ComponentCopyTransforms>(_ent)) {
        engine::Transform& t = target ? *target : transform();
        copy->position = t.Position();
        copy->rotation = t.Rotation();
    }
}

// --- Castles -------------------------------------------------------------------------------------------

void CastleEnemy::OnStart() {
    _iAudioSource = GetComponent<sound::IAudioSource>();
    _bufferReduceHit = 0;
    // At least 1, because the share sent to the HP panel is divided by it.
    _startHp = std::max(_startHp, 1);
    _hp = _startHp;
}

void CastleEnemy::OnEnabled() { EventManager::StartListening("END_TRY_RUN", this, &CastleEnemy::OnEndTry); }
void CastleEnemy::OnDisabled() { EventManager::StopListening("END_TRY_RUN", this, &CastleEnemy::OnEndTry); }

// Called by the controller once the unit templates exist. Until then there is no entity to take
// damage from, and CheckHPEvent returns at once.
void CastleEnemy::Init() {
    _isInit = true;
    _em = ManagerShipAttack::EntityManager;
    if (ManagerShipAttack::Instance)
        _ent = ManagerShipAttack::Instance->CreateCastle(_trCastle ? _trCastle->Position() : transform().Position());
}

void CastleEnemy::OnFrame() {
    if (_timeBlock >= 0) _timeBlock -= engine::Time::Delta();  // the sound's block runs down in every frame
    if (_isInit) CheckHPEvent();
    if (engine::Input::GetKeyDown(engine::Key::B)) PlayHit();
}

// The buffer is emptied as it is read, so the castle and the referee can both call this in one
// frame without counting a hit twice. With 100 HP at the start, a first buffer of 3 leaves 97 and
// sends a share of 0.97. HP may fall below zero; the panel clamps what it shows.
void CastleEnemy::CheckHPEvent() {
    if (!_em || !_ent) return;
    auto* c = _em->TryGet<ComponentCastleDestroy>(_ent);
    if (!c || c->bufferReduceHit <= 0) return;
    _bufferReduceHit += c->bufferReduceHit;
    c->bufferReduceHit = 0;
    _hp -= _bufferReduceHit;
    _bufferReduceHit = 0;
    _onChangeCountHumans.Invoke(float(_hp) / float(_startHp));
    PlayHit();
    // Hits inside the block still cost HP but make no sound.
    if (_timeBlock < 0) {
        if (_iAudioSource) _iAudioSource->PlaySound(sound::SoundEvents::FIGHT_CASTLE);
        _timeBlock = TIME_SOUND_BLOCK;
    }
}

void CastleEnemy::PlayHit() {
    if (!_anim || !_anim->Controller()) return;
    // A hit that lands while the last one still plays adds to its HP and sound only.
    const engine::AnimatorStateInfo state = _anim->GetCurrentStateInfo(0);
    // A state without a clip counts as rest, so the trigger is set only from there and outside
    // transitions.
    const auto& states = _anim->Controller()->Layers().front().states;
    const bool clipPlays = _anim->IsInTransition(0) ||
                           (state.stateIndex >= 0 && states[static_cast<size_t>(state.stateIndex)].clip != nullptr);
    if (!clipPlays) _anim->SetTrigger(HIT_PLAY);
}

// Silences the fight sound and lifts its block, so the next hit can be heard at once.
void CastleEnemy::AllPlayerDead() {
    if (_iAudioSource && _iAudioSource->AudioSource() && _iAudioSource->AudioSource()->IsPlaying()) {
        _iAudioSource->StopSound();
        _timeBlock = -1;
    }
}

void HpPanelCastle::OnStart() {
    // Climbs from this object through its parents and stops at the first component that can report
    // a share. It is also kept as a component reference, from which OnShare finds the castle for
    // the HP number.
    for (engine::Transform* t = &transform(); t && !_iCanLabelText; t = t->Parent())
        for (const auto& c : t->gameObject().Components())
            if (auto* source = dynamic_cast<ICanLabelText<float>*>(c.get())) {
                _iCanLabelText = source;
                _source = engine::Ref<engine::Component>(c.get());
                break;
            }
    if (!_iCanLabelText) return;
    _iCanLabelText->OnChangeCountHumans().Add(this, &HpPanelCastle::OnShare);
    // Shows a full bar before the first hit.
    OnShare(1);
}

void HpPanelCastle::OnShare(float share) {
    if (_img) _img->fillAmount = std::clamp(share, 0.f, 1.f);
    if (auto* castle = dynamic_cast<CastleEnemy*>(_source.Get()); _text && castle)
        _text->text = std::to_string(std::max(castle->HP(), 0));
}

void CastlePlayer::OnEnabled() {
    EventManager::StartListening("START_NEW_TRY", this, &CastlePlayer::OnNewTry);
    EventManager::StartListening("CREATE_ON_START_PLAYERS", this, &CastlePlayer::OnCreatePlayers);
    EventManager::StartListening("START_RUN", this, &CastlePlayer::HideBadge);
    EventManager::StartListening("SHOW_MANUAL_SHIP_ATTACK", this, &CastlePlayer::HideBadge);
    EventManager::StartListening("HIDE_MANUAL_ATTACK", this, &CastlePlayer::ShowBadge);
    EventManager::StartListening("WIN_META_ATTACK", this, &CastlePlayer::OnWin);
}
void CastlePlayer::OnDisabled() {
    EventManager::StopListening("START_NEW_TRY", this, &CastlePlayer::OnNewTry);
    EventManager::StopListening("CREATE_ON_START_PLAYERS", this, &CastlePlayer::OnCreatePlayers);
    EventManager::StopListening("START_RUN", this, &CastlePlayer::HideBadge);
    EventManager::StopListening("SHOW_MANUAL_SHIP_ATTACK", this, &CastlePlayer::HideBadge);
    EventManager::StopListening("HIDE_MANUAL_ATTACK", this, &CastlePlayer::ShowBadge);
    EventManager::StopListening("WIN_META_ATTACK", this, &CastlePlayer::OnWin);
}

// The goal drops by about a third with each try: 0.6667 for try 0, 0.3334 for try 1. The old fill
// routine is stopped so that two do not pull the bar to different goals.
void CastlePlayer::OnNewTry(const Payload& p) {
    _countTry = p.ValueOr(0);
    StopRoutine(_fill);
    _fill = StartRoutine(Fill(1 - 0.3333f * float(_countTry + 1)));
}

engine::Routine CastlePlayer::Fill(float goal) {
    if (!_img) co_return;
    double began = engine::Time::Now();
    // The share of the gap closed per frame grows with the seconds passed and is capped at 1.
    // After one second the whole gap is added, which is what lets this exact comparison come true.
    while (_img->fillAmount != goal) {
        co_await engine::EndOfFrame{};
        float t = float(engine::Time::Now() - began);
        _img->fillAmount += (goal - _img->fillAmount) * std::min(t, 1.f);
    }
}

void CastlePlayer::OnCreatePlayers(const Payload& p) {
    // The controller sends this event before START_NEW_TRY, so `_countTry` still holds the
    // previous try's number here.
    if (_countTry <= 1 && !_didWin && _counterPlayer) _counterPlayer->SetActive(true);
    if (_text) _text->text = std::to_string(p.ValueOr(0));
}
void CastlePlayer::HideBadge(const Payload&) {
    if (_counterPlayer) _counterPlayer->SetActive(false);
}
void CastlePlayer::ShowBadge(const Payload&) {
    if (_countTry <= 1 && !_didWin && _counterPlayer) _counterPlayer->SetActive(true);
}
void CastlePlayer::OnWin(const Payload&) {
    // Stays set, so that later events cannot bring the badge back after the win.
    _didWin = true;
    if (_counterPlayer) _counterPlayer->SetActive(false);
}

}  // namespace swarmline::shipattack
