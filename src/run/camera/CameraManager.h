#pragma once
// The level scene's camera rig: a root that follows a target after every frame's update, with an animator
// whose named states frame the run, the boss fight and the finales, and a camera below it. Other parts
// choose what it follows and how by events.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
namespace render {
class Camera;
}
}  // namespace engine

namespace swarmline {

class Payload;

class CameraManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraManager";
    static constexpr const char* PRE_STAIR = "PreStair";
    static constexpr const char* PRE_CANON = "PreCanon";
    static constexpr const char* DELAY_STAIR = "DelayStair";
    static constexpr const char* END_STAIR = "EndStair";
    static constexpr const char* START_BOSS_FIGHT = "StartBossFight";
    static constexpr const char* DEFAULT_TRANSFORM = "DefaultTaransform";
    static constexpr const char* LOOK_STAIR_CHEST = "LookStairChest";
    static constexpr const char* ZOOM = "Zoom";
    static constexpr const char* UNZOOM = "UnZoom";
    static constexpr float MAX_BOUNDS = 1.2f;

    float forceSpring = 0.4f;  ///< Smoothing time of the follow, seconds.
    engine::Vec3 _offset{0};   ///< Subtracted from the target's position.
    engine::Animator* _anim = nullptr;
    float _lerpSpeed = 5;  ///< Per second.
    engine::Vec3 _positionInitLevel{0};
    engine::Transform* _normalTransformState = nullptr;
    engine::Transform* _shipAttackTransformState = nullptr;

    enum class Follow { None, Smooth, Lerp, Spiral };
    Follow Mode() const { return _mode; }
    engine::Transform* Target() const { return _target.Get(); }
    engine::Vec3 Velocity() const { return _currentVeloc; }

    void SetPositionStateShipAttack();
    void SetPositinStateNormal();

    /// One critically damped spring step towards goal (velocity is updated); never overshoots.
    static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity, float smoothTime,
                                   float dt);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    void FollowWith(Follow mode, const Payload& p);
    void SmoothStep(float dt);
    void Trigger(const char* name);
    static void CopyChain(engine::Transform& rig, const engine::Transform& pose);

    void OnSmooth(const Payload& p) { FollowWith(Follow::Smooth, p); }
    void OnLerp(const Payload& p) { FollowWith(Follow::Lerp, p); }
    void OnSpiral(const Payload& p);
    void OnShipAttack(const Payload&);
    void OnNewState(const Payload& p);
    void OnStartBossFight(const Payload&) { Trigger(START_BOSS_FIGHT); }
    void OnUnformPyramid(const Payload&) { Trigger(LOOK_STAIR_CHEST); }
    void OnLevelDidLoad(const Payload& p);
    void OnBossDestroyed(const Payload&) {}

    engine::Ref<engine::Transform> _target;
    engine::Vec3 _currentVeloc{0};
    Follow _mode = Follow::None;
};

/// Keeps the interface camera for the parts that need it.
class CameraGUI : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraGUI";
    static CameraGUI* Instance();
    engine::render::Camera* GetCamera() const;

private:
    void OnCreated() override;
};

/// Keeps its camera's orthographic size equal to a base camera's.
class CameraCopy : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraCopy";
    engine::render::Camera* _baseCamera = nullptr;

private:
    void OnCreated() override;
    void OnFrame() override;
    engine::render::Camera* _cameraDepth = nullptr;
};

/// Shakes the main camera each time it is enabled.
class CameraShake : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraShake";

private:
    void OnStart() override;
    void OnEnabled() override;
    engine::Ref<engine::render::Camera> cam;
};

/// Shows a set of run-time labels only while the crowd runs.
class LabelControllerShow : public engine::Component {
public:
    static constexpr const char* kTypeName = "LabelControllerShow";
    std::vector<engine::Ref<engine::GameObject>> _disableBeforeStar;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Show(const Payload&) { SetAll(true); }
    void Hide(const Payload&) {
        SetAll(false);
        _hiddenForWheel = false;
    }
    void HideForWheel(const Payload&);
    void OnChangeTimescale(const Payload& payload);
    void SetAll(bool active);

    bool _hiddenForWheel = false;
};

}  // namespace swarmline
