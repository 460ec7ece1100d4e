#pragma once
// The boss of a boss level: one big figure in a crowd of its own. It waits until the player's crowd
// touches it, then fights: every blow of its attack animation (the clip's "HitEvent") kills some of the
// figures that touch it, throws a few of them away, pushes the whole crowd back and costs it hit points.
// Its hit points come from the balance curve and are stored, so that a boss that survives an attempt
// comes back with what it had left and with the same equipment. Its hit-point bar tells it when to die.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/flow/LevelBases.h"
#include "run/crowd/CrowdTypes.h"
#include "run/human/Human.h"
#include "run/human/HumanMeshAnimator.h"

namespace engine {
class Animator;
class AnimatorController;
class Collider;
class GameObject;
}  // namespace engine

namespace swarmline {

class BossEquipment;

/// The boss's hit-point bar, found among its children; while there is one, only the bar kills the boss.
class IBossHpBar {
public:
    virtual ~IBossHpBar() = default;
};

class Boss : public Human, public ICanLabelText<int>, public IBossBody, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* kTypeName = "Boss";
    static constexpr float COEFF_DROP_FROM_BOSS = 160.0f;  ///< Force factor of a thrown figure.
    static constexpr float FORCE_DROP_AWAY = 200.0f;       ///< Push of the whole player crowd per blow.
    static constexpr float RANDOM_DELAY_DROP = 0.15f;      ///< Upper bound of a throw's delay, seconds.
    static constexpr float RANDOM_POSITION_PUFF_FX = 0.2f;
    static constexpr float OFFSET_FORWARD_POSITION_PUFF_FX = 0.2f;
    static constexpr float OFFSET_UP_POSITION_PUFF_FX = 0.2f;
    static constexpr int COUNT_SPAWN_DEAD_PUFF = 20;
    static constexpr int COUNT_SPAWN_DEAD_PUFF_PER_TICK = 3;
    static constexpr float TIME_TICK_SPAWN_DEAD_PUFF = 0.2f;  ///< Scaled seconds.
    static constexpr float COLLIDER_AFTER_DEAD = 0.1f;        ///< Capsule radius once dead.

    engine::Vec3 FORCE_UP_DROP_FROM_BOSS{0, 450, 0};  ///< Added to every throw.

    // Designer fields.
    float _overlapRadiusHit = 2.5f;            ///< Radius of the sphere that finds touching figures.
    int _minKillPerHit = 2;                    ///< Kills per blow at least.
    float _countPercentKillFromCrowd = 0.1f;   ///< Further kills per blow, as a fraction of the crowd's count.
    int _countMinDropFall = 0;                 ///< Thrown figures per blow, from this...
    int _countMaxDropFall = 0;                 ///< ...to below this.
    engine::Collider* _collForDead = nullptr;  ///< Enabled when the boss dies.
    std::shared_ptr<VibrationConfig> _vibroDamage;
    BossEquipment* _equip = nullptr;

    // ICanLabelText<int>: the hit points after every change.
    engine::Event<int>& OnChangeCountHumans() override { return _onChangeCountHp; }

    /// One blow; called by the attack clip at the moment it lands. Does nothing before the fight.
    void HitEvent();
    /// The boss dies; the reward, puffs, haptic and sound happen once.
    void KillBoss();
    /// Kills the boss only when it has no hit-point bar and no hit points left.
    void KillFight() override;

    int Hp() const { return _hp; }
    Crowd* OppositeCrowd() const;
    bool InFight() const;
    /// Touching figures found but not hit yet, in the order found.
    size_t QueuedCount() const { return _humanCollision.size(); }
    bool HasHpPanel() const { return _hpPanel != nullptr; }

    bool OnAnimationEvent(const engine::AnimationEvent& e) override { return kEvents.Call(*this, e); }

protected:
    void OnStart() override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    static constexpr engine::AnimationEventTable<Boss, 1> kEvents{{{{"HitEvent", &Boss::HitEvent}}}};

    void EnterFight();
    void FindTouchingHumans();
    void Puff(Human& at, float forward);
    engine::Routine Throw(engine::Ref<Human> human, engine::Vec3 force);
    engine::Routine DeadPuffs();
    void CheckBeatenCrowd();

    int _hp = 0;
    std::vector<engine::Ref<Human>> _humanCollision;
    std::set<uint64_t> _humTouchedBoss;  ///< Object ids of the figures queued so far.
    engine::Ref<Crowd> _oppositeCrowd;
    engine::Event<int> _onChangeCountHp;
    IBossHpBar* _hpPanel = nullptr;
    bool _startedCorPuff = false;
};

/// One equipment set of the boss: a variant for each slot, and the animations that go with it.
struct BossEquip {
    std::vector<int> equipments;  ///< Per slot, the index of the variant to show.
    std::shared_ptr<const engine::AnimatorController> animator;
};

/// One equipment slot (a helmet, a weapon): shows one of its variants.
class RandomizerObjects : public engine::Component {
public:
    static constexpr const char* kTypeName = "RandomizerObjects";
    std::vector<engine::Ref<engine::GameObject>> _available;  ///< The slot's variants.

    void ApplayEquipment(int index);
    int RandomizeEqipment();
    void RandomSelectObject();
    int SelectIndex() const { return _selectIndex; }

private:
    int _selectIndex = 0;
};

/// The boss's equipment: picks a set for a new boss and restores the stored one for a returning boss.
class BossEquipment : public engine::Component {
public:
    static constexpr const char* kTypeName = "BossEquipment";
    std::vector<BossEquip> _equipData;
    engine::Animator* _anim = nullptr;

    void GenerateRandomEquipments();
    void LoadEqupments();
    int SelectIndex() const { return _selectIndex; }
    const std::vector<RandomizerObjects*>& Slots() const { return randomizersEquip; }

private:
    std::vector<RandomizerObjects*> randomizersEquip;
    int _selectIndex = 0;
};

/// The boss's animations behind the figure animation interface: each call sets an animator trigger.
class BossAnimator : public engine::Component, public ICanAnimation {
public:
    static constexpr const char* kTypeName = "BossAnimator";
    engine::Animator* _anim = nullptr;

    void Run() override { Set("Run"); }
    void Idle() override { Set("Idle"); }
    void Attack() override;
    void Dead() override { Set("Dead"); }
    void Dance() override { Set("Dance"); }
    void Fall() override { Set("Fall"); }
    const std::string& CurrentStateAnimation() const override { return _currentStateAnimation; }
    void PreFight() { Set("Ready"); }

private:
    void OnCreated() override;
    void Set(const char* trigger);
    std::string _currentStateAnimation;
};

/// A trigger in front of the boss: the first player figure in it makes the boss get ready, once.
class BossPreFight : public engine::Component {
public:
    static constexpr const char* kTypeName = "BossPreFight";
    engine::Collider* _coll = nullptr;
    engine::Animator* _anim = nullptr;  ///< Cleared after use.

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The boss crowd's end: one physics step after the boss is gone it announces it, and "WIN" 3 s later.
class BossAllDestroy : public BaseAllDestroy {
public:
    static constexpr const char* kTypeName = "BossAllDestroy";
    static constexpr float DELAY_WIN = 3.0f;  ///< Scaled seconds.

protected:
    engine::Routine DelayAllDestroy() override;
};

}  // namespace swarmline
