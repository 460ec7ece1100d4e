#pragma once
// Enemy figures that shoot. Archers stand in an enemy crowd and, once the player's crowd has passed the
// trigger in front of them, fire volleys of homing arrows at random player humans; an arrow that reaches
// its human kills it with a set chance. Towers shoot the same way from their top, take one hit point per
// player figure that touches them in the fight, sink as they lose them and collapse at zero.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "run/fight/Fight.h"
#include "run/human/Human.h"
#include "run/obstacles/GameCommands.h"

namespace engine {
class Collider;
class ParticleSystem;
namespace ui {
class Text;
}
}  // namespace engine

namespace swarmline {

class Crowd;
class Payload;

/// A homing arrow: flies at one human and kills it with a chance when it arrives.
class Arrow : public engine::Component {
public:
    static constexpr const char* kTypeName = "Arrow";
    static constexpr float LIFETIME = 3;  ///< Scaled seconds until the arrow is put away.

    float _percentToKillHuman = 0.5f;  ///< 0..1: the chance that a hit kills.
    float _speed = 0.01f;              ///< Units flown per physics step.
    bool _isDamage = true;
    engine::Ref<engine::Collider> _coll;
    engine::Ref<engine::GameObject> _renderObject;
    engine::Ref<engine::ParticleSystem> _hitGroundFX;

    void Init(Human& target);
    Human* Target() const { return _target.Get(); }

private:
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Lifetime();

    engine::Ref<Human> _target;
    engine::Vec3 _lastPosition{0};
};

/// The volley routine that archers and towers share.
class ShootingEnemy : public HumanEnemy {
public:
    const engine::Template* _prefArrow = nullptr;  ///< Its root carries an Arrow.
    float _delayAttack = 1;                        ///< Scaled seconds between volleys.
    int _countAttack = 1;                          ///< Arrows per volley.

    void InitArcherAttak(Crowd& crowdAttak) override;
    bool IsShooting() const { return static_cast<bool>(_corDoAttak); }
    Human* TargetHuman() const { return _targetHuman.Get(); }

protected:
    /// Where this figure's arrows start.
    virtual engine::Vec3 ArrowStart() const = 0;

    engine::RoutineHandle _corDoAttak;
    engine::Ref<Crowd> _crowdAttak;
    engine::Ref<Human> _targetHuman;

private:
    engine::Routine DoAttak();
    void Fire();
};

class HumanEnemyArcher : public ShootingEnemy {
public:
    static constexpr const char* kTypeName = "HumanEnemyArcher";
    HumanEnemyArcher() {
        _forceMoveToTarget = 15;
        _coeffForceToFight = 3;
        _isMove = true;
    }

protected:
    engine::Vec3 ArrowStart() const override;
};

class HumanEnemyTower : public ShootingEnemy, public IEnemyTower {
public:
    static constexpr const char* kTypeName = "HumanEnemyTower";

    engine::Ref<engine::GameObject> _tower;        ///< The body, moved vertically.
    engine::Ref<engine::GameObject> _baseTower;    ///< The base, scaled.
    engine::Ref<engine::GameObject> _windowTower;  ///< Hidden once the tower is low.
    engine::Curve _animationHeight;                ///< Local height of the body by hit points.
    engine::Curve _animationBaseTower;             ///< Scale of the base by that height.
    float _speedTowerDown = 10;                    ///< Smoothing rate of the height, 1/s.
    int _healthTower = 1;
    float _maxHeightWindow = -3;
    engine::Ref<engine::ParticleSystem> towerFX;      ///< Plays while the tower is damaged.
    engine::Ref<engine::ParticleSystem> towerDeadFX;  ///< Plays when it falls.
    bool isFXPlay = false;

    void InitTower(int countHeight) override;
    void InitTowerAttak(Crowd& crowdAttak) override { InitArcherAttak(crowdAttak); }
    void KillFight() override;
    int Health() const;
    engine::Vec3 PositionYTower() const { return _positionYTower; }

protected:
    engine::Vec3 ArrowStart() const override;
    void OnStart() override;
    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnHealthChanged(const HealthSystem::OnHealthEventArgs& change);
    void OnHealthChangedTo(int value);
    void OnDead();
    void OnPlayerAllDestroy(const Payload&);
    void SetHeight(float h, bool immediately);

    std::unique_ptr<HealthSystem> _healthSystem;
    engine::Vec3 _positionYTower{0};
};

/// A 3D label showing a tower's hit points after a fixed prefix.
class LabelTextTower : public engine::Component {
public:
    static constexpr const char* kTypeName = "LabelTextTower";
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<Human> _humanTower;
    std::string _startText;

    void UpdateText(int value);
    void HardUpdate(const std::string& startText, int value);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStartBossFight(const Payload&);
};

/// Starts the archers of its crowd when the player's crowd passes.
class ArcherTrigger : public engine::Component {
public:
    static constexpr const char* kTypeName = "ArcherTrigger";
    engine::Ref<engine::Collider> _coll;
    engine::Ref<Crowd> _crowd;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// Starts the towers of its crowd when the player's crowd passes.
class TowerTrigger : public engine::Component {
public:
    static constexpr const char* kTypeName = "TowerTrigger";
    engine::Ref<engine::Collider> _coll;
    engine::Ref<Crowd> _crowd;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace swarmline
