#pragma once
// The arena at the end of a boss level. Crossing its entry starts the boss fight for the whole game; a
// zone in front of the boss turns every player figure that enters it into an attacker running at the
// fight point and points the camera at the arena; once the boss has been touched, the arena puts the
// fight point on the boss and slides the player's crowd into its place in front of it.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/flow/LevelBases.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace swarmline {

class Crowd;
class Human;
class Payload;

/// The arena's entry tile: the first player figure through its trigger starts the boss fight.
class BossFight : public BaseTile {
public:
    static constexpr const char* kTypeName = "BossFight";
    engine::Collider* _coll = nullptr;  ///< The entry trigger, on this object.

private:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The zone in front of the boss that draws player figures into the fight.
class TriggerPrepareFightFithBoss : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerPrepareFightFithBoss";
    float _speedToFightFoss = 3;  ///< Multiplier of a figure's base pull towards the fight point.
    engine::Ref<engine::Transform> _sourcePositionPointFight;  ///< Where the camera looks during the fight.

    bool DidFirstToush() const { return _didFirstToush; }
    size_t CaughtCount() const { return _catch.size(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnBossDestroyed(const Payload&);

    std::map<uint64_t, engine::Ref<Human>> _catch;  ///< By collider id.
    bool _didFirstToush = false;
};

/// On the boss crowd: once the boss is touched, puts the fight point on it and slides the player's crowd
/// to its place in front of the boss. The fight point goes onto the boss already when the fight starts:
/// figures drawn in before the first touch would otherwise run back to the place of the last fight.
class CrowdFightBoss : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrowdFightBoss";
    engine::Vec3 _offsetOppositeCrowd{0, 0, -3};  ///< Where the player's crowd goes, from this object.
    float _speedMove = 20;                        ///< Of that slide, units per second.

    /// Acts once.
    void Init(Crowd& oppositeCrowd);
    bool DidInit() const { return _didInit; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStartBossFight(const Payload&) { PlaceFightPoint(); }
    /// Puts the fight point on the boss.
    void PlaceFightPoint();
    engine::Routine Prepare();
    engine::Routine Slide();

    bool _didInit = false;
    engine::Ref<Crowd> _oppositeCrowd;
};

}  // namespace swarmline
