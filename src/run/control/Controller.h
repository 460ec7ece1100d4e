#pragma once
// Moves the player's crowd: forward along +z at the stored speed and sideways by the player's horizontal
// drag, within the track's bounds. Its per-frame work is a chain of steps that level events add and
// remove: the start tap adds running and steering, a fight removes both until it is won, a tight corridor
// swaps steering for centring on the foremost figures, the boss fight removes steering, a win clears it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace swarmline {

class Crowd;
class Payload;

class Controller : public engine::Component {
public:
    static constexpr const char* kTypeName = "Controller";
    static constexpr float DELAY_RUN_AFTER_FIGHT = 0.17f;       ///< Scaled seconds.
    static constexpr float DELAY_DANCE_AFTER_KILL_BOSS = 2.0f;  ///< Scaled seconds.
    static constexpr float CLAMP_DELTA_X = 6000;                ///< Screen units per second.

    /// While true, drags do not steer; false whenever a Controller is created.
    static bool BlockingMoveSite;
    /// The largest distance from the centre line, published when a controller is created.
    static engine::Vec3 ClampBounds;

    engine::Curve _coeffSenseFromCountHumans = engine::Curve::Constant(1);  ///< Steering by figure count.
    engine::Vec3 _clampBounds{3.2f, 0, 0};
    Crowd* _crowd = nullptr;

    enum class Step { MoveForward, Steer, Centre };
    const std::vector<Step>& Chain() const { return _updater; }
    float SenceX() const { return _senceX; }
    float SpeedZ() const { return _speedZ; }
    void SetSpeedZ(float speed) { _speedZ = speed; }  ///< Units per second; the stairs speed the climb up.
    bool InCoridor() const { return _inCoridor; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void Add(Step s) { _updater.push_back(s); }
    void Remove(Step s);
    void ReadConstants();
    void MoveForward();
    void Steer();
    void Centre();
    void OnEndAdd();
    engine::Routine ResumeAfterFight();
    engine::Routine DanceAfterBoss();

    void OnTapToPlay(const Payload&);
    void OnFirstContact(const Payload&);
    void OnEnemyDestroyed(const Payload&);
    void OnEnterCorridor(const Payload&);
    void OnLeaveCorridor(const Payload&);
    void OnUpdateConstants(const Payload&);
    void OnStartBossFight(const Payload&);
    void OnWin(const Payload&);
    void OnBossDestroyed(const Payload&);

    float _senceX = 0.5f;
    float _speedZ = 12;
    bool _inCoridor = false;
    std::vector<Step> _updater;
    engine::Vec3 _lastMousePos{0};
    std::vector<class Human*> _forward;  ///< Scratch for centring, kept to avoid allocating per frame.
};

/// The start screen's touch area: a press raises "TAP_TO_PLAY".
class ButtonTapToPlay : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonTapToPlay";

private:
    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEvent&) override;
};

}  // namespace swarmline
