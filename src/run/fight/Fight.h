#pragma once
// Fights between the player's crowd and an enemy crowd. A first contact (the enemy crowd's collider or one
// of its figures) raises "FIRST_CONTACT_WITH_ENEMY" with a fight point; both crowds send every figure
// running to it, and every touching pair of an enemy figure in fight and a player figure dies one for
// one. When the enemy crowd has lost its last figure, its destroy handler announces the end and removes it.
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/flow/LevelBases.h"
#include "run/human/Human.h"

namespace engine {
class Collider;
}

namespace swarmline {

class Crowd;

/// The fight point: only its transform is used. One per process; a second one removes itself.
class PointFight : public engine::Component {
public:
    static constexpr const char* kTypeName = "PointFight";
    static PointFight* Instance();

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// A tower figure of an enemy crowd, filled by the crowd's creator instead of new figures.
class IEnemyTower {
public:
    virtual ~IEnemyTower() = default;
    virtual void InitTower(int count) = 0;
    virtual void InitTowerAttak(Crowd& crowdAttak) = 0;
};

class HumanEnemy : public Human {
public:
    static constexpr const char* kTypeName = "HumanEnemy";
    /// Emits "FIRST_CONTACT_WITH_ENEMY" with the point.
    void SentEventFight(engine::Vec3 point);

protected:
    void OnStart() override;
    void OnCollisionEnter(const engine::Collision& c) override { Touch(c); }
    void OnCollisionStay(const engine::Collision& c) override { Touch(c); }

private:
    void Touch(const engine::Collision& c);
    int _cashLayerPlayer = -1;
};

/// A solid collider around an enemy crowd: the first player figure that touches it starts the fight.
class ColliderFight : public engine::Component {
public:
    static constexpr const char* kTypeName = "ColliderFight";
    void SentEventFight(engine::Vec3 point);

private:
    void OnStart() override;
    void OnCollisionEnter(const engine::Collision& c) override { Touch(c); }
    void OnCollisionStay(const engine::Collision& c) override { Touch(c); }
    void Touch(const engine::Collision& c);
    void IgnoreOwnFigures(int count);

    engine::Ref<Crowd> _selfCrowd;
    engine::Ref<Crowd> _oppositeCrowd;
};

/// A trigger zone that pulls player figures into a fight.
class TriggerFight : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerFight";
    float _speedToFightFoss = 3;
    engine::Ref<engine::Transform> _targetFight;
    std::function<void(Human*)> CallbackFirstToushFight;
    std::function<void(Human&)> CallbackTriggerHuman;

    engine::Vec3 PointFightPosition() const;

private:
    void OnTriggerEnter(engine::Collider& other) override;

    std::map<uint64_t, engine::Ref<Human>> _catch;  ///< By collider id.
    bool _didFirstToush = false;
};

/// The enemy crowd's end: one physics step after its last figure is gone it raises
/// "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", then removes the crowd at the end of the frame.
class EnemyAllDestroy : public BaseAllDestroy {
public:
    static constexpr const char* kTypeName = "EnemyAllDestroy";

protected:
    engine::Routine DelayAllDestroy() override;
};

}  // namespace swarmline
