#pragma once
// The stairs finales. The crowd runs into the entry, stacks into a long pyramid, is centred and sped up a
// little and climbs; every stair keeps the figures that touch it, so the pyramid shrinks as it rises, and
// each new stair reached replaces the level's coins. The plain flight is never completed: the crowd is used
// up on it and the empty crowd wins. The chest variant's flight can be completed: at its last stair the
// pyramid unforms, the crowd runs on to a stop, dances, and a chest sends its coins to the counter.
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "foundation/events/Payload.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/types/VibrationConfig.h"

namespace engine {
class AudioSource;
class Animator;
class Collider;
class Template;
namespace render {
class MeshRenderer;
}
}  // namespace engine

namespace swarmline {

class Crowd;
class Controller;
class ChestStair;

/// One stair: a trigger volume that keeps every player figure touching it.
class StairStep : public engine::Component {
public:
    static constexpr const char* kTypeName = "StairStep";
    engine::Vec3 _offset{0};  ///< Only z is used: a kept figure stands at the stair's z minus it.
    std::shared_ptr<engine::render::Material> _material;  ///< Shown when this is the stair reached.
    engine::Ref<engine::render::MeshRenderer> _renderer;

    void Init(int number);
    int Number() const { return _number; }
    void EnableCompleteMaterial();
    void DisableCompleteMaterial();
    /// The stair's side edges: the first hit of a ray from 50 units out towards the stair's centre.
    bool GetLeftEadg(engine::Vec3& point) const;
    bool GetRightEadg(engine::Vec3& point) const;
    bool IsComplete() const;

private:
    void OnTriggerEnter(engine::Collider& other) override;

    std::shared_ptr<engine::render::Material> _startMaterial;
    std::vector<engine::Handle> _touched;  ///< Figures already kept; a handful per stair.
    int _number = 0;
};

/// The camera target of the climb: it follows the crowd, rises with it and brakes near the peak.
class PointLookCameraStairs : public engine::Component {
public:
    static constexpr const char* kTypeName = "PointLookCameraStairs";
    static constexpr float COEFF_HEIGHT_DIVIATE_LENGHT = 0.6f;  ///< Rise per unit of forward travel.
    float _beforeOffsetStartFriction = 2;                       ///< Height below the peak at which braking starts.
    float _sqrLenghtTrgetMoveForStop = 1e-6f;                   ///< Squared step under which braking ends.

    void Init(Crowd& crowd, std::vector<StairStep*> stairs);
    void StopMoveForwardSync();
    void StopGrow();
    bool Following() const { return Has(Step::Follow); }
    bool Growing() const { return Has(Step::Grow); }
    bool Braking() const { return Has(Step::Brake); }

private:
    enum class Step { Follow, Grow, Brake };
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnStep(const Payload& p);
    bool Has(Step s) const;
    void Remove(Step s);

    engine::Ref<Crowd> _crowd;
    std::vector<engine::Ref<StairStep>> _stairs;
    engine::Ref<StairStep> _didTouchUpperStair;
    engine::Vec3 _startPosition{0}, _lastPosition{0}, _directionMove{0};
    float _maxAltitude = 0;
    bool _isFriction = false;
    std::vector<Step> _updater;
};

/// What the two finales share; the constants they differ in are passed in.
class EndPyramidBase : public engine::Component {
public:
    static constexpr float MULTIPLY_FINISH_SPEED = 1.1f;
    static constexpr float SPEED_CENTERING_CROWD = 0.1f;  ///< Units per physics step.
    static constexpr const char* X = "x";
    static constexpr engine::Vec3 OFFSET_TEXT{0, 0.51f, -0.15f};
    static constexpr engine::Vec3 OFFSET_FX_LEFT{0, 0.5f, 0};
    static constexpr engine::Vec3 OFFSET_FX_RIGHT{0, 0.5f, 0};

    const engine::Template* _prefCameraStairs = nullptr;
    float _delayPrestart = 0.5f;                       ///< Scaled seconds before the camera's new state.
    const engine::Template* _prefTextCoeff = nullptr;  ///< A label with a text; gets "x1.0"...
    const engine::Template* _prefParticleConfetty = nullptr;
    std::optional<VibrationConfig> _vibroStair;
    engine::Ref<engine::AudioSource> _audioSource;          ///< The stair sounds.
    engine::Ref<engine::AudioSource> _audioSourceConfetty;  ///< The salute.
    float _deltaChangePitch = 0.05f;

    /// Contact with the entry or the stop volume (relayed by StairsVolume).
    virtual void OnVolume(engine::Collider& volume, engine::Collider& other) = 0;

    int IndexLastStep() const { return _indexLastStep; }
    const std::vector<engine::Ref<StairStep>>& Stairs() const { return _stairs; }
    Crowd* EnteredCrowd() const { return _crowd.Get(); }
    PointLookCameraStairs* CameraTarget() const { return _pointLookCamera.Get(); }

protected:
    EndPyramidBase(int maxHumans, TypeWin winType, bool labelsOnlyWithTemplate)
        : _maxHumans(maxHumans), _winType(winType), _labelsOnlyWithTemplate(labelsOnlyWithTemplate) {}

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// The shared entry: trims, forms the pyramid, blocks steering and starts the climb.
    bool Enter(engine::Collider& entry, engine::Collider& other, std::function<void()> formed);
    /// Steps 2 to 6 of a new stair's reward; `firstStairSound`: whether stair 0 changes the music.
    void Reward(int n, bool firstStairSound);
    /// Where the confetti goes: under the finale or under the stair.
    virtual engine::Transform& ConfettyParent(StairStep& stair);
    virtual void OnStapCollision(const Payload& p) = 0;
    void AddConfettyWin(const Payload&);
    void AllPlayerDestroy(const Payload&);
    StairStep* Stair(int i) const;

    engine::Ref<Crowd> _crowd;
    engine::Ref<Controller> _controller;
    engine::Ref<PointLookCameraStairs> _pointLookCamera;
    std::vector<engine::Ref<StairStep>> _stairs;
    int _indexLastStep = -1;
    float _lastPitch = 0;

private:
    void Listen(bool on);
    void OnStapCollisionRelay(const Payload& p) { OnStapCollision(p); }
    engine::Routine CameraDelay();
    engine::Routine Centring();
    engine::Routine SpeedChange();

    int _maxHumans;
    TypeWin _winType;
    bool _labelsOnlyWithTemplate;
};

/// The plain stairs finale of a STAIR level.
class EndPyramid : public EndPyramidBase {
public:
    static constexpr const char* kTypeName = "EndPyramid";
    static constexpr int MAX_PLAYER_HUMANS = 200;
    engine::Ref<engine::Collider> _coll;  ///< The entry.

    EndPyramid() : EndPyramidBase(MAX_PLAYER_HUMANS, TypeWin::STAIRS, false) {}
    void OnVolume(engine::Collider& volume, engine::Collider& other) override;

private:
    void OnStapCollision(const Payload& p) override;
};

/// The chest variant of a STAIR_IMPROVEMENT level: the flight can be completed.
class EndPyramidEmprovement : public EndPyramidBase {
public:
    static constexpr const char* kTypeName = "EndPyramidEmprovement";
    static constexpr int MAX_PLAYER_HUMANS = 400;
    engine::Ref<engine::Collider> _collToFormationPyramid;
    engine::Ref<engine::Collider> _collStopCrowd;
    engine::Ref<ChestStair> _chest;

    EndPyramidEmprovement() : EndPyramidBase(MAX_PLAYER_HUMANS, TypeWin::STAIRS_IMPROVEMENTS, true) {}
    void OnVolume(engine::Collider& volume, engine::Collider& other) override;
    bool CheckLastStair() const { return _indexLastStep + 1 == static_cast<int>(_stairs.size()); }
    void StopSound();
    bool DidUnformPyramid() const { return _didUnformPyramid; }

private:
    void OnStapCollision(const Payload& p) override;
    engine::Transform& ConfettyParent(StairStep& stair) override;
    engine::Routine Unform();

    bool _didUnformPyramid = false;
};

/// Relays a volume's contacts to the finale above it.
class StairsVolume : public engine::Component {
public:
    static constexpr const char* kTypeName = "StairsVolume";

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The chest at the top of the completable flight.
class ChestStair : public engine::Component {
public:
    static constexpr const char* kTypeName = "ChestStair";
    static constexpr const char* OPEN = "Open";
    engine::Ref<engine::Animator> _animator;
    int _countHum = 100;  ///< Humans the debug key E adds.

    void Open();
    bool Opened() const { return _opened; }

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Routine OpenRoutine();

    std::vector<engine::Ref<class CoinStair>> _coins;
    bool _opened = false;
};

/// One coin of the chest: a hop up, a puff, then a flight to the screen's top-right corner.
class CoinStair : public engine::Component {
public:
    static constexpr const char* kTypeName = "CoinStair";
    engine::Vec3 _targetOffsetMove{0, 2, 0};
    float _speedMove = 0.25f;  ///< Units per frame.
    const engine::Template* _prefCoinFX = nullptr;

    void Move();

private:
    engine::Routine Flight();
};

}  // namespace swarmline
