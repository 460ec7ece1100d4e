/*
 * Runs the boss fight, from first contact to the boss's death or the loss of the crowd. A
 * collision with a player figure stores its crowd and makes the boss kinematic, which marks the
 * fight as begun. HitEvent then queues the figures touching the boss, removes some by throwing or
 * self-destruction, and takes hit points in return. Hit points and the equipment choice go through
 * Saves, so OnStart can resume a damaged boss with the same look. The smaller classes apply
 * equipment sets, fire animation triggers and play out the winning sequence.
 */
#include "run/boss/Boss.h"

#include <algorithm>
#include <exception>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/VibrationConfig.h"
#include "run/boss/BossArena.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/human/KillFX.h"
#include "screens/upgrades/IncomeRule.h"

namespace swarmline {

using engine::Vec3;
using sound::SoundEvents;
using sound::SoundSystem;

namespace {

/// Whether a queued figure can still be hit: it exists, has not died meanwhile and is still in the crowd.
bool Hittable(const engine::Ref<Human>& ref, const Crowd* crowd) {
    Human* h = ref.Get();
    if (!h || h->MarkForDestroy() || h->gameObject().IsDestroyed() || !crowd) return false;
    const auto& list = crowd->Humans();
    return std::find(list.begin(), list.end(), h) != list.end();
}

// Picks from a square, not a circle: with half = 1 a corner lies about 1.41 away.
Vec3 RandomFlat(float half) {
    const float x = engine::Random::Range(-half, half);
    const float z = engine::Random::Range(-half, half);
    return {x, 0, z};
}

}  // namespace

// ---- Boss ----

Crowd* Boss::OppositeCrowd() const { return _oppositeCrowd.Get(); }

// The kinematic flag set by EnterFight is the fight state. A boss without a rigidbody falls back
// on whether it has an opposing crowd.
bool Boss::InFight() const { return _rb ? _rb->IsKinematic() : static_cast<bool>(_oppositeCrowd); }

void Boss::OnStart() {
    GetCrowd();
    // Zero or less means that no damaged boss is waiting, so a new one is made from the level
    // curve, with its fraction cut off, and gets new equipment. Otherwise the stored hit points
    // and equipment are taken up again.
    if (Saves::LastHPBoss().Value() <= 0) {
        const float fromCurve = GameConfig::BossHP().Evaluate(static_cast<float>(Saves::LevelCompleteSum().Value()));
        _hp = static_cast<int>(fromCurve);
        Saves::StartHPBoss().SetValue(_hp);
        Saves::LastHPBoss().SetValue(_hp);
        if (_equip) _equip->GenerateRandomEquipments();
    } else {
        _hp = Saves::LastHPBoss().Value();
        if (_equip) _equip->LoadEqupments();
    }
    _onChangeCountHp.Invoke(_hp);
    _hpPanel = gameObject().GetComponentInChildren<IBossHpBar>(true);
}

void Boss::Puff(Human& at, float forward) {
    const Vec3 p = at.transform().Position() + at.transform().Forward() * forward +
                   RandomFlat(RANDOM_POSITION_PUFF_FX) + Vec3(0, OFFSET_UP_POSITION_PUFF_FX, 0);
    at.PuffFx(p);
}

void Boss::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || other->Layer() != RunLayers::kPlayer) return;
    Human* human = other->GetComponent<Human>();
    if (!human || human == this) return;
    // Runs before the fight check, so later contacts still give puffs while only the first one
    // starts the fight.
    for (int i = 0; i < 2; ++i) Puff(*human, OFFSET_FORWARD_POSITION_PUFF_FX);
    if (InFight()) return;
    // Must be set before EnterFight, which hands this crowd to the arena.
    _oppositeCrowd = human->GetCrowd();
    EnterFight();
}

void Boss::EnterFight() {
    if (_rb) _rb->SetKinematic(true);
    Attack();
    if (Crowd* crowd = _oppositeCrowd.Get())
        if (auto* arena = gameObject().GetComponentInParent<CrowdFightBoss>(true)) arena->Init(*crowd);
    // Entering the fight already sets the smaller outcome; KillBoss overwrites it with the amount
    // for a beaten boss.
    GameManager::CashCouins = ApplayUpgradeIncome(GameConfig::EarneToWinWithoutBoss());
    if (SoundSystem* sounds = SoundSystem::Instance(); sounds && _audioSource)
        sounds->Play(SoundEvents::FIGHT_BOSS, _audioSource);
}

// Adds the player figures within the hit radius to the queue. Ids already seen stay in
// _humTouchedBoss between blows, so a figure is queued once even if it has several colliders or
// stays in range. Clearing that set is what lets figures be queued again, as DeadPuffs does.
void Boss::FindTouchingHumans() {
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(transform().Position(), _overlapRadiusHit, 1u << RunLayers::kPlayer)) {
        Human* h = c->gameObject().GetComponentInParent<Human>(true);
        if (!h || h == this || h->MarkForDestroy()) continue;
        if (!_humTouchedBoss.insert(h->gameObject().Id()).second) continue;
        _humanCollision.emplace_back(h);
    }
}

// One blow: refreshes the queue, removes up to the computed number of figures, then reports the
// hit points once and pushes the rest of the crowd away.
void Boss::HitEvent() {
    Crowd* crowd = _oppositeCrowd.Get();
    if (!InFight() || !crowd) return;
    FindTouchingHumans();
    // Figures that have gone since they were queued are dropped, so that they cost neither a kill nor a
    // hit point.
    auto pruneFront = [&] {
        while (!_humanCollision.empty() && !Hittable(_humanCollision.front(), crowd))
            _humanCollision.erase(_humanCollision.begin());
        return !_humanCollision.empty();
    };
    // With a minimum of 2 and a share of 0.1, a crowd of 57 gives 2 + 5 = 7, as the fraction is
    // cut off. The queue may run out sooner.
    int kills = _minKillPerHit + static_cast<int>(_countPercentKillFromCrowd * static_cast<float>(crowd->CountHuman()));
    int throws = engine::Random::Range(_countMinDropFall, _countMaxDropFall);
    while (kills > 0 && pruneFront()) {
        --kills;
        Human* human = _humanCollision.front().Get();
        // Taken off the queue before anything acts on it, so no figure is handled twice and the
        // check below looks at the next one.
        _humanCollision.erase(_humanCollision.begin());
        human->HitFXBoss();
        const Vec3 d = human->transform().Position() - transform().Position();
        const float len = glm::length(d);
        // A figure standing at the boss's own position has no direction; a zero vector avoids
        // dividing by zero, and the throw keeps its upward part.
        const Vec3 direction = len < 1e-5f ? Vec3(0) : d / len;
        const float scale = engine::Random::Range(0.9f, 1.1f);
        // The throws are used up first. With 7 kills and 3 throws, three figures are flung and the
        // other four are told to destroy themselves.
        if (throws <= 0) {
            EventManager::EmitEvent("I_READY_SELFDESTROY", human);
        } else {
            --throws;
            StartRoutine(
                Throw(engine::Ref<Human>(human), direction * COEFF_DROP_FROM_BOSS * scale + FORCE_UP_DROP_FROM_BOSS));
        }
        // The last queued figure of a blow costs the boss nothing.
        if (pruneFront()) {
            // With 10 hittable figures queued and 7 kills the boss loses 7 points; with exactly 7
            // queued it loses 6.
            --_hp;
            // Stored point by point, so that OnStart can resume from the current value.
            Saves::LastHPBoss().SetValue(_hp);
        }
    }
    _onChangeCountHp.Invoke(_hp);
    crowd->PushFrom(transform().Position(), FORCE_DROP_AWAY);
    if (_vibroDamage) _vibroDamage->Vibrate();
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlayOneShot(SoundEvents::BOSS_HIT, _audioSource);
}

// The random wait spreads the throws of one blow over time. The figure is passed as a Ref and
// checked again afterwards, because it or the crowd may be gone by then.
engine::Routine Boss::Throw(engine::Ref<Human> human, Vec3 force) {
    co_await engine::Seconds{engine::Random::Range(0.f, RANDOM_DELAY_DROP)};
    Crowd* crowd = _oppositeCrowd.Get();
    Human* h = human.Get();
    if (!crowd || !h || h->MarkForDestroy()) co_return;
    // Changed before the drop, so that the flung figure stops counting as part of the player's
    // layer, which the overlap search looks for.
    h->SetLayerColliders(RunLayers::kNotPlayerCrowd);
    crowd->DropAway(*h, force);
    // Tested after the drop, since this figure may have been the last one in the crowd.
    CheckBeatenCrowd();
}

// Handles the sound of a lost fight: once the crowd is empty it plays the defeat sound and stops
// the sources of the boss and its own crowd.
void Boss::CheckBeatenCrowd() {
    Crowd* crowd = _oppositeCrowd.Get();
    SoundSystem* sounds = SoundSystem::Instance();
    if (!crowd || crowd->CountHuman() > 0 || !sounds) return;
    sounds->PlayOneShot(SoundEvents::DEFEATE_BOSS, nullptr);
    if (Crowd* own = GetCrowd(); own && own->AudioSource()) sounds->Stop(own->AudioSource());
    if (_audioSource) sounds->Stop(_audioSource);
}

// Acts only when OnStart found no hit point panel; with one, this call leaves the boss alive even
// at zero hit points.
void Boss::KillFight() {
    if (!_hpPanel && _hp <= 0) KillBoss();
}

void Boss::KillBoss() {
    // The base version is named explicitly: a plain KillFight() here would call Boss::KillFight,
    // which leads back into this method.
    Human::KillFight();
    if (_collForDead) _collForDead->SetEnabled(true);
    // The steps below run once: a repeated call must not start a second puff routine or repeat the
    // reward and the death sound.
    if (_startedCorPuff) return;
    _startedCorPuff = true;
    StartRoutine(DeadPuffs());
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(_coll)) capsule->SetRadius(COLLIDER_AFTER_DEAD);
    if (_vibroKill) _vibroKill->Vibrate();
    GameManager::CashCouins = ApplayUpgradeIncome(GameConfig::EarnedToWinWithBoss());
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlayOneShot(SoundEvents::DEATH_BOSS, _audioSource);
}

// Shows puffs on the figures around the dead boss, tick by tick, until the budget is spent or
// nobody is in range. With a budget of 30 and 4 per tick it would run eight ticks and show up to
// 32 puffs.
engine::Routine Boss::DeadPuffs() {
    int count = COUNT_SPAWN_DEAD_PUFF;
    const int perTick = COUNT_SPAWN_DEAD_PUFF_PER_TICK;
    // Forgets the figures seen during the fight; otherwise the search would skip them and could
    // find nobody.
    _humTouchedBoss.clear();
    _humanCollision.clear();
    FindTouchingHumans();
    while (!_humanCollision.empty() && count >= 1) {
        // An exception ends this tick's puffs only; the budget below still shrinks, so the loop
        // cannot run forever.
        try {
            for (int i = 0; i < perTick; ++i) {
                // Figures that have gone meanwhile are passed over.
                while (!_humanCollision.empty() && !_humanCollision.front().Get())
                    _humanCollision.erase(_humanCollision.begin());
                if (_humanCollision.empty()) break;
                Human& h = *_humanCollision.front().Get();
                const Vec3 p = h.transform().Position() + h.transform().Forward() +
                               RandomFlat(RANDOM_POSITION_PUFF_FX) + Vec3(0, OFFSET_UP_POSITION_PUFF_FX, 0);
                if (KillFX* fx = _killFX) fx->PuffFx(p);
                _humanCollision.erase(_humanCollision.begin());
                if (_humanCollision.empty()) {
                    // The queue has run dry within a tick, so the same figures may be found and
                    // puffed again.
                    _humTouchedBoss.clear();
                    FindTouchingHumans();
                    if (_humanCollision.empty()) break;
                }
            }
        } catch (const std::exception& e) { engine::Log::Warn("FakeSpamPuff {}", e.what()); }
        count -= perTick;
        co_await engine::Seconds{TIME_TICK_SPAWN_DEAD_PUFF};
    }
}

// ---- equipment ----

void RandomizerObjects::ApplayEquipment(int index) {
    // Stored even when out of range. Such an index, for example -1, switches all variants off and
    // shows none.
    _selectIndex = index;
    for (auto& variant : _available)
        if (engine::GameObject* o = variant.Get()) o->SetActive(false);
    if (index >= 0 && index < static_cast<int>(_available.size()))
        if (engine::GameObject* o = _available[static_cast<size_t>(index)].Get()) o->SetActive(true);
}

int RandomizerObjects::RandomizeEqipment() {
    RandomSelectObject();
    return _selectIndex;
}

void RandomizerObjects::RandomSelectObject() {
    // For an empty list, the range check in ApplayEquipment keeps any index from being used.
    ApplayEquipment(engine::Random::Range(0, static_cast<int>(_available.size())));
}

void BossEquipment::GenerateRandomEquipments() {
    _selectIndex = engine::Random::Range(0, static_cast<int>(_equipData.size()));
    // Saved first, because LoadEqupments reads the choice back from Saves; new and resumed bosses
    // thus share one path.
    Saves::LastBossDataEquip().SetValue(_selectIndex);
    LoadEqupments();
}

void BossEquipment::LoadEqupments() {
    engine::Transform* top = &transform();
    // Climbs at most two parents, stopping early at the root, so that randomizers beside this
    // object are found too.
    for (int up = 0; up < 2 && top->Parent(); ++up) top = top->Parent();
    randomizersEquip = top->gameObject().GetComponentsInChildren<RandomizerObjects>(true);
    if (_equipData.empty()) return;
    _selectIndex = Saves::LastBossDataEquip().Value();
    // A stored entry that no longer exists (the sets changed, or the value is damaged) reads as the first.
    if (_selectIndex < 0 || _selectIndex >= static_cast<int>(_equipData.size())) _selectIndex = 0;
    const BossEquip& set = _equipData[static_cast<size_t>(_selectIndex)];
    // Randomizers and set entries are paired by position. With 4 randomizers and 3 entries the
    // first three are set and the fourth is left as it is.
    const size_t slots = std::min(randomizersEquip.size(), set.equipments.size());
    for (size_t i = 0; i < slots; ++i) randomizersEquip[i]->ApplayEquipment(set.equipments[i]);
    if (_anim && set.animator) _anim->SetController(set.animator);
}

// ---- animation ----

void BossAnimator::OnCreated() {
    if (!_anim) _anim = gameObject().GetComponent<engine::Animator>();
}

// Records the trigger name even without an animator, so the check in Attack works the same either
// way.
void BossAnimator::Set(const char* trigger) {
    if (_anim) _anim->SetTrigger(trigger);
    _currentStateAnimation = trigger;
}

void BossAnimator::Attack() {
    // Repeated calls during the fight do not fire the trigger again.
    if (_currentStateAnimation != "Fight") Set("Fight");
}

void BossPreFight::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().Layer() != RunLayers::kPlayer || !_anim) return;
    _anim->SetTrigger("Ready");
    // Dropping the reference makes this a one-time trigger: later figures of the crowd stop at the
    // check above.
    _anim = nullptr;
}

// ---- the boss crowd's end ----

engine::Routine BossAllDestroy::DelayAllDestroy() {
    co_await engine::NextPhysicsStep{};
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_BOSS_DESTROY");
    co_await engine::Seconds{DELAY_WIN};
    EventManager::EmitEvent("WIN");
    co_await engine::EndOfFrame{};
    if (callBackAllDestroy) callBackAllDestroy();
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
