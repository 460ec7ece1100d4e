#pragma once
// The track's obstacles. The moving ones only move; killing is done by small contact pieces on their
// moving parts (`KillerHuman`), by pits (`Pit`) and by the floor below the track (`FloorKill`). An
// obstacle that waits for the crowd starts on the first touch of its sensor or of a button on the track.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/sound/SoundSystem.h"
#include "run/obstacles/GameCommands.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Transform;
}  // namespace engine

namespace swarmline {

class Human;
class VibrationConfig;

/// The shared stepping rules of the moving obstacles.
namespace obstacle_motion {
inline constexpr float kArrived = 0.00001f;  ///< Units: closer than this counts as on the target.
/// A curve time wrapped into [0, T]; 0 for a curve of length 0.
float Wrap(float t, float T);
/// Moves `from` towards `to` by at most `maxStep`, landing on it when closer.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep);
bool Arrived(engine::Vec3 at, engine::Vec3 target);
}  // namespace obstacle_motion

/// A plain road tile.
class Road : public BaseTile {
public:
    static constexpr const char* kTypeName = "Road";
};

/// A wall across part of the track: only obstacle data; its colliders do the rest.
class Wall : public Obstacle {
public:
    static constexpr const char* kTypeName = "Wall";
};

/// Kills any figure (player, enemy or boss) whose collider enters its trigger.
class KillerHuman : public engine::Component {
public:
    static constexpr const char* kTypeName = "KillerHuman";

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The floor below the track: a player or knocked-out figure that lands on it leaves its crowd and goes.
class FloorKill : public engine::Component {
public:
    static constexpr const char* kTypeName = "FloorKill";
    /// The contact rule; returns whether the figure was taken.
    static bool Take(engine::GameObject& toucher);

private:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

class PitTrigerEvent;

/// A hole in the track: figures that enter one of its zones drop out of their crowd and fall.
class Pit : public Obstacle {
public:
    static constexpr const char* kTypeName = "Pit";
    std::shared_ptr<VibrationConfig> _vibro;  ///< Optional.

    void EnterPitZone(engine::Collider& other, PitTrigerEvent& zone);
    /// Whether the zone has played its fall sound.
    bool ZonePlayed(const PitTrigerEvent& zone) const { return _hashSet.count(&zone) > 0; }

private:
    void OnStart() override;
    engine::AudioSource* _iAudioSource = nullptr;
    std::set<const PitTrigerEvent*> _hashSet;
};

/// One trigger zone of a pit; forwards what enters to its pit.
class PitTrigerEvent : public engine::Component {
public:
    static constexpr const char* kTypeName = "PitTrigerEvent";

private:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Ref<Pit> _pitHost;
};

/// Figures that leave its volume jump along `_jumpY`.
class Ramp : public Obstacle {
public:
    static constexpr const char* kTypeName = "Ramp";
    engine::Curve _jumpY;  ///< Height over seconds.
    bool DidPlaySound() const { return _didPlaySound; }

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool _didPlaySound = false;
};

/// A hammer that swings by its animation; hammers side by side differ in phase, not in start time.
class Hammer : public Obstacle {
public:
    static constexpr const char* kTypeName = "Hammer";
    static constexpr const char* HAMMER_PLAY = "Hammer_Play";
    engine::Animator* _anim = nullptr;
    float _delayStart = 0;  ///< Normalised start time of the animation.

private:
    void OnStart() override;
};

/// A button on the track that starts an obstacle when a player figure steps on it.
class TriggerObstacleAction : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerObstacleAction";
    engine::Ref<engine::Collider> _coll;
    engine::Ref<ObstacleAction> _senderTrigger;
    engine::Ref<engine::GameObject> _state1;  ///< The button up.
    engine::Ref<engine::GameObject> _state2;  ///< The button pressed.
    engine::AudioSource* _audioSource = nullptr;

    /// The contact rule; returns whether it fired.
    bool Press(const engine::GameObject& toucher);

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// Moves the parent of each collider of its layer that enters, once per collider.
class TriggerChangePosition : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerChangePosition";
    std::string _layer = "Default";
    engine::Vec3 _localOffset{0};

    void Enter(engine::Collider& other);

private:
    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
    std::set<const engine::Collider*> _collider;
};

/// A support that shuttles between two waypoints.
struct RotorMove {
    engine::Ref<engine::Transform> supportRotate;
    std::vector<engine::Ref<engine::Transform>> pointsMove;  ///< Entries 0 and 1 are used.
    engine::Ref<engine::Transform> currentTargetMove;
};

/// Spins its anchor and its supports, and shuttles supports between waypoints.
class Rotor : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "Rotor";
    float _speedMove = 0;    ///< Units per second.
    float _speedRotate = 0;  ///< Degrees per second about the anchor's y.
    std::vector<engine::Ref<engine::Transform>> _supportRotate;
    std::vector<engine::Ref<engine::Transform>> _supportRotateOpposite;
    engine::Vec3 _speedSupportRotate{0};  ///< Degrees per second about x, y, z.
    std::vector<RotorMove> rotorMoves;

protected:
    engine::Routine StartAction() override;

private:
    engine::Routine Spin();
    engine::Routine Travel(size_t index);
};

/// A saw that shuttles between two waypoints, turning about its z.
class Suw : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "Suw";
    float _speedMove = 0;    ///< Units per second.
    float _speedRotate = 0;  ///< Degrees per second.
    std::vector<engine::Ref<engine::Transform>> _pointsMove;
    engine::Ref<engine::Transform> _currentTargetMove;

protected:
    engine::Routine StartAction() override;
};

/// Two arms that swing against each other along a curve of angles, for ever.
class Swatter : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "Swatter";
    std::vector<engine::Ref<engine::Transform>> _anchors;  ///< Entries 0 and 1 are used.
    engine::Curve _curveRotate;                            ///< Degrees over seconds.

protected:
    engine::Routine StartAction() override;
};

/// One arm swinging from a corner of the track, for ever.
class SwatterCorner : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "SwatterCorner";
    engine::Curve _curveRotate;

protected:
    engine::Routine StartAction() override;
};

/// One arm on a pivot, its local angle about z following the curve, for ever.
class SwatterOne : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "SwatterOne";
    engine::Curve _curveRotate;

protected:
    engine::Routine StartAction() override;
};

/// Two arms that swing once, when a button is pressed, and stay at the curve's end.
class SwatterButton : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "SwatterButton";
    std::vector<engine::Ref<engine::Transform>> _anchors;
    engine::Curve _curveRotate;

protected:
    engine::Routine StartAction() override;
};

/// A leaf of a bridge and how long after the button it starts to rise.
struct AnchorBridge {
    engine::Ref<engine::Transform> Anchor;
    float Delay = 0;  ///< Seconds.
};

/// A bridge whose leaves rise once when a button is pressed; when they are up the hold on the crowd is
/// let go.
class SwatterButtonBridge : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "SwatterButtonBridge";
    std::vector<AnchorBridge> _anchors;
    engine::Curve _curveRotate;  ///< Degrees over seconds; each leaf takes the negative about its z.
    engine::Ref<engine::Collider> _holdTrigger;
    std::vector<engine::Ref<SendGameCommand>> _sendGameCommand;
    engine::Ref<sound::AudioSourceComponent> _audioSourceComponent;
    float _maxValue = 0;  ///< The curve's length, set when the action starts.

protected:
    engine::Routine StartAction() override;

private:
    engine::Routine Raise(size_t index);
};

/// Spikes that rise once by `_targetPosition` at `_speed`.
class Thorn : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "Thorn";
    float _speed = 1;  ///< Units per second.
    engine::Vec3 _targetPosition{0};

protected:
    engine::Routine StartAction() override;
};

}  // namespace swarmline
