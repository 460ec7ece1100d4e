#pragma once
// The field of the attack: the leader point that runs the drawn path (the crowd follows it, it passes
// the gates, waits in the fight zone while enemies live), the animated obstacles with the helper that
// copies their pose into the killing entity, and the two castles: the enemy's, whose hit points the
// simulation's hits use up, and the player's side with its try fill and start badge.
#include <set>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/entities/World.h"
#include "foundation/events/Payload.h"
#include "foundation/types/VibrationConfig.h"
#include "run/crowd/CrowdTypes.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace swarmline::sound {
class IAudioSource;
}

namespace swarmline::shipattack {

class PlaceGate;

/// The invisible leader of the player's crowd.
class FollowPoint : public engine::Component {
public:
    static constexpr const char* kTypeName = "FollowPoint";
    float _startSpeed = 7;  ///< Units per second.
    float _reach = 0.6f;    ///< Radius of the leader's trigger, units.
    VibrationConfig _vibro;

    float StartSpeed() const { return _startSpeed; }
    float CurrentSpeed() const { return _currentSpeed; }
    void SetCurrentSpeed(float s) { _currentSpeed = s; }
    void StopRun();
    bool IsRun() const { return !_corRunning.Running(); }  ///< True while no run routine exists.
    bool Running() const { return _corRunning.Running(); }
    const std::vector<engine::Vec3>& Path() const { return _path; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPhysicsStep() override;
    void OnStartRun(const Payload& p);
    void OnNewTry(const Payload&);
    void OnAllEnemyDead(const Payload&) { _currentSpeed = _startSpeed; }
    void OnEndTry(const Payload&) { StopRun(); }
    engine::Routine Run();

    std::vector<engine::Vec3> _path;
    engine::Vec3 _from{0}, _to{0};
    engine::RoutineHandle _corRunning;
    std::set<PlaceGate*> _hasPlace;
    engine::Ref<engine::Collider> _collider;  ///< The fight zone last entered.
    float _currentSpeed = 0;
};

/// A saw that slides between two points while it spins.
class SawLine : public engine::Component {
public:
    static constexpr const char* kTypeName = "SawLine";
    engine::Transform* _anchorMove = nullptr;
    engine::Transform* _pointsMove[2] = {nullptr, nullptr};
    engine::Curve _curve = engine::Curve::Constant(0.08f);  ///< Step per frame by covered share.
    float _delayStart = 0;
    float _deltaWaite = 0.4f;
    float _speedRowate = 6;  ///< Degrees per frame about the saw's own z.

private:
    void OnStart() override;
    engine::Routine Spin();
    engine::Routine Slide();
};

/// A spinning blade that stays where it stands.
class SawSpin : public engine::Component {
public:
    static constexpr const char* kTypeName = "SawSpin";
    float _speedRowate = 6;  ///< Degrees per frame about the blade's own z.

private:
    void OnLateFrame() override;
};

/// A hammer whose swing starts after a delay.
class Hammer : public engine::Component {
public:
    static constexpr const char* kTypeName = "Hammer";
    engine::Animator* _anim = nullptr;  ///< Disabled in the scene.
    float _delayStart = 0;
    engine::AudioSource* _audioSource = nullptr;

private:
    void OnStart() override;
    engine::Routine Begin();
};

/// Copies the pose of an animated part into its obstacle entity after every frame's updates.
class EntityPositionSyncHelper : public engine::Component {
public:
    static constexpr const char* kTypeName = "EntityPositionSyncHelper";
    engine::Transform* target = nullptr;  ///< Its own transform when null.

    void Setup(engine::Entity entity) { _ent = entity; }
    engine::Entity BoundEntity() const { return _ent; }

private:
    void OnStart() override;
    void OnLateFrame() override;
    engine::Entity _ent;
    engine::World* _em = nullptr;
};

/// The enemy castle: its entity in the simulation, hit points, hit animation and fight sound.
class CastleEnemy : public engine::Component, public ICanLabelText<float> {
public:
    static constexpr const char* kTypeName = "CastleEnemy";
    static constexpr const char* HIT_PLAY = "HitPlay";
    static constexpr float TIME_SOUND_BLOCK = 2.0f;

    engine::Transform* _trCastle = nullptr;          ///< Entity, spawn and path end.
    engine::Transform* _trEnemyGenerated = nullptr;  ///< The enemies' gathering point.
    int _startHp = 100;
    engine::Animator* _anim = nullptr;  ///< Its base layer's clip-less state is the castle at rest.

    /// HP left over the start HP, after each hit frame.
    engine::Event<float>& OnChangeCountHumans() override { return _onChangeCountHumans; }

    void Init();
    void CheckHPEvent();
    int GetHP() {
        CheckHPEvent();
        return _hp;
    }
    int HP() const { return _hp; }
    int StartHp() const { return _startHp; }
    void AllPlayerDead();
    engine::Transform* TransformCastle() const { return _trCastle; }
    engine::Transform* TransformEnemyGenerated() const { return _trEnemyGenerated; }
    engine::Entity Entity() const { return _ent; }
    /// The hit animation, unless one already plays.
    void PlayHit();

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnEndTry(const Payload&) { AllPlayerDead(); }

    engine::Event<float> _onChangeCountHumans;
    int _hp = 1;
    engine::Entity _ent;
    engine::World* _em = nullptr;
    int _bufferReduceHit = 0;
    sound::IAudioSource* _iAudioSource = nullptr;
    float _timeBlock = -1;
    bool _isInit = false;
};

/// The HP bar above the castle.
class HpPanelCastle : public engine::Component {
public:
    static constexpr const char* kTypeName = "HpPanelCastle";
    engine::ui::Image* _img = nullptr;  ///< Filled.
    engine::ui::Text* _text = nullptr;  ///< Optional: the HP left.

private:
    void OnStart() override;
    void OnShare(float share);
    /// The castle it shows: the nearest source of a share among its parents.
    ICanLabelText<float>* _iCanLabelText = nullptr;
    engine::Ref<engine::Component> _source;  ///< The same, to know when it is gone.
};

/// The player's side: a fill for the tries used and a badge with the try's start count.
class CastlePlayer : public engine::Component {
public:
    static constexpr const char* kTypeName = "CastlePlayer";
    engine::ui::Image* _img = nullptr;
    engine::GameObject* _counterPlayer = nullptr;
    engine::ui::Text* _text = nullptr;

    int CountTry() const { return _countTry; }
    bool DidWin() const { return _didWin; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnNewTry(const Payload& p);
    void OnCreatePlayers(const Payload& p);
    void HideBadge(const Payload&);
    void ShowBadge(const Payload&);
    void OnWin(const Payload&);
    engine::Routine Fill(float goal);

    int _countTry = 0;
    bool _didWin = false;
    engine::RoutineHandle _fill;
};

}  // namespace swarmline::shipattack
