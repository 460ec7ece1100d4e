/*
 * Runs the cannon finale from the crowd's entry to the last shot. EndCannon catches the crowd at
 * the entry volume and starts routines that centre it, speed it up and switch the camera.
 * LaunchCannon then counts each figure that touches it; once the count matches the crowd it moves
 * from None to Start, a tap moves it to Fire, and an empty load ends in Stop. Each shot takes a
 * body from a pool and pushes it towards AimCannonController::RayAim, while KillerHumanCannon
 * kills the figures that reach the castle. OnChargeCannon reports every change of the load, and
 * OnSpeedCannon interrupts the firing and resumes it with heavier shots.
 */
#include "run/cannon/Cannon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/timers/FunctionTimer.h"
#include "run/cannon/BlockTower.h"
#include "run/control/Controller.h"
#include "run/crowd/Crowd.h"
#include "run/finales/FinaleMoves.h"
#include "run/human/Human.h"
#include "run/human/KillFX.h"

namespace swarmline {

namespace {

const engine::Quat kNoRotation(1, 0, 0, 0);

bool OnPlayerLayer(const engine::GameObject& o) { return engine::Layers::Name(o.Layer()) == "PLAYER"; }

// Contacts can come from a collider below the figure's root, so the search goes up through the
// parents.
Human* HumanOf(engine::GameObject& o) { return o.GetComponentInParent<Human>(true); }

engine::Ref<CannonAssets>& AssetsInstance() {
    static engine::Ref<CannonAssets> r;
    return r;
}

}  // namespace

// ---- EndCannon ----

void EndCannon::OnCreated() {
    Saves::CannonProgress().SetValue(0);
    Saves::CoinComplete().SetValue(0);
}

void EndCannon::OnStart() {
    GameManager::WinType = TypeWin::GUN;
    // A stored index out of range, negative included, starts the castles over.
    const int castles = static_cast<int>(_pfCastle.size());
    // CheckFull adds one to this index without a limit, and the wrap happens here: with 3 castles
    // a stored 2 becomes 3, and the next start sets it to 0. With no castles the index is also 0,
    // and the bounds check below then creates nothing.
    if (Saves::CastleCount().Value() >= castles || Saves::CastleCount().Value() < 0) Saves::CastleCount().SetValue(0);
    const int index = Saves::CastleCount().Value();
    if (index < castles && _pfCastle[static_cast<size_t>(index)])
        _castle = &_pfCastle[static_cast<size_t>(index)]->Instantiate(&transform());

    const int palette = palitra::PalitraManager::SelectIndexPalitra();
    // Exactly one backdrop is chosen: palettes 2 and 3 show the ocean, 0 the blue fade, and any
    // other index the violet one.
    const bool ocean = palette == 2 || palette == 3, blue = palette == 0;
    if (auto* o = _oceanFx.Get()) o->SetActive(ocean);
    if (auto* o = _fadeBlue.Get()) o->SetActive(!ocean && blue);
    if (auto* o = _fadeViolet.Get()) o->SetActive(!ocean && !blue);
}

Crowd* EndCannon::EnteredCrowd() const { return _crowd.Get(); }

// Works once per finale, because it switches the entry collider off and refuses a disabled one;
// the other figures of the crowd would otherwise start the routines again. A contact without a
// Human or a Crowd returns before that and leaves the entry open.
void EndCannon::Enter(engine::Collider& other) {
    engine::Collider* entry = _coll.Get();
    if (!entry || !entry->Enabled() || !OnPlayerLayer(other.gameObject())) return;
    Human* human = HumanOf(other.gameObject());
    Crowd* crowd = human ? human->GetCrowd() : nullptr;
    if (!crowd) return;
    // The crowd and its controller must be stored before the routines start, since Centring and
    // SpeedChange read them from these fields.
    _crowd = crowd;
    _controller = crowd->gameObject().GetComponent<Controller>();
    GameManager::AllPlayerDestroyToWin = true;
    if (UI* ui = UI::Instance()) ui->Open(CANNON);
    Controller::BlockingMoveSite = true;
    entry->SetEnabled(false);
    StartRoutine(CameraDelay());
    StartRoutine(Centring());
    StartRoutine(SpeedChange());
    EventManager::EmitEvent("INIT_CAMERA_TARGET_SMOOTH_DAMP", Payload(&transform()));
    EventManager::EmitEvent("ON_FINISH_CANON");
}

engine::Routine EndCannon::CameraDelay() {
    co_await engine::Seconds(_delayPrestart);
    EventManager::EmitEvent("CAMERA_NEW_STATE", Payload(std::string("PreCanon")));
}

// Moves the crowd one step per physics step until StepToCentre returns false. The reference is
// read again on each pass because the crowd may go while the routine waits.
engine::Routine EndCannon::Centring() {
    while (Crowd* crowd = _crowd.Get()) {
        if (!StepToCentre(crowd->transform(), SPEED_CENTERING_CROWD)) break;
        co_await engine::NextPhysicsStep();
    }
}

engine::Routine EndCannon::SpeedChange() {
    Controller* controller = _controller.Get();
    if (!controller) co_return;
    const float start = controller->SpeedZ();
    const float target = start * MULTIPLY_FINISH_SPEED;
    // t runs from 1 down towards 0 over about a second of physics time and weighs the old speed
    // against the new: with a start of 10 and a target of 20, t = 1 gives 10 and t = 0.5 gives 15.
    for (float t = 1; t > 0; t -= engine::Time::PhysicsStep()) {
        Controller* c = _controller.Get();
        if (!c) co_return;
        c->SetSpeedZ(target + std::clamp(t, 0.0f, 1.0f) * (start - target));
        co_await engine::NextPhysicsStep();
    }
}

void CannonEntry::OnTriggerEnter(engine::Collider& other) {
    EndCannon* finale = _finale ? _finale.Get() : gameObject().GetComponentInParent<EndCannon>(true);
    if (finale) finale->Enter(other);
}

// ---- LaunchCannon ----

bool LaunchCannon::IsComplete = false;
// The flag is static and outlives any one cannon, so a process reset has to clear it as well as
// OnStart.
[[maybe_unused]] static const bool reset126 =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { LaunchCannon::IsComplete = false; });

// The event is built on first use, and the local static registers its reset just once, on that
// same first call. The reset drops all subscribers.
engine::Event<>& LaunchCannon::OnSpeedCannon() {
    static engine::Event<> e;
    [[maybe_unused]] static const bool reset131 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

engine::Event<LaunchCannon&, const OnCountProjectileEventArgs&>& LaunchCannon::OnChargeCannon() {
    static engine::Event<LaunchCannon&, const OnCountProjectileEventArgs&> e;
    [[maybe_unused]] static const bool reset137 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

void LaunchCannon::OnStart() {
    _canonState = CannonState::None;
    IsComplete = false;
    _countProjectile = 0;
    _subtractValue = 1;
    OnSpeedCannon().Add(this, &LaunchCannon::SpeedCannon);
    _iAudioSource = gameObject().GetComponent<sound::IAudioSource>();
}

// Both events can outlive the cannon, so its handlers have to be taken off here or a later Invoke
// would reach a destroyed object.
void LaunchCannon::OnDestroyed() {
    OnSpeedCannon().Remove(this, &LaunchCannon::SpeedCannon);
    if (Crowd* crowd = _crowd.Get()) crowd->OnChangeCountHumans().Remove(this, &LaunchCannon::OnCrowdCount);
}

void LaunchCannon::Raise(bool up) { OnChargeCannon().Invoke(*this, {_countProjectile, up}); }

// Loads one figure per contact. The count goes up before Raise so that listeners read the new
// load, and the crowd is stored before CheckFull, which does nothing without one.
void LaunchCannon::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || !OnPlayerLayer(*other)) return;
    if (Human* human = HumanOf(*other)) {
        human->CannonCharging();
        // Once loaded, a figure must not collide with the cannon again, or it would be counted
        // twice.
        if (engine::Collider* mine = _collider.Get(); mine && human->Coll())
            engine::Physics::IgnoreCollision(*mine, *human->Coll());
        _countProjectile += 1;
        if (CannonShootFX* fx = _cannonShootFX.Get())
            if (engine::Animator* a = fx->anim.Get()) a->SetTrigger("Charge");
        Raise(true);
        if (Crowd* crowd = human->GetCrowd(); crowd && crowd != _crowd.Get()) {
            // The last figures outside may die instead of walking in: the count is watched as well.
            if (Crowd* old = _crowd.Get()) old->OnChangeCountHumans().Remove(this, &LaunchCannon::OnCrowdCount);
            _crowd = crowd;
            crowd->OnChangeCountHumans().Add(this, &LaunchCannon::OnCrowdCount);
        }
        CheckFull();
    }
    if (!_didStartSound && _iAudioSource) {
        _didStartSound = true;
        _iAudioSource->PlaySound(sound::SoundEvents::GATES_GROW_LONG);
        EventManager::EmitEvent("START_IN_CANON");
    }
}

void LaunchCannon::OnCrowdCount(int) { CheckFull(); }

// Decides whether the whole crowd is inside. For example, with 12 in the crowd, 10 loaded and 2
// inactive but not marked for destruction, 12 = 10 + 2 and the cannon is charged. Leaving None
// keeps later calls from advancing the castle index or emitting the event again.
void LaunchCannon::CheckFull() {
    Crowd* crowd = _crowd.Get();
    if (_canonState != CannonState::None || !crowd || _countProjectile < 1) return;
    // A figure that ran past the cannon into the castle is hidden there but stays in the crowd's list: it will
    // never walk in, so it counts as neither outside nor loaded.
    int hiddenOutside = 0;
    // This runs every frame while loading, so the list is searched only when the plain counts
    // differ.
    if (crowd->CountHuman() != _countProjectile)
        for (const Human* h : crowd->Humans())
            if (!h->gameObject().ActiveSelf() && !h->MarkForDestroy()) ++hiddenOutside;
    if (crowd->CountHuman() != _countProjectile + hiddenOutside) return;
    engine::Log::Info("Complete");
    Saves::CastleCount().SetValue(Saves::CastleCount().Value() + 1);
    EventManager::EmitEvent("ON_CANON_CHARGE");
    _canonState = CannonState::Start;
    if (auto* controller = crowd->gameObject().GetComponent<Controller>()) controller->SetSpeedZ(0);
}

void LaunchCannon::OnFrame() {
    switch (_canonState) {
        case CannonState::Start:
            if (engine::Input::PointerDown() && !_isFire && gameObject().GetScene()) {
                // The timer may fire after the cannon is gone, so it holds a reference and tests
                // it instead of using this directly.
                engine::Ref<LaunchCannon> self(this);
                FunctionTimer::Create(
                    *gameObject().GetScene(),
                    [self] {
                        if (LaunchCannon* c = self.Get()) {
                            c->_canonState = CannonState::Fire;
                            c->_isFire = true;
                        }
                    },
                    _timeDurationStart);
            }
            break;
        case CannonState::Fire: {
            const engine::Vec3 aim = AimCannonController::RayAim;
            if (auto* r = _canonRotation.Get()) r->LookAt(aim + _vectorRotateCannnon);
            // The launch point looks at the aim point itself, without the barrel's offset, because
            // shots leave along its forward axis.
            if (auto* l = _launch.Get()) l->LookAt(aim);
            // The load is tested before each shot, so completion is flagged on a frame after the
            // last shot, not within Shoot.
            if (!_isFire || _countProjectile < 1) {
                IsComplete = true;
                _canonState = CannonState::Stop;
            } else if (engine::Time::Now() - _time > _timeDuration) {
                // At most one shot leaves per frame. _time starts far in the past, so the first
                // one does not wait for the interval.
                Shoot();
            }
            break;
        }
        case CannonState::None:
            // Figures hidden by the castle change no count: the load is looked at every frame.
            if (_countProjectile > 0) CheckFull();
            break;
        case CannonState::Stop:
            break;
    }
}

// Fires one shot: picks a body, restores the state its last flight changed, pushes it, lowers the
// load and then tells the listeners.
void LaunchCannon::Shoot() {
    engine::Transform* launch = _launch.Get();
    if (!launch || !_projectile) return;
    if (CannonShootFX* fx = _cannonShootFX.Get()) fx->Shoot();

    engine::GameObject* projectile = nullptr;
    // Reused objects may have gone with their scene part; such a slot is refilled.
    while (!queue1.empty() && !queue1.front()) queue1.pop_front(), --_countPool;
    // The queue runs from the oldest body to the newest. With a limit of 20, shots 1 to 20 create
    // bodies and shot 21 takes the body of shot 1 and moves it to the back. The empty test covers
    // a limit of zero.
    if (_countPool < _maxPoolHuman || queue1.empty()) {
        projectile = &_projectile->Instantiate(launch->Position(), launch->Rotation());
        queue1.emplace_back(projectile);
        _countPool += 1;
    } else {
        projectile = queue1.front().Get();
        queue1.pop_front();
        queue1.emplace_back(projectile);
    }

    // A reused body still carries the shrinking component of its last flight; two of them would
    // shrink it twice per frame.
    if (auto* old = projectile->GetComponent<HumanScaleCannnon>()) engine::GameObject::Destroy(*old);
    projectile->SetActive(true);
    engine::Transform& t = projectile->transform();
    t.SetPosition(launch->Position());
    t.SetRotation(launch->Rotation());
    t.SetLocalScale(engine::Vec3(_scaleProjectile));
    projectile->Add<HumanScaleCannnon>().Init(_minScaleProjectile, _timeScaleProjectile);
    t.SetParent(transform().Parent(), true);

    float coast = static_cast<float>(_subtractValue);
    if (auto* human = projectile->GetComponent<HumanPlayer>()) {
        if (engine::Collider* mine = _collider.Get()) {
            if (human->Coll()) engine::Physics::IgnoreCollision(*mine, *human->Coll());
            // The cannon's collider goes off with the shot so that bodies leaving the muzzle do
            // not strike it.
            mine->SetEnabled(false);
        }
        if (auto* renderer = human->Renderer()) renderer->gameObject().SetActive(true);
        human->Idle();
        human->Fall();
        if (engine::Rigidbody* rb = human->Rb()) {
            // Leftover motion from the last flight would add to the new push. Gravity and drag are
            // off too, so the body flies straight along the launch axis.
            rb->SetVelocity(engine::Vec3(0));
            rb->SetAngularVelocity(engine::Vec3(0));
            rb->SetUseGravity(false);
            rb->SetDrag(0);
            rb->SetAngularDrag(0.05f);
            rb->SetConstraints(engine::kFreezeNone);
            // Swept motion: at this speed a figure covers more than a block's depth in one step.
            rb->SetContinuous(true);
            // The force acts for a single physics step, so the speed gained depends on mass and
            // step length: 3400 N over 0.02 s would give a 1 kg body 68 units per second.
            rb->AddForce(launch->Forward() * _launchVelocity, engine::ForceMode::Force);
        }
        _time = engine::Time::Now();
        _countProjectile -= _subtractValue;
        // The last shot may stand for fewer figures than the others. With 2 left and 3 per shot
        // the count falls to -1, coast becomes 3 - 1 = 2 and the count is set back to 0.
        if (_countProjectile < 0) {
            coast += static_cast<float>(_countProjectile);
            _countProjectile = 0;
        }
        human->CoastHuman = coast;
    } else {
        _time = engine::Time::Now();
        // A projectile without a HumanPlayer gets no push but still uses up load, otherwise the
        // firing would never end.
        _countProjectile = std::max(0, _countProjectile - _subtractValue);
    }
    if (_iAudioSource) _iAudioSource->PlaySound(sound::SoundEvents::DEAD_HUMAN);
    // Raised after the count is lowered, so listeners see what is left; 0 marks the last shot.
    Raise(false);
}

// Pauses the firing by returning to None, then goes straight to Fire without a new tap; _isFire is
// still set from the first one, and Fire would end at once without it.
void LaunchCannon::SpeedCannon() {
    _launchVelocity = 3300;
    _maxPoolHuman = 30;
    // Figures per shot grow with the square root of the load, so a big crowd does not take too
    // long: 100 left gives 5 per shot, 400 gives 10. Small loads are held at 1, since 10 left
    // gives 1.58, cut to 1, and 2 left would give 0.
    _subtractValue = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(_countProjectile)) * 0.5f));
    _canonState = CannonState::None;
    if (engine::Scene* scene = gameObject().GetScene()) {
        engine::Ref<LaunchCannon> self(this);
        FunctionTimer::Create(
            *scene,
            [self] {
                if (LaunchCannon* c = self.Get()) c->_canonState = CannonState::Fire;
            },
            _durationCoinFire);
    }
}

// ---- HumanScaleCannnon ----

void HumanScaleCannnon::Init(float minScaleProjectile, float timeScaleProjectile) {
    _minScaleProjectile = minScaleProjectile;
    _timeScaleProjectile = timeScaleProjectile;
}

void HumanScaleCannnon::OnFrame() {
    engine::Transform& t = transform();
    const engine::Vec3 s = t.LocalScale();
    // Each frame removes a share of the remaining difference: from 1 towards 0.5 with a share of
    // 0.05 the scale goes to 0.975, then 0.951. The pace therefore follows the frame rate, and the
    // clamp keeps it from overshooting the target.
    t.SetLocalScale(s + (engine::Vec3(_minScaleProjectile) - s) * std::clamp(_timeScaleProjectile, 0.0f, 1.0f));
}

// ---- KillerHumanCannon ----

void KillerHumanCannon::OnStart() { _rb = gameObject().GetComponent<engine::Rigidbody>(); }

void KillerHumanCannon::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || !OnPlayerLayer(*other)) return;
    // Without contact points the block's own position stands in; the effect then appears at its
    // centre and the push below is skipped.
    const engine::Vec3 point = c.contactCount > 0 ? c.contacts[0].point : transform().Position();
    if (Human* human = HumanOf(*other)) {
        human->KillCastle();
        if (!_isNotFx)
            if (CannonAssets* assets = CannonAssets::Instance())
                CannonAssets::CreateColoring(assets->CannonBlock, human->ColorMain(), point, transform().Parent());
    }
    if (engine::Rigidbody* rb = _rb.Get()) {
        const engine::Vec3 away = transform().Position() - point;
        const float len = glm::length(away);
        // Dividing by the length makes the impulse equal to DIR_FORCE at any distance, and the
        // test avoids a division by zero when the point lies on the centre.
        if (len > 1e-6f) rb->AddForce(away / len * DIR_FORCE, engine::ForceMode::Impulse);
    }
}

// A trigger contact only kills the figure, with no coloured effect and no push.
void KillerHumanCannon::OnTriggerEnter(engine::Collider& other) {
    if (!OnPlayerLayer(other.gameObject())) return;
    if (Human* human = HumanOf(other.gameObject())) human->KillCastle();
}

// ---- CannonShootFX ----

void CannonShootFX::OnStart() {
    if (engine::Transform* flare = muzzleFlare.Get()) flare->gameObject().SetActive(false);
    _time = engine::Time::Now();
}

// Shows a shot only when enough time has passed since the last one shown, so at the default rates
// the cannon fires more often than it flashes.
void CannonShootFX::Shoot() {
    if (engine::Time::Now() - _time <= _timeDuration) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Shoot");
    engine::Transform* flare = muzzleFlare.Get();
    // The scene's flare joins the queue first, then the first two shown shots add a copy each.
    // From the third on, the three take turns: scene flare, first copy, second copy. Without a
    // _flare template the scene's flare is used every time.
    if (n == 0 && flare) muzzleFlares.emplace_back(&flare->gameObject());
    while (!muzzleFlares.empty() && !muzzleFlares.front()) muzzleFlares.pop_front();
    if (n < 2 && flare && _flare) {
        go = &_flare->Instantiate(flare->Position(), flare->Rotation(), flare->Parent());
    } else if (!muzzleFlares.empty()) {
        go = muzzleFlares.front();
        muzzleFlares.pop_front();
    } else {
        go = flare ? &flare->gameObject() : nullptr;
    }
    if (engine::GameObject* g = go.Get()) {
        // Switching the flare off and on restarts it even if it was still active from its last
        // use.
        g->SetActive(false);
        g->SetActive(true);
        muzzleFlares.emplace_back(g);
    }
    n += 1;
    _time = engine::Time::Now();
}

// ---- CannonAssets ----

CannonAssets* CannonAssets::Instance() { return AssetsInstance().Get(); }

// The component created last becomes the shared instance.
void CannonAssets::OnCreated() { AssetsInstance() = this; }

engine::GameObject* CannonAssets::CreateColoring(const engine::Template* t, engine::Color c, engine::Vec3 point,
                                                 engine::Transform* parent) {
    if (!t) return nullptr;
    engine::GameObject& fx = t->Instantiate(point, kNoRotation, parent);
    // An effect without a ColoringParticleSystem is still created and returned, just untinted.
    for (auto* coloring : fx.GetComponentsInChildren<ColoringParticleSystem>(true)) coloring->Tint(c);
    return &fx;
}

}  // namespace swarmline
