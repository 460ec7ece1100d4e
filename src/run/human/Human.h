#pragma once
// One small figure of a crowd: a body pulled towards a target by a force that grows with distance, a
// baked-mesh animator, a main collider, a renderer and an effect spawner. The crowd owns the list of its
// humans; a human knows only its crowd, its target and its own state.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Curve;
class Collider;
class SphereCollider;
class Rigidbody;
namespace render {
class MeshRenderer;
}
}  // namespace engine

namespace swarmline {

namespace sound {
enum class SoundEvents;
}
class Crowd;
class VibrationConfig;
class ICanAnimation;
class KillFX;
class Leader;

class Human : public engine::Component {
public:
    static constexpr const char* kTypeName = "Human";
    static constexpr float RANDOM_ROTATE_DROP = 100;  ///< Bound of the spin given by PhysicsDrop, rad/s.
    /// A routine factory for an independent mover (corridors): called with the figure.
    using MoverDelegate = std::function<engine::Routine(Human&)>;

    bool stateFight = false;  ///< In a fight; set and cleared by the crowd.
    float CoastHuman = 0;     ///< Coins carried when fired from the cannon.
    engine::Event<int> OnChangeHealthsEnemy;

    // Designer fields.
    float _forceMoveToTarget = 15;  ///< Base pull, m/s².
    float _coeffForceToFight = 3;   ///< Fight multiplier of the pull.
    engine::Rigidbody* _rb = nullptr;
    engine::Collider* _coll = nullptr;
    KillFX* _killFX = nullptr;
    bool _oppositKill = false;  ///< An enemy figure that also kills the player figure it touches.
    bool _isMove = true;        ///< A moving enemy puts the fight point between the crowds.
    engine::SphereCollider* _sphere = nullptr;
    engine::render::MeshRenderer* _render = nullptr;
    std::shared_ptr<VibrationConfig> _vibroKill;  ///< Haptic of a death; optional.
    engine::AudioSource* _audioSource = nullptr;  ///< The figure's own sounds.
    engine::Ref<Leader> _leader;                  ///< The figure's leader component, when it leads its crowd.

    // State.
    float HealthCurrent() const { return _markForDestroy ? 0.f : 1.f; }
    bool IsJump() const { return _isJump; }
    bool MarkForDestroy() const { return _markForDestroy; }
    bool IsMove() const { return _isMove; }
    bool OppositKill() const { return _oppositKill; }
    engine::Rigidbody* Rb() const { return _rb; }
    engine::Collider* Coll() const { return _coll; }
    engine::render::MeshRenderer* Renderer() const { return _render; }
    /// The crowd in the parents, cached on first use; null when the figure has none.
    Crowd* GetCrowd();
    std::string CurrentStateAnimation() const;
    /// The figure's own colour ("_Color" of what its renderer draws).
    engine::Color ColorMain() const;
    engine::Transform* Target() const { return _target.Get(); }
    float CoeffSpeedMove() const { return _coeffSpeedMove; }

    // Movement and control.
    virtual void SetTargetMove(engine::Transform* target);
    virtual void SetIndependentMover(MoverDelegate mover);
    virtual void ResumeControl();
    virtual void SetTargetFightPoint(engine::Transform* target);
    virtual void SetTargetFightPoint(engine::Transform* target, float coefficient);
    virtual void InitArcherAttak(Crowd& crowd);
    void DisableColliders();
    void SetLayerColliders(int layer);

    // Animation.
    void Attack();
    void Run();
    void Idle();
    void Dead();
    void Fall();
    void Dance();

    // Death and removal.
    virtual void CollisionArrow();
    virtual void KillFight();
    virtual void Kill();
    virtual void PitFall();
    void PhysicsDrop(engine::Vec3 force);
    void KillCastle();
    void KillCanon() { KillCastle(); }
    void Charging();
    void CannonCharging() { Charging(); }

    // Sound: plays only when the figure's source is not already playing.
    void PlaySound(sound::SoundEvents soundEvent);
    void StopSound();

    // Effects.
    virtual void FloorFX();
    virtual void HitFXBoss();
    virtual void PuffFx(engine::Vec3 position);

    /// Sets the absolute world height along the curve (scaled by a draw from [1, 1.5]), then lands at 0.
    virtual void Jump(const engine::Curve& curve);

    /// The pull of one physics step as an acceleration (m/s²): towards the target, doubled beyond
    /// √15, √30 and √50 units. Those reaches are counted from `slack` units off the target: a figure
    /// within its crowd's body is no straggler, and doubled, a big crowd's pull crushes its own middle
    /// and squeezes its edge figures through the track's walls.
    static engine::Vec3 PullAcceleration(engine::Vec3 from, engine::Vec3 to, float strength, float slack = 0);

protected:
    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    engine::Ref<engine::Transform> _target;
    bool _markForDestroy = false;
    bool _hasTarget = false;
    float _coeffSpeedMove = 15;

private:
    engine::Routine JumpRoutine(std::shared_ptr<const engine::Curve> curve);
    void PlayVibro() const;

    ICanAnimation* _humanAnimator = nullptr;
    engine::Ref<Crowd> _crowd;
    bool _crowdLooked = false;
    bool _isJump = false;
    engine::RoutineHandle _mover;
};

/// The player's figure; exists so that contacts can tell a player figure from any other.
class HumanPlayer : public Human {
public:
    static constexpr const char* kTypeName = "HumanPlayer";
};

}  // namespace swarmline
