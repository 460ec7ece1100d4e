/*
 * Runs the shooting enemies from trigger to hit. A trigger passes the player's crowd to its own
 * crowd; InitArcherAttak then starts a routine on a shooter that fires volleys until the target
 * crowd is gone or empty or the fight begins. Each arrow steers itself every physics step and
 * settles its own hit. A tower keeps its hit points in a HealthSystem whose events drive its
 * label, its height and its collapse, so InitTower must come before damage can count. References
 * are looked up again at each use, since figures can vanish between frames.
 */
#include "run/archers/Archers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/sound/SoundSystem.h"
#include "run/crowd/Crowd.h"

namespace swarmline {

using engine::Vec3;

namespace {

const engine::Quat kNoRotation(1, 0, 0, 0);
constexpr Vec3 kCentre{0, 0.5f, 0};  ///< A figure's centre above its feet.

bool OnLayer(const engine::GameObject& o, std::string_view name) { return engine::Layers::Name(o.Layer()) == name; }

/// A human still worth aiming at: present and not dying.
bool Alive(const Human* h) { return h && !h->MarkForDestroy() && !h->gameObject().IsDestroyed(); }

}  // namespace

// ---- Arrow ----

void Arrow::Init(Human& target) {
    // Must follow the instantiation directly: the target, the first aim and the lifetime all start
    // here.
    _target = &target;
    transform().LookAt(target.transform().Position() + kCentre);
    _lastPosition = transform().Position();
    StartRoutine(Lifetime());
}

// Switches the arrow off after its time instead of destroying it. This also ends arrows that are
// stuck in the road.
engine::Routine Arrow::Lifetime() {
    co_await engine::Seconds{LIFETIME};
    gameObject().SetActive(false);
}

void Arrow::OnPhysicsStep() {
    // Stuck in the road: it stays where it struck until its lifetime ends.
    if (const engine::Collider* c = _coll.Get(); c && !c->Enabled()) return;
    Human* target = _target.Get();
    // A target that has died or gone is not chased: the arrow is put away.
    if (!Alive(target)) {
        gameObject().SetActive(false);
        return;
    }
    // Aiming again on each step is what makes the arrow home in on a moving human.
    transform().LookAt(target->transform().Position() + kCentre);
    // The step is a fixed length, not scaled by time: at 0.01, a hundred physics steps cover 1
    // unit.
    transform().SetPosition(transform().Position() + transform().Forward() * _speed);
    _lastPosition = transform().Position();
}

// Enemies are flown through, the road stops the arrow, and whatever else it meets uses it up.
void Arrow::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (OnLayer(o, "ENEMY")) return;
    if (OnLayer(o, "ROAD")) {
        // The disabled collider doubles as the "stuck" mark that OnPhysicsStep tests. The object
        // itself stays active, so its lifetime routine goes on.
        if (engine::Collider* c = _coll.Get()) c->SetEnabled(false);
        if (engine::GameObject* body = _renderObject.Get()) body->SetActive(false);
        if (engine::ParticleSystem* fx = _hitGroundFX.Get()) {
            fx->Clear();
            fx->Play();
            // Takes the opposite of the arrow's pitch: an arrow pitched by 30 gives the effect a
            // local pitch of -30.
            fx->transform().SetLocalEuler({-transform().LocalEuler().x, 0, 0});
        }
        return;
    }
    // Whichever human is touched takes the hit, even if it isn't the target. At a chance of 0.5 a
    // roll of 0.3 kills and 0.7 doesn't, but the arrow is spent in both cases. A human already
    // marked is not hit again.
    if (Human* human = o.GetComponentInParent<Human>(true)) {
        const float r = engine::Random::Value();
        if (r < _percentToKillHuman && _isDamage && !human->MarkForDestroy()) human->CollisionArrow();
    }
    engine::GameObject::Destroy(gameObject());
}

// ---- volleys ----

void ShootingEnemy::InitArcherAttak(Crowd& crowdAttak) {
    _crowdAttak = &crowdAttak;
    // Ends a running volley routine first; otherwise a second start would leave two of them
    // firing.
    StopRoutine(_corDoAttak);
    _corDoAttak = StartRoutine(DoAttak());
}

// The first volley goes out at once and the delay follows it. The conditions are tested again
// after each wait, because the crowd may have died or the fight begun meanwhile.
engine::Routine ShootingEnemy::DoAttak() {
    for (;;) {
        const Crowd* crowd = _crowdAttak.Get();
        if (!crowd || crowd->CountHuman() <= 0 || stateFight) break;
        Fire();
        co_await engine::Seconds{_delayAttack};
    }
    // Clearing the handle is what makes IsShooting report false.
    _corDoAttak = {};
}

void ShootingEnemy::Fire() {
    const Crowd* crowd = _crowdAttak.Get();
    if (!crowd || !_prefArrow) return;
    // Only figures still standing are drawn: a dying one in the list would take an arrow for nothing.
    std::vector<Human*> live;
    for (Human* h : crowd->Humans())
        if (Alive(h)) live.push_back(h);
    // Also keeps the random pick below from indexing an empty list.
    if (live.empty()) return;
    Crowd* own = GetCrowd();
    // Arrows hang beside the shooter's crowd rather than under it, so they neither move nor
    // disappear with it. Without such a parent they go beside the shooter itself.
    engine::Transform* holder = own && own->transform().Parent() ? own->transform().Parent() : transform().Parent();
    for (int i = 0; i < _countAttack; ++i) {
        // Relies on Range leaving out its upper end: three live figures give 0, 1 or 2. Each arrow
        // draws for itself, so one human can be drawn several times, and _targetHuman keeps the
        // last one.
        Human* target = live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
        _targetHuman = target;
        engine::GameObject& o = _prefArrow->Instantiate(ArrowStart(), kNoRotation, holder);
        if (Arrow* arrow = o.GetComponent<Arrow>())
            arrow->Init(*target);
        else
            engine::GameObject::Destroy(o);
    }
}

Vec3 HumanEnemyArcher::ArrowStart() const { return transform().Position() + Vec3(0, 0.5f, 0); }

// ---- tower ----

Vec3 HumanEnemyTower::ArrowStart() const {
    // The start sinks with the body as it stands now, not with the height it is easing towards: a
    // local height of -2 puts it 4 above the tower's position, and 0 puts it 6 above.
    const float h = _tower ? _tower->transform().LocalPosition().y : 0;
    return transform().Position() + Vec3(0, 6 - std::abs(h), 0);
}

int HumanEnemyTower::Health() const { return _healthSystem ? _healthSystem->health : 0; }

void HumanEnemyTower::OnEnabled() {
    // The event's spelling is part of the key, so it has to match the sender's and the one in
    // OnDisabled exactly.
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &HumanEnemyTower::OnPlayerAllDestroy);
}

void HumanEnemyTower::OnDisabled() {
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &HumanEnemyTower::OnPlayerAllDestroy);
}

void HumanEnemyTower::OnStart() {
    HumanEnemy::OnStart();
    // Takes the current place as the goal. Left at zero, the goal would make OnFrame pull the body
    // to its local origin.
    if (_tower) _positionYTower = _tower->transform().LocalPosition();
}

// The base is scaled at once, while the body jumps only if asked to and otherwise eases in
// OnFrame. The window is only ever hidden here, not shown again.
void HumanEnemyTower::SetHeight(float h, bool immediately) {
    const float s = _animationBaseTower.Evaluate(h);
    if (h < _maxHeightWindow)
        if (engine::GameObject* w = _windowTower.Get()) w->SetActive(false);
    if (engine::GameObject* base = _baseTower.Get()) base->transform().SetLocalScale(Vec3(s));
    if (engine::GameObject* tower = _tower.Get()) {
        Vec3 p = tower->transform().LocalPosition();
        p.y = h;
        if (immediately) tower->transform().SetLocalPosition(p);
        _positionYTower = p;
    }
}

void HumanEnemyTower::InitTower(int countHeight) {
    _healthTower = countHeight;
    _healthSystem = std::make_unique<HealthSystem>(countHeight);
    // Sent by hand so that listeners get the starting count before any damage is done.
    OnChangeHealthsEnemy.Invoke(countHeight);
    _healthSystem->OnHealthChanged.Add(this, &HumanEnemyTower::OnHealthChanged);
    _healthSystem->OnDead.Add(this, &HumanEnemyTower::OnDead);

    const float n = static_cast<float>(countHeight);
    float h = _animationHeight.Evaluate(n);
    if (h < _maxHeightWindow) {
        // Has to be done here: after the curve is changed, h equals the window's height, and
        // SetHeight hides the window only below it.
        if (engine::GameObject* w = _windowTower.Get()) w->SetActive(false);
        // Full hit points now stand at the window's height: the last key moves to (n, window height).
        std::vector<engine::Keyframe> keys = _animationHeight.Keys();
        if (!keys.empty()) {
            keys.back().time = n;
            keys.back().value = _maxHeightWindow;
            if (keys.size() >= 2) {
                engine::Keyframe& prev = keys[keys.size() - 2];
                const float dt = keys.back().time - prev.time;
                // The tangents follow the straight line between the last two keys. From (0, -6) to
                // (5, -3) the slope is 0.6, so 3 hit points stand at -4.2. Keys at almost the same
                // time get slope 0 instead of a division by nearly nothing.
                const float slope = std::abs(dt) > 1e-6f ? (keys.back().value - prev.value) / dt : 0;
                prev.outTangent = keys.back().inTangent = keys.back().outTangent = slope;
            }
            engine::Curve changed;
            for (const engine::Keyframe& k : keys) changed.AddKey(k);
            // Stored for good, since OnHealthChangedTo reads this curve for every later loss.
            _animationHeight = changed;
        }
        h = _animationHeight.Evaluate(n);
    }
    SetHeight(h, true);
}

void HumanEnemyTower::OnFrame() {
    engine::GameObject* tower = _tower.Get();
    if (!tower) return;
    // The share of the remaining gap covered in this frame: at rate 10 a frame of 0.02 s covers a
    // fifth. The clamp keeps frames longer than 0.1 s from overshooting.
    const float f = std::clamp(engine::Time::Delta() * _speedTowerDown, 0.f, 1.f);
    const Vec3 p = tower->transform().LocalPosition();
    tower->transform().SetLocalPosition(p + (_positionYTower - p) * f);
}

void HumanEnemyTower::KillFight() {
    if (_healthSystem) {
        _healthSystem->Damage(1);
        PlaySound(sound::SoundEvents::FIGHT_CASTLE);
    }
    // Only the first hit starts the effect; clearing it on each touch would keep wiping its
    // particles.
    if (!isFXPlay) {
        isFXPlay = true;
        if (engine::ParticleSystem* fx = towerFX.Get()) {
            fx->Clear();
            fx->Play();
        }
    }
}

void HumanEnemyTower::OnHealthChanged(const HealthSystem::OnHealthEventArgs& change) {
    OnHealthChangedTo(change.healthEnemy);
}

void HumanEnemyTower::OnHealthChangedTo(int value) {
    OnChangeHealthsEnemy.Invoke(value);
    // Sets only the goal for the body, so it sinks smoothly after each hit.
    SetHeight(_animationHeight.Evaluate(static_cast<float>(value)), false);
}

void HumanEnemyTower::OnDead() {
    if (engine::ParticleSystem* fx = towerFX.Get()) fx->Stop();
    if (engine::ParticleSystem* fx = towerDeadFX.Get()) {
        Crowd* crowd = GetCrowd();
        // Moved out to the crowd's parent before the tower is killed, so the collapse still plays
        // once the tower is gone.
        if (crowd && crowd->transform().Parent()) fx->transform().SetParent(crowd->transform().Parent(), true);
        fx->Clear();
        fx->Play();
    }
    // Skips a tower that is already marked, so it isn't killed twice.
    if (!_markForDestroy) Kill();
}

void HumanEnemyTower::OnPlayerAllDestroy(const Payload&) {
    if (engine::ParticleSystem* fx = towerFX.Get()) fx->Stop();
}

// ---- label ----

void LabelTextTower::OnCreated() {
    // The text set on the label becomes the prefix: "HP " and 12 give "HP 12".
    if (engine::ui::Text* t = _text.Get()) _startText = t->text;
    // Listening has to begin before InitTower sends its first count; a later label shows no number
    // until the next hit.
    if (Human* h = _humanTower.Get()) h->OnChangeHealthsEnemy.Add(this, &LabelTextTower::UpdateText);
}

void LabelTextTower::OnEnabled() {
    EventManager::StartListening("START_BOSS_FIGHT", this, &LabelTextTower::OnStartBossFight);
}

void LabelTextTower::OnDisabled() {
    EventManager::StopListening("START_BOSS_FIGHT", this, &LabelTextTower::OnStartBossFight);
}

void LabelTextTower::UpdateText(int value) {
    if (engine::ui::Text* t = _text.Get()) t->text = _startText + std::to_string(value);
}

void LabelTextTower::HardUpdate(const std::string& startText, int value) {
    // The new prefix stays in use for later updates as well.
    _startText = startText;
    UpdateText(value);
}

void LabelTextTower::OnStartBossFight(const Payload&) {
    if (transform().ChildCount() > 0) transform().Child(0).gameObject().SetActive(false);
}

// ---- triggers ----

void ArcherTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Collider* coll = _coll.Get();
    // The collider doubles as the "armed" flag, since it is switched off once the attack has
    // begun. Without this test, more figures of the same crowd could start it again.
    if (!coll || !coll->Enabled() || !OnLayer(other.gameObject(), "PLAYER")) return;
    Human* human = other.gameObject().GetComponentInParent<Human>(true);
    Crowd* player = human ? human->GetCrowd() : nullptr;
    Crowd* own = _crowd.Get();
    // Leaves the trigger armed, so a later figure can still set it off.
    if (!player || !own) return;
    own->InitArcherAttak(*player);
    coll->SetEnabled(false);
}

void TowerTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Collider* coll = _coll.Get();
    if (!coll || !coll->Enabled() || !OnLayer(other.gameObject(), "PLAYER")) return;
    // Looks for the crowd itself among the parents, where ArcherTrigger goes through the human
    // that was touched.
    Crowd* player = other.gameObject().GetComponentInParent<Crowd>(true);
    Crowd* own = _crowd.Get();
    if (!player || !own) return;
    own->InitTowerAttak(*player);
    coll->SetEnabled(false);
}

}  // namespace swarmline
