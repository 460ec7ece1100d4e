/*
 * Runs the cannon finale, from the first hit on a block tower to the WIN event. The tower stays
 * frozen until a human enters its trigger, then reports the share of blocks still standing each
 * frame until it blows up. If enough load is left at that point it creates a final object and
 * points the aim at it. A separate coin block turns hits into gold, explodes after the load is
 * spent and emits WIN. The reticle turns pointer drags into a shared world aim point. The parts
 * are joined by static events, above all the cannon's charge count, which all three listen to.
 */
#include "run/cannon/BlockTower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/timers/FunctionTimer.h"
#include "run/cannon/Cannon.h"
#include "run/human/Human.h"
#include "screens/upgrades/IncomeRule.h"

namespace swarmline {

namespace {

const engine::Quat kNoRotation(1, 0, 0, 0);

// Compares the layer's name, so the layer numbers may be rearranged but the names may not.
bool OnLayer(const engine::GameObject& o, std::string_view name) { return engine::Layers::Name(o.Layer()) == name; }

// The collider that was hit may sit on a child of the human, so the search goes up through the
// parents.
Human* HumanOf(engine::GameObject& o) { return o.GetComponentInParent<Human>(true); }

}  // namespace

// ---- BlockTower ----

void BlockTower::OnStart() { _rb = gameObject().GetComponent<engine::Rigidbody>(); }

void BlockTower::OnFrame() {
    // Acceleration mode makes the pull independent of a block's mass. If the body also uses normal
    // gravity this comes on top: a factor of 2 then gives three times the usual fall. Kinematic
    // blocks are skipped, so nothing is pushed before the tower is released.
    if (engine::Rigidbody* rb = _rb.Get(); rb && !rb->IsKinematic())
        rb->AddForce(engine::Physics::Gravity() * _forceGravity, engine::ForceMode::Acceleration);
}

// ---- BlockTowerController ----

engine::Event<BlockTowerController&, const OnLevelProgressEventArgs&>& BlockTowerController::OnLevelProgress() {
    static engine::Event<BlockTowerController&, const OnLevelProgressEventArgs&> e;
    // Being static, the event outlives the objects that listen to it. The callback is registered
    // once, on first use, and empties the listener list on a process reset so that none carry
    // over.
    [[maybe_unused]] static const bool reset55 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

// Start positions are taken here, while the tower still stands, because OnFrame measures each
// block's fall from them. Empty references are left out, so the later block count holds only real
// blocks. Making the bodies kinematic keeps the tower still until OnTriggerEnter releases it.
void BlockTowerController::OnCreated() {
    _blockTowerInfo.clear();
    for (const auto& ref : _blockTower) {
        BlockTower* block = ref.Get();
        if (!block) continue;
        _blockTowerInfo.push_back(
            {&block->transform(), block->transform().Position(), static_cast<int>(block->GetTypeBlock()), false});
        if (auto* rb = block->gameObject().GetComponent<engine::Rigidbody>()) rb->SetKinematic(true);
    }
    LaunchCannon::OnChargeCannon().Add(this, &BlockTowerController::OnCharge);
    _stateBlock = StateBlock::None;
}

// Fixed once as the divisor of the standing share. Fallen blocks are only marked and stay in the
// list, so the share can fall but not rise.
void BlockTowerController::OnStart() { _countStart = static_cast<int>(_blockTowerInfo.size()); }

void BlockTowerController::OnDestroyed() {
    LaunchCannon::OnChargeCannon().Remove(this, &BlockTowerController::OnCharge);
}

void BlockTowerController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (OnLayer(o, "PLAYER")) {
        Human* human = HumanOf(o);
        if (!human) return;
        // Done for every human who enters, while the blocks are released only by the first one.
        if (engine::Rigidbody* rb = human->Rb()) rb->SetUseGravity(true);
        if (!_isActiveted) {
            _stateBlock = StateBlock::Update;
            for (const BlockTowerInfo& info : _blockTowerInfo)
                if (engine::Transform* t = info.BlockTransform.Get())
                    if (auto* rb = t->gameObject().GetComponent<engine::Rigidbody>()) rb->SetKinematic(false);
        }
        _isActiveted = true;
    } else if (OnLayer(o, "BLOCK")) {
        // Blocks are matched by object name and the search stops at the first match, so each block
        // of a tower needs a name of its own.
        for (BlockTowerInfo& info : _blockTowerInfo) {
            engine::Transform* t = info.BlockTransform.Get();
            if (t && t->gameObject().Name() == o.Name()) {
                info.IsDestoy = true;
                break;
            }
        }
    }
}

// Sends the same number to listeners and to the save, so the shown and the stored progress agree.
void BlockTowerController::Report(float standing) {
    OnLevelProgress().Invoke(*this, {standing});
    Saves::CannonProgress().SetValue(standing);
}

void BlockTowerController::OnFrame() {
    switch (_stateBlock) {
        case StateBlock::Update: {
            // A tower of no blocks has no share to report.
            if (_countStart <= 0) break;
            int standing = 0;
            for (const BlockTowerInfo& info : _blockTowerInfo) standing += !info.IsDestoy;
            // With 10 blocks and 3 marked as fallen this gives 0.7. The cast matters, since
            // dividing the integers would give 0 until nothing had fallen.
            const float r = static_cast<float>(standing) / static_cast<float>(_countStart);
            Report(r);
            if (r <= PERCENT_COMPLETE) {
                // The charge left decides the ending. More than the minimum leads to the final
                // object; none at all ends with the explosion alone. With a count in between,
                // neither branch runs, and the tower stays in Update and decides again next frame
                // as the count changes.
                if (_countProjectile > MIN_COUNT_PROJECTILE) {
                    // Overrides the share reported just above, so the tower counts as fully down
                    // even though some blocks may still stand.
                    Report(0);
                    _stateBlock = StateBlock::Complete;
                    _isComplete = true;
                    Explosion();
                } else if (_countProjectile == 0) {
                    Report(0);
                    Explosion();
                    _stateBlock = StateBlock::Bonus;
                }
            }
            // Catches blocks that were knocked away without touching the trigger. It runs after
            // the count, so a block marked here lowers the share in the next frame.
            for (BlockTowerInfo& info : _blockTowerInfo) {
                engine::Transform* t = info.BlockTransform.Get();
                if (!info.IsDestoy && t && glm::length(t->Position() - info.StartPosition) > FALLEN_DISTANCE)
                    info.IsDestoy = true;
            }
            break;
        }
        // Lasts a single frame, since the state moves on to Bonus at once and the final object is
        // created only once. It is placed under the tower's parent, beside the tower and not below
        // it. Without a prefab the cannon event still goes out, but the aim is not moved.
        case StateBlock::Complete: {
            engine::Transform* parent = transform().Parent();
            if (_pfFinallObject) _final = &_pfFinallObject->Instantiate(transform().Position(), kNoRotation, parent);
            _stateBlock = StateBlock::Bonus;
            LaunchCannon::OnSpeedCannon().Invoke();
            if (engine::GameObject* f = _final.Get()) AimCannonController::OnFinallyFire().Invoke(f->transform());
            break;
        }
        case StateBlock::None:
        case StateBlock::Bonus:
            break;
    }
}

void BlockTowerController::Explosion() {
    const engine::Vec3 at = transform().Position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, _radiusExplosion))
        if (engine::Rigidbody* rb = c->AttachedRigidbody())
            rb->AddExplosionForce(_forceExplosion, at, _radiusExplosion);
}

void BlockTowerController::OnCharge(LaunchCannon&, const OnCountProjectileEventArgs& e) {
    // Stored before the early return, because Update needs the latest count whatever the state is.
    _countProjectile = e.CountProjectile;
    // The timer is for a load that runs out while the tower is untouched or still being shot at. A
    // nonzero CoinComplete means that a coin block has appeared, and that block emits WIN itself
    // after its explosion.
    if (_countProjectile != 0 || (_stateBlock != StateBlock::None && _stateBlock != StateBlock::Update) ||
        Saves::CoinComplete().Value() != 0)
        return;
    if (engine::Scene* scene = gameObject().GetScene())
        FunctionTimer::Create(
            *scene, [] { EventManager::EmitEvent("WIN"); }, DURATION_FINISH, "CANNON_FINISH");
}

// ---- CrashFinalyBlock ----

void CrashFinalyBlock::OnEnabled() {
    if (!LaunchCannon::IsComplete) return;
    // The load was spent before the block appeared: it goes off on its own.
    _isExplosion = false;
    // No charge event is needed on this path: the routine calls Explode itself after the delay.
    StartRoutine(Delayed(DURATION_EXPLOSION, true));
}

void CrashFinalyBlock::OnStart() {
    LaunchCannon::OnChargeCannon().Add(this, &CrashFinalyBlock::OnCharge);
    _timeHit = engine::Time::Now();
    _goldHit = 0;
    _isHitFirst = false;
    if (engine::Transform* s = _coinScaler.Get()) _currentScale = s->LocalScale();
    // Tells BlockTowerController::OnCharge that this block now ends the level, so no win timer is
    // started there.
    Saves::CoinComplete().SetValue(1);
    if (auto* source = gameObject().GetComponent<sound::IAudioSource>())
        source->PlaySound(sound::SoundEvents::META_BUILD_OPEN_AREA);
}

void CrashFinalyBlock::OnDestroyed() { LaunchCannon::OnChargeCannon().Remove(this, &CrashFinalyBlock::OnCharge); }

void CrashFinalyBlock::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || !OnLayer(*other, "PLAYER")) return;
    if (Human* human = HumanOf(*other)) {
        // The human is used up by the hit, so it cannot pay twice.
        human->gameObject().SetActive(false);
        const float a = ApplayUpgradeIncome(PERCENT_GOLD_HIT) * human->CoastHuman;
        _goldHit += a;
        CannonUpgradeCoin().Invoke(a);
        if (_vb) _vb->Vibrate();
        // The upper bound must not be below the lower one of 1, which std::clamp requires. With a
        // step of 0.1 and a maximum of 1.25, a scale of 1 grows to 1.1, 1.2 and 1.25 and then
        // stays.
        const float top = std::max(1.0f, _maxScaleCoin);
        for (int i = 0; i < 3; ++i) _currentScale[i] = std::clamp(_currentScale[i] + _stepUpScale, 1.0f, top);
        const double now = engine::Time::Now();
        // Gold, vibration and growth count for every hit, but the colour splash comes at most once
        // per DURATION_HIT, which spares a burst of effects when a crowd lands together. The time
        // starts in OnStart, so hits right after the block appears make no splash.
        if (now - _timeHit > DURATION_HIT) {
            _timeHit = now;
            const engine::Vec3 point = c.contactCount > 0 ? c.contacts[0].point : transform().Position();
            if (CannonAssets* assets = CannonAssets::Instance())
                CannonAssets::CreateColoring(assets->CannonGold, human->ColorMain(), point, transform().Parent());
            if (!_isHitFirst) {
                _isHitFirst = true;
                if (engine::Animator* bounce = _animatorCoinBounce.Get()) bounce->SetTrigger("Hit");
            }
        }
    }
    // Once the load is spent, the next hit sets the block off without waiting for the updater's
    // time limit.
    if (_isExplosion) Explode();
}

void CrashFinalyBlock::OnCharge(LaunchCannon&, const OnCountProjectileEventArgs& e) {
    if (e.CountProjectile != 0 || !gameObject().GetScene()) return;
    _isExplosion = true;
    _timeExplosion = engine::Time::Now();
    engine::Ref<CrashFinalyBlock> self(this);
    // Fires the explosion if no further hit does so in time. The callback holds a Ref and not a
    // plain pointer, since the block may be destroyed while it waits. It returns true once the
    // block is gone or _isExplosion has been cleared, and false while there is still something to
    // wait for.
    FunctionUpdater::Create(*gameObject().GetScene(), [self] {
        CrashFinalyBlock* b = self.Get();
        if (!b || !b->_isExplosion) return true;
        if (engine::Time::Now() - b->_timeExplosion > DURATION_EXPLOSION) b->Explode();
        return false;
    });
}

void CrashFinalyBlock::Explode() {
    const int bonus = ApplayUpgradeIncome(DESTOY_GOLD_MONEY);
    _goldHit += static_cast<float>(bonus);
    CannonUpgradeCoin().Invoke(static_cast<float>(bonus));
    if (auto* source = gameObject().GetComponent<sound::IAudioSource>())
        source->PlaySound(sound::SoundEvents::STAIR_RUN_UP_LAST);
    if (engine::Animator* a = _animatorCoin.Get()) {
        a->SetTrigger("Explosion");
        if (_vbFinnaly) _vbFinnaly->Vibrate();
    }
    // The text delay and the wait for WIN both start in this call, so _timerFX has to be shorter
    // than DURATION_FINISH for the sum to be seen before the level ends.
    StartRoutine(Delayed(_timerFX, false));
    // Clearing the flag ends the updater and keeps later hits from exploding the block again.
    _isExplosion = false;
    _isFinish = true;
    _exploded = true;
    _timeFinish = engine::Time::Now();
}

engine::Routine CrashFinalyBlock::Delayed(float seconds, bool explode) {
    co_await engine::Seconds(seconds);
    if (explode)
        Explode();
    else
        ShowText();
}

void CrashFinalyBlock::ShowText() {
    if (_fxCompleteCoin) completeFXCoin = &_fxCompleteCoin->Instantiate(_canvasCoin.Get());
    CannonUpgradeCoin().Invoke(0);
    // Fractions are dropped once, from the total: three hits of 2.5 and a bonus of 10 make 17.5
    // and pay 17, where cutting each hit would pay 16. The text below shows the whole of
    // CashCouins, including what it held before.
    GameManager::CashCouins += static_cast<int>(std::trunc(_goldHit));
    if (engine::GameObject* fx = completeFXCoin.Get())
        for (auto* text : fx->GetComponentsInChildren<engine::ui::Text>(true))
            text->text = "+" + std::to_string(GameManager::CashCouins);
}

void CrashFinalyBlock::OnFrame() {
    if (_isFinish && engine::Time::Now() - _timeFinish > DURATION_FINISH) {
        // Cleared before the event goes out, so WIN is emitted once per explosion.
        _isFinish = false;
        if (engine::GameObject* fx = completeFXCoin.Get()) fx->SetActive(false);
        EventManager::EmitEvent("WIN");
    }
    if (engine::Transform* s = _coinScaler.Get())
        s->SetLocalScale(s->LocalScale() + (_currentScale - s->LocalScale()) * 0.1f);
}

// ---- AimCannonController ----

engine::Vec3 AimCannonController::RayAim{0, 0, 0};

engine::Event<engine::Transform&>& AimCannonController::OnFinallyFire() {
    static engine::Event<engine::Transform&> e;
    [[maybe_unused]] static const bool reset278 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

void AimCannonController::OnCreated() {
    // The canvas spans the virtual screen: its size in canvas units is the screen's.
    _canvasScaler = {engine::Screen::Width(), engine::Screen::Height()};
    // FinallyFire overwrites moveSpeed, and OnEnabled restores it from this copy.
    _startMoveSpeed = moveSpeed;
}

void AimCannonController::OnEnabled() {
    const float W = _canvasScaler.x, H = _canvasScaler.y;
    _ratioCanvas = W / engine::Screen::Width();
    _ratioCanvasY = H / engine::Screen::Height();
    SetPosition({_positionStart.x, H * 0.5f + _positionStart.y, _positionStart.z});
    moveSpeed = _startMoveSpeed;
    // The order is x maximum, x minimum, y maximum, y minimum. A width of 1000 and a ratio of 0.8
    // let the reticle move from 200 to 800. The ratio must be at least 0.5, and the two y ratios
    // must add up to at least 1, or the minimum would pass the maximum and std::clamp in Drag
    // would have no valid range.
    _clampRectImage[0] = W * _ratioScaler;
    _clampRectImage[1] = W * (1 - _ratioScaler);
    _clampRectImage[2] = H * _ratioScaler;
    _clampRectImage[3] = H * (1 - _ratioScalerYDown);
    if (auto* o = _loopTutorial.Get()) o->SetActive(false);
    if (auto* o = _aimImages.Get()) o->SetActive(false);
    _isStart = false;
    EventManager::StartListening("ON_CANON_CHARGE", this, &AimCannonController::OnCanonCharge);
    LaunchCannon::OnChargeCannon().Add(this, &AimCannonController::OnCharge);
    // OnDisabled keeps this listener, so that the final shot can still place a disabled reticle.
    // Removing it first prevents a second registration when the component is enabled again;
    // OnDestroyed takes it off for good.
    OnFinallyFire().Remove(this, &AimCannonController::FinallyFire);
    OnFinallyFire().Add(this, &AimCannonController::FinallyFire);
}

void AimCannonController::OnDisabled() {
    EventManager::StopListening("ON_CANON_CHARGE", this, &AimCannonController::OnCanonCharge);
    LaunchCannon::OnChargeCannon().Remove(this, &AimCannonController::OnCharge);
}

void AimCannonController::OnDestroyed() { OnFinallyFire().Remove(this, &AimCannonController::FinallyFire); }

void AimCannonController::OnCanonCharge(const Payload&) {
    _isStart = true;
    if (auto* o = _loopTutorial.Get()) o->SetActive(true);
}

void AimCannonController::OnCharge(LaunchCannon&, const OnCountProjectileEventArgs& e) {
    // Aiming works from ON_CANON_CHARGE until the load reaches zero; a count above zero changes
    // nothing here.
    if (e.CountProjectile > 0) return;
    if (auto* o = _aimImages.Get()) o->SetActive(false);
    _isStart = false;
}

engine::Vec3 AimCannonController::Position() const {
    if (auto* r = gameObject().GetComponent<engine::ui::RectTransform>())
        return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
    return transform().LocalPosition();
}

void AimCannonController::SetPosition(engine::Vec3 p) {
    // The reticle is anchored at the lower left corner of a rect that spans the canvas.
    if (auto* r = gameObject().GetComponent<engine::ui::RectTransform>())
        r->anchoredPosition = {p.x, p.y};
    else
        transform().SetLocalPosition(p);
}

void AimCannonController::OnFrame() {
    if (!_isStart) return;
    Drag();
    Aim();
}

void AimCannonController::Drag() {
    if (_isNotTap) return;
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    if (engine::Input::PointerDown()) {
        // Taking the pointer as the starting point makes the drag relative: the reticle does not
        // jump to where the finger lands.
        _lastPosition = pointer;
        if (auto* o = _aimImages.Get()) o->SetActive(true);
        if (auto* o = _loopTutorial.Get()) o->SetActive(false);
    }
    const engine::GameObject* images = _aimImages.Get();
    // With aim images present, a hold that began before aiming was switched on moves nothing until
    // a new press shows them.
    if (engine::Input::PointerHeld() && (!images || images->ActiveSelf())) {
        // Ten pixels in a frame of 0.02 seconds at a speed of 50 move the reticle by 10 units.
        const engine::Vec2 d = (pointer - _lastPosition) * moveSpeed * engine::Time::Delta();
        engine::Vec3 p = Position();
        p.x = std::clamp(p.x + d.x, _clampRectImage[1], _clampRectImage[0]);
        p.y = std::clamp(p.y + d.y, _clampRectImage[3], _clampRectImage[2]);
        SetPosition(p);
        _lastPosition = pointer;
    }
    if (engine::Input::PointerUp()) _lastPosition = pointer;
}

void AimCannonController::Aim() {
    engine::render::Camera* cam = engine::render::Camera::Main();
    if (!cam) return;
    const engine::Vec3 p = Position();
    // The reticle is kept in canvas units and the camera wants screen pixels, hence the division.
    const engine::render::Ray ray = cam->ScreenPointToRay({p.x / _ratioCanvas, p.y / _ratioCanvas});
    const float len = glm::length(ray.direction);
    // A ray of zero length falls back to straight ahead along z, which avoids a division by zero.
    const engine::Vec3 dir = len > 0 ? ray.direction / len : engine::Vec3(0, 0, 1);
    RayAim = ray.origin + dir * RADIUS_RAYCAST_AIM_SPHERE;
}

void AimCannonController::FinallyFire(engine::Transform& block) {
    engine::render::Camera* cam = engine::render::Camera::Main();
    const engine::Vec3 screen = cam ? cam->WorldToScreenPoint(block.Position()) : Position();
    SetPosition({screen.x * _ratioCanvas, screen.y * _ratioCanvasY, 0});
    StartRoutine(NotTap(screen));
    moveSpeed = SPEED_MOVE_FIRE;
}

// Places the reticle a second time at the end of the frame, so that a move made later in the same
// frame does not last. Drag is blocked until a further second has passed, while Aim goes on, which
// holds the shared aim point on the final block for that time.
engine::Routine AimCannonController::NotTap(engine::Vec3 screen) {
    _isNotTap = true;
    co_await engine::EndOfFrame();
    SetPosition({screen.x * _ratioCanvas, screen.y * _ratioCanvasY, 0});
    co_await engine::Seconds(1);
    _isNotTap = false;
}

}  // namespace swarmline
