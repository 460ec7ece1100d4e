#pragma once
// Bows and locks. A locked gate row has a lock in front of each side that bars its lane until arrows have
// worn it down. The crowd picks up bows at a dispenser in front of the locks: from then on each of its
// humans shoots straight arrows along +z at its own pace, and every arrow that reaches the lock line takes
// one hit point off the lock of the lane it flies in. The dispenser puts the side with the best result
// behind the toughest lock; a remover behind the row takes the bows away again.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Template;
namespace render {
class MeshRenderer;
}
namespace ui {
class Text;
}
}  // namespace engine

namespace swarmline {

class Crowd;
class Gate;
class GateSide;
class Human;
class Payload;

/// A lock in front of one gate side: shows its hit points and opens when they fall below 2.
class ShootableLock : public engine::Component {
public:
    static constexpr const char* kTypeName = "ShootableLock";

    engine::Ref<engine::ui::Text> _text;                           ///< The hit-point label.
    std::vector<engine::Ref<engine::GameObject>> _enableOnUnlock;  ///< Shown when the lock opens.
    int _healthLeft = 0;

    /// Sets the hit points; below 2 the lock opens: its own object hides and the unlock objects show.
    void SetHitPoints(int hitPoints);
    void Hit() { SetHitPoints(_healthLeft - 1); }
    int HealthLeft() const { return _healthLeft; }
};

/// A bow's arrow in flight; moved by the crowd's bows.
class ArrowStraight : public engine::Component {
public:
    static constexpr const char* kTypeName = "ArrowStraight";
    engine::Ref<engine::render::MeshRenderer> _renderer;
    void Hit();  ///< Destroys the arrow's object.
};

/// The dispenser tile's trigger: hands the bows to the first player figure's crowd and aims them at its locks.
class BowsDispenserTrigger : public engine::Component {
public:
    static constexpr const char* kTypeName = "BowsDispenserTrigger";

    engine::Ref<engine::Collider> _coll;             ///< Disabled when the bows are handed out.
    std::vector<engine::Ref<ShootableLock>> _locks;  ///< One per lane, in lane order.
    std::vector<engine::Ref<GateSide>> _gates;       ///< The sides behind the locks, in the same order.
    engine::Ref<Gate> _gate;                         ///< The row of these sides.
    engine::Ref<engine::GameObject> _activationFx;   ///< Optional; shown when the bows are handed out.
    float _arrowTargetOffsetZ = 0;                   ///< The lock line's distance past the first lock.
    engine::Vec2 _hpLockOther{1, 1};                 ///< Hit-point factor range of the ordinary locks.
    engine::Vec2 _hpLockToughest{2, 2};              ///< Hit-point factor range of the toughest lock.
    std::vector<engine::Vec2> _locksHitArea;         ///< Each lane's (left x, right x), set at start.
    int _toughestLock = 0;

    const std::vector<engine::Ref<ShootableLock>>& Locks() const { return _locks; }
    float TargetZ() const;
    /// False before the lock line; past it the first lane strictly holding x takes a hit, and the arrow is
    /// caught whether or not a lane held it.
    bool CatchArrow(engine::Vec3 position);
    /// Draws the toughest lock and sets every lock's hit points for a crowd of about that size.
    void SetupLocks(int theoreticalCrowdSize);

private:
    void OnStart() override;
    void OnDestroyed() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool _listensToGate = false;
};

/// The remover tile's trigger: the crowd that reaches it loses its bows.
class BowsRemoverTrigger : public engine::Component {
public:
    static constexpr const char* kTypeName = "BowsRemoverTrigger";
    engine::Ref<engine::Collider> _coll;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The way through one lane of a locked row: the side standing in the lane is taken only through this
/// trigger, which its lock shows when it opens (the sides' own triggers stay off), so a closed lock bars
/// its side even to a crowd that runs underneath it.
class LockedLane : public engine::Component {
public:
    static constexpr const char* kTypeName = "LockedLane";
    engine::Ref<Gate> _gate;
    float _halfWidth = 1;  ///< Half the lane's width; the lane is centred on this object's x.

    /// The side of the row whose x lies within the lane, or null.
    GateSide* SideInLane() const;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// One armed human's bow.
struct BowShootData {
    bool active = true;
    float nextShotTime = 0;  ///< Scaled game seconds.
    engine::Ref<engine::GameObject> bow;
};

/// The bows of a crowd that can shoot: armed on "BOW_RECEIVED", disarmed on "BOW_LOST".
class CrowdBows : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrowdBows";

    float _reloadDuration = 0.5f;  ///< Scaled seconds between two shots of one human.
    float _arrowFlySpeed = 30;     ///< Units per second along +z.
    const engine::Template* _bowTemplate = nullptr;
    engine::Vec3 _bowLocalPosition{0};
    engine::Vec3 _bowLocalEulerAngle{0};
    engine::Vec3 _arrowEulerAngle{0};  ///< Not used: arrows fly unturned.
    engine::Vec3 _arrowOffset{0};      ///< Where an arrow starts relative to its human.
    float _initialShootDelay = 0;      ///< Added to each human's first shot time.
    std::string _arrowPalitraKey;      ///< The theme's key of the arrow template.
    /// The arrow template; the theme's, when it has one for the key, replaces it at Init.
    const engine::Template* _arrowTemplate = nullptr;

    /// Keeps the crowd whose humans shoot (read live) and starts listening for bows.
    void Init(Crowd& people);
    bool Active() const { return _active; }
    BowsDispenserTrigger* CurrentObstacle() const { return _currentObstacle.Get(); }
    int ArmedCount() const { return static_cast<int>(_shootingData.size()); }
    int ArrowsInFlight() const { return static_cast<int>(_arrows.size()); }
    /// The record of an armed human, or null.
    const BowShootData* ShootData(const Human& human) const;

private:
    void OnFrame() override;
    void OnDestroyed() override;

    void OnBowReceived(const Payload& p);
    void OnBowLost(const Payload& p);
    void UpdateShooters(float now);
    void Shoot(float now);
    void MoveArrows();
    void DropBows();

    engine::Ref<BowsDispenserTrigger> _currentObstacle;
    /// Armed humans in arming order (a stable order, never by address).
    std::vector<std::pair<engine::Ref<Human>, BowShootData>> _shootingData;
    std::set<uint64_t> _armedIds;  ///< Object ids of the armed humans.
    engine::Ref<Crowd> _people;
    std::vector<engine::Ref<ArrowStraight>> _arrows;
    bool _active = false;
    bool _listening = false;
};

}  // namespace swarmline
