#pragma once
// The cannon finale. The crowd runs into the entry, the cannon screen opens, the crowd is centred and sped
// up, and its figures walk one by one into the cannon, each one a shot. When the whole crowd is inside the
// player aims with the reticle and taps, and the cannon fires the figures as fast, shrinking bodies at the
// block tower; what they hit of the castle behind it stops them.
#include <deque>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "run/cannon/CannonCoins.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Template;
}  // namespace engine

namespace swarmline {

namespace sound {
class IAudioSource;
}
class Controller;
class Crowd;
class CannonShootFX;

/// The finale's entry: opens the cannon screen, centres the crowd and doubles its speed; picks the castle
/// and the backdrop of the palette.
class EndCannon : public engine::Component {
public:
    static constexpr const char* kTypeName = "EndCannon";
    static constexpr float SPEED_CENTERING_CROWD = 0.1f;  ///< Units per physics step.
    static constexpr float MULTIPLY_FINISH_SPEED = 2.0f;

    engine::Ref<engine::Collider> _coll;  ///< The entry.
    float _delayPrestart = 0.5f;          ///< Scaled seconds before the camera's new state.
    std::vector<const engine::Template*> _pfCastle;
    engine::Ref<engine::GameObject> _oceanFx, _fadeViolet, _fadeBlue;

    /// Contact with the entry (relayed by CannonEntry).
    void Enter(engine::Collider& other);
    Crowd* EnteredCrowd() const;
    engine::GameObject* Castle() const { return _castle.Get(); }

private:
    void OnCreated() override;
    void OnStart() override;
    engine::Routine CameraDelay();
    engine::Routine Centring();
    engine::Routine SpeedChange();

    engine::Ref<Crowd> _crowd;
    engine::Ref<Controller> _controller;
    engine::Ref<engine::GameObject> _castle;
};

/// Relays the entry volume's contacts to the finale above it.
class CannonEntry : public engine::Component {
public:
    static constexpr const char* kTypeName = "CannonEntry";
    engine::Ref<EndCannon> _finale;  ///< Else the finale above the volume.

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

enum class CannonState { None = 0, Start = 1, Fire = 2, Stop = 3 };

struct OnCountProjectileEventArgs {
    int CountProjectile = 0;  ///< Shots now loaded.
    bool IsUp = false;        ///< True when a figure was loaded, false when one was fired.
};

/// The cannon: loads the figures that touch it and, once charged and tapped, fires them at the aim point.
class LaunchCannon : public engine::Component {
public:
    static constexpr const char* kTypeName = "LaunchCannon";

    engine::Ref<engine::Transform> _canonRotation;  ///< Turned to look at the aim point.
    engine::Ref<CannonShootFX> _cannonShootFX;
    engine::Ref<engine::Transform> _launch;         ///< Projectiles start here and travel along its forward axis.
    const engine::Template* _projectile = nullptr;  ///< A fired figure; carries a HumanPlayer.
    engine::Ref<engine::Collider> _collider;        ///< The cannon's own collider, where figures are loaded.
    float _scaleProjectile = 1;
    float _minScaleProjectile = 0.5f;
    float _timeScaleProjectile = 0.05f;  ///< Share of the remaining scale difference removed each frame.
    float _timeDuration = 0.1f;          ///< Least seconds between shots.
    float _timeDurationStart = 0.3f;     ///< Seconds from the firing tap to the first shot.
    float _launchVelocity = 3400;        ///< N along the launch axis, for one physics step.
    int _maxPoolHuman = 20;              ///< Projectile objects kept; older ones are reused.
    float _durationCoinFire = 1;         ///< Pause before firing resumes at the final block.
    engine::Vec3 _vectorRotateCannnon{0};

    static bool IsComplete;  ///< Every shot fired.
    /// Invoked by the tower when the final block appears: the cannon pauses, then fires faster.
    static engine::Event<>& OnSpeedCannon();
    static engine::Event<LaunchCannon&, const OnCountProjectileEventArgs&>& OnChargeCannon();

    void StateNone() { _canonState = CannonState::None; }
    void StateStart() { _canonState = CannonState::Start; }
    void StateFire() { _canonState = CannonState::Fire; }
    void StateStop() { _canonState = CannonState::Stop; }

    CannonState State() const { return _canonState; }
    int CountProjectile() const { return _countProjectile; }
    int SubtractValue() const { return _subtractValue; }
    int CountPool() const { return _countPool; }
    const std::deque<engine::Ref<engine::GameObject>>& Pool() const { return queue1; }
    void SpeedCannon();

private:
    void OnStart() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCrowdCount(int count);
    void CheckFull();
    void Shoot();
    void Raise(bool up);

    int _countProjectile = 0;
    int _subtractValue = 1;
    CannonState _canonState = CannonState::None;
    bool _isFire = false;
    double _time = -1e9;
    std::deque<engine::Ref<engine::GameObject>> queue1;
    int _countPool = 0;
    sound::IAudioSource* _iAudioSource = nullptr;
    bool _didStartSound = false;
    engine::Ref<Crowd> _crowd;  ///< The crowd being loaded, watched for deaths outside.
};

/// On a fired figure: shrinks it towards a smaller scale, a share of the rest each frame.
class HumanScaleCannnon : public engine::Component {
public:
    static constexpr const char* kTypeName = "HumanScaleCannnon";
    void Init(float minScaleProjectile, float timeScaleProjectile);

private:
    void OnFrame() override;
    float _minScaleProjectile = 1;
    float _timeScaleProjectile = 0;
};

/// A block of the castle: stops the figures that reach it, with a puff of their colour.
class KillerHumanCannon : public engine::Component {
public:
    static constexpr const char* kTypeName = "KillerHumanCannon";
    static constexpr float DIR_FORCE = 15;  ///< Impulse on the block's own body, away from the contact.
    bool _isNotFx = false;

private:
    void OnStart() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::Rigidbody> _rb;
};

/// Marks a castle template's root.
class TitleCastle : public engine::Component {
public:
    static constexpr const char* kTypeName = "TitleCastle";
};

/// The muzzle flash and the cannon's animator ("Charge" per figure loaded, "Shoot" per shot shown).
class CannonShootFX : public engine::Component {
public:
    static constexpr const char* kTypeName = "CannonShootFX";
    engine::Ref<engine::Transform> muzzleFlare;  ///< The scene's own flare.
    const engine::Template* _flare = nullptr;    ///< What the flare and its copies are built from.
    engine::Ref<engine::Animator> anim;
    float _timeDuration = 0.2f;  ///< Least seconds between two shown shots.

    void Shoot();
    int Shown() const { return n; }

private:
    void OnStart() override;

    std::deque<engine::Ref<engine::GameObject>> muzzleFlares;
    int n = 0;
    engine::Ref<engine::GameObject> go;
    double _time = 0;
};

/// The effects the castle and the gold block make, found through the static instance.
class CannonAssets : public engine::Component {
public:
    static constexpr const char* kTypeName = "CannonAssets";
    const engine::Template* CannonBlock = nullptr;  ///< Carries a ColoringParticleSystem.
    const engine::Template* CannonGold = nullptr;   ///< Carries a ColoringParticleSystem.

    static CannonAssets* Instance();
    /// An instance of the template tinted with c, under parent at point with no rotation; null without one.
    static engine::GameObject* CreateColoring(const engine::Template* t, engine::Color c, engine::Vec3 point,
                                              engine::Transform* parent);

private:
    void OnCreated() override;
};

}  // namespace swarmline
